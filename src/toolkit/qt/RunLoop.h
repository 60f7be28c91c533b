// The framework's run loop on Qt's event loop. A posted framework message wakes the loop by
// posting one custom event, which drains the framework's queue when it is delivered; nested
// loops (modal dialogs, popup menus of the framework) are QEventLoops that end when their
// condition holds. Idle work runs when Qt is about to wait for more events, once after each
// batch of real input (whatever reached the framework through its sink, however late: a
// button's click animated after its access key; the window system's keys, mouse, focus,
// activation and drops; posted framework messages; a change of the clipboard or the lock
// keys), never because the idle work itself caused events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QObject>

#include "framework/toolkit/Toolkit.h"

class QEventLoop;
class QSocketNotifier;

namespace zen::qt {

class RunLoop final : public QObject, public zen::toolkit::RunLoop {
 public:
  RunLoop();
  ~RunLoop() override;

  void Run() override;
  void RunUntil(const std::function<bool()>& done) override;
  void Quit() override;
  void Wake() override;
  // Between the pages of a print job: input and painting that wait, without waiting.
  void Pump() override;
  void WatchDescriptor(int fd, std::function<void()> ready) override;

  // Input reached the framework, or something outside the events (the clipboard, the lock
  // keys) changed what idle updating shows: it runs before the loop waits again.
  void IdleDue() override { m_idleDue = true; }
  // How many idle passes ran so far (for tests).
  int idlePasses() const { return m_idlePasses; }

  // Delivers what is pending now and runs idle work, as the loop would before waiting: for
  // tests, which drive the loop step by step.
  void processPending();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Nested {
    const std::function<bool()>* done;
    QEventLoop* loop;
  };
  void beforeWaiting();

  std::vector<Nested> m_nested;
  std::map<int, std::unique_ptr<QSocketNotifier>> m_watches;
  QEventLoop* m_outer = nullptr;
  bool m_wakePending = false;
  bool m_quit = false;
  bool m_idleDue = true;
  int m_idlePasses = 0;
};

}  // namespace zen::qt
