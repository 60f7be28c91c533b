// CRichEditView printing: the control's text and formats on pages inside the view's margins.
#include <algorithm>
#include <memory>

#include "framework/print/DC.h"
#include "framework/print/FormattedText.h"
#include "framework/print/PrintInfo.h"
#include "framework/print/TextPages.h"
#include "framework/richedit/EditWindow.h"
#include "framework/richedit/RichEditView.h"

namespace {

constexpr int kTwipsPerInch = 1440;

// The edit control's model as page rendering reads it.
class ModelText final : public zen::print::FormattedText {
 public:
  explicit ModelText(const zen::edit::EditModel& model) : m_model(model) {}
  int Length() const override { return m_model.GetTextLength(); }
  void Paragraph(int pos, int& textEnd, int& next) const override { m_model.GetParagraph(pos, textEnd, next); }
  std::string Bytes(int start, int end) const override { return m_model.GetTextRange(start, end); }
  std::vector<Run> Runs(int start, int end) const override {
    std::vector<Run> runs;
    for (const auto& run : m_model.GetFormatRuns(start, end)) runs.push_back({run.start, run.length, run.format});
    return runs;
  }
  CHARFORMAT DefaultFormat() const override { return m_model.GetDefaultCharFormat(); }

 private:
  const zen::edit::EditModel& m_model;
};

// The margins (twips from the sheet's edges) as device units, kept inside the printable area.
CRect PrintArea(const zen::toolkit::PageGeometry& page, const CRect& margins) {
  CRect area(margins.left * page.dpiX / kTwipsPerInch, margins.top * page.dpiY / kTwipsPerInch,
             page.paper.cx - margins.right * page.dpiX / kTwipsPerInch,
             page.paper.cy - margins.bottom * page.dpiY / kTwipsPerInch);
  area.left = std::max(area.left, page.printable.left);
  area.top = std::max(area.top, page.printable.top);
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
  m_pPrintText = std::make_unique<ModelText>(m_pEdit->Model());
  m_pPages = std::make_unique<zen::print::TextPages>(*m_pPrintText, pDC->Surface(), area);
}

void CRichEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (!pInfo || !m_pPages) {
    CView::OnPrepareDC(pDC, pInfo);
    return;
  }
  pInfo->m_bContinuePrinting = m_pPages->HasPage(static_cast<int>(pInfo->m_nCurPage) - 1) ? TRUE : FALSE;
}

void CRichEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !m_pPages) return;
  m_pPages->DrawPage(static_cast<int>(pInfo->m_nCurPage) - 1, pDC->Surface());
}

BOOL CRichEditView::GetPrintMargins(CRect* pMargins) const {
  if (pMargins) *pMargins = m_rectMargin;
  return TRUE;
}

void CRichEditView::OnEndPrinting(CDC*, CPrintInfo*) {
  m_pPages.reset();
  m_pPrintText.reset();
}
