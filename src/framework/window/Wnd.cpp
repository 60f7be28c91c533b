// CWnd: creation, destruction and the window procedure.
#include "framework/window/Wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/encoding/ProgramText.h"
#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"

#include "framework/window/App.h"
#include "framework/window/Menu.h"
#include "framework/window/WindowTable.h"

using zen::window::detail::Find;
using zen::window::detail::Windows;
using zen::window::detail::WindowData;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

namespace {

// Climbs parents only, not owners. Null when the handle, or a parent on the way, is not in the
// table.
HWND TopLevelOf(HWND hwnd) {
  WindowData* data = Find(hwnd);
  while (data && data->parent) data = Find(data->parent);
  return data ? data->hwnd : nullptr;
}

// An icon static names its icon as "#<number>", the way a dialog template gives it.
const zen::res::Icon* IconNamedBy(const CString& text) {
  // "#128" gives icon 128; a lone "#" is too short to hold a number.
  if (text.GetLength() < 2 || text[0] != '#') return nullptr;
  return zen::res::FindIcon(static_cast<UINT>(std::strtoul(text.c_str() + 1, nullptr, 10)));
}

// Sizes and positions are packed as 16-bit halves: a rectangle from (10, 20) to (110, 70) sends
// 100 by 50, then 10, 20. A left edge of -5 travels as 0xFFFB, so a reader has to take the half as
// signed.
void SendSizeAndMove(CWnd& wnd, const RECT& rect) {
  const UINT type = (wnd.GetStyle() & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  wnd.SendMessage(WM_SIZE, type,
                  MAKELPARAM(static_cast<WORD>(rect.right - rect.left), static_cast<WORD>(rect.bottom - rect.top)));
  wnd.SendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top)));
}

}  // namespace

CWnd::CWnd() = default;

// The derived parts are already gone, so messages and PostNcDestroy reach only CWnd's own
// versions. A class that needs its own WM_DESTROY handling must have its window destroyed earlier.
// ForgetOwned comes first because DestroyWindow ends in ReleaseOwned for this same object.
CWnd::~CWnd() {
  zen::window::detail::ForgetOwned(this);
  if (m_hWnd && Find(m_hWnd)) DestroyWindow();
  zen::window::detail::ForgetMainWnd(this);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  WindowData* data = Find(hWnd);
  return data ? data->object : nullptr;
}

zen::toolkit::Peer* CWnd::GetPeer() const {
  WindowData* data = Find(m_hWnd);
  return data ? data->peer.get() : nullptr;
}

// ---- Creation ----

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  // WS_CHILD is forced on, so creation fails without a live parent.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // Turns edges into a size and passes the ID in the menu argument; the other overload reads it as
  // an ID only for a child window.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID)), lpParam);
}

