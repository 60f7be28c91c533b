// The common part of every Qt peer: the widget that shows one framework window, and what
// that widget reports back (geometry, close, focus, activation) through the sink.
//
// The framework owns the peer; the peer owns its widget. When the peer goes, its widget is
// hidden at once and deleted once control is back in the event loop, since the peer may die
// inside one of the widget's own event handlers (a key that closes the window).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "framework/base/Constants.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

class QtToolkit;
class EventWatcher;

class PeerBase : public zen::toolkit::Peer {
 public:
  PeerBase(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
  ~PeerBase() override;
  PeerBase(const PeerBase&) = delete;
  PeerBase& operator=(const PeerBase&) = delete;

  HWND hwnd() const { return m_hwnd; }
  zen::toolkit::PeerKind kind() const { return m_kind; }
  QWidget* widget() const { return m_widget; }
  PeerBase* parentPeer() const { return m_parent; }
  QtToolkit& toolkit() const { return m_toolkit; }
  DWORD currentStyle() const { return m_style; }

  // Puts a child's widget in its place inside this window; the default makes it a plain child.
  virtual void adoptChild(PeerBase& child);
  // A child that took a special place (adoptChild) is going: what it stood for comes back.
  virtual void releaseChild(PeerBase&) {}
  // The widget whose coordinates, shifted by clientOrigin, are this window's client ones.
  virtual QWidget* clientWidget() const { return m_widget; }
  virtual QPoint clientOrigin() const { return {}; }

  // Called by the widget's event watcher.
  virtual void onGeometryChanged();
  virtual bool onClose();  // true: the close is the framework's to decide

  // ---- zen::toolkit::Peer ----
  void Show(bool visible) override;
  void SetGeometry(const RECT& rect) override;
  void SetText(std::string_view text) override;
  void SetEnabled(bool enabled) override;
  void SetStyle(DWORD style, DWORD exStyle) override;
  void Invalidate(const RECT* rect, bool erase) override;
  void SetRedraw(bool redraw) override;
  void Raise() override;
  void Lower() override;
  void StackUnder(Peer& sibling) override;
  void Activate() override;
  void SetFocus() override;
  POINT ClientToScreen(POINT client) const override;
  void SetMenuBar(const std::vector<zen::toolkit::MenuEntry>* bar) override;
  void SetCheck(int state) override;
  void SetToolBarImages(const zen::res::Bitmap* bitmap, int imageWidth, int imageHeight) override;
  void SetToolBarButtons(std::span<const zen::toolkit::ToolButton> buttons) override;
  void SetStatusPanes(std::span<const zen::toolkit::StatusPane> panes) override;
  void SetAcceptFiles(bool accept) override;

  // The window's rectangle as the framework counts it: relative to the parent's client
  // area, or on the screen for a top-level window.
  virtual RECT currentRect() const;

 protected:
  // Derived constructors create their widget and hand it over here once.
  void setWidget(QWidget* widget);
  bool isTopLevel() const { return m_parent == nullptr; }
  // Qt lays this widget out (bars, the central area, a view inside its frame): the framework's
  // geometry requests are answered by reporting where the widget really is.
  void setLayoutManaged(bool managed) { m_layoutManaged = managed; }
  void reportGeometrySoon();
  // Reports what happens to the widget (EventWatcher::Feature bits).
  void watch(QWidget* widget, int features);

  DWORD m_style;
  DWORD m_exStyle;

 private:
  QtToolkit& m_toolkit;
  HWND m_hwnd;
  zen::toolkit::PeerKind m_kind;
  PeerBase* m_parent;
  QPointer<QWidget> m_widget;
  QPointer<EventWatcher> m_watcher;
  RECT m_known{};  // the rectangle the framework has for the window
  bool m_applying = false;
  bool m_layoutManaged = false;
  bool m_reportQueued = false;
  bool m_shown = false;
};

// Converts between the framework's rectangles and Qt's.
inline QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline RECT toRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace zen::qt
