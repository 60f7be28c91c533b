// CView: a window that shows a document inside a frame. Commands reach the active view first;
// what it does not handle goes on to its document.
#pragma once

#include "framework/window/Wnd.h"

class CDocument;
class CFrameWnd;
class CDC;         // the print layer's device context
class CPrintInfo;  // the print layer's description of a print job

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView();
  // Leaves its document's list of views (which may close the document).
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // The frame the view lives in: the first frame up its parent chain.
  CFrameWnd* GetParentFrame() const;

  // ---- Overridables ----
  // After the document is loaded or created and before the frame is shown: OnUpdate.
  virtual void OnInitialUpdate();
  // The document changed; the default repaints the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The view became (or stopped being) the active view of its frame.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnDraw(CDC* pDC) = 0;

  // ---- Printing ----
  // The print sequence calls OnPreparePrinting, and when it returns TRUE OnBeginPrinting,
  // then for each page OnPrepareDC and OnPrint, and OnEndPrinting, which also comes when the
  // job fails or is cancelled after its begin step. A preview calls the first two when it
  // opens, the page steps for each page it shows, and OnEndPrinting when it closes.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  // Before a page: the default prints one page unless the view set the page count.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // The print dialog for a print job, the default printer for a preview; FALSE cancels.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  // The margins its jobs print inside, in twips from the sheet's edges; FALSE when it has
  // none of its own (the default).
  virtual BOOL GetPrintMargins(CRect* pMargins) const;

  // Its own message map, then its document's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // Standard command handlers, public so that derived message maps can name them.
  // ID_FILE_PRINT with the print dialog; ID_FILE_PRINT_DIRECT on the kept printer.
  void OnFilePrint();
  void OnFilePrintPreview();

 protected:
  // Joins the document named by the creation context.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();

  CDocument* m_pDocument = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CDocument;
};
