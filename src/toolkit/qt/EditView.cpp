#include "toolkit/qt/EditView.h"

#include <algorithm>

#include <QAccessible>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "toolkit/qt/Colors.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/KeyMap.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// Pixels between the window's left edge and the text (half of it above the first line).
constexpr int kTextMargin = 4;
constexpr int kBlinkMs = 530;
// At 50 ms, a drag held outside the view sends about 20 moves a second, which sets the scrolling
// speed.
constexpr int kAutoScrollMs = 50;

// A glyph laid out once for drawing again and again.
QStaticText preparedText(const QString& text, const QFont& font) {
  QStaticText prepared(text);
  prepared.setTextFormat(Qt::PlainText);
  prepared.setPerformanceHint(QStaticText::AggressiveCaching);
  prepared.prepare(QTransform(), font);
  return prepared;
}

WPARAM mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

// The corner between the two scroll bars, in the text's background like the margins.
class Corner final : public QWidget {
 public:
  explicit Corner(EditView* view) : QWidget(view), m_view(view) {}

 protected:
  void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), m_view->background()); }

 private:
  EditView* m_view;
};

}  // namespace

EditView::EditView(QtToolkit& toolkit, HWND hwnd, zen::toolkit::EditSurface* surface)
    : m_toolkit(toolkit), m_hwnd(hwnd), m_surface(surface) {
  installEditViewAccessible();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  // A small margin keeps the text and the caret off the window's edge; it shows the text's
  // background, painted by the view itself (see event) rather than through a palette of its
  // own, which the scroll bars would inherit: each view's would key the style's cached
  // pixmaps anew, and the pixmap cache would fill with them as windows come and go.
  setViewportMargins(kTextMargin, kTextMargin / 2, 0, 0);
  setAutoFillBackground(false);
  setCornerWidget(new Corner(this));
  m_blink.setInterval(kBlinkMs);
  connect(&m_blink, &QTimer::timeout, this, [this] {
    m_caretOn = !m_caretOn;
    viewport()->update(caretRect().adjusted(-1, 0, 1, 0));
  });
  m_autoScroll.setInterval(kAutoScrollMs);
  connect(&m_autoScroll, &QTimer::timeout, this, [this] { autoScroll(); });
  updateScrollBars();
}

void EditView::detach() {
  m_hwnd = nullptr;
  // The peer's destructor calls this while the widget may still receive Qt events; the null
  // pointers keep those from reaching the window or the surface.
  m_surface = nullptr;
  m_blink.stop();
  m_autoScroll.stop();
}

int EditView::lineHeight() const {
  // paintEvent divides by this height, so a surface reporting zero or less is answered with the
  // view's own font height.
  const int height = m_surface ? m_surface->LineHeight() : 0;
  return height > 0 ? height : fontMetrics().height();
}

void EditView::refresh(const QRect* area) {
  if (!m_surface) return;
  updateScrollBars();
  const bool caretMoved = m_surface->TakeCaretMoved();
  if (caretMoved) {
    m_caretOn = true;
    if (hasFocus()) m_blink.start();
  }
  if (QAccessible::isActive()) m_announcer.announce(this, *m_surface);
  // An input method follows the caret on the screen and reads the text around it anew.
  m_surrounding.reset();
  const QPoint scrolled(m_surface->HorizontalOffset(), m_surface->FirstVisibleLine());
  if (hasFocus() && (caretMoved || scrolled != m_scrolledTo)) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  m_scrolledTo = scrolled;
  if (area) {
    viewport()->update(*area);
  } else {
    viewport()->update();
  }
}

// The bars show the ranges and the position the framework decided.
void EditView::updateScrollBars() {
  const zen::toolkit::EditSurface::ScrollRanges ranges = m_surface ? m_surface->GetScrollRanges()
                                                                    : zen::toolkit::EditSurface::ScrollRanges{};
  // Setting a range or a value can land in scrollContentsBy, which returns at once while this flag
  // is set.
  m_settingBars = true;
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, ranges.maxFirstLine);
  v->setPageStep(std::max(1, ranges.pageLines));
  v->setSingleStep(1);
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, ranges.maxOffset);
  h->setPageStep(std::max(1, ranges.pageWidth));
  // The vertical bar counts lines but this one counts pixels, so an arrow click moves four average
  // characters: 32 pixels at a width of 8.
  h->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 4));
  if (m_surface) {
    // Values come after ranges because a scroll bar clamps to its current range: with an old range
    // of 0 to 10, a first line of 25 would become 10.
    v->setValue(m_surface->FirstVisibleLine());
    h->setValue(m_surface->HorizontalOffset());
  }
  m_settingBars = false;
}

