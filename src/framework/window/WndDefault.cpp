// CWnd: the default handling of messages, and the default message handlers.
#include <cstring>

#include "framework/encoding/ProgramText.h"
#include "framework/window/Menu.h"
#include "framework/window/WindowTable.h"
#include "framework/window/Wnd.h"

using zen::window::detail::Find;
using zen::window::detail::WindowData;

namespace {

// The control's id travels in the low word of wParam, the code in the high word and the control's
// handle in lParam. Nothing is sent if the parent is not in the table or has no CWnd object. The
// parent's handler runs inside this call and may destroy the control, so a caller has to look the
// control up again before touching it afterwards.
void NotifyParent(const WindowData& data, UINT code) {
  if (WindowData* parent = Find(data.parent); parent && parent->object) {
    parent->object->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(data.id), static_cast<WORD>(code)),
                                reinterpret_cast<LPARAM>(data.hwnd));
  }
}

// An edit's text is the program's own (encoding/ProgramText.h): its peer shows it as Unicode.
std::string EditText(const WindowData& data) { return zen::encoding::ProgramTextToUtf8(data.text.view()); }

// A byte offset of an edit's text as one of the UTF-8 text its peer shows (-1 stays the end).
int EditOffset(const WindowData& data, int offset) {
  // A negative offset becomes -1, and one at or past the end becomes the full UTF-8 length.
  if (offset < 0 || offset >= data.text.GetLength()) return offset < 0 ? -1 : static_cast<int>(EditText(data).size());
  // Converts the text before the offset and counts the resulting bytes. If that text is one
  // character of 2 bytes that takes 3 in UTF-8, offset 2 becomes 3.
  return static_cast<int>(zen::encoding::ProgramTextToUtf8(data.text.view().substr(0, static_cast<std::size_t>(offset))).size());
}

LRESULT SetText(WindowData& data, LPCTSTR text) {
  data.text = CString(text);
  if (data.peer && data.kind == zen::toolkit::PeerKind::Edit) {
    data.peer->SetEditText(EditText(data));
  } else if (data.peer) {
    data.peer->SetText(data.text.view());
  }
  if (data.kind == zen::toolkit::PeerKind::Edit) {
    // Text set by the program notifies the dialog as typing does.
    const HWND self = data.hwnd;
    NotifyParent(data, EN_UPDATE);
    // The EN_UPDATE handler may have destroyed the edit, so it is found again by the handle copied
    // beforehand and not through data.
    if (WindowData* still = Find(self)) NotifyParent(*still, EN_CHANGE);
  }
  return TRUE;
}

// The size counts the terminator, the result does not: with size 5 and the text "abcdef", 4 bytes
// and a zero are written and 4 is returned.
LRESULT GetText(const WindowData& data, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  // Size 0 has to leave here, since size - 1 would wrap to a huge unsigned value.
  if (!out || size == 0) return 0;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(data.text.GetLength()), size - 1);
  std::memcpy(out, data.text.c_str(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowData* data = Find(m_hWnd);
  if (!data) return 0;
  using zen::toolkit::PeerKind;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SETTEXT:
      return SetText(*data, reinterpret_cast<LPCTSTR>(lParam));
    case WM_GETTEXT:
      return GetText(*data, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return data->text.GetLength();
    case WM_SETREDRAW:
      data->redraw = wParam != 0;
      if (data->peer) data->peer->SetRedraw(data->redraw);
      return 0;
    case WM_SETFONT:
      data->font = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the redraw flag, which SetFont passes as 1 or 0.
      if (LOWORD(static_cast<std::uintptr_t>(lParam))) Invalidate();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(data->font);
    case WM_SYSCOMMAND:
      // Windows keeps the low four bits of wParam for itself in WM_SYSCOMMAND, so they are masked
      // off before the comparison.
      if ((wParam & 0xFFF0) == SC_KEYMENU && data->peer) data->peer->ActivateMenuBar();
      return 0;
    case EM_SETSEL:
      // A single-line edit of a dialog: its widget keeps the selection.
      if (data->kind == PeerKind::Edit && data->peer) {
        data->peer->SetEditSelection(EditOffset(*data, static_cast<int>(static_cast<std::intptr_t>(wParam))),
                                     EditOffset(*data, static_cast<int>(lParam)));
      }
      return 0;
    case BM_GETCHECK:
      return data->check;
    case BM_SETCHECK:
      data->check = static_cast<int>(wParam);
      if (data->peer) data->peer->SetCheck(data->check);
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled()) {
        // The box flips before the parent hears BN_CLICKED, so the parent's handler reads the new
        // state. A non-zero check, BST_INDETERMINATE included, turns to unchecked.
        if (data->kind == PeerKind::CheckBox) SendMessage(BM_SETCHECK, data->check ? BST_UNCHECKED : BST_CHECKED);
        if (WindowData* still = Find(m_hWnd)) NotifyParent(*still, BN_CLICKED);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_UNICHAR:
      // A handler that deals with a key and does not call Default() keeps it from getting here,
      // and then no mark is made.
      if (zen::window::detail::IsNativeKind(data->kind)) zen::window::detail::MarkNativeDefault();
      return 0;
    default:
      return 0;
  }
}

// Default handlers: each leaves the message to the default handling.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
// DragFinish frees the drop's memory, so an override that calls this base version must have read
// its file names first and must not use hDropInfo afterwards.
void CWnd::OnDropFiles(HDROP hDropInfo) {
  Default();
  DragFinish(hDropInfo);
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }

void CWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pMenu) return;
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_nIndexMax = pMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
    if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;  // separator, submenu
    state.m_pSubMenu = nullptr;
    // Ids from 0xF000 up, the range of the system commands, pass FALSE as the second argument; the
    // lower ones pass TRUE.
    state.DoUpdate(this, state.m_nID < 0xF000 ? TRUE : FALSE);
    // An update handler may have removed or added items (recent files, the window list).
    const UINT count = pMenu->GetMenuItemCount();
    if (count < state.m_nIndexMax) {
      // Steps back by the number of items lost, then past items that still carry the id just
      // updated. If the item at 2 of 5 removed itself, the index drops to 1 and the loop's
      // increment brings it to 2, where the next item now stands. The std::min keeps the unsigned
      // index from wrapping below 0.
      state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - count);
      while (state.m_nIndex < count && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID) {
        ++state.m_nIndex;
      }
    }
    state.m_nIndexMax = count;
  }
}
