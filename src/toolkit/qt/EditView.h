// The editing view: a scroll area that draws an edit control's visible display lines as its
// EditSurface lays them out (each glyph at the x the framework measured, in its run's font
// and colours) and turns keys, input-method text, the mouse and the wheel into framework
// messages. Where it is scrolled and the bars' ranges are the framework's; the view reports
// its viewport's size and the bars the user moves. It holds no text of its own and measures
// none of it; what it paints costs only the lines on the screen. An input method's text being
// composed goes to the surface, which lays it out in the lines as if it were typed, and is
// drawn with the clauses' formats the input method gives (EditViewInputMethod.cpp). A screen
// reader reads it through its accessible interface (EditViewAccessible.h), which the view
// tells of each change.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QInputMethodEvent>
#include <QList>
#include <QStaticText>
#include <QTextCharFormat>
#include <QTimer>

#include "framework/base/Constants.h"
#include "framework/toolkit/EditSurface.h"
#include "toolkit/qt/EditViewAccessible.h"

namespace zen::qt {

class QtToolkit;

class EditView final : public QAbstractScrollArea {
 public:
  EditView(QtToolkit& toolkit, HWND hwnd, zen::toolkit::EditSurface* surface);

  // The peer is gone: nothing is painted or reported any more.
  void detach();
  // What the view shows, null once detached (for its accessible interface).
  zen::toolkit::EditSurface* surface() const { return m_surface; }
  // The framework changed what is shown: follow the line count and the caret, then repaint.
  void refresh(const QRect* area);
  QString preeditText() const { return m_preedit; }
  // The text's background: the control's colour, else the palette's.
  QColor background() const;
  // Whether the caret is drawn now: it blinks while the view has the focus.
  bool caretShown() const { return hasFocus() && m_caretOn; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void key(QKeyEvent* event, bool down);
  void mouse(QMouseEvent* event, UINT message);
  void marginMouse(QMouseEvent* event);
  void updateScrollBars();
  void tellScroll();
  int lineHeight() const;
  // The caret where the surface draws it (the composition's cursor while composing), if shown.
  QRect caretRect() const;
  // A place of the surface's as a rectangle in the viewport, a line high.
  QRect rectAt(const zen::toolkit::EditSurface::LinePoint& at, int width) const;
  // An input method's text being composed, told to the surface with its clauses and cursor.
  void compose(const QString& preedit, const QList<QInputMethodEvent::Attribute>& attributes);
  // How a run of the composition looks, by its clause's format.
  struct ComposingLook {
    std::optional<QColor> background;
    std::optional<QColor> text;
    Qt::PenStyle underline = Qt::SolidLine;  // NoPen: none
  };
  ComposingLook composingLook(int clause) const;
  const zen::toolkit::EditSurface::Surrounding& surrounding() const;
  void autoScroll();
  // A font the view draws in, with its glyphs prepared for drawing.
  struct Face {
    zen::toolkit::FontSpec spec;
    QFont font;
    QFont replacement;  // the replacement glyph's
    QStaticText replacementGlyph;
    QHash<char32_t, QStaticText> glyphs;
    const QStaticText& glyph(char32_t code);
  };
  Face& face(const zen::toolkit::FontSpec& spec);

  QtToolkit& m_toolkit;
  HWND m_hwnd;
  zen::toolkit::EditSurface* m_surface;
  QTimer m_blink;
  QTimer m_autoScroll;
  bool m_caretOn = true;
  bool m_settingBars = false;  // the bars are being set from the framework's position
  QString m_preedit;
  QList<QTextCharFormat> m_clauseFormats;  // by the surface's clause numbers
  mutable std::optional<zen::toolkit::EditSurface::Surrounding> m_surrounding;  // until the next change
  QPoint m_scrolledTo;  // the offset and first line the input method last heard of
  std::vector<std::unique_ptr<Face>> m_faces;
  Face* m_lastFace = nullptr;
  QPoint m_lastDrag;
  EditViewAnnouncer m_announcer;
};

}  // namespace zen::qt