// A refusal before the table entry is added leaves nothing to undo; after that, failure goes
// through DestroyWindow so that the peer, the entry and the sibling link all go.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd && Find(m_hWnd)) return FALSE;  // already a window
  CREATESTRUCT cs;
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName ? lpszClassName : ZEN_WC_GENERIC;
  cs.lpszName = lpszWindowName;
  cs.style = dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.lpCreateParams = lpParam;
  // PreCreateWindow may have changed any field, so the code below reads cs and not the parameters.
  if (!PreCreateWindow(cs)) return FALSE;

  const bool child = (cs.style & WS_CHILD) != 0;
  if (child && !Find(cs.hwndParent)) return FALSE;
  // A default x discards y as well, and a default cx below discards cy.
  if (cs.x == CW_USEDEFAULT) cs.x = cs.y = 0;
  if (cs.cx == CW_USEDEFAULT && child) {
    cs.cx = 800;
    cs.cy = 600;
  } else if (cs.cx == CW_USEDEFAULT) {
    // A top-level window of no given size takes three quarters of the screen's work area,
    // as the system's default size does.
    const RECT work = zen::toolkit::Current()->ScreenWorkArea();
    // A work area 1920 wide gives 1440; one 400 wide would give 300 and is raised to 320.
    cs.cx = std::max(320, static_cast<int>(work.right - work.left) * 3 / 4);
    cs.cy = std::max(240, static_cast<int>(work.bottom - work.top) * 3 / 4);
  }

  auto& table = Windows();
  WindowData& data = table.Add(this);
  // Set before any message goes out, because SendMessage does nothing without a handle found in
  // the table.
  m_hWnd = data.hwnd;
  data.kind = zen::window::detail::KindOf(cs.lpszClass, cs.style);
  // The window starts hidden whatever was asked; cs.style keeps the flag for the ShowWindow call
  // at the end.
  data.style = cs.style & ~WS_VISIBLE;
  data.exStyle = cs.dwExStyle;
  data.text = CString(cs.lpszName);
  data.rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  if (child) {
    data.parent = cs.hwndParent;
    data.id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cs.hMenu));
  } else {
    // The owner is always a top-level window: given a control inside a frame, this stores the
    // frame.
    data.owner = TopLevelOf(cs.hwndParent);
    // Drops a value that is no menu, such as a control ID given for a window that is not a child.
    data.menu = IsMenu(cs.hMenu) ? cs.hMenu : nullptr;
  }
  auto& siblings = table.SiblingsOf(data);
  // The front of the list is the top of the Z order. The parent had to be set first, since
  // SiblingsOf picks the list by it.
  siblings.insert(siblings.begin(), m_hWnd);

  zen::toolkit::PeerInit init;
  init.kind = data.kind;
  init.hwnd = m_hWnd;
  if (WindowData* parent = Find(data.parent)) init.parent = parent->peer.get();
  if (WindowData* owner = Find(data.owner)) init.owner = owner->peer.get();
  init.style = data.style;
  init.exStyle = data.exStyle;
  // An edit gets its text only after its peer exists, converted to UTF-8.
  if (data.kind != zen::toolkit::PeerKind::Edit) init.text = data.text.str();
  init.rect = data.rect;
  init.id = data.id;
  if (data.kind == zen::toolkit::PeerKind::Icon) init.icon = IconNamedBy(data.text);
  PreCreatePeer(init);
  data.peer = zen::toolkit::Current()->CreatePeer(init);
  if (data.peer && data.kind == zen::toolkit::PeerKind::Edit && !data.text.IsEmpty()) {
    data.peer->SetEditText(zen::encoding::ProgramTextToUtf8(data.text.view()));
  }
  if (data.menu && data.peer) {
    auto bar = zen::window::MenuSnapshot(data.menu);
    data.peer->SetMenuBar(&bar);
  }

  // Handlers run from here on may destroy the window, which clears m_hWnd. The copied handle still
  // tells whether the window exists, since serial numbers are not reused.
  const HWND self = m_hWnd;
  // The two messages report failure differently: zero for WM_NCCREATE, -1 for WM_CREATE.
  if (!SendMessage(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Find(self)) DestroyWindow();
    return FALSE;
  }
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (Find(self)) DestroyWindow();
    return FALSE;
  }
  // Catches a handler that destroyed the window without reporting failure.
  if (!Find(self)) return FALSE;
  SendSizeAndMove(*this, Find(self)->rect);
  if (cs.style & WS_VISIBLE) ShowWindow((cs.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  return Find(self) ? TRUE : FALSE;
}

// ---- Destruction ----

namespace {

void DestroyTree(HWND hwnd);

// Last step for one window. The object pointer is copied out because Remove ends the entry it came
// from.
void FinishDestroy(HWND hwnd) {
  WindowData* data = Find(hwnd);
  if (!data) return;
  CWnd* object = data->object;
  // An attached menu dies with its window; the check skips one that was destroyed earlier.
  if (data->menu && IsMenu(data->menu)) {
    CMenu::FromHandle(data->menu)->DestroyMenu();
  }
  std::unique_ptr<zen::toolkit::Peer> peer = std::move(data->peer);
  peer.reset();
  Windows().Remove(hwnd);
  if (object) {
    // PostNcDestroy must already see an object without a window. It may also delete the object, so
    // no member is read after it.
    object->m_hWnd = nullptr;
    zen::window::detail::ForgetMainWnd(object);
    object->PostNcDestroy();
    zen::window::detail::ReleaseOwned(object);
  }
}

// Recursive teardown of a window, its owned windows and its children. Handlers run in between and
// can change the table, so entries are looked up again instead of being kept across a message.
void DestroyTree(HWND hwnd) {
  WindowData* data = Find(hwnd);
  // The flag makes a nested call harmless, such as a WM_DESTROY handler calling DestroyWindow on
  // the same window.
  if (!data || data->destroying) return;
  data->destroying = true;
  CWnd* object = data->object;

  // Windows this one owns go first.
  std::vector<HWND> owned;
  // Collected first, because destroying a window erases it from the very list being walked.
  for (HWND top : Windows().TopLevels()) {
    if (WindowData* t = Find(top); t && t->owner == hwnd) owned.push_back(top);
  }
  for (HWND w : owned) DestroyTree(w);

  if (WindowData* d = Find(hwnd); d && d->peer) d->peer->Show(false);
  if (Windows().focus == hwnd) Windows().focus = nullptr;
  object->SendMessage(WM_DESTROY);

  // Copied after WM_DESTROY, so children that its handler added or removed are accounted for, and
  // copied at all because each child erases itself from the parent's list.
  std::vector<HWND> children = Find(hwnd) ? Find(hwnd)->children : std::vector<HWND>{};
  for (HWND child : children) DestroyTree(child);

  if (Find(hwnd)) object->SendMessage(WM_NCDESTROY);
  FinishDestroy(hwnd);
}

}  // namespace

BOOL CWnd::DestroyWindow() {
  if (!Find(m_hWnd)) return FALSE;
  DestroyTree(m_hWnd);
  return TRUE;
}

void CWnd::PostNcDestroy() {}
void CWnd::PreCreatePeer(zen::toolkit::PeerInit&) {}

// ---- Messages ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A window that is gone answers 0 and no handler runs.
  if (!Find(m_hWnd)) return 0;
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  WindowData* data = Find(m_hWnd);
  if (!data) return;
  // A copy, since handlers may create or destroy children; those gone by their turn are skipped
  // below.
  const std::vector<HWND> children = data->children;
  for (HWND child : children) {
    CWnd* wnd = FromHandle(child);
    if (!wnd) continue;
    wnd->SendMessage(message, wParam, lParam);
    if (bDeep) wnd->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Must be in place before dispatch, because Default and GetCurrentMessage read the innermost
  // frame. It is marked as sent, not input, so its nativeDefault passes outward when it ends.
  const zen::window::detail::MessageScope frame(MSG{m_hWnd, message, wParam, lParam, 0, {}}, false);
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// FALSE leaves pResult untouched and sends the message on to DefWindowProc. WM_COMMAND does not
// look up a map entry here but goes through OnCommand.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) {
      *pResult = 1;
      return TRUE;
    }
    return FALSE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), message, 0, 0);
  if (!entry) return FALSE;
  AFX_MSGCALL call;
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  entry->pfn(this, call);
  *pResult = call.result;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the ID and the high word the notification code: 0x00030065 is code 3 from
  // control 101.
  const UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  if (lParam == 0) {
    // A menu item, accelerator or program command: never run one that is disabled now.
    if (nID == 0) return FALSE;
    // TRUE although nothing ran: a disabled command counts as handled and goes no further.
    if (!zen::window::QueryCommandState(*this, nID, false).enabled) return TRUE;
    nCode = CN_COMMAND;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Replays the parameters the message arrived with, so changes a handler made to its own arguments
// have no effect. The frame's window is not consulted, so call this on the window that is handling
// the message.
LRESULT CWnd::Default() {
  const auto current = zen::window::detail::CurrentMessage();
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

MSG CWnd::GetCurrentMessage() {
  const auto current = zen::window::detail::CurrentMessage();
  MSG msg;
  msg.hwnd = current.hwnd;
  msg.message = current.message;
  msg.wParam = current.wParam;
  msg.lParam = current.lParam;
  return msg;
}
