// CMDIChildWnd: a document window inside the main frame's MDI client.
#include <cstring>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/Document.h"
#include "framework/docview/MDIClient.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Menu.h"
#include "framework/docview/View.h"
#include "framework/docview/WinApp.h"
#include "framework/window/App.h"
#include "framework/window/Keys.h"

// Creates a document frame as a child of the main frame's MDI client and keeps it in step with
// both. LoadFrame collects the title, menu and accelerators, Create makes the window, and OnCreate
// enters it in the client's lists before Create asks for activation. From then on the client
// settles which child is active: the child reports WM_CHILDACTIVATE to it, and the outcome comes
// back as WM_MDIACTIVATE, which hands the focus to the view. On destruction the client is told
// first, so that it can choose a successor.
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_MDIACTIVATE()
  ON_MESSAGE(WM_CHILDACTIVATE, OnChildActivate)
  ON_WM_INITMENUPOPUP()
  ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
END_MESSAGE_MAP()

namespace {

// The application's own m_pMainWnd comes first, AfxGetMainWnd second. A main window that is not a
// CMDIFrameWnd gives null, and Create then fails.
CMDIFrameWnd* MainMDIFrame() {
  CWinApp* app = AfxGetApp();
  CWnd* main = app && app->m_pMainWnd ? app->m_pMainWnd : AfxGetMainWnd();
  return dynamic_cast<CMDIFrameWnd*>(main);
}

}  // namespace

CMDIChildWnd::CMDIChildWnd() = default;
// The window goes here, while the object is still a CMDIChildWnd, so that OnDestroy can still tell
// the client. In a base class destructor that handler would be out of reach.
CMDIChildWnd::~CMDIChildWnd() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// Two steps up: the parent is the MDI client, and the client's parent is the main frame. Null when
// either is not found, so callers test the result.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  CWnd* client = GetParent();
  return client ? dynamic_cast<CMDIFrameWnd*>(client->GetParent()) : nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  LoadTitle(nIDResource);
  if (pContext) {
    if (auto* tmpl = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)) {
      m_hMenuShared = tmpl->m_hMenuShared;
      m_hAccelShared = tmpl->m_hAccelTable;
    }
  }
  auto* frame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
  return Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, frame, pContext);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  CMDIFrameWnd* frame = pParentWnd ? pParentWnd : MainMDIFrame();
  if (!frame || !::IsWindow(frame->m_hWndMDIClient)) return FALSE;
  if (lpszWindowName) m_strTitle = lpszWindowName;
  if (!CreateFrame(0, lpszClassName, dwStyle | WS_CHILD, rect, frame->m_hWndMDIClient, nullptr, pContext)) return FALSE;
  // A new document window becomes the active one.
  if (auto* client = dynamic_cast<CMDIClientWnd*>(CWnd::FromHandle(frame->m_hWndMDIClient))) client->ChildActivated(this);
  return ::IsWindow(m_hWnd) ? TRUE : FALSE;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // A missing class and the two standard ones are replaced; a class name of the caller's own is
  // kept.
  if (!cs.lpszClass || std::strcmp(cs.lpszClass, ZEN_WC_GENERIC) == 0 || std::strcmp(cs.lpszClass, ZEN_WC_MAINFRAME) == 0) {
    cs.lpszClass = ZEN_WC_MDICHILD;
  }
  cs.style |= WS_CHILD;
  return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Registration also gives the child its place in the cascade, or the whole client area if it is
  // maximized.
  if (auto* client = dynamic_cast<CMDIClientWnd*>(GetParent())) client->ChildCreated(this);
  CreateSystemMenu();
  return 0;
}

// ---- The system menu ----

void CMDIChildWnd::CreateSystemMenu() {
  struct Item {
    UINT id;
    UINT text;  // a framework string
  };
  static constexpr Item kItems[] = {
      {SC_RESTORE, AFX_IDS_SYSMENU_RESTORE},   {SC_MOVE, AFX_IDS_SYSMENU_MOVE}, {SC_SIZE, AFX_IDS_SYSMENU_SIZE},
      {SC_MINIMIZE, AFX_IDS_SYSMENU_MINIMIZE}, {SC_MAXIMIZE, AFX_IDS_SYSMENU_MAXIMIZE}, {0, 0},
      {SC_CLOSE, AFX_IDS_SYSMENU_CLOSE},       {0, 0},  {SC_NEXTWINDOW, AFX_IDS_SYSMENU_NEXTWINDOW},
  };
  if (!m_sysMenu.CreatePopupMenu()) return;
  for (const Item& item : kItems) {
    if (item.id == 0) {
      m_sysMenu.AppendMenu(MF_SEPARATOR);
    } else {
      m_sysMenu.AppendMenu(MF_STRING, item.id, zen::res::FormatString(item.text).c_str());
    }
  }
  zen::toolkit::Peer* peer = GetPeer();
  if (!peer) return;
  zen::toolkit::MenuEntry menu;
  menu.flags = MF_POPUP;
  menu.popup = m_sysMenu.GetSafeHmenu();
  menu.items = zen::window::MenuSnapshot(m_sysMenu.GetSafeHmenu());
  peer->SetSystemMenu(menu);
}

