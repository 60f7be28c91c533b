// CRichEditView printing: the control's text and formats on pages inside the view's margins.
#include <algorithm>
#include <memory>

#include "framework/print/DC.h"
#include "framework/print/PrintInfo.h"
#include "framework/print/TextPages.h"
#include "framework/richedit/EditWindow.h"
#include "framework/richedit/RichEditView.h"

namespace {

constexpr int kTwipsPerInch = 1440;

// The margins (twips from the sheet's edges) as device units, kept inside the printable area.
CRect PrintArea(const zen::toolkit::PageGeometry& page, const CRect& margins) {
  // A left margin of 1800 twips at 600 dpi becomes 1800 * 600 / 1440 = 750 units; right and bottom
  // margins are taken off the paper's far edges.
  CRect area(margins.left * page.dpiX / kTwipsPerInch, margins.top * page.dpiY / kTwipsPerInch,
             page.paper.cx - margins.right * page.dpiX / kTwipsPerInch,
             page.paper.cy - margins.bottom * page.dpiY / kTwipsPerInch);
  area.left = std::max(area.left, page.printable.left);
  area.top = std::max(area.top, page.printable.top);
  // Margins that meet or cross still leave one unit: with left at 3000 and right at 2500, right
  // becomes 3001, so the width is never zero or negative.
  area.right = std::max(area.left + 1, std::min(area.right, page.printable.right));
  area.bottom = std::max(area.top + 1, std::min(area.bottom, page.printable.bottom));
  return area;
}

}  // namespace

BOOL CRichEditView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CRichEditView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC) return;
  const CRect area = PrintArea(pDC->Surface().Geometry(), m_rectMargin);
  if (pInfo) pInfo->m_rectDraw = area;
  // These pages serve the OnPrepareDC and OnPrint calls that follow, until OnEndPrinting drops
  // them.
  m_pPages = std::make_unique<zen::print::TextPages>(m_pEdit->Model(), pDC->Surface(), area);
}

void CRichEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (!pInfo || !m_pPages) {
    CView::OnPrepareDC(pDC, pInfo);
    return;
  }
  // m_nCurPage counts from 1 and TextPages from 0, so page 3 asks for index 2; past the last page
  // the flag turns FALSE to end the job.
  pInfo->m_bContinuePrinting = m_pPages->HasPage(static_cast<int>(pInfo->m_nCurPage) - 1) ? TRUE : FALSE;
}

void CRichEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !m_pPages) return;
  m_pPages->DrawPage(static_cast<int>(pInfo->m_nCurPage) - 1, pDC->Surface());
}

// The margins go out in twips, not device units; a null pMargins still gives TRUE.
BOOL CRichEditView::GetPrintMargins(CRect* pMargins) const {
  if (pMargins) *pMargins = m_rectMargin;
  return TRUE;
}

void CRichEditView::OnEndPrinting(CDC*, CPrintInfo*) {
  m_pPages.reset();
}
