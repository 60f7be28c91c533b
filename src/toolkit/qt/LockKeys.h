// The lock keys' state, kept from what the display server sends, never asked for while idle.
//
// On X it is the server's keyboard indicators, read only when something may have changed
// them: a lock key pressed in this program, the server's indicator notification (a lock changed
// while another program had the keyboard), the program becoming active.
//
// A Wayland client cannot ask: the compositor sends the modifiers to the program that has the
// keyboard, and Qt hands them on with each key event. So there the state is known from the
// first key typed in the program, and a lock changed in another program shows with the next
// key typed here. Caps Lock and Num Lock are the Lock and Mod2 modifiers; Scroll Lock and Kana
// have none and stay unknown. Elsewhere (the offscreen platform) all are unknown.
#pragma once

#include <functional>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QObject>

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

class LockKeys final : public QObject, public QAbstractNativeEventFilter {
 public:
  // Where the state comes from: the platform's own way (above), or the key events whatever
  // the platform is (how Wayland is tested without a compositor).
  enum class Source { Platform, KeyEvents };

  // changed runs when a lock went on or off.
  explicit LockKeys(std::function<void()> changed, Source source = Source::Platform);
  ~LockKeys() override;

  zen::toolkit::LockState state() const { return m_state; }
  // Asks the X server once.
  void refresh();
  // A key event, before its window sees it: the state is brought up to date first, so that
  // the key and the status bar see the new state.
  void keyEvent(const QKeyEvent& event);
  // Whether a key (Qt::Key) is one of the lock keys.
  static bool isLockKey(int key);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // A lock that is a modifier of the key events: its key, its bit in the native modifiers and
  // what the last press of its key showed.
  struct ModifierLock {
    int key;
    quint32 mask;
    std::optional<bool> atPress;
  };
  static bool fromModifiers(ModifierLock& lock, const QKeyEvent& event);
  void update(const zen::toolkit::LockState& state);

  std::function<void()> m_changed;
  zen::toolkit::LockState m_state;
  bool m_fromKeyEvents = false;
  ModifierLock m_caps{Qt::Key_CapsLock, 1u << 1, {}};
  ModifierLock m_num{Qt::Key_NumLock, 1u << 4, {}};
  int m_xkbEventBase = -1;
  bool m_refreshQueued = false;
};

}  // namespace zen::qt
