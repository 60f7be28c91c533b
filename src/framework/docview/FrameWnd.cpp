// CFrameWnd: creation from a resource set, views, command routing, keys, closing, caption.
#include "framework/docview/FrameWnd.h"

#include <cstring>

#include "framework/docview/ControlBar.h"
#include "framework/docview/Document.h"
#include "framework/docview/View.h"
#include "framework/docview/WinApp.h"
#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Keys.h"

// Carries a frame window from creation to destruction and ties it to its views and their document.
// LoadFrame collects the title, menu and accelerators and calls Create; during creation OnCreate
// builds the view named in the context and lays it out, and InitialUpdateFrame later gives the
// views their first update and shows the frame. Commands go to the preview window or else the
// active view, then to the frame, then to the application. Closing settles unsaved changes before
// a window is destroyed, and the end of the main window ends the message loop.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DROPFILES()
  ON_WM_MENUSELECT()
  ON_WM_INITMENUPOPUP()
  ON_MESSAGE(WM_RECOVERYNOTKEPT, OnRecoveryNotKept)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {

bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

}  // namespace

CFrameWnd::CFrameWnd() = default;

// When this runs, the part of a derived class has already ended, so overrides made there no longer
// see the window go.
CFrameWnd::~CFrameWnd() {
  // Destroyed while still a frame, so that its own handlers see the end of its window.
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

bool CFrameWnd::IsMainFrame() const {
  CWinApp* app = AfxGetApp();
  // The application's own setting comes first; AfxGetMainWnd answers only when there is no
  // application object or it has no main window set.
  const CWnd* main = app && app->m_pMainWnd ? app->m_pMainWnd : AfxGetMainWnd();
  return main == this;
}

// ---- Creation ----

void CFrameWnd::LoadTitle(UINT nIDResource) {
  m_nIDResource = nIDResource;
  CString strings;
  if (zen::res::LoadString(nIDResource, strings)) {
    const int newline = strings.Find('\n');
    m_strTitle = newline >= 0 ? strings.Left(newline) : strings;
  }
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  LoadTitle(nIDResource);
  if (!m_menuDefault.m_hMenu && m_menuDefault.LoadMenu(nIDResource)) m_hMenuDefault = m_menuDefault.m_hMenu;
  m_hAccelTable = LoadAccelerators(nIDResource);
  return Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, m_hMenuDefault, 0, pContext);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, HMENU hMenu, DWORD dwExStyle, CCreateContext* pContext) {
  if (lpszWindowName) m_strTitle = lpszWindowName;
  return CreateFrame(dwExStyle, lpszClassName, dwStyle, rect, pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu,
                     pContext);
}

BOOL CFrameWnd::CreateFrame(DWORD dwExStyle, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, HWND hWndParent,
                            HMENU hMenu, CCreateContext* pContext) {
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
  if (rect != rectDefault) {
    x = rect.left;
    y = rect.top;
    cx = rect.right - rect.left;
    cy = rect.bottom - rect.top;
  }
  return CreateEx(dwExStyle, lpszClassName, m_strTitle, dwStyle, x, y, cx, cy, hWndParent, hMenu, pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Replaces only a missing or generic class name, so a class chosen elsewhere stays.
  if (!cs.lpszClass || std::strcmp(cs.lpszClass, ZEN_WC_GENERIC) == 0) cs.lpszClass = ZEN_WC_MAINFRAME;
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
  if (!OnCreateClient(lpCreateStruct, context)) return -1;
  // Comes after the view exists, which was created with an empty rectangle and gets its size here.
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // The view must carry this id, as RecalcLayout and InitialUpdateFrame find it by
  // AFX_IDW_PANE_FIRST. A context without a view class is no error; the frame then starts without
  // a view.
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) ? TRUE : FALSE;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  std::unique_ptr<CWnd> view = pContext->m_pNewViewClass->CreateObjectAs<CWnd>();
  if (!view) return nullptr;
  CWnd* raw = view.get();
  // If the window cannot be created, the unique_ptr still owns the object and frees it on return.
  if (!raw->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  // Ownership passes on only once the window exists; after that the returned pointer is good until
  // the window is destroyed.
  zen::window::OwnUntilDestroyed(std::move(view));
  return raw;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* view = GetActiveView();
  if (!view) {
    view = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
    // No notification yet: the view is told of its activation below, after OnInitialUpdate has
    // run.
    if (view) SetActiveView(view, FALSE);
  }
  if (bMakeVisible) {
    for (CWnd* child = GetWindow(GW_CHILD); child;) {
      // Fetched before OnInitialUpdate, which may destroy or reorder the child.
      CWnd* next = child->GetWindow(GW_HWNDNEXT);
      if (auto* childView = dynamic_cast<CView*>(child)) childView->OnInitialUpdate();
      child = next;
    }
    RecalcLayout();
    ActivateFrame();
    if (CView* active = GetActiveView()) active->OnActivateView(TRUE, active, active);
  }
  if (pDoc) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // A frame already visible keeps its present size and state; a hidden one is shown at its normal
  // size.
  if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
  ShowWindow(nCmdShow);
  BringWindowToTop();
}

// ---- Views ----

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew) return;
  // Changed before the notifications, so the handlers already find the new view as the active one;
  // the old view is told before the new.
  m_pViewActive = pViewNew;
  if (!bNotify) return;
  if (old) old->OnActivateView(FALSE, pViewNew, old);
  if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

