#include "framework/window/Fault.h"

#include <new>
#include <stdexcept>
#include <string>

#include "framework/base/CString.h"
#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"

namespace zen::window {

void ReportFault(const std::exception& failure) noexcept {
  try {
    const char* text = "予期しないエラーのため、操作を完了できませんでした。";
    if (dynamic_cast<const std::bad_alloc*>(&failure)) {
      text = "メモリが足りないため、操作を完了できませんでした。開いている文書はそのまま保存できます。";
    } else if (dynamic_cast<const std::length_error*>(&failure)) {
      text = "テキストが大きすぎるため、操作を完了できませんでした。扱えるのは 2 GB 足らずまでのテキストです。";
    }
    CString caption;
    res::LoadString(AFX_IDS_APP_TITLE, caption);
    CWnd* owner = CWnd::GetActiveWindow();
    if (!owner) owner = AfxGetMainWnd();
    toolkit::Current()->Dialogs().MessageBox(owner ? owner->GetSafeHwnd() : nullptr, CString::FromUtf8(text).view(), caption.view(),
                             MB_OK | MB_ICONEXCLAMATION);
  } catch (...) {
    // Not even the message could be shown; the program goes on all the same.
  }
}

}  // namespace zen::window
