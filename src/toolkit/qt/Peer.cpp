/*
 * Carries framework requests to a QWidget and the widget's changes back to the sink. Geometry runs
 * both ways: m_known holds the last rectangle both sides agree on, and m_applying marks changes
 * made on the framework's behalf so that they are not reported back as news. Reports and close
 * requests that must wait are queued on the toolkit's event context and carry the window handle,
 * not the peer, since the peer may be gone when they run.
 */
#include "toolkit/qt/Peer.h"

#include <QTimer>

#include "toolkit/qt/EventWatcher.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {

PeerBase::PeerBase(QtToolkit& toolkit, const zen::toolkit::PeerInit& init)
    : m_style(init.style),
      m_exStyle(init.exStyle),
      m_toolkit(toolkit),
      m_hwnd(init.hwnd),
      m_kind(init.kind),
      m_parent(static_cast<PeerBase*>(init.parent)),
      m_known(init.rect) {}

PeerBase::~PeerBase() {
  // The handle is forgotten first, so that callbacks still queued no longer find this peer.
  m_toolkit.forget(m_hwnd);
  if (m_watcher) m_watcher->detach();
  // Qt may have deleted the widget already along with its parent; the QPointer is null then.
  if (QWidget* w = m_widget) {
    w->hide();
    w->deleteLater();
  }
}

void PeerBase::setWidget(QWidget* widget) {
  m_widget = widget;
  widget->setProperty("zenHwnd", QVariant::fromValue(reinterpret_cast<quintptr>(m_hwnd)));
  m_toolkit.remember(m_hwnd, this);
}

void PeerBase::watch(QWidget* widget, int features) {
  m_watcher = new EventWatcher(m_toolkit, m_hwnd, widget, features);
}

void PeerBase::adoptChild(PeerBase& child) {
  // A framework child window is a plain child widget, placed in this window's client area.
  if (QWidget* w = child.widget()) {
    w->setParent(clientWidget());
    // The known rectangle is relative to the client area, so it is shifted by the client origin to
    // get the widget's own coordinates.
    w->setGeometry(toQRect(child.m_known).translated(clientOrigin()));
  }
}

RECT PeerBase::currentRect() const {
  if (!m_widget) return m_known;
  if (isTopLevel()) return toRect(m_widget->frameGeometry());
  QWidget* client = m_parent->clientWidget();
  if (!client) return m_known;
  // Going through screen coordinates works however many widgets lie between the two. With the
  // client origin at (100, 80) on the screen and the widget at (110, 100), the result starts at
  // (10, 20).
  const QPoint origin = client->mapToGlobal(m_parent->clientOrigin());
  const QPoint topLeft = m_widget->mapToGlobal(QPoint(0, 0)) - origin;
  return toRect(QRect(topLeft, m_widget->size()));
}

void PeerBase::onGeometryChanged() {
  if (m_applying || !m_widget) return;
  // A hidden child may not have been laid out yet, so its position says nothing.
  if (!m_widget->isVisible() && !isTopLevel()) return;
  const RECT now = currentRect();
  if (now == m_known) return;
  m_known = now;
  zen::toolkit::sink::Geometry(m_hwnd, now);
}

void PeerBase::reportGeometrySoon() {
  // Several requests in one turn of the event loop end in a single report. The flag is cleared
  // before reporting, so a report may queue another.
  if (m_reportQueued) return;
  m_reportQueued = true;
  const HWND hwnd = m_hwnd;
  QtToolkit* toolkit = &m_toolkit;
  QTimer::singleShot(0, &m_toolkit.eventContext(), [toolkit, hwnd] {
    if (PeerBase* peer = toolkit->peerOf(hwnd)) {
      peer->m_reportQueued = false;
      peer->onGeometryChanged();
    }
  });
}

bool PeerBase::onClose() {
  const HWND hwnd = m_hwnd;
  // The framework decides: it may ask about unsaved changes and destroy the window, which
  // must not happen inside the widget's own close handling.
  QMetaObject::invokeMethod(&m_toolkit.eventContext(), [hwnd] { zen::toolkit::sink::Close(hwnd); },
                            Qt::QueuedConnection);
  // True comes back at once, before the framework has decided anything.
  return true;
}

