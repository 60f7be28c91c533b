// The lock keys' state as the X server's keyboard indicators show it; unknown elsewhere
// (the offscreen platform, Wayland). It is asked for only when something may have changed it:
// a lock key pressed in this program, the server's indicator notification (a lock changed
// while another program had the keyboard), the program becoming active. Reading it costs
// nothing, so idle updating never waits on the server.
#pragma once

#include <functional>

#include <QAbstractNativeEventFilter>
#include <QObject>

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

class LockKeys final : public QObject, public QAbstractNativeEventFilter {
 public:
  // changed runs when a lock went on or off.
  explicit LockKeys(std::function<void()> changed);
  ~LockKeys() override;

  zen::toolkit::LockState state() const { return m_state; }
  // Asks the server once.
  void refresh();
  // Whether a key (Qt::Key) is one of the lock keys.
  static bool isLockKey(int key);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void()> m_changed;
  zen::toolkit::LockState m_state;
  int m_xkbEventBase = -1;
  bool m_refreshQueued = false;
};

}  // namespace zen::qt
