/*
 * Turns an exception caught by the guarded runners into a message box, choosing the text by the
 * exception's type and the owner from the active or main window.
 */
#include "framework/window/Fault.h"

#include <new>
#include <stdexcept>
#include <string>

#include "framework/base/CString.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"

namespace zen::window {

void ReportFault(const std::exception& failure) noexcept {
  // Loading the strings or showing the box can itself throw, for instance when memory is short; in
  // a noexcept function that would terminate the program.
  try {
    UINT text = AFX_IDP_FAULT_UNEXPECTED;
    if (dynamic_cast<const std::bad_alloc*>(&failure)) {
      text = AFX_IDP_FAULT_NO_MEMORY;
    } else if (dynamic_cast<const std::length_error*>(&failure)) {
      text = AFX_IDP_FAULT_TEXT_TOO_LARGE;
    }
    CString caption;
    res::LoadString(AFX_IDS_APP_TITLE, caption);
    // Owned by the active window, else the main window; with neither, the box is shown without an
    // owner.
    CWnd* owner = CWnd::GetActiveWindow();
    if (!owner) owner = AfxGetMainWnd();
    toolkit::Current()->Dialogs().MessageBox(owner ? owner->GetSafeHwnd() : nullptr, res::FormatString(text).view(), caption.view(),
                             MB_OK | MB_ICONEXCLAMATION);
  } catch (...) {
    // Not even the message could be shown; the program goes on all the same.
  }
}

}  // namespace zen::window
