// CZendrileView: the auto-indent switch shared by every window, with its check mark, and the
// context menu's title item, which does nothing but stays enabled.
#include "editor/ZendrileView.h"
#include "state/AppGlobals.h"

void CZendrileView::OnViewAutoIndent() { g_nAutoIndent ^= 1; }

void CZendrileView::OnUpdateViewAutoIndent(CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_nAutoIndent != 0 ? 1 : 0); }

void CZendrileView::OnPopupTitle() {}
