// The view command that opens a Grep dialog on the active window's selection.
#include "editor/ZendrileView.h"
#include "grep/GrepDlg.h"
#include "state/AppGlobals.h"

// The selection, taken whole, becomes the search text; nothing selected empties it. Each use
// opens another dialog.
void CZendrileView::OnEditGrep() {
  g_strFind = GetRichEditCtrl().GetSelText();
  CGrepDlg::Open(this);
}

void CZendrileView::OnUpdateEditGrep(CCmdUI* pCmdUI) {
  pCmdUI->Enable(SendMessage(WM_GETTEXTLENGTH) > 0 ? TRUE : FALSE);
}
