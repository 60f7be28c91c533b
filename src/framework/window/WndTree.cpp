// CWnd: the window tree, Z order, state, geometry, focus and activation.
#include <algorithm>
#include <cstring>

#include "framework/window/Font.h"
#include "framework/window/Menu.h"
#include "framework/window/WindowTable.h"
#include "framework/window/Wnd.h"

using zen::window::detail::Find;
using zen::window::detail::Windows;
using zen::window::detail::WindowData;

namespace {

CWnd* Object(HWND hwnd) { return CWnd::FromHandle(hwnd); }

// Brings the peer in line with the styles in the table, so callers store the new style first. A
// window without a peer needs nothing.
void ShowPeer(WindowData& data) {
  if (!data.peer) return;
  data.peer->SetStyle(data.style, data.exStyle);
  data.peer->Show((data.style & WS_VISIBLE) != 0);
}

// Moves hwnd within its sibling list to index (0 = top) and tells the peer.
void Restack(WindowData& data, std::size_t index) {
  auto& siblings = Windows().SiblingsOf(data);
  auto it = std::find(siblings.begin(), siblings.end(), data.hwnd);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // The index counts places in the list without the window itself. With three siblings a request
  // for index 3 meets a list of two after the erase, is cut to 2, and puts the window at the
  // bottom.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), data.hwnd);
  if (!data.peer) return;
  // The peer is told its place relative to others: on top, at the bottom, or just under the
  // sibling above it. A lone window has index 0 and is raised.
  if (index == 0) {
    data.peer->Raise();
  } else if (index + 1 == siblings.size()) {
    data.peer->Lower();
  } else if (WindowData* above = Find(siblings[index - 1]); above && above->peer) {
    data.peer->StackUnder(*above->peer);
  }
}

// Sums the corners up the parent chain, without following owners. A child at (10, 20) in a
// top-level window at (100, 50) gives (110, 70).
POINT OffsetToScreen(HWND hwnd) {
  POINT p{};
  for (WindowData* data = Find(hwnd); data; data = Find(data->parent)) {
    p.x += data->rect.left;
    p.y += data->rect.top;
  }
  return p;
}

}  // namespace

// ---- Tree ----

CWnd* CWnd::GetParent() const {
  WindowData* data = Find(m_hWnd);
  if (!data) return nullptr;
  // The parent wins over the owner here; GetOwner asks in the opposite order.
  return Object(data->parent ? data->parent : data->owner);
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  WindowData* data = Find(m_hWnd);
  // Only a WS_CHILD window can move, and only to a parent that is in the table. Otherwise nothing
  // changes and the result is null, which a caller cannot tell from an old parent without an
  // object.
  if (!data || !(data->style & WS_CHILD) || !pWndNewParent || !Find(pWndNewParent->m_hWnd)) return nullptr;
  CWnd* old = Object(data->parent);
  // The window must leave its old sibling list before data->parent changes, because SiblingsOf is
  // asked again afterwards for the list to join. It enters the new one on top.
  auto& oldSiblings = Windows().SiblingsOf(*data);
  oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), m_hWnd), oldSiblings.end());
  data->parent = pWndNewParent->m_hWnd;
  auto& siblings = Windows().SiblingsOf(*data);
  siblings.insert(siblings.begin(), m_hWnd);
  return old;
}

CWnd* CWnd::GetOwner() const {
  WindowData* data = Find(m_hWnd);
  if (!data) return nullptr;
  return Object(data->owner ? data->owner : data->parent);
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
  if (WindowData* data = Find(m_hWnd)) data->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
  WindowData* data = Find(m_hWnd);
  if (!data) return nullptr;
  // The front of a list is the top of the Z order, so GW_CHILD gives the topmost child. Among
  // siblings A, B, C, GW_HWNDNEXT from B gives C, one lower, and GW_HWNDPREV from A gives null.
  if (nCmd == GW_CHILD) return data->children.empty() ? nullptr : Object(data->children.front());
  if (nCmd == GW_OWNER) return Object(data->owner);
  const auto& siblings = Windows().SiblingsOf(*data);
  auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
  switch (nCmd) {
    case GW_HWNDFIRST: return Object(siblings.front());
    case GW_HWNDLAST: return Object(siblings.back());
    case GW_HWNDNEXT: return (it + 1 < siblings.end()) ? Object(*(it + 1)) : nullptr;
    case GW_HWNDPREV: return (it != siblings.begin()) ? Object(*(it - 1)) : nullptr;
    default: return nullptr;
  }
}

