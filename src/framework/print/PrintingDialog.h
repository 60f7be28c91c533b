// The dialog shown while a job's pages go to the printer: the document, the page being
// printed and a cancel button. Modeless; cancelling only raises a flag that the job reads
// between pages.
#pragma once

#include <string_view>

#include "framework/dialogs/Dialog.h"

namespace zen::print {

class CPrintingDialog final : public CDialog {
 public:
  CPrintingDialog();
  BOOL Create(CWnd* pOwner, std::string_view documentName);
  void ShowPage(UINT nPage);
  bool Cancelled() const { return m_bCancelled; }
  void OnCancel() override;

 private:
  CString m_strDocument;
  bool m_bCancelled = false;
};

}  // namespace zen::print
