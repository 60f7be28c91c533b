// CPrintInfo: one print job or preview as the print sequence and the view share it: the
// pages to print, the page being printed, the printer and its page, and whether to go on.
#pragma once

#include <string>

#include "framework/base/Types.h"
#include "framework/toolkit/PrintSupport.h"

class CPrintInfo {
 public:
  static constexpr UINT kUnknownMaxPage = 0xFFFF;

  CPrintInfo() = default;

  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  // The range the user chose in the print dialog; every page when none was chosen.
  UINT GetFromPage() const { return m_nFromPage != 0 ? m_nFromPage : m_nMinPage; }
  UINT GetToPage() const { return m_nToPage != 0 ? m_nToPage : m_nMaxPage; }
  void SetPageRange(UINT nFromPage, UINT nToPage) {
    m_nFromPage = nFromPage;
    m_nToPage = nToPage;
  }

  BOOL m_bPreview = FALSE;   // a preview, not a print job
  BOOL m_bDirect = FALSE;    // printed without the print dialog
  BOOL m_bContinuePrinting = TRUE;  // the view's OnPrepareDC clears it past the last page
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;  // pages the preview shows side by side
  // The printable part of the page being printed, in device units.
  CRect m_rectDraw;
  // The printer and paper of this job, as DoPreparePrinting chose them.
  zen::toolkit::PrinterSetup m_setup;
  // The PDF file the print dialog offers (file-system bytes); the dialog's own choice when empty.
  std::string m_strPdfFile;
  void* m_lpUserData = nullptr;

 private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = kUnknownMaxPage;
  UINT m_nFromPage = 0;
  UINT m_nToPage = 0;
};
