#include "framework/print/PrintingDialog.h"

#include <string>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/resource/FrameworkResources.h"

namespace zen::print {

CPrintingDialog::CPrintingDialog() : CDialog(AFX_IDD_PRINTING) {}

BOOL CPrintingDialog::Create(CWnd* pOwner, std::string_view documentName) {
  if (!CDialog::Create(AFX_IDD_PRINTING, pOwner)) return FALSE;
  m_strDocument = CString(documentName);
  SetDlgItemText(AFX_IDC_PRINT_DOCUMENT, m_strDocument);
  return TRUE;
}

void CPrintingDialog::ShowPage(UINT nPage) {
  SetDlgItemText(AFX_IDC_PRINT_PAGE, zen::res::FormatString(AFX_IDS_PRINTING_PAGE, {CString(std::to_string(nPage))}));
}

// Does not call the base handler, so the dialog stays until its user closes it. The flag is not
// reset here, so a dialog object serves one job.
void CPrintingDialog::OnCancel() {
  m_bCancelled = true;
  if (CWnd* button = GetDlgItem(IDCANCEL)) button->EnableWindow(FALSE);
}

}  // namespace zen::print
