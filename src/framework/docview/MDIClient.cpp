// The MDI client: activation, stacking order, window messages and the window list.
#include "framework/docview/MDIClient.h"

#include <algorithm>

#include "framework/base/CString.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/window/Menu.h"

// Keeps the document windows of an MDI frame: which one is active, where each goes when restored,
// and the list of them in the window menu. Children report their creation, activation, new
// captions and destruction; window messages ask for activation, arrangement or another menu. A
// switch mostly starts with BringWindowToTop, comes back through the child as ChildActivated and
// ends in Activate, which notifies both children and updates the frame's menu, caption and window
// list. Children are held by handle, in order of age, while the stacking order is read from the
// windows themselves.
BEGIN_MESSAGE_MAP(CMDIClientWnd, CWnd)
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMsg)
  ON_MESSAGE(WM_MDINEXT, OnMDINext)
  ON_MESSAGE(WM_MDIGETACTIVE, OnMDIGetActive)
  ON_MESSAGE(WM_MDIMAXIMIZE, OnMDIMaximize)
  ON_MESSAGE(WM_MDIRESTORE, OnMDIRestore)
  ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
  ON_MESSAGE(WM_MDICASCADE, OnMDICascade)
  ON_MESSAGE(WM_MDITILE, OnMDITile)
  ON_MESSAGE(WM_MDIICONARRANGE, OnMDIIconArrange)
  ON_MESSAGE(WM_MDISETMENU, OnMDISetMenu)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Null for a handle that belongs to no CMDIChildWnd, so message handlers can pass on whatever
// handle they are sent.
CMDIChildWnd* ChildOf(HWND hwnd) { return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(hwnd)); }
CMDIChildWnd* ChildOf(WPARAM wParam) { return ChildOf(reinterpret_cast<HWND>(wParam)); }

constexpr int kCascadeStep = 24;

// "&&" for every "&", so that a title shows its ampersands in a menu.
CString EscapeAmpersands(const CString& text) {
  std::string out;
  for (char c : text.view()) {
    out += c;
    if (c == '&') out += '&';
  }
  return CString(std::move(out));
}

}  // namespace

// Created with no size; the frame's layout gives it the room the bars leave. For a child window
// the menu argument carries the window id, here AFX_IDW_PANE_FIRST.
BOOL CMDIClientWnd::CreateClient(CMDIFrameWnd* pFrame, HMENU hWindowMenu) {
  m_hWindowMenu = hWindowMenu;
  return CreateEx(0, ZEN_WC_MDICLIENT, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                  pFrame->m_hWnd, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(AFX_IDW_PANE_FIRST)));
}

CMDIFrameWnd* CMDIClientWnd::Frame() const { return dynamic_cast<CMDIFrameWnd*>(GetParent()); }

CMDIChildWnd* CMDIClientWnd::GetActive() const { return ChildOf(m_hActive); }

std::vector<CMDIChildWnd*> CMDIClientWnd::ChildrenByAge() const {
  std::vector<CMDIChildWnd*> children;
  for (HWND hwnd : m_byAge) {
    if (CMDIChildWnd* child = ChildOf(hwnd)) children.push_back(child);
  }
  return children;
}

// GW_CHILD is the topmost child, so the front of the result is the top of the stack. The result is
// a snapshot and stays as it is while windows are moved.
std::vector<CMDIChildWnd*> CMDIClientWnd::ChildrenByZOrder() const {
  std::vector<CMDIChildWnd*> children;
  for (CWnd* wnd = GetWindow(GW_CHILD); wnd; wnd = wnd->GetWindow(GW_HWNDNEXT)) {
    if (auto* child = dynamic_cast<CMDIChildWnd*>(wnd)) children.push_back(child);
  }
  return children;
}

// Three quarters of the client area, at least 200 by 150, shifted by one step per index and back
// at the corner after eight. In a client of 1000 by 600, index 9 gives offset 24 and the rectangle
// 24, 24, 774, 474.
RECT CMDIClientWnd::DefaultChildRect(std::size_t index) const {
  RECT client;
  GetClientRect(&client);
  const LONG width = std::max<LONG>(client.right * 3 / 4, 200);
  const LONG height = std::max<LONG>(client.bottom * 3 / 4, 150);
  const LONG offset = static_cast<LONG>(index % 8) * kCascadeStep;
  return RECT{offset, offset, offset + width, offset + height};
}

