/*
 * Routes commands through a chain of OnCmdMsg calls and supplies the menus, accelerators and
 * set-up that the window tests share. The main frame first asks the active child frame, which
 * first asks its view; the view tries its own map and then its document. Child frame, main frame
 * and application follow in that order, each when nobody before it took the command. Fixture
 * installs the resource table before the main frame loads from it, and AddWindow then puts
 * document windows into the frame's MDI client.
 */
#include "StandIns.h"

#include "framework/resource/Resources.h"

namespace standin {

// Built on first use and shared by the whole program, so entries of one test would reach the next
// without the clear in SetUp.
Log& TheLog() {
  static Log log;
  return log;
}

BEGIN_MESSAGE_MAP(App, CCmdTarget)
  ON_COMMAND(ID_AT_VIEW, OnAtView)
  ON_COMMAND(ID_AT_DOC, OnAtDoc)
  ON_COMMAND(ID_AT_CHILD, OnAtChild)
  ON_COMMAND(ID_AT_MAIN, OnAtMain)
  ON_COMMAND(ID_AT_APP, OnAtApp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(Doc, CCmdTarget)
  ON_COMMAND(ID_AT_VIEW, OnAtView)
  ON_COMMAND(ID_AT_DOC, OnAtDoc)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(View, CWnd)
  ON_COMMAND(ID_AT_VIEW, OnAtView)
  ON_COMMAND(ID_TWICE, OnFirst)
  ON_COMMAND(ID_TWICE, OnSecond)
  ON_COMMAND(ID_DISABLED, OnDisabled)
  ON_UPDATE_COMMAND_UI(ID_DISABLED, OnUpdateDisabled)
  ON_COMMAND(ID_CHECKED, OnChecked)
  ON_UPDATE_COMMAND_UI(ID_CHECKED, OnUpdateChecked)
  ON_COMMAND_EX(ID_EX_DECLINED, OnDeclined)
  ON_COMMAND(ID_CHAIN, OnChain)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL View::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The view's own map comes before the document's; m_pDocument may be null, which ends the view's
  // part of the route.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Takes Tab with TRUE while m_bConsumeTab is set, although kAccels binds Tab to ID_AT_MAIN.
// GetKeyState is negative while Shift is down.
BOOL View::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && m_bConsumeTab) {
    TheLog().push_back(m_name + ":hook tab" + (GetKeyState(VK_SHIFT) < 0 ? " shift" : ""));
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// Logs before sending, so nested passes appear from the outermost in. With m_nChainLeft at 1 the
// first call sends and leaves 0; a second call only logs and ends the chain.
void View::OnChain() {
  TheLog().push_back(m_name + ":chain");
  // Hand on to the main frame, which activates the next window and sends the command on.
  if (m_nChainLeft-- > 0) GetParentOwner()->SendMessage(WM_COMMAND, ID_CHAIN + 1);
}

BEGIN_MESSAGE_MAP(ChildFrame, CWnd)
  ON_COMMAND(ID_AT_VIEW, OnAtView)
  ON_COMMAND(ID_AT_DOC, OnAtDoc)
  ON_COMMAND(ID_AT_CHILD, OnAtChild)
  ON_COMMAND(ID_EX_DECLINED, OnDeclined)
END_MESSAGE_MAP()

BOOL ChildFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BEGIN_MESSAGE_MAP(MainFrame, CWnd)
  ON_COMMAND(ID_AT_VIEW, OnAtView)
  ON_COMMAND(ID_AT_DOC, OnAtDoc)
  ON_COMMAND(ID_AT_CHILD, OnAtChild)
  ON_COMMAND(ID_AT_MAIN, OnAtMain)
  ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
  ON_COMMAND(ID_CHAIN + 1, OnChain)
END_MESSAGE_MAP()

BOOL MainFrame::Make(App* app, UINT menuId, UINT accelId) {
  m_pApp = app;
  if (menuId && !m_menu.LoadMenu(menuId)) return FALSE;
  if (accelId) m_hAccel = LoadAccelerators(accelId);
  if (!CreateEx(0, ZEN_WC_MAINFRAME, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                menuId ? m_menu.m_hMenu : nullptr)) {
    return FALSE;
  }
  // The client needs the frame's handle for its parent, so it is created second.
  return m_wndMDIClient.CreateEx(0, ZEN_WC_MDICLIENT, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), this,
                                 AFX_IDW_PANE_FIRST);
}

// The topmost child of the client counts as active, so changing the z-order changes the route. The
// result is null when there is no child frame.
ChildFrame* MainFrame::ActiveChild() const {
  return dynamic_cast<ChildFrame*>(m_wndMDIClient.GetWindow(GW_CHILD));
}

BOOL MainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (ChildFrame* child = ActiveChild(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pApp && m_pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL MainFrame::PreTranslateMessage(MSG* pMsg) {
  return m_hAccel && TranslateAccelerator(m_hWnd, m_hAccel, pMsg);
}

// With w0, w1 and w2 at one pass each, the log reads w2, w1, w0, w2: the last move brings w2 back
// on top with no pass left.
void MainFrame::OnChain() {
  // Activate the next window (the top one goes to the bottom), then send the command on.
  if (ChildFrame* top = ActiveChild()) top->SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SendMessage(WM_COMMAND, ID_CHAIN);
}

Window::Window(MainFrame& main, const std::string& name) {
  view.m_name = name;
  frame.CreateEx(0, ZEN_WC_MDICHILD, name.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                 CRect(0, 0, 400, 300), &main.m_wndMDIClient, 0);
  view.CreateEx(0, ZEN_WC_EDITVIEW, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame,
                AFX_IDW_PANE_FIRST);
  frame.m_pActiveView = &view;
}

namespace {

using zen::res::MenuItem;

const zen::res::Menu kMenus[] = {
    {100,
     {MenuItem{"&Test", 0, MF_POPUP,
               {MenuItem{"At &view", ID_AT_VIEW, 0, {}}, MenuItem{"", 0, MF_SEPARATOR, {}},
                MenuItem{"Nobody", ID_NOBODY, 0, {}}, MenuItem{"Disabled", ID_DISABLED, 0, {}},
                MenuItem{"Checked", ID_CHECKED, 0, {}},
                MenuItem{"At main (grey in the resource)", ID_AT_MAIN, MF_GRAYED | MF_DISABLED, {}},
                MenuItem{"More", 0, MF_POPUP, {MenuItem{"Range", ID_RANGE_FIRST + 2, 0, {}}}}}}}},
};

const zen::res::AcceleratorTable kAccels[] = {
    {100,
     {{FVIRTKEY | FCONTROL, 'V', static_cast<WORD>(ID_AT_VIEW)},
      {FVIRTKEY, VK_TAB, static_cast<WORD>(ID_AT_MAIN)},
      {FVIRTKEY | FCONTROL, 'D', static_cast<WORD>(ID_DISABLED)},
      {FVIRTKEY | FSHIFT, VK_F6, static_cast<WORD>(ID_AT_CHILD)}}},
};

}  // namespace

void Fixture::SetUp() {
  TheLog().clear();
  zen::res::Table table;
  table.menus = kMenus;
  table.accelerators = kAccels;
  zen::res::SetTable(table);
  ASSERT_TRUE(main.Make(&app, 100, 100));
  AfxSetMainWnd(&main);
  AfxSetAppTarget(&app);
}

// The document windows go first, while the client that parents them still exists. The global
// pointers are cleared because main and app end with the test.
void Fixture::TearDown() {
  windows.clear();
  main.DestroyWindow();
  AfxSetMainWnd(nullptr);
  AfxSetAppTarget(nullptr);
}

// Each Window sits behind a unique_ptr, so returned references and m_pActiveView stay valid when
// the vector grows.
Window& Fixture::AddWindow(const std::string& name) {
  windows.push_back(std::make_unique<Window>(main, name));
  return *windows.back();
}

}  // namespace standin
