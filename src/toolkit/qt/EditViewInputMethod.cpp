// The editing view and an input method: what it composes goes to the surface with its clauses
// and cursor (counted there in characters, here in UTF-16 units as Qt counts), drawn with the
// formats it gives each clause; what it commits is typed (the framework takes it by the
// document's rule), after the text it replaces is removed; it reads where the caret is, where
// its candidates go and the text around the caret.
#include <algorithm>

#include <QGuiApplication>
#include <QInputMethod>

#include "toolkit/qt/EditView.h"
#include "toolkit/qt/Fonts.h"

namespace zen::qt {
namespace {

using Surface = zen::toolkit::EditSurface;

// The characters in the first `units` UTF-16 units of text.
int charactersIn(const QString& text, int units) {
  units = std::clamp(units, 0, static_cast<int>(text.size()));
  return static_cast<int>(QStringView(text).left(units).toUcs4().size());
}

// UTF-16 units in the first `bytes` bytes of UTF-8 text.
int unitsIn(const std::string& utf8, int bytes) {
  return static_cast<int>(QString::fromUtf8(utf8.data(), std::clamp(bytes, 0, static_cast<int>(utf8.size()))).size());
}

std::optional<QColor> colorOf(const QBrush& brush) {
  if (brush.style() == Qt::NoBrush) return std::nullopt;
  return brush.color();
}

Qt::PenStyle penFor(QTextCharFormat::UnderlineStyle style) {
  switch (style) {
    case QTextCharFormat::NoUnderline: return Qt::NoPen;
    case QTextCharFormat::DashUnderline: return Qt::DashLine;
    case QTextCharFormat::DotLine: return Qt::DotLine;
    case QTextCharFormat::DashDotLine: return Qt::DashDotLine;
    case QTextCharFormat::DashDotDotLine: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

}  // namespace

void EditView::inputMethodEvent(QInputMethodEvent* event) {
  event->accept();
  if (!m_surface || !m_hwnd) return;
  m_surrounding.reset();
  const bool replaces = event->replacementLength() > 0 || event->replacementStart() != 0;
  if (!event->commitString().isEmpty() || replaces) {
    // The composition gives way to what is committed, typed where it stood (in place of the
    // selection, or of the text the input method names around the caret).
    if (!m_preedit.isEmpty()) compose({}, {});
    if (replaces) m_surface->RemoveAroundCaret16(event->replacementStart(), event->replacementLength());
    if (!event->commitString().isEmpty()) zen::toolkit::sink::Text(m_hwnd, event->commitString().toStdString());
    if (!m_surface) return;
  }
  compose(event->preeditString(), event->attributes());
  QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void EditView::compose(const QString& preedit, const QList<QInputMethodEvent::Attribute>& attributes) {
  Surface::Composition composition;
  composition.utf8 = preedit.toStdString();
  composition.cursor = charactersIn(preedit, static_cast<int>(preedit.size()));  // none given: at its end
  QList<QTextCharFormat> formats;
  for (const QInputMethodEvent::Attribute& attribute : attributes) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      composition.cursor = attribute.length > 0 ? charactersIn(preedit, attribute.start) : -1;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
      if (!format.isValid() || attribute.length <= 0) continue;
      // The clause being converted is the one the input method highlights.
      composition.clauses.push_back({charactersIn(preedit, attribute.start), charactersIn(preedit, attribute.start + attribute.length),
                                     format.background().style() != Qt::NoBrush});
      formats.push_back(format);
    }
  }
  if (preedit.isEmpty() && m_preedit.isEmpty()) return;  // nothing was composed, nor is
  m_preedit = preedit;
  m_clauseFormats = formats;
  m_surface->SetComposition(composition);
}

EditView::ComposingLook EditView::composingLook(int clause) const {
  if (clause < 0 || clause >= m_clauseFormats.size()) return {};
  const QTextCharFormat& format = m_clauseFormats[clause];
  ComposingLook look;
  look.background = colorOf(format.background());
  look.text = colorOf(format.foreground());
  look.underline = penFor(format.fontUnderline() && format.underlineStyle() == QTextCharFormat::NoUnderline
                              ? QTextCharFormat::SingleUnderline
                              : format.underlineStyle());
  return look;
}

const Surface::Surrounding& EditView::surrounding() const {
  if (!m_surrounding) m_surrounding = m_surface->SurroundingText();
  return *m_surrounding;
}

QVariant EditView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (!m_surface) return QAbstractScrollArea::inputMethodQuery(query);
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
      // The caret, or while composing where the candidates go; kept inside the text area for
      // a window near its edges.
      QRect at = m_preedit.isEmpty() ? caretRect() : rectAt(m_surface->CandidatesAt(), 2);
      const QRect area = viewport()->rect();
      at.moveLeft(std::clamp(at.left(), 0, std::max(0, area.width() - 1)));
      at.moveTop(std::clamp(at.top(), 0, std::max(0, area.height() - at.height())));
      return at.translated(viewport()->pos());
    }
    case Qt::ImFont: return fontFromSpec(zen::toolkit::FontSpecOf(m_surface->DefaultFormat()));
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImSurroundingText: return QString::fromStdString(surrounding().utf8);
    case Qt::ImCursorPosition: return unitsIn(surrounding().utf8, surrounding().cursor);
    case Qt::ImAnchorPosition: return unitsIn(surrounding().utf8, surrounding().anchor);
    case Qt::ImCurrentSelection:
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor: {
      const Surface::Surrounding& around = surrounding();
      const QString text = QString::fromStdString(around.utf8);
      const int cursor = unitsIn(around.utf8, around.cursor);
      const int anchor = unitsIn(around.utf8, around.anchor);
      if (query == Qt::ImTextBeforeCursor) return text.left(cursor);
      if (query == Qt::ImTextAfterCursor) return text.mid(cursor);
      return text.mid(std::min(cursor, anchor), std::abs(cursor - anchor));
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace zen::qt
