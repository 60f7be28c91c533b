// CMainFrame: creation with its bars, docking, dropped files and the settings file.
#include "frame/MainFrm.h"

#include <iterator>

#include "framework/window/Keys.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"
#include "state/Settings.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_WINDOW_BACKWARD, OnWindowBackward)
  ON_COMMAND(ID_WINDOW_FORWARD, OnWindowForward)
  ON_COMMAND(ID_WINDOW_PREVIOUS, OnWindowPrevious)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_FORWARD, OnUpdateWindowNav)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_PREVIOUS, OnUpdateWindowNav)
  ON_COMMAND(ID_GREP_CHAIN_NEXT, OnGrepChainNext)
  ON_COMMAND(ID_WINDOW_NEXT_CHILD, OnWindowNextChild)
  // Beyond the commands above.
  ON_COMMAND(ID_WINDOW_CLOSE_ACTIVE, OnWindowCloseActive)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_ACTIVE, OnUpdateWindowCloseActive)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_ENCODING, OnUpdateIndicatorEncoding)
  ON_COMMAND(ID_EDIT_FILE_SEARCH, OnEditFileSearch)
END_MESSAGE_MAP()

namespace {

// The status bar's panes: the message pane, the program's own pane naming the active
// document's encoding, then the lock-key indicators, so that SCRL stays at the right end.
constexpr UINT kIndicators[] = {
    ID_SEPARATOR, ID_INDICATOR_ENCODING, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

// At the top, with a gripper, tooltips, prompts while the mouse is over a button, and
// resizable when floating.
constexpr DWORD kToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
static_assert(kToolBarStyle == 0x50402834);
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;
static_assert(kStatusBarStyle == 0x50008200);

}  // namespace

CMainFrame::CMainFrame() { g_pMainFrame = this; }

// The pointer outlives nothing: the frame goes only at the end of the run.
CMainFrame::~CMainFrame() {
  if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
  // The caption keeps the text start-up gives it: no document names.
  cs.style &= ~FWS_ADDTOTITLE;
  return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
    return -1;
  }
  if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
    return -1;
  }

  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);

  DragAcceptFiles(TRUE);
  LoadSettings();
  m_hAccelMore = LoadAccelerators(IDR_MORE_KEYS);
  return 0;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  return CMDIFrameWnd::PreTranslateMessage(pMsg) || TranslateFrameAccelerator(pMsg, m_hAccelMore) ? TRUE : FALSE;
}

// With no document window, the encoding pane is blank (a document names its own).
void CMainFrame::OnUpdateIndicatorEncoding(CCmdUI* pCmdUI) { pCmdUI->SetText(""); }
