// CZendrileView::PreTranslateMessage: the keys the view takes before its edit control.
#include "editor/ZendrileView.h"
#include "framework/docview/FrameWnd.h"
#include "framework/window/Keys.h"
#include "state/AppGlobals.h"

namespace {

bool SelectionEmpty(const CRichEditCtrl& ctrl) {
  long start = 0;
  long end = 0;
  ctrl.GetSel(start, end);
  return start == end;
}

}  // namespace

BOOL CZendrileView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return CWnd::PreTranslateMessage(pMsg);

  switch (pMsg->wParam) {
    case VK_TAB: {
      // Only Shift is looked at: Ctrl+Tab counts as Tab, Ctrl+Shift+Tab as Shift+Tab.
      const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      int done = 0;
      if (shift) {
        if (SelectionEmpty(GetRichEditCtrl())) {
          AfxBeepNotice(MB_OK, CString::FromUtf8("ｲﾝﾃﾞﾝﾄを戻す行が選択されていません"));
          return TRUE;
        }
        done = UnindentBlock();
      } else {
        if (SelectionEmpty(GetRichEditCtrl())) return CWnd::PreTranslateMessage(pMsg);
        done = IndentBlock();
      }
      return done == 1 ? TRUE : CWnd::PreTranslateMessage(pMsg);
    }
    case VK_RETURN:
      // Whatever modifiers are held: Shift+Enter and Ctrl+Enter count as Enter.
      if (g_nAutoIndent != 1) return CWnd::PreTranslateMessage(pMsg);
      return AutoIndent() == 1 ? TRUE : CWnd::PreTranslateMessage(pMsg);
    default:
      return CWnd::PreTranslateMessage(pMsg);
  }
}
