#include "grep/ResultJump.h"

#include <algorithm>

#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "framework/docview/WinApp.h"
#include "framework/editmodel/EditModel.h"
#include "framework/richedit/RichEditView.h"
#include "state/AppGlobals.h"

namespace {

// The view the file shows in now: the active one when it is the document's, else its first.
CRichEditView* ViewOf(CDocument& document) {
  CFrameWnd* frame = g_pMainFrame ? g_pMainFrame->GetActiveFrame() : nullptr;
  if (auto* active = frame ? dynamic_cast<CRichEditView*>(frame->GetActiveView()) : nullptr;
      active && active->CView::GetDocument() == &document) {
    return active;
  }
  POSITION pos = document.GetFirstViewPosition();
  return pos ? dynamic_cast<CRichEditView*>(document.GetNextView(pos)) : nullptr;
}

}  // namespace

BOOL OpenResultPlace(const CResultsDoc::CPlace& place) {
  CWinApp* app = AfxGetApp();
  CDocument* document = app ? app->OpenDocumentFile(CString(place.strPath)) : nullptr;
  CRichEditView* view = document ? ViewOf(*document) : nullptr;
  if (!view) return FALSE;
  // Lines and columns count characters of the text as it is now; a file changed since the
  // search gets the nearest place there is.
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  const zen::edit::TextStore& store = ctrl.GetModel().Document().Store();
  const int paragraph = std::clamp(place.nLine - 1, 0, std::max(0, store.ParagraphCount() - 1));
  const int lineEnd = store.ParagraphTextEnd(paragraph);
  int start = store.ParagraphStart(paragraph);
  for (int column = 1; column < place.nColumn && start < lineEnd; ++column) start = store.NextChar(start);
  int end = start;
  for (int n = 0; n < place.nLength && end < lineEnd; ++n) end = store.NextChar(end);
  ctrl.SetSel(start, end);
  view->SendMessage(EM_SCROLLCARET);
  return TRUE;
}
