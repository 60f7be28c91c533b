// Key state for the message being handled, beeps and accelerator tables.
#include "framework/window/Keys.h"

#include <unordered_map>

#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Session.h"
#include "framework/window/Wnd.h"

namespace zen::window {
void SetKeySnapshot(const KeySnapshot& snapshot) { SessionPart<KeySnapshot>() = snapshot; }
const KeySnapshot& GetKeySnapshot() { return SessionPart<KeySnapshot>(); }
}  // namespace zen::window

// Answers from the session's snapshot, not from the keyboard, so a result matches the message
// being handled even if the key has since been let go.
short GetKeyState(int nVirtKey) {
  const auto& k = zen::window::GetKeySnapshot();
  // 0x8000 is the sign bit of a short, which is why callers test for a held key with "< 0".
  constexpr short kHeld = static_cast<short>(0x8000);
  auto held = [](bool down) -> short { return down ? kHeld : short{0}; };
  switch (static_cast<UINT>(nVirtKey)) {
    case VK_SHIFT: return held(k.shift);
    case VK_CONTROL: return held(k.control);
    case VK_MENU: return held(k.alt);
    case VK_LBUTTON: return held(k.lButton);
    case VK_RBUTTON: return held(k.rButton);
    // Both bits can be set at once: Caps Lock held down while its toggle is on gives 0x8001. The
    // other lock keys work alike.
    case VK_CAPITAL: return static_cast<short>(held(k.heldKey == VK_CAPITAL) | (k.caps ? 1 : 0));
    case VK_NUMLOCK: return static_cast<short>(held(k.heldKey == VK_NUMLOCK) | (k.num ? 1 : 0));
    case VK_SCROLL: return static_cast<short>(held(k.heldKey == VK_SCROLL) | (k.scroll ? 1 : 0));
    case VK_KANA: return static_cast<short>(held(k.heldKey == VK_KANA) | (k.kana ? 1 : 0));
    // The snapshot holds one such key at a time. The test for 0 keeps a query for key code 0 from
    // matching when nothing is held.
    default: return held(k.heldKey != 0 && k.heldKey == static_cast<UINT>(nVirtKey));
  }
}

BOOL MessageBeep(UINT uType) {
  zen::toolkit::Current()->Beep(uType);
  return TRUE;
}

namespace {
// The accelerator tables loaded in the session, by handle; each table has one handle.
struct LoadedTables {
  std::unordered_map<std::uintptr_t, const zen::res::AcceleratorTable*> byHandle;
};
}  // namespace

HACCEL LoadAccelerators(UINT nID) {
  const zen::res::AcceleratorTable* table = zen::res::FindAccelerators(nID);
  if (!table) return nullptr;
  auto& tables = zen::window::SessionPart<LoadedTables>().byHandle;
  // Tables are compared by address, so loading the same resource again gives back its first handle
  // and adds no second entry.
  for (const auto& [handle, loaded] : tables) {
    if (loaded == table) return reinterpret_cast<HACCEL>(handle);
  }
  const std::uintptr_t handle = zen::window::detail::NewHandle();
  tables.emplace(handle, table);
  return reinterpret_cast<HACCEL>(handle);
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg) {
  const auto& tables = zen::window::SessionPart<LoadedTables>().byHandle;
  const auto loaded = tables.find(reinterpret_cast<std::uintptr_t>(hAccTable));
  if (!lpMsg || loaded == tables.end() || !IsWindow(hWnd)) return 0;
  const bool keyDown = lpMsg->message == WM_KEYDOWN || lpMsg->message == WM_SYSKEYDOWN;
  const bool character = lpMsg->message == WM_CHAR || lpMsg->message == WM_SYSCHAR;
  // Other messages, key releases among them, are left for the caller to dispatch.
  if (!keyDown && !character) return 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  for (const zen::res::Accelerator& entry : loaded->second->entries) {
    bool match = false;
    if (entry.flags & FVIRTKEY) {
      // The modifiers must match exactly: an entry for Ctrl+S is not taken when Ctrl+Shift+S is
      // pressed.
      match = keyDown && entry.key == lpMsg->wParam && ((entry.flags & FSHIFT) != 0) == shift &&
              ((entry.flags & FCONTROL) != 0) == control && ((entry.flags & FALT) != 0) == alt;
    } else {
      // Only Alt is compared for a character, since Shift and Ctrl have already shaped which
      // character arrived.
      match = character && entry.key == lpMsg->wParam && ((entry.flags & FALT) != 0) == alt;
    }
    if (match) {
      // The command runs before this returns. The result is 1 whatever the handler did, so the key
      // counts as used, and the first matching entry wins.
      SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(entry.command, 1), 0);
      return 1;
    }
  }
  return 0;
}
