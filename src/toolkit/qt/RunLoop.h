// The framework's run loop on Qt's event loop. A posted framework message wakes the loop by
// posting one custom event, which drains the framework's queue when it is delivered; nested
// loops (modal dialogs, popup menus of the framework) are QEventLoops that end when their
// condition holds. Idle work runs when Qt is about to wait for more events, once per wake.
#pragma once

#include <functional>
#include <vector>

#include <QObject>

#include "framework/toolkit/Toolkit.h"

class QEventLoop;

namespace zen::qt {

class RunLoop final : public QObject, public zen::toolkit::RunLoop {
 public:
  RunLoop();
  ~RunLoop() override;

  void Run() override;
  void RunUntil(const std::function<bool()>& done) override;
  void Quit() override;
  void Wake() override;

  // Delivers what is pending now and runs idle work, as the loop would before waiting: for
  // tests, which drive the loop step by step.
  void processPending();

 protected:
  bool event(QEvent* event) override;

 private:
  struct Nested {
    const std::function<bool()>* done;
    QEventLoop* loop;
  };
  void beforeWaiting();

  std::vector<Nested> m_nested;
  QEventLoop* m_outer = nullptr;
  bool m_wakePending = false;
  bool m_quit = false;
  bool m_idleDue = true;
};

}  // namespace zen::qt