CDocument* CFrameWnd::GetActiveDocument() {
  CFrameWnd* frame = GetActiveFrame();
  CView* view = frame ? frame->GetActiveView() : nullptr;
  return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetParentFrame() const {
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
    // The climb stops at the first window that is not a child, since the parent of such a window
    // would be its owner and does not contain it.
    if (!(wnd->GetStyle() & WS_CHILD)) break;
  }
  return nullptr;
}

// ---- Commands and keys ----

BOOL CFrameWnd::RouteToViewAndFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CWnd* CFrameWnd::GetPreviewWnd() const {
  // The handle may have outlived its window, so it is checked before use.
  return m_hWndPreview && ::IsWindow(m_hWndPreview) ? CWnd::FromHandle(m_hWndPreview) : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // While a preview is open the active view is left out, so commands do not reach the view hidden
  // from the user's work.
  if (CWnd* preview = GetPreviewWnd()) {
    if (preview->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) || CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
      return TRUE;
    }
  } else if (RouteToViewAndFrame(nID, nCode, pExtra, pHandlerInfo)) {
    return TRUE;
  }
  CWinApp* app = AfxGetApp();
  return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CFrameWnd::TranslateFrameAccelerator(MSG* pMsg, HACCEL hAccel) {
  if (!hAccel || !pMsg || !IsKeyMessage(pMsg->message)) return FALSE;
  return TranslateAccelerator(m_hWnd, hAccel, pMsg) ? TRUE : FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_bNoticeShown) {
    switch (pMsg->message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        m_bNoticeShown = false;
        // A menu prompt on display is left alone. The key or click is not consumed and goes on to
        // the accelerators below.
        if (m_nIDTracking == 0) SetMessageText(AFX_IDS_IDLEMESSAGE);
        break;
      default:
        break;
    }
  }
  return TranslateFrameAccelerator(pMsg, m_hAccelTable);
}

LRESULT CFrameWnd::OnRecoveryNotKept(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->TellWorkNotKept();
  return 0;
}

// ---- Closing ----

void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (IsMainFrame() && app) {
    // Leaving the program: every modified document is asked about first.
    if (!app->SaveAllModified()) return;
    // Reached only after SaveAllModified agreed, so a refusal leaves the documents and the window
    // open.
    app->CloseAllDocuments(FALSE);
    DestroyWindow();
    return;
  }
  CDocument* document = GetActiveDocument();
  // Asks nothing when another frame still shows the document.
  if (document && !document->CanCloseFrame(this)) return;
  if (document && document->m_bAutoDelete) {
    bool otherFrame = false;
    // Looks for a view in another frame. With one, only this window goes and the document lives
    // on; without one, the document is closed and takes the frame with it.
    for (POSITION pos = document->GetFirstViewPosition(); pos;) {
      CView* view = document->GetNextView(pos);
      if (view->GetParentFrame() != this) otherFrame = true;
    }
    if (!otherFrame) {
      document->OnCloseDocument();  // destroys this frame too
      return;
    }
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // The menus belong to the frame's resources and templates, not to the window.
  if (!(GetStyle() & WS_CHILD) && GetMenu()) SetMenu(nullptr);
  CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // Cleared before quitting so that the application does not keep a pointer to a window that is
    // gone.
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
}

void CFrameWnd::PreCreatePeer(zen::toolkit::PeerInit& init) {
  // An icon already chosen is kept, and with resource id 0 none is looked up.
  if (!init.icon && m_nIDResource) init.icon = zen::res::FindIcon(m_nIDResource);
}

// ---- Other messages ----

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized window has no useful client area; laying out then would squeeze the bars and the
  // view to nothing.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (CView* view = GetActiveView()) {
    // The frame passes the focus on so that typing reaches the view.
    view->SetFocus();
    return;
  }
  CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
  if (!IsMainFrame()) {
    if (CWnd* top = GetTopLevelParent(); top && top != this) {
      top->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDropInfo));
      // Returns without DragFinish because the top-level window now handles the drop, and its own
      // handler releases the handle.
      return;
    }
  }
  CWinApp* app = AfxGetApp();
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count && app; ++i) {
    const UINT length = DragQueryFile(hDropInfo, i, nullptr, 0);
    // The reported length leaves out the terminating null: a path of 4 bytes needs a buffer of 5
    // and is cut back to 4 afterwards.
    std::string path(length + 1, '\0');
    DragQueryFile(hDropInfo, i, path.data(), length + 1);
    path.resize(length);
    app->OpenDocumentFile(path.c_str());
  }
  // Also runs when there is no application object to open the files, so the handle is still
  // released.
  DragFinish(hDropInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

// ---- Caption and menu ----

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // A frame without this style keeps whatever caption it was given.
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* document = GetActiveDocument();
  UpdateFrameTitleForDocument(bAddToTitle && document ? document->GetTitle().c_str() : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
  CString text = m_strTitle;
  if (lpszDocName && *lpszDocName) {
    if (!text.IsEmpty()) text += " - ";
    text += lpszDocName;
    // With frame title "App", document "Notes" and window number 2 the caption becomes "App -
    // Notes:2"; number 0 adds nothing.
    if (m_nWindow > 0) {
      CString number;
      number.Format(":%d", m_nWindow);
      text += number;
    }
  }
  CString current;
  GetWindowText(current);
  // Set only when it differs, which spares needless redrawing, as this is called after many kinds
  // of change.
  if (current != text) SetWindowText(text);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
  // A child window cannot carry a menu bar, and a menu already attached is not set again.
  if (!(GetStyle() & WS_CHILD) && menu && (!GetMenu() || GetMenu()->m_hMenu != menu)) SetMenu(CMenu::FromHandle(menu));
}
