#include "grep/ResultsDoc.h"

#include "framework/base/FileName.h"
#include "framework/dialogs/Choice.h"
#include "framework/docview/WinApp.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Encoding.h"
#include "framework/encoding/Unicode.h"
#include "framework/richedit/RichEditView.h"
#include "grep/ResultsText.h"
#include "res/Resource.h"

IMPLEMENT_DYNCREATE(CResultsDoc, CRichEditDoc)

BEGIN_MESSAGE_MAP(CResultsDoc, CRichEditDoc)
  ON_COMMAND(ID_FILE_SAVE, OnFileSaveCopy)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveCopy)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_ENCODING, OnUpdateIndicatorEncoding)
END_MESSAGE_MAP()

namespace {

// The result lines come after the line that names the search.
constexpr int kFirstResultParagraph = 1;

}  // namespace

CResultsDoc::CResultsDoc() {
  m_bRTF = FALSE;
  KeepNoRecoveryRecord();
}

// Results hold lines of files in every encoding, and names in UTF-8: the text is UTF-8, with
// its own codes for what CP932 lacks.
BOOL CResultsDoc::OnNewDocument() {
  if (!CRichEditDoc::OnNewDocument()) return FALSE;
  GetTextDocument().SetEncoding({zen::encoding::Encoding::Utf8}, nullptr);
  return TRUE;
}

CResultsDoc::~CResultsDoc() = default;

std::unique_ptr<CRichEditCntrItem> CResultsDoc::CreateClientItem(REOBJECT* preo) const {
  return std::make_unique<CRichEditCntrItem>(preo, const_cast<CResultsDoc*>(this));
}

void CResultsDoc::StartSearch(const CFileSearchQuery& query) {
  if (m_pRun) return;
  m_query = query;
  SetTitle(ResultsTitle(m_query, true));
  Append(ResultsHeader(m_query) + "\r\n");
  m_pRun = std::make_unique<CFileSearchRun>(
      EngineQuery(m_query), EngineOptions(m_query),
      CFileSearchRun::CHandlers{[this](CFileSearchRun::CBatch&& batch) { TakeBatch(std::move(batch)); },
                                [this](const zen::filesearch::Summary& summary) { TakeSummary(summary); }});
}

void CResultsDoc::StopSearch() {
  if (m_pRun) m_pRun->Stop();
}

// The search goes before the windows that show it.
void CResultsDoc::OnCloseDocument() {
  m_pRun.reset();
  CRichEditDoc::OnCloseDocument();
}

void CResultsDoc::TakeBatch(CFileSearchRun::CBatch&& batch) {
  const bool first = m_results.empty();
  std::string lines;
  for (const zen::filesearch::Hit& hit : batch) {
    lines += zen::filesearch::ResultLine(hit);
    lines += "\r\n";
    if (m_files.empty() || m_files.back() != hit.path) m_files.push_back(hit.path);
    m_results.push_back({static_cast<int>(m_files.size()) - 1, hit.line, hit.column, hit.length});
  }
  Append(lines);
  // The caret goes to the first result while the user has not moved it: Enter opens it.
  CRichEditView* view = GetView();
  if (!first || !view) return;
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  long start = 0, end = 0;
  ctrl.GetSel(start, end);
  if (start == 0 && end == 0) {
    const int at = GetTextDocument().Store().ParagraphStart(kFirstResultParagraph);
    ctrl.SetSel(at, at);
  }
}

void CResultsDoc::TakeSummary(const zen::filesearch::Summary& summary) {
  Append(ResultsSummary(summary));
  SetTitle(ResultsTitle(m_query, false));
}

void CResultsDoc::Append(std::string_view utf8) {
  zen::edit::TextDocument& document = GetTextDocument();
  document.Replace(document.Length(), 0, zen::encoding::FromUtf8(utf8, document.Codes()).bytes);
  document.SetModified(false);
}

std::optional<CResultsDoc::CPlace> CResultsDoc::PlaceOfParagraph(int nParagraph) const {
  const int index = nParagraph - kFirstResultParagraph;
  if (index < 0 || index >= static_cast<int>(m_results.size())) return std::nullopt;
  const CResult& result = m_results[static_cast<std::size_t>(index)];
  return CPlace{m_files[static_cast<std::size_t>(result.nFile)], result.nLine, result.nColumn, result.nLength};
}

// The status bar names the text's encoding, which Save As offers first, as for a document.
void CResultsDoc::OnUpdateIndicatorEncoding(CCmdUI* pCmdUI) {
  pCmdUI->SetText(CString(zen::encoding::StatusName(GetTextDocument().GetFileEncoding())));
}

void CResultsDoc::OnFileSaveCopy() {
  CWinApp* app = AfxGetApp();
  CString name(PathFromDisplayName(CString::FromUtf8("検索結果.txt").view()));
  // The encoding to write, the text's own (UTF-8) first, as for any text.
  zen::dialogs::Choice choice = GetSaveAsChoice();
  if (!app || !app->DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, FALSE,
                                     m_pDocTemplate, &choice)) {
    return;
  }
  if (!choice.items.empty() && !OnSaveAsChoice(choice.selected)) return;
  OnSaveDocument(name);
}