void PeerBase::Show(bool visible) {
  if (!m_widget) return;
  m_applying = true;
  m_widget->setVisible(visible);
  m_applying = false;
  // Only the first showing needs a report: layout and window frame have settled by then, and
  // m_applying held back the events of the call itself.
  if (visible && !m_shown) {
    m_shown = true;
    reportGeometrySoon();
  }
}

void PeerBase::SetGeometry(const RECT& rect) {
  if (!m_widget) return;
  if (m_layoutManaged) {
    m_known = rect;
    reportGeometrySoon();  // tell the framework where Qt really put it
    return;
  }
  m_known = rect;
  m_applying = true;
  if (isTopLevel()) {
    const QRect frame = m_widget->frameGeometry();
    const QRect inner = m_widget->geometry();
    // The framework counts the frame, while resize() sets the inside. With a frame of 816 by 639
    // around 800 by 600, the extras are 16 and 39, so a request for 816 by 639 resizes to 800 by
    // 600.
    const int extraWidth = frame.width() - inner.width();
    const int extraHeight = frame.height() - inner.height();
    m_widget->resize(std::max(1, static_cast<int>(rect.right - rect.left) - extraWidth),
                     std::max(1, static_cast<int>(rect.bottom - rect.top) - extraHeight));
    m_widget->move(rect.left, rect.top);
  } else {
    QPoint origin;
    // The origin counts only while the widget really sits in the parent's client widget; one
    // placed elsewhere keeps the plain rectangle.
    if (m_parent && m_widget->parentWidget() == m_parent->clientWidget()) origin = m_parent->clientOrigin();
    m_widget->setGeometry(toQRect(rect).translated(origin));
  }
  m_applying = false;
}

void PeerBase::SetText(std::string_view text) {
  if (m_widget) m_widget->setWindowTitle(fromCp932(text));
}

void PeerBase::SetEnabled(bool enabled) {
  if (!m_widget) return;
  if (isTopLevel()) {
    // A disabled top-level window only refuses input: disabling the widget would disable the
    // dialogs it owns as well.
    m_toolkit.setInputBlocked(m_widget, !enabled);
    return;
  }
  m_widget->setEnabled(enabled);
}

void PeerBase::SetStyle(DWORD style, DWORD exStyle) {
  m_style = style;
  m_exStyle = exStyle;
}

void PeerBase::Invalidate(const RECT* rect, bool) {
  if (!m_widget) return;
  if (rect) {
    m_widget->update(toQRect(*rect));
  } else {
    m_widget->update();
  }
}

void PeerBase::SetRedraw(bool redraw) {
  if (m_widget) m_widget->setUpdatesEnabled(redraw);
}

void PeerBase::Raise() {
  if (m_widget) m_widget->raise();
}

void PeerBase::Lower() {
  if (m_widget) m_widget->lower();
}

void PeerBase::StackUnder(Peer& sibling) {
  auto& other = static_cast<PeerBase&>(sibling);
  if (m_widget && other.m_widget) m_widget->stackUnder(other.m_widget);
}

void PeerBase::Activate() {
  if (!m_widget || !isTopLevel()) return;
  // The guard lives until the end of the function and so covers both calls.
  auto guard = m_toolkit.activationScope();
  m_widget->raise();
  m_widget->activateWindow();
}

void PeerBase::SetFocus() {
  if (!m_widget) return;
  auto guard = m_toolkit.focusScope();
  m_widget->setFocus(Qt::OtherFocusReason);
}

POINT PeerBase::ClientToScreen(POINT client) const {
  QWidget* w = clientWidget();
  if (!w) return client;
  const QPoint p = w->mapToGlobal(clientOrigin() + QPoint(client.x, client.y));
  return POINT{p.x(), p.y()};
}

// These requests concern particular kinds of window; here they are accepted and ignored, and a
// derived peer overrides those it serves.
void PeerBase::SetMenuBar(const std::vector<zen::toolkit::MenuEntry>*) {}
void PeerBase::SetCheck(int) {}
void PeerBase::SetToolBarImages(const zen::res::Bitmap*, int, int) {}
void PeerBase::SetToolBarButtons(std::span<const zen::toolkit::ToolButton>) {}
void PeerBase::SetStatusPanes(std::span<const zen::toolkit::StatusPane>) {}

void PeerBase::SetAcceptFiles(bool accept) {
  if (m_widget) m_widget->setAcceptDrops(accept);
}

}  // namespace zen::qt