// ---- Children ----

void CMDIClientWnd::ChildCreated(CMDIChildWnd* pChild) {
  // A child is entered once; a second report would list it twice and use up a cascade step.
  if (std::find(m_byAge.begin(), m_byAge.end(), pChild->m_hWnd) != m_byAge.end()) return;
  m_byAge.push_back(pChild->m_hWnd);
  if (pChild->GetStyle() & WS_MAXIMIZE) {
    // A child born maximized still gets a normal place, so that Restore has somewhere to put it.
    m_normalRects[pChild->m_hWnd] = DefaultChildRect(m_nextCascade++);
    RECT client;
    GetClientRect(&client);
    pChild->MoveWindow(&client);
  } else {
    pChild->MoveWindow(&(m_normalRects[pChild->m_hWnd] = DefaultChildRect(m_nextCascade++)));
  }
}

void CMDIClientWnd::ChildActivated(CMDIChildWnd* pChild) { Activate(pChild); }

// Does nothing for the child that is already active, which also ends the recursion when raising
// the window reports an activation again.
void CMDIClientWnd::Activate(CMDIChildWnd* pChild) {
  if (!pChild) return;
  CMDIChildWnd* old = GetActive();
  if (old == pChild) return;
  // The maximized state passes on to the new child, so that switching does not drop back to normal
  // windows.
  if (old && (old->GetStyle() & WS_MAXIMIZE) && !(pChild->GetStyle() & WS_MAXIMIZE)) Maximize(pChild);
  // Set before the window is raised and the messages go out, so that a nested call finds this
  // child active and returns.
  m_hActive = pChild->m_hWnd;
  // Activation brings the child to the top (it may come here from BringWindowToTop already).
  if (GetWindow(GW_CHILD) != pChild) pChild->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const HWND oldHwnd = old ? old->m_hWnd : nullptr;
  const HWND newHwnd = pChild->m_hWnd;
  if (old) old->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHwnd), reinterpret_cast<LPARAM>(newHwnd));
  // The old child's handler may have destroyed the new one. The test uses the saved handle,
  // because pChild may no longer be valid.
  if (!::IsWindow(newHwnd)) return;
  if (zen::toolkit::Peer* peer = pChild->GetPeer()) peer->Activate();
  pChild->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldHwnd), reinterpret_cast<LPARAM>(newHwnd));
  if (CMDIFrameWnd* frame = Frame()) {
    frame->OnUpdateFrameMenu(nullptr);
    frame->OnUpdateFrameTitle(TRUE);
  }
  RefreshWindowList();
}

// Called while the window still exists. If it was not the active one, only the window list
// changes.
void CMDIClientWnd::ChildDestroying(CMDIChildWnd* pChild) {
  const HWND dying = pChild->m_hWnd;
  m_byAge.erase(std::remove(m_byAge.begin(), m_byAge.end(), dying), m_byAge.end());
  m_normalRects.erase(dying);
  if (m_hActive != dying) {
    RefreshWindowList();
    return;
  }
  // Cleared first, so that activating the successor finds no old child and sends no deactivation
  // to the dying window.
  m_hActive = nullptr;
  // The next window down the stacking order takes over.
  CMDIChildWnd* next = nullptr;
  for (CMDIChildWnd* child : ChildrenByZOrder()) {
    // The dying window is still among its siblings and has to be passed over.
    if (child->m_hWnd != dying) {
      next = child;
      break;
    }
  }
  if (next) {
    // Activate cannot pass on the maximized state here, as it no longer sees an old child. Raising
    // the successor then leads to Activate, which brings menu, caption and list up to date.
    if (pChild->GetStyle() & WS_MAXIMIZE) Maximize(next);
    next->BringWindowToTop();
    return;
  }
  if (CMDIFrameWnd* frame = Frame()) {
    frame->OnUpdateFrameMenu(nullptr);
    frame->OnUpdateFrameTitle(TRUE);
    // With no document window left the focus goes back to the frame.
    if (CWnd* focus = CWnd::GetFocus(); !focus || focus == pChild || pChild->IsChild(focus)) frame->SetFocus();
  }
  RefreshWindowList();
}

