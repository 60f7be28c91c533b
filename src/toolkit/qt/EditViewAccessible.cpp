/*
 * Answers an assistive tool's questions about an editing view and tells it what changed there. The
 * accessible object holds no text: each question or edit goes to the view's surface at the time of
 * the call. Offsets on the tool's side count UTF-16 units, while the surface's caret, selection
 * and geometry use its own positions, so Offset16 and PositionOf16 stand at every crossing between
 * the two. News travels the other way through the announcer, which compares the surface with the
 * state it last saw and sends events for the differences. Once the view is detached its surface is
 * null, and queries fall back to empty answers.
 */
#include "toolkit/qt/EditViewAccessible.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include "framework/toolkit/EditSurface.h"
#include "toolkit/qt/EditView.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

using Surface = zen::toolkit::EditSurface;

// A change longer than this is not announced as text (a screen reader reads the text again
// where the caret is); what is told travels in one message on the accessibility bus.
constexpr int kAnnouncedUnits = 1 << 16;
// How far around an offset words and sentences are looked for.
constexpr int kBoundaryWindow = 1024;

// The text as the view shows it: what is drawn as the replacement glyph is U+FFFD (a unit
// each, so that no offset moves).
QString shownText(const std::u16string& text) {
  // char16_t and QChar have the same layout, and this constructor copies the units, so the result
  // may outlive the text passed in.
  QString shown(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
  for (QChar& c : shown) {
    if (showsReplacementGlyph(c.unicode())) c = QChar(0xFFFD);
  }
  return shown;
}

class EditViewAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit EditViewAccessible(EditView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

  // Each base class sits at its own address inside the object, and Qt casts the returned void
  // pointer straight to the interface asked for. The static_cast must therefore name exactly that
  // base; returning plain this would point at the wrong part.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name && surface()) return fromCp932(surface()->AccessibleName());
    return QAccessibleWidget::text(which);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }

  // ---- Selection and caret ----
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // These are the surface's positions, not the caller's offsets, and are converted below. The
    // outputs are already zero, so a wrong index or no selection reports 0 to 0.
    int from = 0;
    int to = 0;
    if (index != 0 || !selectionOf(from, to)) return;
    *start = surface()->Offset16(from);
    *end = surface()->Offset16(to);
  }
  int selectionCount() const override {
    int from = 0;
    int to = 0;
    return selectionOf(from, to) ? 1 : 0;
  }
  // There is one selection at most, so adding one replaces what was selected.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index != 0 || !surface()) return;
    // Read before the selection is collapsed, so that the caret stays at the end it was on.
    const int caret = cursorPosition();
    surface()->SetSelection16(caret, caret);
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0 && surface()) surface()->SetSelection16(start, end);
  }
  int cursorPosition() const override { return surface() ? surface()->Offset16(surface()->Caret()) : 0; }
  void setCursorPosition(int position) override {
    if (surface()) surface()->SetSelection16(position, position);
  }

  // ---- Text ----
  QString text(int start, int end) const override {
    return surface() ? shownText(surface()->Text16(start, end)) : QString();
  }
  int characterCount() const override { return surface() ? surface()->TextLength16() : 0; }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const Surface::Range16 range = rangeAt(offset, type);
    *start = range.start;
    *end = range.end;
    return text(range.start, range.end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const Surface::Range16 at = rangeAt(offset, type);
    // The unit just before this piece belongs to the previous one: for a piece at 5 to 9, offset 4
    // is looked up. A piece at the start has none before it and gives an empty range at 0.
    const Surface::Range16 range = at.start > 0 ? rangeAt(at.start - 1, type) : Surface::Range16{0, 0};
    *start = range.start;
    *end = range.end;
    return text(range.start, range.end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const int count = characterCount();
    const Surface::Range16 at = rangeAt(offset, type);
    // A range's end is exclusive, so it is also the next piece's first offset: from offset 3 in a
    // piece at 2 to 5, offset 5 is looked up. A range that does not reach past the offset cannot
    // lead onward, and gives the empty range at the text's end.
    const Surface::Range16 range = at.end < count && at.end > offset ? rangeAt(at.end, type) : Surface::Range16{count, count};
    *start = range.start;
    *end = range.end;
    return text(range.start, range.end);
  }

  // ---- Geometry, on the screen ----
  QRect characterRect(int offset) const override {
    Surface* s = surface();
    if (!s) return {};
    const int pos = s->PositionOf16(offset);
    const int line = s->LineOfPosition(pos);
    const int x = s->XOfPosition(pos);
    const int next = s->PositionOf16(offset + 1);
    // The width runs to the next position's x, which means something only on the same line. At a
    // line's end or the text's end half the line height stands in, 10 pixels for a height of 20.
    const int nextX = next > pos && s->LineOfPosition(next) == line ? s->XOfPosition(next) : x + s->LineHeight() / 2;
    const QRect inView(x - s->HorizontalOffset(), (line - s->FirstVisibleLine()) * s->LineHeight(), std::max(1, nextX - x),
                       s->LineHeight());
    return QRect(view()->viewport()->mapToGlobal(inView.topLeft()), inView.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    Surface* s = surface();
    if (!s) return -1;
    const QPoint at = view()->viewport()->mapFromGlobal(point);
    // The margins and the scroll bars lie outside the viewport, so a point there has no offset.
    if (!view()->viewport()->rect().contains(at)) return -1;
    return s->Offset16(s->PositionAtPoint(at.x(), at.y()));
  }
  void scrollToSubstring(int start, int) override {
    Surface* s = surface();
    if (!s) return;
    const int line = s->LineOfPosition(s->PositionOf16(start));
    const int first = s->FirstVisibleLine();
    const int lines = std::max(1, s->GetScrollRanges().pageLines);
    if (line < first || line >= first + lines) s->SetScrollPosition(std::max(0, line - lines / 2), s->HorizontalOffset());
  }
  // One format for the whole text, as far as a screen reader is told.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

  // ---- Edits, as the framework's ----
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    if (!surface()) return;
    // The bytes need a name of their own, as the string_view below only points into them and they
    // must last through the call.
    const QByteArray utf8 = text.toUtf8();
    surface()->ReplaceText16(start, end, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  }

 private:
  EditView* view() const { return static_cast<EditView*>(widget()); }
  // The widget may be destroyed before this object, so isValid comes before view() is used.
  // Callers must still expect null, which is what a detached view gives.
  Surface* surface() const { return isValid() ? view()->surface() : nullptr; }

  bool selectionOf(int& from, int& to) const {
    if (!surface()) return false;
    surface()->GetSelection(from, to);
    return from != to;
  }

  // The piece of the given kind that holds the offset: a character (a surrogate pair whole),
  // a word or a sentence as Qt finds them around it, the display line or the paragraph with
  // its line break, or the whole text.
  Surface::Range16 rangeAt(int offset, QAccessible::TextBoundaryType type) const {
    Surface* s = surface();
    if (!s) return {};
    const int count = s->TextLength16();
    offset = std::clamp(offset, 0, count);
    switch (type) {
      case QAccessible::LineBoundary: return s->LineAt16(offset);
      case QAccessible::ParagraphBoundary: return s->ParagraphAt16(offset);
      case QAccessible::NoBoundary: return {0, count};
      case QAccessible::CharBoundary: {
        // No character starts at the text's end; returning here also keeps the indexing below
        // inside the string.
        if (offset == count) return {count, count};
        // One unit before the offset, the one at it and one after are enough to see a pair from
        // either half. With a pair at 4 and 5, both offsets give 4 to 6; an unpaired unit gives a
        // range of one.
        const QString around = text(std::max(0, offset - 1), std::min(count, offset + 2));
        const int at = offset > 0 ? 1 : 0;
        const bool second = at > 0 && around.at(at).isLowSurrogate() && around.at(at - 1).isHighSurrogate();
        const int start = second ? offset - 1 : offset;
        const bool pair = !second && at + 1 < around.size() && around.at(at).isHighSurrogate() && around.at(at + 1).isLowSurrogate();
        return {start, start + (second || pair ? 2 : 1)};
      }
      case QAccessible::WordBoundary:
      case QAccessible::SentenceBoundary: {
        const Surface::Range16 paragraph = s->ParagraphAt16(offset);
        // The search stays in the paragraph and near the offset, so a huge paragraph costs no more
        // than a short one: offset 3000 in a paragraph from 0 to 5000 reads 1976 to 4024. A longer
        // word or sentence is cut at the window's edge.
        const int from = std::max(paragraph.start, offset - kBoundaryWindow);
        const int to = std::min(paragraph.end, offset + kBoundaryWindow);
        const QString piece = text(from, to);
        QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence,
                                   piece);
        finder.setPosition(offset - from);
        // An offset on a boundary already starts its piece; stepping back from there would take in
        // the piece before. The step moves the finder, hence the second setPosition before looking
        // forward.
        const int before = finder.isAtBoundary() ? offset - from : finder.toPreviousBoundary();
        finder.setPosition(offset - from);
        const int after = finder.toNextBoundary();
        // The finder returns -1 when it has no boundary that way, and the window's own edge is
        // used instead.
        return {from + std::max(0, before), after < 0 ? to : from + after};
      }
    }
    return {offset, offset};
  }
};

