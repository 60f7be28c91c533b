// CAboutDlg: the about box, from its dialog template; nothing beyond the base dialog.
#pragma once

#include "framework/dialogs/Dialog.h"
#include "res/Resource.h"

class CAboutDlg : public CDialog {
 public:
  enum { IDD = IDD_ABOUTBOX };
  CAboutDlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
