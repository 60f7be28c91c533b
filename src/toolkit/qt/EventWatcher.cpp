/*
 * Sits as an event filter on a peer's widget and passes the events selected by its feature flags
 * to the peer (geometry, closing) or to the framework's sink (focus, activation, keys, drops). In
 * eventFilter, true ends the event there and false lets the widget handle it as usual; key and
 * drop supply that answer for their own events. With a null handle, or no peer for it, events pass
 * through untouched.
 */
#include "toolkit/qt/EventWatcher.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>

#include "toolkit/qt/KeyMap.h"
#include "toolkit/qt/Peer.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/UriList.h"

namespace zen::qt {
// The widget is also the QObject parent, so Qt deletes the watcher together with it.
EventWatcher::EventWatcher(QtToolkit& toolkit, HWND hwnd, QWidget* widget, int features)
    : QObject(widget), m_toolkit(toolkit), m_hwnd(hwnd), m_widget(widget), m_features(features) {
  widget->installEventFilter(this);
}

bool EventWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_widget || !m_hwnd) return false;
  PeerBase* peer = m_toolkit.peerOf(m_hwnd);
  if (!peer) return false;
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
      if (m_features & Geometry) peer->onGeometryChanged();
      return false;
    case QEvent::Close:
      // When onClose returns true the window stays open: ignoring the event tells Qt not to close
      // it, and consuming it keeps the widget's own close handling from running.
      if ((m_features & CloseBox) && peer->onClose()) {
        event->ignore();
        return true;
      }
      return false;
    case QEvent::FocusIn:
      if ((m_features & Focus) && !m_toolkit.applyingFocus()) zen::toolkit::sink::FocusIn(m_hwnd);
      return false;
    case QEvent::WindowActivate:
      if ((m_features & Activation) && !m_toolkit.applyingActivation()) zen::toolkit::sink::Activate(m_hwnd);
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return (m_features & Keys) ? key(event) : false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return (m_features & Drops) ? drop(event) : false;
    default:
      return false;
  }
}

bool EventWatcher::key(QEvent* event) {
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const auto key = keyEventFrom(*keyEvent, event->type() == QEvent::KeyPress);
  const HWND hwnd = m_hwnd;
  // The sink may run code that detaches this watcher, so m_hwnd is read again afterwards: a Native
  // key whose handle was cleared meanwhile is consumed instead of reaching the widget.
  const auto result = zen::toolkit::sink::Key(hwnd, key);
  // A key the window leaves to its widget (typing in an edit, Space on a button) goes on to Qt.
  if (result == zen::toolkit::sink::KeyResult::Native && m_hwnd) return false;
  return true;
}

bool EventWatcher::drop(QEvent* event) {
  auto* dropEvent = static_cast<QDropEvent*>(event);
  const QMimeData* data = dropEvent->mimeData();
  const auto paths = m_widget->acceptDrops() && data && data->hasUrls()
                         ? localPathsOfUriList(data->data(u"text/uri-list"_qs))
                         : std::nullopt;
  if (!paths) {
    dropEvent->ignore();
    return true;
  }
  dropEvent->setDropAction(Qt::CopyAction);
  dropEvent->accept();
  if (event->type() == QEvent::Drop) {
    const QPoint at = dropEvent->position().toPoint();
    const HWND hwnd = m_hwnd;
    // Queued, so the sink runs from the event loop after the drop event has returned. The lambda
    // holds copies of the handle, paths and position, because neither the event nor this watcher
    // need exist by then.
    QMetaObject::invokeMethod(
        &m_toolkit.eventContext(),
        [hwnd, paths = *paths, at] {
          zen::toolkit::sink::DropFiles(hwnd, paths, POINT{at.x(), at.y()});
        },
        Qt::QueuedConnection);
  }
  return true;
}

}  // namespace zen::qt
