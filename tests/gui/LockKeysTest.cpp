// The lock keys where only the key events tell them (Wayland): each event as weston hands it
// to Qt, with the modifiers the compositor sent before it, and the state the status bar is
// then given.
#include <optional>
#include <vector>

#include <QKeyEvent>

#include "GuiFixture.h"
#include "toolkit/qt/LockKeys.h"

namespace zen::gui_test {
namespace {

using zen::qt::LockKeys;

// The bits lie in the native modifier mask, not in Qt::KeyboardModifiers, and combine: 0x12 means
// both locks are on.
constexpr quint32 kLock = 0x02;  // Caps Lock
constexpr quint32 kMod2 = 0x10;  // Num Lock

// An empty optional means the lock's state is not known, which differs from false, known to be
// off.
struct Step {
  QEvent::Type type;
  int key;
  quint32 native;  // the modifiers the event carries
  std::optional<bool> caps, num;  // the state after it
};

constexpr auto kPress = QEvent::KeyPress;
constexpr auto kRelease = QEvent::KeyRelease;

// Qt's own modifiers stay NoModifier, so the lock bits reach LockKeys only through the last
// argument, the native modifiers. The step's caps and num are not looked at here; the caller
// compares them.
void Feed(LockKeys& keys, const Step& step) {
  const QKeyEvent event(step.type, step.key, Qt::NoModifier, 0, 0, step.native);
  keys.keyEvent(event);
}

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

// A lock key's release cannot be taken at its word: it carries kLock both when the lock goes on
// and when it goes off. The expected state after it is the reverse of the one its press carried:
// press 0, release kLock gives on; press kLock, release kLock gives off.
TEST(LockKeysFromKeyEvents, FollowTheLocksAsWestonDeliversTheirKeys) {
  const Sequence sequences[] = {
      {"caps lock on and off: its release still carries the modifiers of its press",
       {{kPress, Qt::Key_A, 0, false, false},
        {kPress, Qt::Key_CapsLock, 0, false, false},
        {kRelease, Qt::Key_CapsLock, kLock, true, false},
        {kPress, Qt::Key_A, kLock, true, false},
        {kPress, Qt::Key_CapsLock, kLock, true, false},
        {kRelease, Qt::Key_CapsLock, kLock, false, false},
        {kPress, Qt::Key_A, 0, false, false}}},
      {"num lock on and off",
       {{kPress, Qt::Key_NumLock, 0, false, false},
        {kRelease, Qt::Key_NumLock, kMod2, false, true},
        {kPress, Qt::Key_1, kMod2, false, true},
        {kPress, Qt::Key_NumLock, kMod2, false, true},
        {kRelease, Qt::Key_NumLock, kMod2, false, false}}},
      {"typing while caps lock is held down",
       {{kPress, Qt::Key_CapsLock, 0, false, false},
        {kPress, Qt::Key_A, kLock, true, false},
        {kRelease, Qt::Key_A, kLock, true, false},
        {kRelease, Qt::Key_CapsLock, kLock, true, false},
        {kPress, Qt::Key_A, kLock, true, false}}},
      {"the first key typed is caps lock, which another program had turned on",
       {{kPress, Qt::Key_CapsLock, kLock | kMod2, true, true},
        {kRelease, Qt::Key_CapsLock, kLock | kMod2, false, true}}},
      {"locks changed in another program show with the next key here",
       {{kPress, Qt::Key_A, 0, false, false}, {kPress, Qt::Key_A, kLock | kMod2, true, true}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    int changes = 0;
    // A fresh object for each sequence, so nothing learned in one leaks into the next. The source
    // is named outright because the tests run on the offscreen platform.
    LockKeys keys([&] { ++changes; }, LockKeys::Source::KeyEvents);
    EXPECT_EQ(keys.state().caps, std::nullopt) << "nothing is known before a key";
    std::optional<bool> caps, num;
    int expectedChanges = 0;
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = sequence.steps[i];
      Feed(keys, step);
      // The repeat must neither flip the lock back after a release nor call the callback again.
      Feed(keys, step);  // passed on to the parent widget: the same event again
      EXPECT_EQ(keys.state().caps, step.caps);
      EXPECT_EQ(keys.state().num, step.num);
      EXPECT_EQ(keys.state().scroll, std::nullopt);
      EXPECT_EQ(keys.state().kana, std::nullopt);
      // Going from unknown to off counts as a change, and both locks changing in one event count
      // once. The first sequence thus expects three calls: at the first A, and at each Caps Lock
      // release.
      if (step.caps != caps || step.num != num) ++expectedChanges;
      caps = step.caps;
      num = step.num;
    }
    EXPECT_EQ(changes, expectedChanges) << "told once per change";
  }
}

TEST(LockKeysFromKeyEvents, AnAutoRepeatedLockKeyChangesNothing) {
  LockKeys keys({}, LockKeys::Source::KeyEvents);
  Feed(keys, {kPress, Qt::Key_CapsLock, 0, false, false});
  // Taken as a real release, this would already turn caps on, and the repeated press after it
  // would make the true release turn it off.
  keys.keyEvent(QKeyEvent(kRelease, Qt::Key_CapsLock, Qt::NoModifier, 0, 0, kLock, QString(), true));
  keys.keyEvent(QKeyEvent(kPress, Qt::Key_CapsLock, Qt::NoModifier, 0, 0, kLock, QString(), true));
  EXPECT_EQ(keys.state().caps, false);
  Feed(keys, {kRelease, Qt::Key_CapsLock, kLock, true, false});
  EXPECT_EQ(keys.state().caps, true);
}

TEST(LockKeysFromKeyEvents, TheOffscreenPlatformKnowsNoLocksWhateverTheKeysCarry) {
  LockKeys keys({}, LockKeys::Source::Platform);
  // Both bits are set, yet with the Platform source the state stays unknown rather than off.
  Feed(keys, {kPress, Qt::Key_A, kLock | kMod2, std::nullopt, std::nullopt});
  EXPECT_EQ(keys.state().caps, std::nullopt);
  EXPECT_EQ(keys.state().num, std::nullopt);
}

}  // namespace
}  // namespace zen::gui_test