// Qt asks this for objects of any class; null leaves the object to other factories. Qt takes
// ownership of the interface returned.
QAccessibleInterface* editViewAccessible(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<EditView*>(object)) return new EditViewAccessible(view);
  return nullptr;
}

}  // namespace

// Each view's constructor calls this; Qt ignores a factory it already has.
void installEditViewAccessible() { QAccessible::installFactory(editViewAccessible); }

// The text change is told before the caret and the selection, whose offsets refer to the text
// after it.
void EditViewAnnouncer::announce(QWidget* view, zen::toolkit::EditSurface& surface) {
  bool textChanged = false;
  if (const std::optional<Surface::TextChange16> change = surface.TakeTextChange16()) {
    textChanged = true;
    if (change->removed <= kAnnouncedUnits && change->inserted <= kAnnouncedUnits) {
      // A removed text not kept is told as spaces, as Qt's own text widgets tell it.
      const QString removed = change->removedText ? shownText(*change->removedText) : QString(change->removed, u' ');
      // Read from the surface as it stands now, so the change must already be in the text.
      const QString inserted = shownText(surface.Text16(change->position, change->position + change->inserted));
      if (removed.isEmpty() && !inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(view, change->position, inserted);
        QAccessible::updateAccessibility(&event);
      } else if (inserted.isEmpty() && !removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(view, change->position, removed);
        QAccessible::updateAccessibility(&event);
      } else if (!removed.isEmpty()) {
        QAccessibleTextUpdateEvent event(view, change->position, removed, inserted);
        QAccessible::updateAccessibility(&event);
      }
    }
  }
  const int caret = surface.Offset16(surface.Caret());
  // After a text change the caret is told even at the same offset, as when the character after it
  // is deleted.
  if (caret != m_caret || textChanged) {
    m_caret = caret;
    QAccessibleTextCursorEvent event(view, caret);
    QAccessible::updateAccessibility(&event);
  }
  int start = 0;
  int end = 0;
  surface.GetSelection(start, end);
  start = surface.Offset16(start);
  end = surface.Offset16(end);
  // A bare caret going from 3 to 4 changes both ends but selects nothing, so it is not told here.
  // Going from 3 to 7 selected to nothing selected is, so that the listener drops the old
  // selection.
  if ((start != m_selectionStart || end != m_selectionEnd) && (start != end || m_selectionStart != m_selectionEnd)) {
    QAccessibleTextSelectionEvent event(view, start, end);
    QAccessible::updateAccessibility(&event);
  }
  m_selectionStart = start;
  m_selectionEnd = end;
  const QString name = fromCp932(surface.AccessibleName());
  if (name != m_name) {
    // A null name means none has been stored yet, so the first one is remembered without an event.
    const bool told = !m_name.isNull();
    m_name = name;
    if (told) {
      QAccessibleEvent event(view, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
}

}  // namespace zen::qt
