// The window layer's own record of every live window, keyed by handle, and the messages being
// handled; both kept in the current session (Session.h). Internal: code above the window layer
// goes through CWnd.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/base/CString.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Message.h"
#include "framework/window/Session.h"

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
  std::unordered_map<std::uintptr_t, WindowData> m_windows;
  std::vector<HWND> m_topLevels;
};

inline WindowTable& Windows() { return SessionPart<WindowTable>(); }
inline WindowData* Find(HWND hwnd) { return Windows().Find(hwnd); }

// Peer kind from a window class name and style.
toolkit::PeerKind KindOf(const char* className, DWORD style);
bool IsNativeKind(toolkit::PeerKind kind);

// The messages being handled make a stack of frames, innermost last: one for each input
// message the toolkit hands in, and one for each message sent while handling it.
struct MessageFrame {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool input = false;
  // Whether the default handling of a window whose toolkit widget does the work itself (an
  // edit typing, a button pressed with Space) ran for this message or for one sent while
  // handling it. A sent message's frame hands this on to the frame around it when it ends,
  // up to the input message's frame, which keeps it for the toolkit.
  bool nativeDefault = false;
};

// A frame for as long as the scope lasts: the scopes on the call stack are the stack of
// frames, the session knows the innermost.
class MessageScope {
 public:
  MessageScope(const MSG& msg, bool input);
  ~MessageScope();
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;
  bool NativeDefault() const { return m_frame.nativeDefault; }

 private:
  friend MessageFrame CurrentMessage();
  friend void MarkNativeDefault();
  MessageFrame m_frame;
  MessageScope*& m_innermost;  // the session's
  MessageScope* m_outer;
};

// The innermost frame (an empty one outside any message): what CWnd::Default handles.
MessageFrame CurrentMessage();
// The message being handled was left to its toolkit widget.
void MarkNativeDefault();

// Posted messages.
void PostToQueue(const MSG& msg);
std::size_t QueueSize();
bool PopQueue(MSG& msg);

// Releases an object handed over with OwnUntilDestroyed once its window is gone.
void ReleaseOwned(CWnd* object);
void ForgetOwned(CWnd* object);
void ForgetMainWnd(CWnd* object);

}  // namespace zen::window::detail
