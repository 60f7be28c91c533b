// The toolkit's input sink: user actions become framework messages.
#include <cstring>
#include <unordered_map>
#include <utility>

#include "framework/encoding/ProgramText.h"
#include "framework/encoding/Utf8.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Fault.h"
#include "framework/window/Keys.h"
#include "framework/window/Menu.h"
#include "framework/window/Session.h"
#include "framework/window/WindowTable.h"
#include "framework/window/Wnd.h"

namespace zen::toolkit::sink {
namespace {

using window::detail::Find;
using window::detail::WindowData;

// Turns what the toolkit reports into window messages. Key and mouse events first refresh the
// snapshot GetKeyState reads, then pass through pre-translation or the pump, so that dialogs and
// accelerators can take them before the window. Commands, geometry, menu and edit notifications
// are sent straight to a window instead. Handlers can destroy windows at any point, which is why
// handles are checked again between two messages. A key's result tells the toolkit whether its
// native widget should still act on it.
bool IsModifier(UINT vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

void TakeSnapshot(const Modifiers& m, UINT vk, bool down) {
  window::KeySnapshot k = window::GetKeySnapshot();
  k.shift = m.shift || (vk == VK_SHIFT && down);
  k.control = m.control || (vk == VK_CONTROL && down);
  k.alt = m.alt || (vk == VK_MENU && down);
  if (!IsModifier(vk)) k.heldKey = down ? vk : 0;
  const LockState locks = Current()->GetLockState();
  k.caps = locks.caps.value_or(k.caps);
  k.num = locks.num.value_or(k.num);
  k.scroll = locks.scroll.value_or(k.scroll);
  k.kana = locks.kana.value_or(k.kana);
  window::SetKeySnapshot(k);
}

// Sends one message through the pump, reporting whether it was consumed before the window
// and whether the window left it to its native widget.
KeyResult Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{hwnd, message, wParam, lParam, 0, {}};
  {
    const window::detail::MessageScope frame(msg, true);
    if (window::PreTranslateInput(msg)) {
      // A dialog dispatches its controls' keys itself; what a control leaves to its widget
      // stays native.
      return frame.NativeDefault() ? KeyResult::Native : KeyResult::Consumed;
    }
  }
  if (!IsWindow(msg.hwnd)) return KeyResult::Consumed;
  const window::detail::MessageScope frame(msg, true);
  ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  return frame.NativeDefault() ? KeyResult::Native : KeyResult::Handled;
}

// Falls back from the given window to the focus, then the active window, then the main window.
// Null means there is nobody to receive the key, and the callers send nothing.
HWND KeyTarget(HWND hwnd) {
  if (IsWindow(hwnd)) return hwnd;
  if (HWND focus = ::GetFocus()) return focus;
  if (CWnd* active = CWnd::GetActiveWindow()) return active->m_hWnd;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

// A character every text holds as the same CP932 bytes comes as WM_CHAR; any other as
// WM_UNICHAR, for the window to take by its own text's rule. With Alt only the former count
// (they are access keys).
KeyResult DeliverText(HWND hwnd, std::string_view utf8, bool alt) {
  KeyResult result = KeyResult::Handled;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const encoding::utf8::Read read = encoding::utf8::ReadAt(utf8, pos);
    pos += read.length == 0 ? 1 : read.length;
    const char32_t c = read.length == 0 ? 0xFFFD : read.code;
    if (!IsWindow(hwnd)) break;
    const std::optional<std::uint16_t> common = encoding::CommonCp932(c);
    if (alt && !common) continue;
    const UINT message = alt ? WM_SYSCHAR : common ? WM_CHAR : WM_UNICHAR;
    const KeyResult r = Deliver(hwnd, message, common ? *common : static_cast<WPARAM>(c), 1);
    if (r == KeyResult::Native) result = KeyResult::Native;
  }
  return result;
}

// Where a command from this source goes: a toolbar's commands go to its owner (the frame).
HWND CommandTarget(HWND from) {
  WindowData* data = Find(from);
  if (!data) return nullptr;
  if (data->kind == PeerKind::ToolBar || data->kind == PeerKind::StatusBar) {
    // A status bar is treated the same way; a bar without an owner receives its own commands.
    if (CWnd* owner = CWnd::FromHandle(from)->GetOwner()) return owner->m_hWnd;
  }
  return from;
}

// What the user did, run guarded; the idle pass is due after it, whatever became of it.
// Input that acts on documents first waits for what they are still reading.
template <class Work>
void Input(Work&& work, bool gated = true) noexcept {
  if (gated) window::RunGuarded([] { window::BeforeInput(); });
  window::RunGuarded(work);
  window::IdleDue();
}
template <class Result, class Work>
Result Input(Work&& work, Result fallback) noexcept {
  Input([&] { fallback = work(); });
  return fallback;
}

// Dropped files waiting for DragQueryFile, by handle.
struct Drop {
  std::vector<std::string> paths;
};
struct DropTable {
  std::unordered_map<std::uintptr_t, Drop> byHandle;
};
std::unordered_map<std::uintptr_t, Drop>& Drops() { return window::SessionPart<DropTable>().byHandle; }

}  // namespace

KeyResult DeliverKey(HWND hwnd, const KeyEvent& key) {
  // F10 counts as a system key even without Alt, as on Windows.
  const bool sys = key.modifiers.alt || key.vk == VK_F10;
  const UINT message = key.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // Builds the key data: repeat count 1, bit 29 for Alt, bit 30 for a key that was already down,
  // bit 31 for a release. A plain release gives 0xC0000001, and an auto-repeated press 0x40000001.
  DWORD flags = 1;
  if (key.modifiers.alt) flags |= 1u << 29;
  if (key.autoRepeat || !key.down) flags |= 1u << 30;
  if (!key.down) flags |= 1u << 31;
  const KeyResult result = Deliver(hwnd, message, key.vk, static_cast<LPARAM>(flags));
  // Characters follow only a press that the window itself handled, so an accelerator or a native
  // widget does not get the text a second time.
  if (result != KeyResult::Handled || !key.down || key.text.empty()) return result;
  return DeliverText(hwnd, key.text, key.modifiers.alt);
}

// F10, or Alt pressed and released with no other key in between, activates the menu bar of
// the window's top-level window (WM_SYSCOMMAND SC_KEYMENU), unless the key was taken before.
void MenuKey(HWND hwnd, const KeyEvent& key) {
  const bool altAlone = key.vk == VK_MENU && !key.down && key.alone;
  const bool f10 = key.vk == VK_F10 && key.down && !key.modifiers.shift && !key.modifiers.control && !key.modifiers.alt;
  const bool activate = altAlone || f10;
  // The window is checked again because handling the key may have destroyed it.
  if (!activate || !IsWindow(hwnd)) return;
  if (CWnd* top = CWnd::FromHandle(hwnd)->GetTopLevelParent()) top->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
}

KeyResult Key(HWND hwnd, const KeyEvent& key) {
  return Input([&]() -> KeyResult {
    TakeSnapshot(key.modifiers, key.vk, key.down);
    hwnd = KeyTarget(hwnd);
    if (!hwnd) return KeyResult::Handled;
    const KeyResult result = DeliverKey(hwnd, key);
    if (result == KeyResult::Handled) MenuKey(hwnd, key);
    return result;
  }, KeyResult::Handled);
}

KeyResult Text(HWND hwnd, std::string_view utf8) {
  return Input([&]() -> KeyResult {
    hwnd = KeyTarget(hwnd);
    if (!hwnd) return KeyResult::Handled;
    return DeliverText(hwnd, utf8, false);
  }, KeyResult::Handled);
}

void Mouse(HWND hwnd, UINT msg, WPARAM keys, POINT client, int delta) {
  Input([&] {
    if (!IsWindow(hwnd)) return;
    window::KeySnapshot k = window::GetKeySnapshot();
    k.shift = (keys & MK_SHIFT) != 0;
    k.control = (keys & MK_CONTROL) != 0;
    k.lButton = (keys & MK_LBUTTON) != 0 || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    k.rButton = (keys & MK_RBUTTON) != 0 || msg == WM_RBUTTONDOWN;
    if (msg == WM_LBUTTONUP) k.lButton = false;
    if (msg == WM_RBUTTONUP) k.rButton = false;
    window::SetKeySnapshot(k);
    WPARAM wParam = keys;
    LPARAM lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
    if (msg == WM_MOUSEWHEEL) {
      wParam = MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(delta));
      POINT screen = client;
      CWnd::FromHandle(hwnd)->ClientToScreen(&screen);
      lParam = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    }
    MSG m{hwnd, msg, wParam, lParam, 0, {}};
    window::PumpMessage(m);
  });
}

