/*
 * Runs a view's print job against a measuring surface and shows its pages in a window that takes
 * the place of the frame's client. Open builds the object; Start prepares the job, hides the
 * client and toolbars and creates the window, whose lifetime then governs the object's. Pages are
 * drawn on request through the PreviewSource methods, while the commands change the first page,
 * the number shown or the zoom and repaint. Both Close and OnDestroy end the job, and m_bJobOpen
 * keeps the end step from running twice.
 */
#include "framework/docview/PrintPreview.h"

#include <array>
#include <cctype>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/docview/FrameWnd.h"
#include "framework/docview/View.h"
#include "framework/print/PrintSequence.h"
#include "framework/window/App.h"
#include "framework/window/Keys.h"

namespace {

constexpr UINT kPreviewBarId = AFX_IDW_TOOLBAR + 0x20;
// The frame's client keeps this number while the preview stands in its place.
constexpr int kHiddenClientId = AFX_IDW_PANE_FIRST + 0xFF;

// The toolbar's commands and their buttons' texts (framework strings, as are the commands'
// prompts and tooltips).
struct BarButton {
  UINT id;
  UINT text;
};
// The order here is the order on the bar, and Start uses the same index for id and text. The page
// button starts with the two-page text because m_nPages starts at 1.
constexpr std::array kButtons{
    BarButton{AFX_ID_PREVIEW_PRINT, AFX_IDS_PREVIEW_PRINT},   BarButton{AFX_ID_PREVIEW_NEXT, AFX_IDS_PREVIEW_NEXT},
    BarButton{AFX_ID_PREVIEW_PREV, AFX_IDS_PREVIEW_PREV},     BarButton{AFX_ID_PREVIEW_NUMPAGE, AFX_IDS_TWOPAGE},
    BarButton{AFX_ID_PREVIEW_ZOOMIN, AFX_IDS_PREVIEW_ZOOMIN}, BarButton{AFX_ID_PREVIEW_ZOOMOUT, AFX_IDS_PREVIEW_ZOOMOUT},
    BarButton{AFX_ID_PREVIEW_CLOSE, AFX_IDS_PREVIEW_CLOSE_BUTTON},
};

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CWnd)
  ON_WM_KEYDOWN()
  ON_WM_DESTROY()
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
  ON_COMMAND(ID_FILE_PRINT, OnPreviewPrint)
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
  ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPage)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

BOOL CPreviewView::Open(CView& view) {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  if (!frame) frame = view.GetParentFrame();
  // A frame holds one preview at a time; a second request is refused.
  if (!frame || frame->GetPreviewWnd()) return FALSE;
  std::unique_ptr<CPreviewView> preview(new CPreviewView);
  // On failure the unique_ptr still owns the object and deletes it; ownership passes to the window
  // after a successful start.
  if (!preview->Start(view, *frame)) return FALSE;
  zen::window::OwnUntilDestroyed(std::move(preview));
  return TRUE;
}

CPreviewView::~CPreviewView() = default;

CView* CPreviewView::GetPrintView() const {
  // The view is kept as a handle and checked at each use, because it may be destroyed while the
  // preview is open.
  return m_hWndView && ::IsWindow(m_hWndView) ? dynamic_cast<CView*>(CWnd::FromHandle(m_hWndView)) : nullptr;
}

BOOL CPreviewView::Start(CView& view, CFrameWnd& frame) {
  // Set before OnPreparePrinting, so the view can tell a preview from a real print job. The
  // failures up to the measuring surface return before the frame is touched.
  m_info.m_bPreview = TRUE;
  if (!view.OnPreparePrinting(&m_info)) return FALSE;
  zen::toolkit::PrintSupport* printing = zen::print::Printing();
  m_pMeasure = printing ? printing->MeasuringSurface(m_info.m_setup) : nullptr;
  if (!m_pMeasure) return FALSE;
  // The DC works on the measuring surface, so the surface must outlive it; the member order in the
  // class destroys the DC first.
  m_pDC = std::make_unique<CDC>(*m_pMeasure);
  m_hWndView = view.GetSafeHwnd();
  m_pFrame = &frame;
  view.OnBeginPrinting(m_pDC.get(), &m_info);
  m_bJobOpen = true;

  // The frame's client and its toolbars make way for the preview and its toolbar.
  if (CWnd* client = frame.GetDlgItem(AFX_IDW_PANE_FIRST)) {
    m_hWndClient = client->GetSafeHwnd();
    client->ShowWindow(SW_HIDE);
    // The number has to be free before CreateEx below gives it to the preview.
    client->SetDlgCtrlID(kHiddenClientId);
  }
  for (CControlBar* bar : frame.ControlBars()) {
    // Bars already hidden are not recorded, so Close does not bring up a toolbar the user had
    // turned off. Control bars of other kinds stay visible.
    if (dynamic_cast<CToolBar*>(bar) && (bar->GetStyle() & WS_VISIBLE)) {
      m_hiddenBars.push_back(bar->GetSafeHwnd());
      bar->ShowWindow(SW_HIDE);
    }
  }
  m_pToolBar = std::make_unique<CToolBar>();
  m_pToolBar->CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), kPreviewBarId);
  std::array<UINT, kButtons.size()> ids{};
  for (std::size_t i = 0; i < kButtons.size(); ++i) ids[i] = kButtons[i].id;
  m_pToolBar->SetButtons(ids.data(), static_cast<int>(ids.size()));
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    m_pToolBar->SetButtonText(static_cast<int>(i), zen::res::FormatString(kButtons[i].text));
  }

  if (!CreateEx(0, ZEN_WC_PRINTPREVIEW, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &frame,
                AFX_IDW_PANE_FIRST)) {
    // The job is open and the frame rearranged by now, so Close undoes both; it can, since
    // m_pFrame is already set.
    Close();
    return FALSE;
  }
  frame.SetPreviewWnd(this);
  // The toolbar and the preview were created with empty rectangles and get their places in this
  // layout pass.
  frame.RecalcLayout();
  SetFocus();
  return TRUE;
}

