#include "framework/print/PrintingDialog.h"

#include <string>
#include <vector>

#include "framework/base/Constants.h"
#include "framework/resource/Resources.h"
#include "framework/resource/TemplateStyles.h"

namespace zen::print {
namespace {

using zen::res::ControlClass;
using namespace zen::res::styles;

constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;

void RegisterTemplate() {
  static const std::vector<zen::res::Dialog> dialogs{
      {kPrintingDialogId, kStyle, 0, 0, 160, 70, "印刷中", kPoints, kFace,
       {
           {ControlClass::Static, kIdcPrintDocument, "", kControl | SS_LEFT, 5, 8, 150, 8},
           {ControlClass::Static, -1, "を印刷しています。", kControl | SS_LEFT, 5, 20, 150, 8},
           {ControlClass::Static, kIdcPrintPage, "", kControl | SS_LEFT, 5, 32, 150, 8},
           {ControlClass::Button, IDCANCEL, "ｷｬﾝｾﾙ", kDefaultButton, 55, 48, 50, 14},
       }}};
  static const zen::res::Table table{{}, {}, {}, {}, {}, {}, dialogs};
  static const bool registered = (zen::res::AddFrameworkTable(table), true);
  (void)registered;
}

}  // namespace

CPrintingDialog::CPrintingDialog() : CDialog(kPrintingDialogId) {}

BOOL CPrintingDialog::Create(CWnd* pOwner, std::string_view documentName) {
  RegisterTemplate();
  if (!CDialog::Create(kPrintingDialogId, pOwner)) return FALSE;
  m_strDocument = CString(documentName);
  SetDlgItemText(kIdcPrintDocument, m_strDocument);
  return TRUE;
}

void CPrintingDialog::ShowPage(UINT nPage) {
  const CString text = CString::FromUtf8("ﾍﾟｰｼﾞ " + std::to_string(nPage));
  SetDlgItemText(kIdcPrintPage, text);
}

void CPrintingDialog::OnCancel() {
  m_bCancelled = true;
  if (CWnd* button = GetDlgItem(IDCANCEL)) button->EnableWindow(FALSE);
}

}  // namespace zen::print