// Focus, activation and a highlighted menu item only move what the windows show: they never
// wait for a text being read (the toolkit sends them while the first windows come up).
void FocusIn(HWND hwnd) {
  Input([&] {
    if (CWnd* wnd = CWnd::FromHandle(hwnd)) wnd->SetFocus();
  }, false);
}

void Activate(HWND hwnd) {
  Input([&] {
    WindowData* data = Find(hwnd);
    if (!data) return;
    if (WindowData* parent = Find(data->parent); parent && parent->kind == PeerKind::MdiClient) {
      ::SendMessage(parent->hwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd));
    } else if (!data->parent) {
      CWnd::FromHandle(hwnd)->SetActiveWindow();
    }
  }, false);
}

void Geometry(HWND hwnd, const RECT& rect) {
  window::RunGuarded([&] {
    WindowData* data = Find(hwnd);
    if (!data) return;
    const RECT old = data->rect;
    // Stored before the messages go out, so that handlers asking for the rectangle get the new
    // one.
    data->rect = rect;
    CWnd* wnd = data->object;
    // Each message is sent only for its own kind of change: a 100 by 50 window moved from (0, 0)
    // to (10, 0) gets WM_MOVE and no WM_SIZE.
    if ((old.right - old.left) != (rect.right - rect.left) || (old.bottom - old.top) != (rect.bottom - rect.top)) {
      wnd->SendMessage(WM_SIZE, (wnd->GetStyle() & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                       MAKELPARAM(static_cast<WORD>(rect.right - rect.left), static_cast<WORD>(rect.bottom - rect.top)));
    }
    // The WM_SIZE handler may have destroyed the window, and its object must then not be used.
    if (IsWindow(hwnd) && (old.left != rect.left || old.top != rect.top)) {
      wnd->SendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top)));
    }
  });
}

