// The signal state of the editor's threads, for as long as it lives: SIGTERM and SIGHUP blocked
// (the editor reads them from a signalfd) and SIGPIPE ignored. A program the editor starts must
// have none of it.
#pragma once

#include <pthread.h>

#include <csignal>

namespace zen::test {

class EditorSignals {
 public:
  EditorSignals() {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &blocked, &m_saved);
    m_oldPipe = std::signal(SIGPIPE, SIG_IGN);
  }
  ~EditorSignals() {
    pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
    std::signal(SIGPIPE, m_oldPipe);
  }
  EditorSignals(const EditorSignals&) = delete;
  EditorSignals& operator=(const EditorSignals&) = delete;

 private:
  sigset_t m_saved{};
  void (*m_oldPipe)(int) = nullptr;
};

}  // namespace zen::test