// The user moved a bar: the framework takes the position and repaints.
void EditView::tellScroll() {
  if (!m_surface || m_settingBars) return;
  // The surface takes both axes in one call, so both bars are read even when only one has moved.
  const int first = verticalScrollBar()->value();
  const int x = horizontalScrollBar()->value();
  if (first != m_surface->FirstVisibleLine() || x != m_surface->HorizontalOffset()) m_surface->SetScrollPosition(first, x);
}

void EditView::scrollContentsBy(int, int) {
  // A position the framework set is repainted by the framework where anything changed (the
  // lines' numbers change alone while the rest of the text is laid out).
  if (m_settingBars) return;
  // The deltas are ignored: tellScroll reads absolute values from the bars, and the whole viewport
  // is repainted instead of shifted.
  tellScroll();
  viewport()->update();
}

QRect EditView::rectAt(const zen::toolkit::EditSurface::LinePoint& at, int width) const {
  const int x = at.x - m_surface->HorizontalOffset();
  const int y = (at.line - m_surface->FirstVisibleLine()) * lineHeight();
  return QRect(x, y, width, lineHeight());
}

QRect EditView::caretRect() const {
  if (!m_surface) return {};
  const std::optional<zen::toolkit::EditSurface::LinePoint> at = m_surface->CaretAt();
  if (!at) return {};
  const int block = m_surface->BlockCaretWidth();  // overwriting: a block over the character
  return rectAt(*at, block > 0 ? block : 2);
}

QColor EditView::background() const {
  if (m_surface && m_surface->HasBackgroundColor()) return colorFrom(m_surface->BackgroundColor());
  return palette().color(QPalette::Base);
}

const QStaticText& EditView::Face::glyph(char32_t code) {
  auto it = glyphs.find(code);
  if (it == glyphs.end()) it = glyphs.insert(code, preparedText(QString::fromUcs4(&code, 1), font));
  return *it;
}

EditView::Face& EditView::face(const zen::toolkit::FontSpec& spec) {
  if (m_lastFace && m_lastFace->spec == spec) return *m_lastFace;
  for (const auto& known : m_faces) {
    if (known->spec == spec) return *(m_lastFace = known.get());
  }
  auto added = std::make_unique<Face>();
  added->spec = spec;
  added->font = fontFromSpec(spec);
  added->replacement = replacementGlyphFont(added->font);
  added->replacementGlyph = preparedText(QString(QChar(0xFFFD)), added->replacement);
  m_faces.push_back(std::move(added));
  return *(m_lastFace = m_faces.back().get());
}

