// The window layer's own record of every live window, keyed by handle. Internal: code above
// the window layer goes through CWnd.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/base/CString.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Message.h"

class CWnd;

namespace zen::window::detail {

struct WindowData {
  CWnd* object = nullptr;
  HWND hwnd = nullptr;
  HWND parent = nullptr;        // child windows only
  HWND owner = nullptr;         // top-level windows only
  std::vector<HWND> children;   // Z order, top first
  toolkit::PeerKind kind = toolkit::PeerKind::Generic;
  DWORD style = 0;
  DWORD exStyle = 0;
  CString text;
  RECT rect{};
  UINT id = 0;
  HMENU menu = nullptr;
  HFONT font = nullptr;
  int check = 0;
  bool redraw = true;
  bool destroying = false;
  std::unique_ptr<toolkit::Peer> peer;
};

class WindowTable {
 public:
  WindowData& Add(CWnd* object);
  WindowData* Find(HWND hwnd);
  void Remove(HWND hwnd);

  // The sibling list a window lives in: its parent's children, or the top-level windows.
  std::vector<HWND>& SiblingsOf(const WindowData& data);
  std::vector<HWND>& TopLevels() { return m_topLevels; }

  HWND focus = nullptr;
  HWND active = nullptr;

 private:
  std::uintptr_t m_nextSerial = 0x10000;  // small values stay free for HWND_TOP, HWND_BOTTOM
  std::unordered_map<std::uintptr_t, WindowData> m_windows;
  std::vector<HWND> m_topLevels;
};

WindowTable& Windows();
inline WindowData* Find(HWND hwnd) { return Windows().Find(hwnd); }

// Peer kind from a window class name and style.
toolkit::PeerKind KindOf(const char* className, DWORD style);
bool IsNativeKind(toolkit::PeerKind kind);

// Set when the message being handled reached the default handling of a window whose toolkit
// widget does the work itself (an edit typing, a button pressed with Space).
extern bool g_nativeDefault;

// The message being handled, for CWnd::Default.
struct CurrentMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
extern CurrentMessage g_current;

// Posted messages.
void PostToQueue(const MSG& msg);
std::size_t QueueSize();
bool PopQueue(MSG& msg);

// Releases an object handed over with OwnUntilDestroyed once its window is gone.
void ReleaseOwned(CWnd* object);
void ForgetOwned(CWnd* object);
void ForgetMainWnd(CWnd* object);

}  // namespace zen::window::detail
