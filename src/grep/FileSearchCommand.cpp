// Ctrl+G, the Edit menu's ﾌｫﾙﾀﾞ内を検索: the folder search dialog on the last search, with the
// active window's one-line selection as the text and its file's folder as the folder; then the
// search in a results window of its own.
#include <unistd.h>

#include <climits>

#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "framework/docview/WinApp.h"
#include "framework/richedit/RichEditView.h"
#include "grep/FileSearchDlg.h"
#include "grep/ResultsDoc.h"
#include "grep/SearchResults.h"

namespace {

std::string FolderOf(const CString& path) {
  const std::size_t slash = path.view().find_last_of('/');
  if (slash == std::string_view::npos) return {};
  return std::string(path.view().substr(0, slash == 0 ? 1 : slash));
}

std::string WorkingFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// What the active window gives the dialog: its selection on one line, and the folder of its
// file (a results window: the folder it searched).
void TakeFromActiveWindow(CFrameWnd* frame, CFileSearchQuery& query) {
  auto* view = frame ? dynamic_cast<CRichEditView*>(frame->GetActiveView()) : nullptr;
  if (view) {
    CRichEditCtrl& ctrl = view->GetRichEditCtrl();
    const CString selected = ctrl.ToProgramText(ctrl.GetSelText());
    if (!selected.IsEmpty() && selected.Find('\r') < 0 && selected.Find('\n') < 0) query.strText = selected;
  }
  CDocument* document = view ? view->CView::GetDocument() : nullptr;
  if (auto* results = dynamic_cast<CResultsDoc*>(document)) {
    query.strFolder = results->GetQuery().strFolder;
  } else if (document && !document->GetPathName().IsEmpty()) {
    query.strFolder = CString(FolderOf(document->GetPathName()));
  }
  if (query.strFolder.IsEmpty()) query.strFolder = CString(WorkingFolder());
}

}  // namespace

void CMainFrame::OnEditFileSearch() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  CFileSearchQuery query = LoadLastFileSearch(*app);
  TakeFromActiveWindow(MDIGetActive(), query);
  CFileSearchDlg dialog(query, this);
  if (dialog.DoModal() != IDOK) return;
  SaveLastFileSearch(*app, dialog.m_query);
  OpenSearchResults(dialog.m_query);
}
