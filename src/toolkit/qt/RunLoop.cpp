#include "toolkit/qt/RunLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>

namespace zen::qt {
namespace {

const QEvent::Type kDeliverPosted = static_cast<QEvent::Type>(QEvent::registerEventType());

// The events that are the user's input, or that the window system reports as having changed
// what the user sees (activation, focus, a window shown or resized).
bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

RunLoop::RunLoop() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { beforeWaiting(); });
  QCoreApplication::instance()->installEventFilter(this);
}

RunLoop::~RunLoop() {
  m_watches.clear();
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool RunLoop::eventFilter(QObject*, QEvent* event) {
  // Only what the window system delivers counts: events that idle work or the program sent
  // itself would otherwise start the idle work again, for ever.
  if (event->spontaneous() && isInput(event->type())) m_idleDue = true;
  return false;
}

void RunLoop::Run() {
  // A quit asked for before the loop started ends it at once, as a queued quit message would.
  if (!m_quit) {
    QEventLoop loop;
    m_outer = &loop;
    loop.exec();
    m_outer = nullptr;
  }
  m_quit = false;
}

void RunLoop::RunUntil(const std::function<bool()>& done) {
  if (done()) return;
  QEventLoop loop;
  m_nested.push_back({&done, &loop});
  loop.exec();
  m_nested.pop_back();
}

void RunLoop::Quit() {
  m_quit = true;
  if (m_nested.empty() && m_outer) m_outer->quit();
}

void RunLoop::Wake() {
  if (m_wakePending) return;
  m_wakePending = true;
  QCoreApplication::postEvent(this, new QEvent(kDeliverPosted));
}

bool RunLoop::event(QEvent* event) {
  if (event->type() != kDeliverPosted) return QObject::event(event);
  m_wakePending = false;
  m_idleDue = true;
  zen::toolkit::sink::DeliverPosted();
  return true;
}

void RunLoop::beforeWaiting() {
  if (m_idleDue) {
    m_idleDue = false;
    ++m_idlePasses;
    zen::toolkit::sink::Idle();
  }
  // The innermost loop ends as soon as its condition holds; the outer one once quit was asked
  // and no nested loop is left.
  if (!m_nested.empty()) {
    const Nested& top = m_nested.back();
    if ((*top.done)()) top.loop->quit();
  } else if (m_quit && m_outer) {
    m_outer->quit();
  }
}

void RunLoop::WatchDescriptor(int fd, std::function<void()> ready) {
  // A watch may end from its own callback: its notifier goes once the callback returned.
  if (auto it = m_watches.find(fd); it != m_watches.end()) {
    it->second->setEnabled(false);
    it->second.release()->deleteLater();
    m_watches.erase(it);
  }
  if (!ready) return;
  auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(notifier.get(), &QSocketNotifier::activated, this, [ready = std::move(ready)] { ready(); });
  m_watches[fd] = std::move(notifier);
}

void RunLoop::Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void RunLoop::processPending() {
  m_idleDue = true;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  beforeWaiting();
}

}  // namespace zen::qt
