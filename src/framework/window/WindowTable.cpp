/*
 * Holds one record per live window in a hash map keyed by a serial number that doubles as the
 * window's HWND, so a handle is looked up and never dereferenced. Add makes the record but puts it
 * in no sibling list: the creator sets parent first, then inserts the handle into the list
 * SiblingsOf returns. Remove undoes both steps. KindOf and IsNativeKind keep no state and only
 * sort windows into peer kinds.
 */
#include "framework/window/WindowTable.h"

#include <algorithm>
#include <strings.h>

#include "framework/base/Constants.h"

namespace zen::window::detail {

bool g_nativeDefault = false;
CurrentMessage g_current;

WindowTable& Windows() {
  // Lives for the whole process: windows of static objects may go at exit in any order.
  static WindowTable& table = *new WindowTable;
  return table;
}

WindowData& WindowTable::Add(CWnd* object) {
  const std::uintptr_t serial = m_nextSerial++;
  // Elements of an unordered_map keep their address when it grows, so this reference holds until
  // Remove erases the record.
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
  // The list is found through data.parent, so this must come before the record is erased below.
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
    // The low four bits are one button type, not separate flags, so they are compared whole; other
    // types become PushButton.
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