void CMDIClientWnd::ChildRetitled() { RefreshWindowList(); }

void CMDIClientWnd::Maximize(CMDIChildWnd* pChild) {
  if (!pChild) return;
  // The normal place is saved only on the way into the maximized state; a second call would
  // overwrite it with the full client area.
  if (!(pChild->GetStyle() & WS_MAXIMIZE)) {
    RECT normal;
    pChild->GetWindowRect(&normal);
    // GetWindowRect gives screen coordinates, MoveWindow takes those of the parent.
    ScreenToClient(&normal);
    m_normalRects[pChild->m_hWnd] = normal;
  }
  pChild->ShowWindow(SW_SHOWMAXIMIZED);
  RECT client;
  GetClientRect(&client);
  pChild->MoveWindow(&client);
}

// Puts the child back where m_normalRects has it; without an entry it stays where ShowWindow left
// it.
void CMDIClientWnd::Restore(CMDIChildWnd* pChild) {
  if (!pChild) return;
  pChild->ShowWindow(SW_RESTORE);
  auto it = m_normalRects.find(pChild->m_hWnd);
  if (it != m_normalRects.end()) pChild->MoveWindow(&it->second);
}

// ---- Messages ----

LRESULT CMDIClientWnd::OnMDIActivateMsg(WPARAM wParam, LPARAM) {
  if (CMDIChildWnd* child = ChildOf(wParam)) {
    if (child == GetActive()) {
      child->SendMessage(WM_MDIACTIVATE, wParam, static_cast<LPARAM>(wParam));  // focus back to its view
    } else {
      // The child answers with WM_CHILDACTIVATE, and that is what calls Activate.
      child->BringWindowToTop();
    }
  }
  return 0;
}

// The child after the given one (or the active one) in the stacking order becomes active and
// the one that was active moves behind all the others; with lParam nonzero, the previous
// one: the bottom child comes to the top.
LRESULT CMDIClientWnd::OnMDINext(WPARAM wParam, LPARAM lParam) {
  const std::vector<CMDIChildWnd*> children = ChildrenByZOrder();
  if (children.empty()) return 0;
  CMDIChildWnd* from = wParam ? ChildOf(wParam) : GetActive();
  if (!from) from = children.front();
  auto it = std::find(children.begin(), children.end(), from);
  if (it == children.end()) return 0;
  if (children.size() == 1) {
    Activate(from);
    return 0;
  }
  // With A, B, C from top to bottom and A active, next sends A to the bottom and raises B, giving
  // B, C, A. Previous raises C, giving C, A, B.
  if (lParam == 0) {
    CMDIChildWnd* next = (it + 1 != children.end()) ? *(it + 1) : children.front();
    // Only the active child goes to the bottom; a start window named by wParam that is not active
    // keeps its place.
    if (from == GetActive()) from->SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    next->BringWindowToTop();
  } else {
    CMDIChildWnd* previous = (it != children.begin()) ? *(it - 1) : children.back();
    if (from == children.front()) previous = children.back();
    previous->BringWindowToTop();
  }
  return 0;
}

LRESULT CMDIClientWnd::OnMDIGetActive(WPARAM, LPARAM lParam) {
  CMDIChildWnd* active = GetActive();
  // The flag is optional: a null lParam means the caller wants only the handle.
  if (auto* maximized = reinterpret_cast<BOOL*>(lParam)) {
    *maximized = active && (active->GetStyle() & WS_MAXIMIZE) ? TRUE : FALSE;
  }
  return reinterpret_cast<LRESULT>(active ? active->m_hWnd : nullptr);
}

LRESULT CMDIClientWnd::OnMDIMaximize(WPARAM wParam, LPARAM) {
  Maximize(ChildOf(wParam));
  return 0;
}

