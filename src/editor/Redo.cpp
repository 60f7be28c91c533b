// Redo: the texts as they were before the last Undo of this window, or of a replace-all's
// undo in any window (RedoList.h).
#include "editor/RedoList.h"
#include "editor/ZendrileView.h"

void CZendrileView::OnEditRedo() { g_redoList.Redo(*this); }

void CZendrileView::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(g_redoList.CanRedo(*this) ? TRUE : FALSE); }
