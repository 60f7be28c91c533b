/*
 * Shows a message box through the current toolkit, owned by the active window or else the main
 * window. The overload taking a string number loads the text and ends in the text overload, which
 * accepts a null text as empty.
 */
#include "framework/dialogs/MessageBox.h"

#include "framework/base/CString.h"
#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"

namespace zen::dialogs {

CWnd* DefaultOwner() {
  CWnd* active = CWnd::GetActiveWindow();
  return active ? active : AfxGetMainWnd();
}

}  // namespace zen::dialogs

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
  CString caption;
  zen::res::LoadString(AFX_IDS_APP_TITLE, caption);
  CWnd* owner = zen::dialogs::DefaultOwner();
  return zen::toolkit::Current()->Dialogs().MessageBox(owner ? owner->GetSafeHwnd() : nullptr,
                                                       lpszText ? lpszText : "", caption.view(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  zen::res::LoadString(nIDPrompt, text);
  // A help number of -1 counts as not given, and the prompt's own number stands in.
  return AfxMessageBox(text.c_str(), nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