LRESULT CMDIClientWnd::OnMDIRestore(WPARAM wParam, LPARAM) {
  Restore(ChildOf(wParam));
  return 0;
}

LRESULT CMDIClientWnd::OnMDIDestroy(WPARAM wParam, LPARAM) {
  // Destroys the child directly, without WM_CLOSE; its OnDestroy then reports to ChildDestroying.
  if (CMDIChildWnd* child = ChildOf(wParam)) child->DestroyWindow();
  return 0;
}

LRESULT CMDIClientWnd::OnMDICascade(WPARAM, LPARAM) {
  // From the bottom up, so that the active window ends at the front of the cascade.
  std::vector<CMDIChildWnd*> children = ChildrenByZOrder();
  std::reverse(children.begin(), children.end());
  for (std::size_t i = 0; i < children.size(); ++i) {
    CMDIChildWnd* child = children[i];
    // Restored first, so that the rectangle below is applied to a normal window; minimized
    // children join the cascade too.
    if (child->GetStyle() & (WS_MAXIMIZE | WS_MINIMIZE)) child->ShowWindow(SW_RESTORE);
    RECT rect = DefaultChildRect(i);
    m_normalRects[child->m_hWnd] = rect;
    child->MoveWindow(&rect);
  }
  // The next new child goes on where the cascade ends: after three windows at offsets 0, 24 and 48
  // it opens at 72.
  m_nextCascade = children.size();
  return 0;
}

LRESULT CMDIClientWnd::OnMDITile(WPARAM wParam, LPARAM) {
  // By age, not stacking order, so that a window's tile does not depend on which one is active.
  const std::vector<CMDIChildWnd*> children = ChildrenByAge();
  if (children.empty()) return 0;
  RECT client;
  GetClientRect(&client);
  const LONG n = static_cast<LONG>(children.size());
  for (LONG i = 0; i < n; ++i) {
    CMDIChildWnd* child = children[static_cast<std::size_t>(i)];
    if (child->GetStyle() & (WS_MAXIMIZE | WS_MINIMIZE)) child->ShowWindow(SW_RESTORE);
    RECT rect;
    if (wParam & MDITILE_HORIZONTAL) {  // one above the other, each the full width
      // Multiplying before dividing leaves no gaps: each tile ends where the next begins, and the
      // last ends at the client's edge. A height of 1000 for three windows gives edges at 0, 333,
      // 666 and 1000.
      rect = RECT{0, client.bottom * i / n, client.right, client.bottom * (i + 1) / n};
    } else {  // side by side, each the full height
      rect = RECT{client.right * i / n, 0, client.right * (i + 1) / n, client.bottom};
    }
    m_normalRects[child->m_hWnd] = rect;
    child->MoveWindow(&rect);
  }
  return 0;
}

LRESULT CMDIClientWnd::OnMDIIconArrange(WPARAM, LPARAM) {
  // Minimized windows in a row along the bottom edge.
  RECT client;
  GetClientRect(&client);
  constexpr LONG kIconWidth = 160, kIconHeight = 28;
  LONG x = 0;
  for (CMDIChildWnd* child : ChildrenByAge()) {
    if (!(child->GetStyle() & WS_MINIMIZE)) continue;
    // m_normalRects is left alone, so Restore still returns the window to its earlier place.
    child->MoveWindow(x, client.bottom - kIconHeight, kIconWidth, kIconHeight);
    x += kIconWidth;
  }
  return 0;
}

// Returns the frame's previous menu. A null frame menu leaves the menu bar as it is, and if both
// handles are null nothing changes.
LRESULT CMDIClientWnd::OnMDISetMenu(WPARAM wParam, LPARAM lParam) {
  CMDIFrameWnd* frame = Frame();
  if (!frame) return 0;
  CMenu* old = frame->GetMenu();
  const HMENU previous = old ? old->m_hMenu : nullptr;
  auto hFrameMenu = reinterpret_cast<HMENU>(wParam);
  auto hWindowMenu = reinterpret_cast<HMENU>(lParam);
  if (hFrameMenu && hFrameMenu != previous) {
    // The list is taken out of the old window menu before the frame changes menus, so that no
    // window entries stay behind in it.
    ClearWindowList();
    frame->SetMenu(CMenu::FromHandle(hFrameMenu));
  }
  if (hWindowMenu || hFrameMenu) SetWindowMenu(hWindowMenu);
  return reinterpret_cast<LRESULT>(previous);
}

void CMDIClientWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  for (CMDIChildWnd* child : ChildrenByAge()) {
    // A maximized child has to follow each change of the client's size; the others keep their
    // places.
    if (child->GetStyle() & WS_MAXIMIZE) child->MoveWindow(0, 0, cx, cy);
  }
}

// ---- The window list ----

void CMDIClientWnd::SetWindowMenu(HMENU hMenu) {
  if (hMenu == m_hWindowMenu) {
    RefreshWindowList();
    return;
  }
  // Clearing works on m_hWindowMenu, so it has to come before the new handle is stored.
  ClearWindowList();
  m_hWindowMenu = hMenu;
  RefreshWindowList();
}

// Removes everything from the first window entry to the end of the menu, with the separator before
// it. The menu's own items must therefore stand above the list and have ids below
// AFX_IDM_FIRST_MDICHILD.
void CMDIClientWnd::ClearWindowList() {
  CMenu* menu = IsMenu(m_hWindowMenu) ? CMenu::FromHandle(m_hWindowMenu) : nullptr;
  if (!menu) return;
  int first = -1;
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    const UINT id = menu->GetMenuItemID(i);
    // GetMenuItemID gives -1 for a submenu, which as an unsigned number would pass for a window
    // entry.
    if (id >= AFX_IDM_FIRST_MDICHILD && id != static_cast<UINT>(-1)) {
      first = i;
      break;
    }
  }
  if (first < 0) return;
  if (first > 0 && (menu->GetMenuState(static_cast<UINT>(first - 1), MF_BYPOSITION) & MF_SEPARATOR)) --first;
  // From the end backwards, so that the positions still to be deleted do not shift. With entries
  // from 3 to 5 and a separator at 2, it deletes 5, 4, 3, 2.
  for (int i = count - 1; i >= first; --i) menu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
}

// The oldest children up to the limit. An active child beyond it takes the last place, so that the
// checked window is always in the menu.
std::vector<CMDIChildWnd*> CMDIClientWnd::ListedChildren() const {
  std::vector<CMDIChildWnd*> children = ChildrenByAge();
  const auto max = static_cast<std::size_t>(AFX_MDI_WINDOW_LIST_MAX);
  if (children.size() <= max) return children;
  CMDIChildWnd* active = GetActive();
  // Has to be found out before resize cuts off the rest.
  const bool activeListed = std::find(children.begin(), children.begin() + max, active) != children.begin() + max;
  children.resize(max);
  if (active && !activeListed) children.back() = active;
  return children;
}

void CMDIClientWnd::RefreshWindowList(bool redrawMenuBar) {
  ClearWindowList();
  CMenu* menu = IsMenu(m_hWindowMenu) ? CMenu::FromHandle(m_hWindowMenu) : nullptr;
  if (menu) {
    const std::vector<CMDIChildWnd*> children = ListedChildren();
    if (!children.empty()) menu->AppendMenu(MF_SEPARATOR);
    const CMDIChildWnd* active = GetActive();
    for (std::size_t i = 0; i < children.size(); ++i) {
      CString title;
      children[i]->GetWindowText(title);
      CString text;
      text.Format("&%zu ", i + 1);
      text += EscapeAmpersands(title);
      menu->AppendMenu(MF_STRING | (children[i] == active ? MF_CHECKED : MF_UNCHECKED),
                       AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i), text);
    }
    if (ChildrenByAge().size() > children.size()) {
      CString more;
      zen::res::LoadString(AFX_IDS_MORE_WINDOWS, more);
      menu->AppendMenu(MF_STRING, AFX_IDM_MORE_WINDOWS, more);
    }
  }
  if (CMDIFrameWnd* frame = Frame(); frame && redrawMenuBar) frame->DrawMenuBar();
}