void CPreviewView::PreCreatePeer(zen::toolkit::PeerInit& init) { init.preview = this; }

zen::toolkit::PageGeometry CPreviewView::Geometry() const { return m_pMeasure->Geometry(); }

bool CPreviewView::HasPage(int page) {
  CView* view = GetPrintView();
  if (!view || page < 0 || !m_bJobOpen) return false;
  // Pages count from 0 here and from 1 in the print info: page 0 asks the view about page 1.
  m_info.m_nCurPage = static_cast<UINT>(page + 1);
  // Set anew for each question, because the view ends the job by clearing it in OnPrepareDC; a
  // FALSE left from a page past the end would otherwise stick.
  m_info.m_bContinuePrinting = TRUE;
  view->OnPrepareDC(m_pDC.get(), &m_info);
  return m_info.m_bContinuePrinting != FALSE;
}

void CPreviewView::DrawPage(int page, zen::toolkit::PageSurface& surface) {
  CView* view = GetPrintView();
  // HasPage is more than a test: it leaves m_nCurPage at the page to draw, which the two calls
  // below depend on. OnPrepareDC therefore runs twice, first on the measuring DC and then on the
  // surface's own.
  if (!view || !HasPage(page)) return;
  CDC dc(surface);
  view->OnPrepareDC(&dc, &m_info);
  view->OnPrint(&dc, &m_info);
}

void CPreviewView::Show(int firstPage) {
  // Clamps at the start only; callers moving forward check with HasPage first.
  m_nFirstPage = firstPage < 0 ? 0 : firstPage;
  Invalidate(TRUE);
}

void CPreviewView::EndJob() {
  if (!m_bJobOpen) return;
  // Cleared before the view is called, so a nested or later call returns at once. If the view is
  // gone, the job closes without an end step.
  m_bJobOpen = false;
  if (CView* view = GetPrintView()) view->OnEndPrinting(m_pDC.get(), &m_info);
}

void CPreviewView::Close() {
  CFrameWnd* frame = m_pFrame;
  if (!frame) return;
  // A null frame marks the preview as closed. Clearing it first makes a repeated Close return
  // early, and makes the OnDestroy set off below leave the frame alone.
  m_pFrame = nullptr;
  EndJob();
  frame->SetPreviewWnd(nullptr);
  if (m_pToolBar && m_pToolBar->GetSafeHwnd()) m_pToolBar->DestroyWindow();
  m_pToolBar.reset();
  // The preview goes first (and this object with its window), then what it stood for comes
  // back in its place.
  const HWND clientHwnd = m_hWndClient;
  // Copied to locals, as the members may not be read once DestroyWindow has run.
  const std::vector<HWND> hiddenBars = m_hiddenBars;
  CView* view = GetPrintView();
  if (GetSafeHwnd()) DestroyWindow();
  if (CWnd* client = ::IsWindow(clientHwnd) ? CWnd::FromHandle(clientHwnd) : nullptr) {
    // The client takes its number back after the preview that was using it is destroyed, so the
    // two do not share it.
    client->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    client->ShowWindow(SW_SHOW);
  }
  for (HWND hwnd : hiddenBars) {
    if (CWnd* bar = ::IsWindow(hwnd) ? CWnd::FromHandle(hwnd) : nullptr) bar->ShowWindow(SW_SHOW);
  }
  frame->RecalcLayout();
  if (view) view->SetFocus();
}