void Close(HWND hwnd) {
  Input([&] { ::SendMessage(hwnd, WM_CLOSE); });
}

void Command(HWND from, UINT id) {
  Input([&] {
    if (HWND target = CommandTarget(from)) ::SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
  });
}

void SysCommand(HWND hwnd, UINT command) {
  Input([&] {
    if (IsWindow(hwnd)) ::SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
  });
}

void MenuSelect(HWND from, UINT id) {
  Input([&] {
    if (HWND target = CommandTarget(from)) {
      ::SendMessage(target, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(id ? 0 : MF_MENUCLOSED)), 0);
    }
  }, false);
}

std::vector<MenuEntry> UpdateMenuPopup(HWND owner, HMENU popup) {
  return Input([&]() -> std::vector<MenuEntry> {
    if (!IsMenu(popup)) return {};
    ::SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    return window::MenuSnapshot(popup);
  }, std::vector<MenuEntry>{});
}

void ButtonClicked(HWND button) {
  Input([&] {
    CWnd* wnd = CWnd::FromHandle(button);
    if (!wnd || !wnd->IsWindowEnabled()) return;
    wnd->SendMessage(BM_CLICK);
  });
}

void EditChanged(HWND edit, std::string_view utf8) {
  Input([&] {
    WindowData* data = Find(edit);
    if (!data) return;
    data->text = CString(encoding::ProgramTextFromUtf8(utf8));
    const UINT id = data->id;
    CWnd* parent = CWnd::FromHandle(data->parent);
    if (!parent) return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(EN_UPDATE)),
                        reinterpret_cast<LPARAM>(edit));
    if (IsWindow(edit) && IsWindow(parent->m_hWnd)) {
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(EN_CHANGE)),
                          reinterpret_cast<LPARAM>(edit));
    }
  });
}

void DropFiles(HWND hwnd, std::span<const std::string> paths, POINT) {
  Input([&] {
    // The nearest window up the parent chain that accepts files.
    WindowData* data = Find(hwnd);
    while (data && !(data->exStyle & WS_EX_ACCEPTFILES)) data = Find(data->parent);
    if (!data) return;
    const std::uintptr_t handle = window::detail::NewHandle();
    Drops()[handle] = Drop{{paths.begin(), paths.end()}};
    ::SendMessage(data->hwnd, WM_DROPFILES, handle);
    Drops().erase(handle);
  });
}

// Posted messages are the program's own: a change they make to a text still being read waits
// for it there (TextDocument::MakeWhole).
void DeliverPosted() {
  Input([&] {
    // Only what is there now; messages posted meanwhile wait for the next wake.
    std::size_t count = window::detail::QueueSize();
    MSG msg;
    while (count-- > 0 && window::detail::PopQueue(msg)) window::PumpMessage(msg);
    if (window::detail::QueueSize() > 0) Current()->Loop().Wake();
  }, false);
}

void Painted(HWND) {
  window::RunGuarded([] { window::ScreenShown(); });
}

void Idle() {
  window::RunGuarded([] { window::RunIdle(); });
}

}  // namespace zen::toolkit::sink

UINT DragQueryFile(HDROP hDrop, UINT index, LPTSTR buffer, UINT size) {
  auto& drops = zen::toolkit::sink::Drops();
  auto it = drops.find(reinterpret_cast<std::uintptr_t>(hDrop));
  if (it == drops.end()) return 0;
  const auto& paths = it->second.paths;
  if (index == 0xFFFFFFFF) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  const std::string& path = paths[index];
  if (!buffer || size == 0) return static_cast<UINT>(path.size());
  // size includes the terminator: a path of 10 bytes with size 8 copies 7 and returns 7.
  const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

void DragFinish(HDROP hDrop) { zen::toolkit::sink::Drops().erase(reinterpret_cast<std::uintptr_t>(hDrop)); }