// Menus other than the child's own system menu go to the base class.
void CMDIChildWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  if (!pPopupMenu || pPopupMenu->GetSafeHmenu() != m_sysMenu.GetSafeHmenu()) {
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    return;
  }
  // A maximized child can be restored or minimized, but not moved, sized or maximized; a minimized
  // one can be restored, moved or maximized.
  const bool zoomed = IsZoomed() != FALSE;
  const bool iconic = IsIconic() != FALSE;
  const auto state = [](bool enabled) { return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED); };
  m_sysMenu.EnableMenuItem(SC_RESTORE, state(zoomed || iconic));
  m_sysMenu.EnableMenuItem(SC_MOVE, state(!zoomed));
  m_sysMenu.EnableMenuItem(SC_SIZE, state(!zoomed && !iconic));
  m_sysMenu.EnableMenuItem(SC_MINIMIZE, state(!iconic));
  m_sysMenu.EnableMenuItem(SC_MAXIMIZE, state(!zoomed));
}

LRESULT CMDIChildWnd::OnSysCommand(WPARAM wParam, LPARAM) {
  CMDIFrameWnd* frame = GetMDIFrame();
  switch (static_cast<UINT>(wParam) & 0xFFF0) {
    case SC_RESTORE:
      if (frame) frame->MDIRestore(this);
      return 0;
    case SC_MAXIMIZE:
      if (frame) frame->MDIMaximize(this);
      return 0;
    case SC_MINIMIZE:
      ShowWindow(SW_SHOWMINIMIZED);
      return 0;
    case SC_CLOSE:
      SendMessage(WM_CLOSE);
      return 0;
    case SC_NEXTWINDOW:
      if (CWnd* client = GetParent()) client->SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(m_hWnd), 0);
      return 0;
    case SC_MOVE:
    case SC_SIZE:
      if (zen::toolkit::Peer* peer = GetPeer()) peer->BeginMoveOrSize((wParam & 0xFFF0) == SC_SIZE);
      return 0;
    default:
      return Default();
  }
}

void CMDIChildWnd::OnDestroy() {
  // Must come before the base class handler: the client still needs the handle, the style and the
  // place among the siblings to pick the next active child.
  if (auto* client = dynamic_cast<CMDIClientWnd*>(GetParent())) client->ChildDestroying(this);
  CFrameWnd::OnDestroy();
}

// The step that turns a BringWindowToTop into an activation. Repeats do no harm, since the client
// ignores the child that is already active.
LRESULT CMDIChildWnd::OnChildActivate(WPARAM, LPARAM) {
  if (auto* client = dynamic_cast<CMDIClientWnd*>(GetParent())) client->ChildActivated(this);
  return 0;
}

// Also arrives with the same child as old and new when the active child is activated again; the
// focus then returns to its view. A frame without a view takes the focus itself.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) {
  CView* view = GetActiveView();
  if (bActivate) {
    if (view) {
      view->SetFocus();
      view->OnActivateView(TRUE, view, view);
    } else {
      SetFocus();
    }
  } else if (view) {
    view->OnActivateView(FALSE, view, view);
  }
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  // -1 shows the frame only if it is still hidden, maximized if its style says so; a visible frame
  // keeps its state.
  if (nCmdShow == -1) {
    if (!(GetStyle() & WS_VISIBLE)) ShowWindow((GetStyle() & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  } else {
    ShowWindow(nCmdShow);
  }
  MDIActivate();
}

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}
void CMDIChildWnd::MDIDestroy() {
  if (CWnd* client = GetParent()) client->SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd));
}
void CMDIChildWnd::MDIMaximize() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIMaximize(this);
}
void CMDIChildWnd::MDIRestore() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIRestore(this);
}

// ---- Routing and keys ----

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The application comes last, so a handler in the view, document or frame wins over one of the
  // same command there.
  if (RouteToViewAndFrame(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  // The template's own accelerators; their commands go to the main frame, which routes them
  // here first.
  if (!m_hAccelShared || !pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)) return FALSE;
  CMDIFrameWnd* frame = GetMDIFrame();
  return TranslateAccelerator(frame ? frame->m_hWnd : m_hWnd, m_hAccelShared, pMsg) ? TRUE : FALSE;
}

// ---- Caption and menu ----

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (GetStyle() & FWS_ADDTOTITLE) {
    CDocument* document = GetActiveDocument();
    // The second window of "Report" reads "Report:2"; with m_nWindow = 0 there is no number.
    // Without a document, or with bAddToTitle FALSE, the frame's own title is used.
    CString title = bAddToTitle && document ? document->GetTitle() : m_strTitle;
    if (bAddToTitle && document && m_nWindow > 0) {
      CString number;
      number.Format(":%d", m_nWindow);
      title += number;
    }
    CString current;
    GetWindowText(current);
    // Setting an unchanged caption would rebuild the window list for nothing.
    if (current != title) {
      SetWindowText(title);
      if (auto* client = dynamic_cast<CMDIClientWnd*>(GetParent())) client->ChildRetitled();
    }
  }
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(bAddToTitle);
}

void CMDIChildWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!frame) return;
  // The caller's menu wins, then the template's, then the main frame's default. The window submenu
  // is looked up in the menu chosen, so that the window list moves along with it.
  HMENU menu = hMenuAlt ? hMenuAlt : (m_hMenuShared ? m_hMenuShared : frame->m_hMenuDefault);
  frame->MDISetMenu(CMenu::FromHandle(menu), CMenu::FromHandle(CMDIFrameWnd::FindWindowMenu(menu)));
}
