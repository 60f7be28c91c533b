// AfxMessageBox: a message box owned by the active window (the main window, or a dialog
// running over it), captioned with the application's title, answered by the toolkit (IDOK,
// IDYES, IDNO, IDCANCEL...).
#pragma once

#include "framework/base/Constants.h"
#include "framework/base/Types.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is the string with that number.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

class CWnd;

namespace zen::dialogs {

// The window a dialog or message box without a parent belongs to: the active window, else
// the main window.
CWnd* DefaultOwner();

}  // namespace zen::dialogs