// Climbs only while the window is a WS_CHILD, so it stops at a dialog even if a frame owns it.
// GetTopLevelParent goes on through owners: from an edit in that dialog, this gives the dialog and
// GetTopLevelParent gives the frame.
CWnd* CWnd::GetParentOwner() const {
  WindowData* data = Find(m_hWnd);
  while (data && (data->style & WS_CHILD) && Find(data->parent)) data = Find(data->parent);
  return data ? data->object : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  WindowData* data = Find(m_hWnd);
  while (data) {
    WindowData* next = Find(data->parent ? data->parent : data->owner);
    if (!next) break;
    data = next;
  }
  return data ? data->object : nullptr;
}

// Finds descendants at any depth by climbing from pWnd; a window does not count as its own child.
BOOL CWnd::IsChild(const CWnd* pWnd) const {
  if (!pWnd) return FALSE;
  for (WindowData* data = Find(pWnd->m_hWnd); data; data = Find(data->parent)) {
    if (data->parent == m_hWnd) return TRUE;
  }
  return FALSE;
}

CWnd* CWnd::GetDlgItem(int nID) const {
  WindowData* data = Find(m_hWnd);
  if (!data) return nullptr;
  // Looks at direct children only, not at their children. If two share an id, the one nearer the
  // front of the list is found.
  for (HWND child : data->children) {
    if (WindowData* c = Find(child); c && c->id == static_cast<UINT>(nID)) return c->object;
  }
  return nullptr;
}

int CWnd::GetDlgCtrlID() const {
  WindowData* data = Find(m_hWnd);
  return data ? static_cast<int>(data->id) : 0;
}

int CWnd::SetDlgCtrlID(int nID) {
  WindowData* data = Find(m_hWnd);
  if (!data) return 0;
  const int old = static_cast<int>(data->id);
  data->id = static_cast<UINT>(nID);
  return old;
}

// ---- Z order ----

