/*
 * Hands the template id and the data exchange straight to CDialog.
 */
#include "app/AboutDlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