// ---- Commands ----

void CPreviewView::OnPreviewPrint() {
  // Close can delete this object, so the handle is saved first. The print command goes to the view
  // once the preview is gone, as an ordinary print.
  const HWND view = m_hWndView;
  Close();
  if (::IsWindow(view)) ::SendMessage(view, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnPreviewClose() { Close(); }

void CPreviewView::OnNextPage() {
  // Tests the page after the last one shown but moves by one: with pages 0 and 1 on view it asks
  // for page 2, then shows 1 and 2.
  if (HasPage(m_nFirstPage + m_nPages)) Show(m_nFirstPage + 1);
}

void CPreviewView::OnPrevPage() {
  if (m_nFirstPage > 0) Show(m_nFirstPage - 1);
}

void CPreviewView::OnNumPage() {
  // The first page stays put, so on the last page the second place may have no page; DrawPage then
  // draws nothing.
  m_nPages = m_nPages == 1 ? 2 : 1;
  Show(m_nFirstPage);
}

void CPreviewView::OnZoomIn() {
  // The zoom runs from 0 to kMaxZoom: 0, 1, 2, and further clicks leave it at 2.
  if (m_nZoom < kMaxZoom) ++m_nZoom;
  Show(m_nFirstPage);
}

void CPreviewView::OnZoomOut() {
  if (m_nZoom > 0) --m_nZoom;
  Show(m_nFirstPage);
}

// Each update runs the view's OnPrepareDC through HasPage, so that function must be cheap and bear
// repeated calls.
void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) { pCmdUI->Enable(HasPage(m_nFirstPage + m_nPages) ? TRUE : FALSE); }
void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nFirstPage > 0 ? TRUE : FALSE); }
void CPreviewView::OnUpdateNumPage(CCmdUI* pCmdUI) {
  // The text names what a click will give, not what is shown now.
  pCmdUI->SetText(zen::res::FormatString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE));
}
void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoom < kMaxZoom ? TRUE : FALSE); }
void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoom > 0 ? TRUE : FALSE); }

void CPreviewView::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_NEXT: OnNextPage(); break;
    case VK_PRIOR: OnPrevPage(); break;
    default: break;
  }
}

namespace {

// The access key of a button's text (the letter after its "&"), upper case; 0 for none.
char AccessKeyOf(const zen::toolkit::ToolButton& button) {
  const std::size_t amp = button.text.find('&');
  // An "&" at the very end marks no letter; "Zoom &In" would give 'I'.
  if (amp == std::string::npos || amp + 1 >= button.text.size()) return 0;
  // The cast matters: toupper is undefined for negative char values, which bytes outside ASCII can
  // be.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(button.text[amp + 1])));
}

}  // namespace

std::string CPreviewView::AccessKeys() const {
  std::string keys;
  if (!m_pToolBar) return keys;
  for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
    if (const char key = AccessKeyOf(m_pToolBar->GetButton(i))) keys += key;
  }
  return keys;
}

// Esc closes the preview before the frame's accelerators see it; Alt and a button's access key
// chooses the button when it is enabled, and is the bar's all the same when it is greyed.
BOOL CPreviewView::PreTranslateMessage(MSG* pMsg) {
  // Keys meant for other windows, and a null message, go straight to the base class.
  if (!pMsg || pMsg->hwnd != m_hWnd) return CWnd::PreTranslateMessage(pMsg);
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    OnPreviewClose();
    return TRUE;
  }
  if (pMsg->message == WM_SYSKEYDOWN && m_pToolBar) {
    // For letters and digits the virtual key code equals the upper-case character, which is why
    // AccessKeyOf returns upper case.
    const char key = static_cast<char>(pMsg->wParam);
    for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
      const zen::toolkit::ToolButton& button = m_pToolBar->GetButton(i);
      if (AccessKeyOf(button) != key) continue;
      // The command may close the preview: nothing of it is touched afterwards.
      const HWND frame = m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr;
      if (frame && button.enabled) ::SendMessage(frame, WM_COMMAND, button.id, 0);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CPreviewView::OnDestroy() {
  // Destroyed with its frame rather than closed: the job's end step still runs.
  EndJob();
  // After Close the frame pointer is null and this is skipped. Otherwise the frame must forget the
  // preview here, or it would keep a pointer to a destroyed window.
  if (m_pFrame && m_pFrame->GetPreviewWnd() == this) m_pFrame->SetPreviewWnd(nullptr);
  m_pFrame = nullptr;
  CWnd::OnDestroy();
}

namespace zen::print {
// The result is dropped: when the preview is refused, the caller is not told.
void OpenPrintPreview(CView& view) { CPreviewView::Open(view); }
}  // namespace zen::print