void CWnd::BringWindowToTop() {
  WindowData* data = Find(m_hWnd);
  if (!data) return;
  // This is needed for a top-level window too, because SetActiveWindow returns before restacking
  // if the window is active already.
  Restack(*data, 0);
  if (data->style & WS_CHILD) {
    SendMessage(WM_CHILDACTIVATE);
  } else {
    SetActiveWindow();
  }
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  WindowData* data = Find(m_hWnd);
  if (!data) return FALSE;
  const HWND self = m_hWnd;
  if (!(nFlags & SWP_NOZORDER)) {
    // A null pWndInsertAfter means the top. wndTop and wndBottom are recognised by their address,
    // not by a handle they hold.
    HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP;
    if (pWndInsertAfter == &wndTop) after = HWND_TOP;
    if (pWndInsertAfter == &wndBottom) after = HWND_BOTTOM;
    auto& siblings = Windows().SiblingsOf(*data);
    if (after == HWND_TOP) {
      Restack(*data, 0);
      if (!(nFlags & SWP_NOACTIVATE) && (data->style & WS_CHILD)) SendMessage(WM_CHILDACTIVATE);
    } else if (after == HWND_BOTTOM) {
      // The size still counts the window itself; Restack clamps it after taking the window out.
      Restack(*data, siblings.size());
    } else if (after != self) {
      // The position is looked up in a copy without this window, because Restack takes it out
      // before inserting. To put A after C in A, B, C, D, the copy is B, C, D with C at 1, so
      // index 2 gives B, C, A, D. If the given window is not a sibling, the order stays as it is.
      auto others = siblings;
      others.erase(std::remove(others.begin(), others.end(), self), others.end());
      auto it = std::find(others.begin(), others.end(), after);
      if (it != others.end()) Restack(*data, static_cast<std::size_t>(it - others.begin()) + 1);
    }
  }
  // WM_CHILDACTIVATE may have run a handler that destroyed the window, so the entry is looked up
  // again by the saved handle.
  if (!(data = Find(self))) return FALSE;
  if (!(nFlags & SWP_NOMOVE) || !(nFlags & SWP_NOSIZE)) {
    RECT r = data->rect;
    // The move comes first and carries the old size along; the new size is then measured from the
    // resulting corner. Either flag thus leaves its half of the rectangle alone.
    if (!(nFlags & SWP_NOMOVE)) {
      const LONG w = r.right - r.left, h = r.bottom - r.top;
      r = RECT{x, y, x + w, y + h};
    }
    if (!(nFlags & SWP_NOSIZE)) {
      r.right = r.left + cx;
      r.bottom = r.top + cy;
    }
    MoveWindow(&r, !(nFlags & SWP_NOREDRAW));
  }
  if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
  if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

// ---- State ----

BOOL CWnd::ShowWindow(int nCmdShow) {
  WindowData* data = Find(m_hWnd);
  if (!data) return FALSE;
  const bool wasVisible = (data->style & WS_VISIBLE) != 0;
  const bool show = nCmdShow != SW_HIDE;
  // The new style is worked out in a local, so a WM_SHOWWINDOW handler still finds the old one in
  // the table. SW_SHOW and SW_HIDE change WS_VISIBLE alone and keep a maximized or minimized
  // state.
  DWORD style = data->style;
  switch (nCmdShow) {
    case SW_SHOWMAXIMIZED: style = (style | WS_MAXIMIZE) & ~WS_MINIMIZE; break;
    case SW_SHOWMINIMIZED: style = (style | WS_MINIMIZE) & ~WS_MAXIMIZE; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: style &= ~(WS_MAXIMIZE | WS_MINIMIZE); break;
    default: break;
  }
  style = show ? (style | WS_VISIBLE) : (style & ~WS_VISIBLE);
  if (show != wasVisible) SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE);
  if (!(data = Find(m_hWnd))) return FALSE;
  // The XOR leaves the bits that differ, so WM_SIZE goes out only if the maximized or minimized
  // state changes. It has to be computed before the new style is stored.
  const bool sizeChanged = (style ^ data->style) & (WS_MAXIMIZE | WS_MINIMIZE);
  data->style = style;
  ShowPeer(*data);
  if (sizeChanged) {
    const RECT& r = data->rect;
    SendMessage(WM_SIZE, (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(r.right - r.left), static_cast<WORD>(r.bottom - r.top)));
  }
  // As in Windows, the result tells whether the window was visible before, not whether the call
  // worked.
  return wasVisible ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
  // Each window from this one up to the one without a parent must have WS_VISIBLE. A parent handle
  // that is not in the table ends the climb with FALSE.
  for (WindowData* data = Find(m_hWnd); data; data = Find(data->parent)) {
    if (!(data->style & WS_VISIBLE)) return FALSE;
    if (!data->parent) return TRUE;
  }
  return FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  WindowData* data = Find(m_hWnd);
  if (!data) return FALSE;
  const bool wasDisabled = (data->style & WS_DISABLED) != 0;
  // Already in the wanted state: no WM_ENABLE is sent. The result tells whether the window was
  // disabled before the call, so enabling a disabled window returns TRUE.
  if (wasDisabled == !bEnable) return wasDisabled ? TRUE : FALSE;
  data->style = bEnable ? (data->style & ~WS_DISABLED) : (data->style | WS_DISABLED);
  if (data->peer) data->peer->SetEnabled(bEnable != FALSE);
  // A disabled window may not stay the focus. The table is cleared before WM_ENABLE, so its
  // handler already sees no focus here.
  if (!bEnable && Windows().focus == m_hWnd) Windows().focus = nullptr;
  SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE);
  return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
  WindowData* data = Find(m_hWnd);
  return (data && !(data->style & WS_DISABLED)) ? TRUE : FALSE;
}

