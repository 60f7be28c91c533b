// CView: joining the document, command routing through the document, printing entry points.
#include "framework/docview/View.h"

#include "framework/docview/DocPaths.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/Document.h"
#include "framework/docview/FrameWnd.h"
#include "framework/docview/PrintPreview.h"
#include "framework/print/PrintSequence.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
  // The frame test comes before the style test, so a top-level frame is still found. The climb
  // ends at the first window that is not a child, so an owner beyond it is not taken for the
  // parent frame.
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
    if (!(wnd->GetStyle() & WS_CHILD)) break;
  }
  return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The cast is unchecked: creation parameters passed to a view must be a CCreateContext or null.
  // Without a context or a document the view is still created, joined to nothing.
  auto* context = static_cast<CCreateContext*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  // Done while the parent chain can still be walked, so that the frame does not go on naming a
  // destroyed window as its active view.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  // Focus moves only when this very view is the one activated and its window exists; deactivation
  // leaves the focus alone.
  if (bActivate && pActivateView == this && GetSafeHwnd()) SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// ---- Printing ----

namespace {

// The print sequence's steps as this view's overridables.
class ViewSteps final : public zen::print::PrintSteps {
 public:
  // Holds the view by reference, so the view must outlive the steps object.
  explicit ViewSteps(CView& view) : m_view(view) {}
  void BeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnBeginPrinting(pDC, pInfo); }
  void PrepareDC(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnPrepareDC(pDC, pInfo); }
  void Print(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnPrint(pDC, pInfo); }
  void EndPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnEndPrinting(pDC, pInfo); }

 private:
  CView& m_view;
};

bool IsCommand(UINT id) {
  // OnFilePrint takes no arguments, so the message being handled is the way to learn which command
  // led to it.
  const MSG current = CWnd::GetCurrentMessage();
  return current.message == WM_COMMAND && LOWORD(current.wParam) == id;
}

}  // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // With the page count unknown, page 1 passes and page 2 clears the flag, which ends the job
  // after one page. A view that sets its page count is not stopped here.
  if (pInfo && pInfo->GetMaxPage() == CPrintInfo::kUnknownMaxPage && pInfo->m_nCurPage > 1) {
    pInfo->m_bContinuePrinting = FALSE;
  }
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  // A PDF name already chosen is kept; only an empty one is derived from the document.
  if (pInfo && m_pDocument && pInfo->m_strPdfFile.empty()) pInfo->m_strPdfFile = zen::docview::PdfFileFor(*m_pDocument);
  return zen::print::PreparePrinting(this, pInfo);
}

BOOL CView::GetPrintMargins(CRect*) const { return FALSE; }

void CView::OnFilePrint() {
  CPrintInfo info;
  // Set before OnPreparePrinting, which receives it in the print info. A FALSE from there ends the
  // command before OnBeginPrinting, so no OnEndPrinting is owed.
  info.m_bDirect = IsCommand(ID_FILE_PRINT_DIRECT) ? TRUE : FALSE;
  if (!OnPreparePrinting(&info)) return;
  ViewSteps steps(*this);
  const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  zen::print::RunPrintJob(steps, this, info, title.c_str());
}

void CView::OnFilePrintPreview() { zen::print::OpenPrintPreview(*this); }
