#include "framework/window/WindowTable.h"

#include <algorithm>
#include <strings.h>

#include "framework/base/Constants.h"
#include "framework/window/Session.h"

namespace zen::window::detail {
namespace {

struct MessageFrames {
  std::vector<MessageFrame> stack;
};

std::vector<MessageFrame>& Frames() { return SessionPart<MessageFrames>().stack; }

}  // namespace

WindowTable& Windows() { return SessionPart<WindowTable>(); }

MessageScope::MessageScope(const MSG& msg, bool input) : m_depth(Frames().size()) {
  Frames().push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam, input, false});
}

MessageScope::~MessageScope() {
  std::vector<MessageFrame>& frames = Frames();
  if (frames.size() <= m_depth) return;
  const MessageFrame ended = frames[m_depth];
  frames.resize(m_depth);
  if (!ended.input && ended.nativeDefault && !frames.empty()) frames.back().nativeDefault = true;
}

bool MessageScope::NativeDefault() const {
  const std::vector<MessageFrame>& frames = Frames();
  return m_depth < frames.size() && frames[m_depth].nativeDefault;
}

MessageFrame CurrentMessage() {
  const std::vector<MessageFrame>& frames = Frames();
  return frames.empty() ? MessageFrame{} : frames.back();
}

void MarkNativeDefault() {
  std::vector<MessageFrame>& frames = Frames();
  if (!frames.empty()) frames.back().nativeDefault = true;
}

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