DWORD CWnd::GetStyle() const {
  WindowData* data = Find(m_hWnd);
  return data ? data->style : 0;
}

DWORD CWnd::GetExStyle() const {
  WindowData* data = Find(m_hWnd);
  return data ? data->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  WindowData* data = Find(m_hWnd);
  if (!data) return FALSE;
  // Removal comes before addition, so a bit named in both ends up set.
  const DWORD style = (data->style & ~dwRemove) | dwAdd;
  if (style == data->style) return FALSE;
  data->style = style;
  // Goes through ShowPeer because WS_VISIBLE may be among the changed bits; the peer then shows or
  // hides without a WM_SHOWWINDOW.
  ShowPeer(*data);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
  WindowData* data = Find(m_hWnd);
  if (!data) return FALSE;
  const DWORD style = (data->exStyle & ~dwRemove) | dwAdd;
  if (style == data->exStyle) return FALSE;
  data->exStyle = style;
  if (data->peer) data->peer->SetStyle(data->style, data->exStyle);
  return TRUE;
}

// ---- Text ----

void CWnd::SetWindowText(LPCTSTR lpszString) {
  // Text is set and read by messages, so a window class that handles WM_SETTEXT or WM_GETTEXT
  // itself takes part. A null string is sent as an empty one.
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  if (nMaxCount <= 0) return 0;
  return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                                               reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const {
  const int length = GetWindowTextLength();
  // The extra byte is for the terminator, which WM_GETTEXT counts in the size: a text of 6 needs a
  // buffer of 7.
  char* buffer = rString.GetBuffer(length + 1);
  GetWindowText(buffer, length + 1);
  rString.ReleaseBuffer(length);
}

int CWnd::GetWindowTextLength() const {
  return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

// ---- Geometry ----

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  RECT r{x, y, x + nWidth, y + nHeight};
  MoveWindow(&r, bRepaint);
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL) {
  WindowData* data = Find(m_hWnd);
  if (!data || !lpRect) return;
  const RECT old = data->rect;
  // The table and the peer get the new rectangle before any message goes out, so WM_SIZE and
  // WM_MOVE handlers that ask for the geometry read the new one.
  data->rect = *lpRect;
  if (data->peer) data->peer->SetGeometry(data->rect);
  // Position and size are compared apart. Going from (0, 0, 100, 50) to (10, 0, 110, 50) keeps 100
  // by 50, so only WM_MOVE is sent.
  const bool moved = old.left != lpRect->left || old.top != lpRect->top;
  const bool sized = (old.right - old.left) != (lpRect->right - lpRect->left) ||
                     (old.bottom - old.top) != (lpRect->bottom - lpRect->top);
  // A copy, because the WM_SIZE handler may change what lpRect points to before WM_MOVE needs it.
  const RECT r = *lpRect;
  if (sized) {
    SendMessage(WM_SIZE, (GetStyle() & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(r.right - r.left), static_cast<WORD>(r.bottom - r.top)));
  }
  if (moved) SendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(r.left), static_cast<WORD>(r.top)));
}

void CWnd::GetWindowRect(RECT* lpRect) const {
  WindowData* data = Find(m_hWnd);
  if (!data || !lpRect) return;
  // A top-level window's rectangle is on the screen already, with what the window manager
  // puts around its client area.
  if (!(data->style & WS_CHILD)) {
    *lpRect = data->rect;
    return;
  }
  POINT origin{0, 0};
  ClientToScreen(&origin);
  *lpRect = RECT{origin.x, origin.y, origin.x + (data->rect.right - data->rect.left),
                 origin.y + (data->rect.bottom - data->rect.top)};
}

void CWnd::GetClientRect(RECT* lpRect) const {
  WindowData* data = Find(m_hWnd);
  if (!lpRect) return;
  *lpRect = data ? RECT{0, 0, data->rect.right - data->rect.left, data->rect.bottom - data->rect.top} : RECT{};
}