void EditView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.fillRect(area, background());
  if (!m_surface) return;

  const int height = lineHeight();
  const int first = m_surface->FirstVisibleLine();
  const int xOffset = m_surface->HorizontalOffset();
  const int count = m_surface->LineCount();
  const int baseline = m_surface->Baseline();
  const QColor highlight = palette().color(QPalette::Highlight);
  const QColor highlightText = palette().color(QPalette::HighlightedText);
  const QColor windowText = palette().color(QPalette::Text);

  const int firstLine = first + std::max(0, area.top()) / height;
  const int lastLine = std::min(count - 1, first + area.bottom() / height);
  for (int line = firstLine; line <= lastLine; ++line) {
    const int top = (line - first) * height;
    // Only the part of the line inside the area, as the framework laid it out.
    const zen::toolkit::EditSurface::Piece piece = m_surface->LinePiece(line, xOffset + area.left(), xOffset + area.right() + 1);
    for (const auto& run : piece.runs) {
      Face& runFace = face(run.font);
      const int runTop = top + baseline - run.ascent;
      const ComposingLook look = run.composing ? composingLook(run.clause) : ComposingLook{};
      std::optional<QColor> fill = look.background;
      if (run.selected) fill = highlight;
      QColor textColor = run.selected ? highlightText : run.color ? colorFrom(*run.color) : windowText;
      if (look.text) textColor = *look.text;
      painter.setFont(runFace.font);  // static text is drawn in the painter's font
      painter.setPen(textColor);
      for (int i = run.begin; i < run.end; ++i) {
        const zen::toolkit::EditSurface::Glyph& glyph = piece.glyphs[static_cast<std::size_t>(i)];
        const int left = glyph.x - xOffset;
        if (fill) painter.fillRect(QRect(left, top, glyph.width, height), *fill);
        if (glyph.empty) continue;
        // What shows as the replacement glyph (bytes that are no CP932 character, the
        // user-defined area no face draws) is drawn from a face that has it.
        if (showsReplacementGlyph(glyph.code)) {
          painter.setFont(runFace.replacement);
          painter.drawStaticText(QPointF(left, runTop), runFace.replacementGlyph);
          painter.setFont(runFace.font);
        } else {
          painter.drawStaticText(QPointF(left, runTop), runFace.glyph(glyph.code));
        }
      }
      if (run.composing && look.underline != Qt::NoPen && run.begin < run.end) {
        // The composition's clauses underlined, each apart from the next.
        const auto& firstGlyph = piece.glyphs[static_cast<std::size_t>(run.begin)];
        const auto& lastGlyph = piece.glyphs[static_cast<std::size_t>(run.end - 1)];
        const int y = top + height - 1;
        painter.setPen(QPen(textColor, 1, look.underline));
        painter.drawLine(firstGlyph.x - xOffset + 1, y, lastGlyph.x + lastGlyph.width - xOffset - 2, y);
      }
    }
    // A selected line break shows as a narrow block after the text.
    if (piece.breakSelected) painter.fillRect(QRect(piece.right - xOffset, top, std::max(4, height / 3), height), highlight);
  }
  m_toolkit.notePainted({firstLine, std::max(0, lastLine - firstLine + 1), count});
  if (m_hwnd && lastLine >= firstLine) zen::toolkit::sink::Painted(m_hwnd);

  // The caret, where no selection is shown (a composition hides the selection's text).
  int selStart = 0;
  int selEnd = 0;
  m_surface->GetSelection(selStart, selEnd);
  const bool selection = selStart != selEnd && m_preedit.isEmpty();
  const QRect caret = caretRect();
  if (hasFocus() && m_caretOn && !selection && !caret.isNull()) {
    const std::optional<COLORREF> textColor = zen::toolkit::ColorOf(m_surface->DefaultFormat());
    const QColor caretColor = textColor ? colorFrom(*textColor) : windowText;
    if (m_surface->BlockCaretWidth() > 0) {
      // Overwriting: the character under the caret shows inverted.
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.fillRect(caret, Qt::white);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
      painter.fillRect(caret, caretColor);
    }
  }
}

void EditView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

