// CResultsDoc: the text of a folder search's results window, and the search that writes it.
// A line at the top names the search, then one line a match, "path(line,column): text",
// added batch by batch as the search finds them, then a line that sums the search up. Each
// result line keeps its file's name as the file system spells it, for opening the file.
//
// It is no document of the program's own kind: it has no file, is never modified, never
// asks to be saved, keeps no recovery record; its text is UTF-8 (lines of files in every
// encoding, names as the file system has them), which the status bar names, and Save and
// Save As write a copy of it in the encoding chosen (UTF-8 first) and leave the window as it is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/richedit/RichEditDoc.h"
#include "grep/FileSearchQuery.h"
#include "grep/SearchRun.h"

class CResultsDoc : public CRichEditDoc {
  DECLARE_DYNCREATE(CResultsDoc)
 public:
  CResultsDoc();
  ~CResultsDoc() override;

  // Where a result line's match is: its file, line and column (counted from 1, the column in
  // characters) and the match's length in characters.
  struct CPlace {
    std::string strPath;
    int nLine = 0;
    int nColumn = 0;
    int nLength = 0;
  };

  // Starts the search (once): the title and the top line at once, the results as they come.
  void StartSearch(const CFileSearchQuery& query);
  void StopSearch();
  BOOL IsSearching() const { return m_pRun && m_pRun->IsRunning() ? TRUE : FALSE; }
  const CFileSearchQuery& GetQuery() const { return m_query; }
  // The place of the result on the text's paragraph nParagraph (from 0), if it is a result line.
  std::optional<CPlace> PlaceOfParagraph(int nParagraph) const;

  // ---- CDocument ----
  BOOL IsModified() override { return FALSE; }
  BOOL SaveModified() override { return TRUE; }
  BOOL OnNewDocument() override;
  void OnCloseDocument() override;
  std::unique_ptr<CRichEditCntrItem> CreateClientItem(REOBJECT* preo = nullptr) const override;

  // Save and Save As: the text written to a file the user names; the window stays as it is.
  void OnFileSaveCopy();
  // The status bar's encoding pane: UTF-8, the text's own.
  void OnUpdateIndicatorEncoding(CCmdUI* pCmdUI);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  struct CResult {
    int nFile;  // in m_files
    int nLine;
    int nColumn;
    int nLength;
  };

  void TakeBatch(CFileSearchRun::CBatch&& batch);
  void TakeSummary(const zen::filesearch::Summary& summary);
  // Puts UTF-8 text after the text, in one change, and keeps the document unmodified.
  void Append(std::string_view utf8);

  CFileSearchQuery m_query;
  std::vector<std::string> m_files;  // the results' files, as the file system spells them
  std::vector<CResult> m_results;    // one per result line, in order
  std::unique_ptr<CFileSearchRun> m_pRun;
};
