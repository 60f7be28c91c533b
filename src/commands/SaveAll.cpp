// CZendrileView::OnFileSaveAll: one Save per document window, in the MDI order, starting with
// the active one; the window that was active at the start is active again at the end. The
// other windows (a folder search's results) are passed over.
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "state/AppGlobals.h"

// Each send returns when its save (with any Save As dialog) is done; a cancelled or failed
// save leaves its document unsaved and the walk goes on. The count of windows is read anew
// before every pass.
void CZendrileView::OnFileSaveAll() {
  CWnd* frame = GetParentOwner();
  for (int pass = 0; pass < g_nChildCount; ++pass) {
    ++g_nChainIndex;
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    g_pMainFrame->NextDocumentWindow();
  }
  g_nChainIndex = 0;
}