void CWnd::ClientToScreen(POINT* lpPoint) const {
  WindowData* data = Find(m_hWnd);
  if (!data || !lpPoint) return;
  // The peer knows where its client area really lies on the screen; the sum of the table's
  // rectangles serves windows without one.
  if (data->peer) {
    *lpPoint = data->peer->ClientToScreen(*lpPoint);
    return;
  }
  const POINT offset = OffsetToScreen(m_hWnd);
  lpPoint->x += offset.x;
  lpPoint->y += offset.y;
}

void CWnd::ClientToScreen(RECT* lpRect) const {
  if (!lpRect) return;
  POINT tl{lpRect->left, lpRect->top}, br{lpRect->right, lpRect->bottom};
  ClientToScreen(&tl);
  ClientToScreen(&br);
  *lpRect = RECT{tl.x, tl.y, br.x, br.y};
}

void CWnd::ScreenToClient(POINT* lpPoint) const {
  if (!lpPoint) return;
  // The client origin's screen position is subtracted, the reverse of the shift in ClientToScreen.
  // With the origin at (110, 70), screen point (115, 80) becomes (5, 10).
  POINT origin{0, 0};
  ClientToScreen(&origin);
  lpPoint->x -= origin.x;
  lpPoint->y -= origin.y;
}

void CWnd::ScreenToClient(RECT* lpRect) const {
  if (!lpRect) return;
  POINT tl{lpRect->left, lpRect->top}, br{lpRect->right, lpRect->bottom};
  ScreenToClient(&tl);
  ScreenToClient(&br);
  *lpRect = RECT{tl.x, tl.y, br.x, br.y};
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  WindowData* data = Find(m_hWnd);
  if (!data) return;
  // The work area is the fallback. A child is centred in its parent's client area, whose
  // coordinates MoveWindow expects for it; another window is centred over the alternate owner,
  // parent or owner, if that is visible.
  RECT area = zen::toolkit::Current()->ScreenWorkArea();
  CWnd* around = pAlternateOwner ? pAlternateOwner : GetParent();
  if (data->style & WS_CHILD) {
    if (CWnd* parent = GetParent()) parent->GetClientRect(&area);
  } else if (around && around->IsWindowVisible()) {
    around->GetWindowRect(&area);
  }
  const LONG w = data->rect.right - data->rect.left, h = data->rect.bottom - data->rect.top;
  // Half of the spare width goes to the left: a window 200 wide in an area from 0 to 800 starts at
  // 300. One wider than the area starts left of it.
  const LONG x = area.left + ((area.right - area.left) - w) / 2;
  const LONG y = area.top + ((area.bottom - area.top) - h) / 2;
  MoveWindow(x, y, w, h);
}

// ---- Painting ----

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
  WindowData* data = Find(m_hWnd);
  // While redraw is off the request is dropped, not kept for later.
  if (data && data->redraw && data->peer) data->peer->Invalidate(lpRect, bErase != FALSE);
}

BOOL CWnd::IsRedrawEnabled() const {
  WindowData* data = Find(m_hWnd);
  return (data && data->redraw) ? TRUE : FALSE;
}

// ---- Focus and activation ----

CWnd* CWnd::SetFocus() {
  auto& table = Windows();
  const HWND old = table.focus;
  if (!Find(m_hWnd) || old == m_hWnd) return Object(old);
  CWnd* oldWnd = Object(old);
  const HWND self = m_hWnd;
  // The table changes before the messages, so a handler that calls GetFocus already gets this
  // window.
  table.focus = self;
  if (oldWnd) oldWnd->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(self));
  // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed this window; its
  // choice stands and no WM_SETFOCUS follows.
  if (table.focus != self || !Find(self)) return oldWnd;
  SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
  // The peer comes last, after the same check, so that it does not take back a focus that the
  // WM_SETFOCUS handler gave away.
  if (WindowData* data = Find(self); data && data->peer && table.focus == self) data->peer->SetFocus();
  // The old window may have been destroyed by a handler, so its pointer is returned only if its
  // handle is still in the table.
  return Find(old) ? oldWnd : nullptr;
}

