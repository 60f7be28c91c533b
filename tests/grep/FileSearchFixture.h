// The program on the scripted toolkit with the user's ways into a folder search: the dialog
// that Ctrl+G opens (acted on while it runs modally), the results window it opens, and the
// wait until that window's search has ended (the search runs on threads of its own, and the
// loop takes its results when the descriptor it watches wakes it).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GrepFixture.h"
#include "framework/base/Cp932.h"
#include "framework/base/FileName.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/ProgramText.h"
#include "grep/FileSearchDlg.h"
#include "grep/ResultsDoc.h"
#include "grep/ResultsView.h"

namespace zen::test {

class FileSearchTest : public ProgramFixture {
 protected:
  TempDir tree;  // the folder searched

  // A file of the tree (folders made as needed) with these bytes; its full path.
  std::string Put(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = tree.path() / name;
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path.string(), bytes);
    return path.string();
  }

  // Ctrl+G, then `act` on the dialog while it is open (it must end the dialog or leave more
  // steps). False when no dialog opened.
  bool WithDialog(const std::function<void(CFileSearchDlg&)>& act) {
    bool opened = false;
    tk->Then([&] {
      auto* dialog = dynamic_cast<CFileSearchDlg*>(CWnd::GetActiveWindow());
      if (!dialog) return;
      opened = true;
      act(*dialog);
    });
    Press('G', false, true);
    return opened;
  }
  void TypeInto(CDialog& dialog, int id, std::string_view cp932) {
    CWnd* edit = dialog.GetDlgItem(id);
    tk->Click(edit->m_hWnd, {2, 2});
    while (!tk->Peer(edit->m_hWnd).text.empty()) tk->PressKeyIn(edit->m_hWnd, VK_BACK);
    tk->TypeIn(edit->m_hWnd, cp932);
  }
  // What an edit shows: its text in UTF-8 (DlgTextUtf8), in CP932 with "?" for what CP932
  // lacks (DlgText).
  std::string DlgTextUtf8(CDialog& dialog, int id) const { return tk->Peer(dialog.GetDlgItem(id)->m_hWnd).text; }
  std::string DlgText(CDialog& dialog, int id) const { return cp932::FromUtf8Replacing(DlgTextUtf8(dialog, id), "?").bytes; }
  bool Ticked(CDialog& dialog, int id) const { return tk->Peer(dialog.GetDlgItem(id)->m_hWnd).check != 0; }
  void SetTicked(CDialog& dialog, int id, bool ticked) {
    if (Ticked(dialog, id) != ticked) tk->ClickDlgButton(dialog.m_hWnd, id);
  }
  // The dialog filled in and OK clicked; the results window's document, its search ended.
  CResultsDoc* Search(std::string_view text, const std::string& folder, std::string_view patterns = "*.*",
                      bool subfolders = true, bool matchCase = false, bool regex = false) {
    const bool opened = WithDialog([&](CFileSearchDlg& dialog) {
      TypeInto(dialog, IDC_SEARCH_TEXT, text);
      TypeInto(dialog, IDC_SEARCH_FOLDER, folder);
      TypeInto(dialog, IDC_SEARCH_PATTERNS, patterns);
      SetTicked(dialog, IDC_SEARCH_SUBFOLDERS, subfolders);
      SetTicked(dialog, IDC_SEARCH_MATCH_CASE, matchCase);
      SetTicked(dialog, IDC_SEARCH_REGEX, regex);
      tk->ClickDlgButton(dialog.m_hWnd, IDOK);
    });
    if (!opened) return nullptr;
    CResultsDoc* results = ActiveResults();
    WaitForEnd(results);
    return results;
  }

  // ---- The results window ----
  CResultsView* ActiveResultsView() const {
    CMDIChildWnd* child = ActiveChild();
    return child ? dynamic_cast<CResultsView*>(child->GetActiveView()) : nullptr;
  }
  CResultsDoc* ActiveResults() const {
    CResultsView* view = ActiveResultsView();
    return view ? view->GetDocument() : nullptr;
  }
  // Runs the loop until the search has ended (a test that would wait for ever fails instead).
  void WaitForEnd(CResultsDoc* results) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (results && results->IsSearching()) {
      if (std::chrono::steady_clock::now() > giveUp) throw ScriptError("the search never ended");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      tk->RunUntilWaiting();
    }
    tk->RunUntilIdle();
  }
  // The results window's text as program text (CP932, and the program's codes for what CP932
  // lacks), line by line.
  static std::vector<std::string> Lines(CResultsDoc& results) {
    const edit::TextDocument& document = results.GetTextDocument();
    const std::string text = encoding::ProgramTextOf(document.Text(), document.Codes());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) return lines;
      start = end + 2;
    }
  }
  // The result lines alone: between the line that names the search and the summary.
  static std::vector<std::string> ResultLines(CResultsDoc& results) {
    std::vector<std::string> lines = Lines(results);
    if (lines.size() < 2) return {};
    return {lines.begin() + 1, lines.end() - 1};
  }
  static std::string Summary(CResultsDoc& results) { return Lines(results).back(); }
  static std::string TitleOf(CDocument& document) { return document.GetTitle().str(); }
  // Puts the results window's caret on its line n (0: the line naming the search).
  void CaretToLine(CResultsView& view, int n) {
    const int at = view.GetRichEditCtrl().GetModel().Document().Store().ParagraphStart(n);
    view.GetRichEditCtrl().SetSel(at, at);
  }
};

}  // namespace zen::test
