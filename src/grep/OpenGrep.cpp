// The view command that opens a Grep dialog on the active window's selection.
#include "editor/ZendrileView.h"
#include "grep/GrepDlg.h"
#include "state/AppGlobals.h"

// The selection, taken whole, becomes the search text (as its characters, to be searched in
// every document by that document's rule); nothing selected empties it. Each use opens another
// dialog.
void CZendrileView::OnEditGrep() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  g_strFind = ctrl.ToProgramText(ctrl.GetSelText());
  CGrepDlg::Open(this);
}

void CZendrileView::OnUpdateEditGrep(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetRichEditCtrl().HasText());
}
