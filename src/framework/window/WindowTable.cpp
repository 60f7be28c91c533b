/*
 * Holds the table of live windows and the chain of messages being handled, both reached through
 * the session. A new entry gets a serial number that serves as map key and handle alike; its
 * creator sets the parent and then links it into its sibling list, and Remove undoes both. Message
 * scopes point to one another on the call stack, so they must end in the reverse order of their
 * start.
 */
#include "framework/window/WindowTable.h"

#include <algorithm>
#include <strings.h>

#include "framework/base/Constants.h"
#include "framework/window/Session.h"

namespace zen::window::detail {
namespace {

struct MessageFrames {
  MessageScope* innermost = nullptr;
};

MessageScope*& Innermost() { return SessionPart<MessageFrames>().innermost; }

}  // namespace

MessageScope::MessageScope(const MSG& msg, bool input)
    : m_frame{msg.hwnd, msg.message, msg.wParam, msg.lParam, input, false},
      m_innermost(Innermost()),
      m_outer(m_innermost) {
  m_innermost = this;
}

MessageScope::~MessageScope() {
  m_innermost = m_outer;
  if (m_outer && !m_frame.input && m_frame.nativeDefault) m_outer->m_frame.nativeDefault = true;
}

MessageFrame CurrentMessage() {
  const MessageScope* innermost = Innermost();
  return innermost ? innermost->m_frame : MessageFrame{};
}

void MarkNativeDefault() {
  if (MessageScope* innermost = Innermost()) innermost->m_frame.nativeDefault = true;
}

// The entry is not yet in a sibling list, since its parent is unknown here. The reference survives
// later additions, because an unordered_map does not move its elements, but ends with Remove.
WindowData& WindowTable::Add(CWnd* object) {
  const std::uintptr_t serial = NewHandle();
  WindowData& data = m_windows[serial];
  data.object = object;
  data.hwnd = reinterpret_cast<HWND>(serial);
  return data;
}

WindowData* WindowTable::Find(HWND hwnd) {
  auto it = m_windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
  return it == m_windows.end() ? nullptr : &it->second;
}

void WindowTable::Remove(HWND hwnd) {
  WindowData* data = Find(hwnd);
  if (!data) return;
  // The entry's parent decides which list to clean, so this has to come before the erase below.
  auto& siblings = SiblingsOf(*data);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  if (focus == hwnd) focus = nullptr;
  if (active == hwnd) active = nullptr;
  m_windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

std::vector<HWND>& WindowTable::SiblingsOf(const WindowData& data) {
  if (data.parent) {
    if (WindowData* parent = Find(data.parent)) return parent->children;
  }
  // A parent that is no longer in the table also leads here.
  return m_topLevels;
}

toolkit::PeerKind KindOf(const char* className, DWORD style) {
  using toolkit::PeerKind;
  if (!className) return PeerKind::Generic;
  auto is = [className](const char* name) { return strcasecmp(className, name) == 0; };
  if (is(ZEN_WC_MAINFRAME)) return PeerKind::MainFrame;
  if (is(ZEN_WC_MDICLIENT)) return PeerKind::MdiClient;
  if (is(ZEN_WC_MDICHILD)) return PeerKind::MdiChild;
  if (is(ZEN_WC_EDITVIEW)) return PeerKind::EditView;
  if (is(ZEN_WC_PRINTPREVIEW)) return PeerKind::PrintPreview;
  if (is(ZEN_WC_TOOLBAR)) return PeerKind::ToolBar;
  if (is(ZEN_WC_STATUSBAR)) return PeerKind::StatusBar;
  if (is(ZEN_WC_DIALOG)) return PeerKind::Dialog;
  if (is(ZEN_WC_EDIT)) return PeerKind::Edit;
  if (is(ZEN_WC_BUTTON)) {
    // The low four bits are the button's type, so flags such as WS_CHILD must be masked off before
    // comparing.
    return (style & 0x0F) == BS_AUTOCHECKBOX ? PeerKind::CheckBox : PeerKind::PushButton;
  }
  if (is(ZEN_WC_STATIC)) {
    switch (style & 0x1F) {
      case SS_ICON: return PeerKind::Icon;
      case SS_BLACKFRAME: return PeerKind::Frame;
      default: return PeerKind::Static;
    }
  }
  return PeerKind::Generic;
}

bool IsNativeKind(toolkit::PeerKind kind) {
  using toolkit::PeerKind;
  return kind == PeerKind::Edit || kind == PeerKind::PushButton || kind == PeerKind::CheckBox;
}

}  // namespace zen::window::detail
