// What the framework keeps while a program runs lives in a session, not in process-wide
// variables: the window layer's windows with their Z order, focus and activation, its menus,
// fonts, accelerator tables and dropped files, the posted messages, the main window and the
// application at the end of command routing, the loop's hooks and background work, the key
// state and the messages being handled; and what layers above keep of a run (the find
// dialog's texts, the printer chosen).
//
// One session serves the whole process, opened at first use and never closed, so that objects
// destroyed at exit still find it. A test opens a fresh one for each fixture (the scripted
// toolkit does); closing it brings back the one opened before it. Sessions nest and close in
// the reverse order.
//
// Handles are numbered across the whole process and never given twice, so that a handle kept
// past its session (by a CFont or CMenu object that outlives a test) names nothing in the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zen::window {

class Session {
 public:
  // Opens a session: the current one until it closes.
  Session();
  // Closes it: the session opened before is current again. What it held goes with it:
  // windows still open vanish without a message, and objects handed over with
  // OwnUntilDestroyed whose windows were never destroyed are let go, never deleted.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static Session& Current() { return s_open ? *s_open : OpenForTheProcess(); }

  // The session's state of type T, made (default-constructed) on first use. Parts are
  // destroyed in the reverse order of their making, after the session stopped being current.
  // Inlined wherever it is used: every message looks the window table up several times.
  template <class T>
  [[gnu::always_inline]] T& Part() {
    static const std::size_t slot = NewSlot();
    if (slot < m_parts.size()) [[likely]] {
      if (void* part = m_parts[slot].get()) [[likely]] return *static_cast<T*>(part);
    }
    return *static_cast<T*>(Make(slot, [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
  }

 private:
  static Session& OpenForTheProcess();
  static std::size_t NewSlot();
  // The first use of a part (kept out of line, so that the common path stays short).
  void* Make(std::size_t slot, std::shared_ptr<void> (*make)());

  static inline Session* s_open = nullptr;  // the innermost open session
  Session* m_previous = nullptr;
  std::vector<std::shared_ptr<void>> m_parts;  // by slot, one slot per type
  std::vector<std::size_t> m_made;             // the slots in the order their parts were made
};

// The current session's part of type T.
template <class T>
[[gnu::always_inline]] inline T& SessionPart() {
  return Session::Current().Part<T>();
}

namespace detail {
// A new handle value (of a window, menu, font, accelerator table or drop), never given before
// in this process. Small values stay free for HWND_TOP, HWND_BOTTOM and control ids.
std::uintptr_t NewHandle();
}  // namespace detail

}  // namespace zen::window
