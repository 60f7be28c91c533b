// CColorDialog: a colour chosen from an initial one.
#pragma once

#include "framework/base/Constants.h"
#include "framework/dialogs/CommonDialog.h"

struct CHOOSECOLOR {
  COLORREF rgbResult = 0;  // the initial colour, then the chosen one
  DWORD Flags = 0;         // CC_*
};

class CColorDialog : public CCommonDialog {
 public:
  // An initial colour other than 0 is preselected: CC_RGBINIT is added for it.
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

  int DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }

  CHOOSECOLOR m_cc;
};
