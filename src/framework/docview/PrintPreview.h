// Print preview in the main frame: the pages of a print job drawn as they will print, shown
// in place of the document windows with a toolbar of its own (print, next and previous page,
// one or two pages, zoom in and out, close). The view's begin step runs when it opens and its
// end step when it closes; Esc closes it; the document windows come back as they were.
#pragma once

#include <memory>
#include <vector>

#include "framework/docview/ControlBar.h"
#include "framework/print/DC.h"
#include "framework/print/PrintInfo.h"
#include "framework/toolkit/PrintSupport.h"
#include "framework/window/Wnd.h"

class CView;
class CFrameWnd;

class CPreviewView final : public CWnd, public zen::toolkit::PreviewSource {
 public:
  static constexpr int kMaxZoom = 2;

  // Opens the preview of the view's print job in its main frame; FALSE when the view's
  // OnPreparePrinting declined or no printer could be measured.
  static BOOL Open(CView& view);
  ~CPreviewView() override;

  CView* GetPrintView() const;
  // Leaves the preview: the end step, the toolbar gone, the document windows back.
  void Close();

  // ---- PreviewSource ----
  zen::toolkit::PageGeometry Geometry() const override;
  int FirstPage() const override { return m_nFirstPage; }
  int PagesShown() const override { return m_nPages; }
  int Zoom() const override { return m_nZoom; }
  bool HasPage(int page) override;
  void DrawPage(int page, zen::toolkit::PageSurface& surface) override;
  std::string AccessKeys() const override;

  // ---- Commands of its toolbar ----
  void OnPreviewPrint();
  void OnPreviewClose();
  void OnNextPage();
  void OnPrevPage();
  void OnNumPage();
  void OnZoomIn();
  void OnZoomOut();
  void OnUpdateNextPage(CCmdUI* pCmdUI);
  void OnUpdatePrevPage(CCmdUI* pCmdUI);
  void OnUpdateNumPage(CCmdUI* pCmdUI);
  void OnUpdateZoomIn(CCmdUI* pCmdUI);
  void OnUpdateZoomOut(CCmdUI* pCmdUI);

  void PreCreatePeer(zen::toolkit::PeerInit& init) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CPreviewView() = default;
  BOOL Start(CView& view, CFrameWnd& frame);
  void Show(int firstPage);
  void EndJob();

  HWND m_hWndView = nullptr;
  CFrameWnd* m_pFrame = nullptr;
  CPrintInfo m_info;
  std::unique_ptr<zen::toolkit::PageSurface> m_pMeasure;
  std::unique_ptr<CDC> m_pDC;
  std::unique_ptr<CToolBar> m_pToolBar;
  std::vector<HWND> m_hiddenBars;
  HWND m_hWndClient = nullptr;  // the frame's client, hidden while the preview shows
  bool m_bJobOpen = false;
  int m_nFirstPage = 0;
  int m_nPages = 1;
  int m_nZoom = 0;
};

namespace zen::print {
// CView::OnFilePrintPreview.
void OpenPrintPreview(CView& view);
}  // namespace zen::print