// The area the lines are painted in changes with the window and with a bar shown or hidden.
bool EditView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize && m_surface) {
    // The surface gets the new size first, so that the ranges fetched next can reflect it.
    m_surface->SetViewportSize(viewport()->width(), viewport()->height());
    updateScrollBars();
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void EditView::wheelEvent(QWheelEvent* event) {
  // The base class is not called, so the wheel never moves the bars directly; the framework
  // decides the scrolling. Horizontal wheel movement is dropped.
  event->accept();
  if (!m_hwnd) return;
  const QPoint at = event->position().toPoint();
  const int delta = event->angleDelta().y();
  if (delta != 0) {
    zen::toolkit::sink::Mouse(m_hwnd, WM_MOUSEWHEEL, mouseKeys(event->buttons(), event->modifiers()), POINT{at.x(), at.y()},
                              delta);
  }
}

bool EditView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint: {
      // The view's own area around the viewport: the margins.
      QPainter painter(this);
      painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), background());
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // Only the mouse in the margin around the viewport (or held after a press there) comes
      // here; the viewport's own goes through viewportEvent.
      marginMouse(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::Wheel:
      wheelEvent(static_cast<QWheelEvent*>(event));
      return true;
    default:
      break;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // Every key is the framework's (its accelerators come after the view's key hook), except
    // Alt with a letter, which opens the menu with that access key.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool menuKey = key->modifiers().testFlag(Qt::AltModifier) && !key->modifiers().testFlag(Qt::ControlModifier) &&
                         key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
    if (!menuKey) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool EditView::focusNextPrevChild(bool) { return false; }  // Tab is a key of the text

void EditView::key(QKeyEvent* event, bool down) {
  event->accept();
  if (!m_hwnd) return;
  zen::toolkit::sink::Key(m_hwnd, keyEventFrom(*event, down));
}

void EditView::keyPressEvent(QKeyEvent* event) { key(event, true); }
void EditView::keyReleaseEvent(QKeyEvent* event) { key(event, false); }

void EditView::mouse(QMouseEvent* event, UINT message) {
  event->accept();
  if (!m_hwnd) return;
  const QPoint at = event->position().toPoint();
  zen::toolkit::sink::Mouse(m_hwnd, message, mouseKeys(event->buttons(), event->modifiers()), POINT{at.x(), at.y()});
}

void EditView::mousePressEvent(QMouseEvent* event) {
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  // A click ends the composition: the input method commits it where it stands, then the
  // click goes where the user saw it.
  if (!m_preedit.isEmpty()) QGuiApplication::inputMethod()->commit();
  if (event->button() == Qt::LeftButton) mouse(event, WM_LBUTTONDOWN);
  if (event->button() == Qt::RightButton) mouse(event, WM_RBUTTONDOWN);
}

void EditView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) mouse(event, WM_LBUTTONDBLCLK);
  // Qt sends a double-click in place of the second press, so the right button's is passed on as a
  // plain press.
  if (event->button() == Qt::RightButton) mouse(event, WM_RBUTTONDOWN);
}

// The margin is the text's too: the mouse there is taken in the viewport's coordinates, and a
// press at the viewport's nearest point, so that a click beside a line is one at its start.
void EditView::marginMouse(QMouseEvent* event) {
  QPoint at = event->position().toPoint() - viewport()->pos();
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (press) {
    at.setX(std::clamp(at.x(), 0, std::max(0, viewport()->width() - 1)));
    at.setY(std::clamp(at.y(), 0, std::max(0, viewport()->height() - 1)));
  }
  QMouseEvent moved(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(), event->buttons(),
                    event->modifiers());
  switch (event->type()) {
    case QEvent::MouseButtonPress: mousePressEvent(&moved); break;
    case QEvent::MouseButtonDblClick: mouseDoubleClickEvent(&moved); break;
    case QEvent::MouseButtonRelease: mouseReleaseEvent(&moved); break;
    default: mouseMoveEvent(&moved); break;
  }
  event->setAccepted(moved.isAccepted());
}

void EditView::mouseMoveEvent(QMouseEvent* event) {
  mouse(event, WM_MOUSEMOVE);
  m_lastDrag = event->position().toPoint();
  const bool outside = !viewport()->rect().contains(m_lastDrag);
  if ((event->buttons() & Qt::LeftButton) && outside) {
    // Restarting a running timer would begin its 50 ms again, and a pointer moving steadily
    // outside would hold off every tick.
    if (!m_autoScroll.isActive()) m_autoScroll.start();
  } else {
    m_autoScroll.stop();
  }
}

void EditView::mouseReleaseEvent(QMouseEvent* event) {
  m_autoScroll.stop();
  if (event->button() == Qt::LeftButton) mouse(event, WM_LBUTTONUP);
  if (event->button() == Qt::RightButton) mouse(event, WM_RBUTTONUP);
}

void EditView::autoScroll() {
  // The button's state is asked for again because a release may never reach this view.
  if (!m_hwnd || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    m_autoScroll.stop();
    return;
  }
  // The pointer held past an edge: the framework scrolls that way a step per move.
  zen::toolkit::sink::Mouse(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON, POINT{m_lastDrag.x(), m_lastDrag.y()});
}

void EditView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (m_surface && QAccessible::isActive()) m_announcer.announce(this, *m_surface);  // a new name
  m_caretOn = true;
  m_blink.start();
  viewport()->update();
  if (m_hwnd && !m_toolkit.applyingFocus()) zen::toolkit::sink::FocusIn(m_hwnd);
}

void EditView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  m_blink.stop();
  // The caret is drawn only with focus, and the stopped timer no longer repaints it, so this
  // update erases it.
  viewport()->update();
}

}  // namespace zen::qt