CWnd* CWnd::GetFocus() { return Object(Windows().focus); }

BOOL CWnd::SetForegroundWindow() {
  CWnd* top = GetParentOwner();
  if (!top) return FALSE;
  top->SetActiveWindow();
  // The framework may hold it active already while another program's window is in front.
  WindowData* data = Find(top->m_hWnd);
  if (!data || !data->peer) return FALSE;
  data->peer->Activate();
  return TRUE;
}

CWnd* CWnd::SetActiveWindow() {
  auto& table = Windows();
  // The window's own top-level window: an owned pop-up (a dialog) is activated itself.
  CWnd* top = GetParentOwner();
  if (!top) return nullptr;
  const HWND old = table.active;
  if (old == top->m_hWnd) return Object(old);
  CWnd* oldWnd = Object(old);
  // Stored before either WM_ACTIVATE, so a handler that calls SetActiveWindow on this window
  // returns at once instead of starting over.
  table.active = top->m_hWnd;
  if (WindowData* data = Find(top->m_hWnd)) Restack(*data, 0);
  if (oldWnd) oldWnd->SendMessage(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top->m_hWnd));
  top->SendMessage(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  // Looked up again, as the handlers of both messages may have destroyed the window.
  if (WindowData* data = Find(top->m_hWnd); data && data->peer) data->peer->Activate();
  return oldWnd;
}

CWnd* CWnd::GetActiveWindow() { return Object(Windows().active); }

// ---- Menus, fonts, drops ----

CMenu* CWnd::GetMenu() const {
  WindowData* data = Find(m_hWnd);
  return data ? CMenu::FromHandle(data->menu) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
  WindowData* data = Find(m_hWnd);
  // A child window cannot have a menu bar. Below, the old menu is only detached, not destroyed, so
  // it remains the caller's to free.
  if (!data || (data->style & WS_CHILD)) return FALSE;
  data->menu = pMenu ? pMenu->m_hMenu : nullptr;
  DrawMenuBar();
  return TRUE;
}

void CWnd::DrawMenuBar() {
  WindowData* data = Find(m_hWnd);
  if (!data || !data->peer) return;
  if (data->menu && IsMenu(data->menu)) {
    // The bar is built from the menu's present state and lives only for this call. After changing
    // items, call DrawMenuBar again to pass them on.
    auto bar = zen::window::MenuSnapshot(data->menu);
    data->peer->SetMenuBar(&bar);
  } else {
    data->peer->SetMenuBar(nullptr);
  }
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw ? 1 : 0);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)));
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
  if (bAccept) {
    ModifyStyleEx(0, WS_EX_ACCEPTFILES);
  } else {
    ModifyStyleEx(WS_EX_ACCEPTFILES, 0);
  }
  // ModifyStyleEx returns early if the bit is unchanged, and otherwise passes on only the styles,
  // so the peer is told about drops separately.
  if (zen::toolkit::Peer* peer = GetPeer()) peer->SetAcceptFiles(bAccept != FALSE);
}

// ---- Dialog-style helpers ----

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (CWnd* item = GetDlgItem(nID)) item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Emptied first, so a missing control gives an empty string and 0 instead of the caller's old
  // text.
  rString.Empty();
  if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(rString);
  return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  if (CWnd* item = GetDlgItem(nIDButton)) item->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  CWnd* item = GetDlgItem(nIDButton);
  // A missing button reads as 0, the same as BST_UNCHECKED.
  return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  CString caption = lpszCaption ? CString(lpszCaption) : CString();
  return zen::toolkit::Current()->Dialogs().MessageBox(m_hWnd, lpszText ? lpszText : "", caption.view(), nType);
}

// ---- Handle-level calls ----

BOOL IsWindow(HWND hWnd) { return Find(hWnd) ? TRUE : FALSE; }

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
}

HWND GetFocus() { return Windows().focus; }
