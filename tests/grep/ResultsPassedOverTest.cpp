// A results window among the document windows: the replace-all chain and Save All run over
// the document windows only (started from a document window or from the results), the
// window count g_nChildCount counts documents only, while the Window menu and the window
// navigation commands take the results window in.
#include "FileSearchFixture.h"
#include "framework/docview/MDIFrameWnd.h"

namespace zen::test {
namespace {

class ResultsPassedOver : public FileSearchTest {
 protected:
  void SetUp() override {
    first = DataFile("first.txt");
    second = DataFile("second.txt");
    WriteBytes(first, "a1 a");
    WriteBytes(second, "a2");
    Put("hits.txt", "a results line\r\n");
    ASSERT_TRUE(Start({first}));
    OpenThroughDialog(second);
    results = Search("a", tree.path().string());
    ASSERT_NE(results, nullptr);
    resultsText = results->GetTextDocument().Text();
    for (CMDIChildWnd* child : Children()) {
      if (child->GetActiveDocument() == results) resultsWindow = child;
    }
    ASSERT_NE(resultsWindow, nullptr);
  }
  CMDIChildWnd* WindowOf(const std::string& path) const {
    for (CMDIChildWnd* child : Children()) {
      if (CDocument* document = child->GetActiveDocument(); document && document->GetPathName().str() == path) return child;
    }
    return nullptr;
  }
  static std::string TextOf(CMDIChildWnd* window) {
    CString text;
    window->GetActiveView()->GetWindowText(text);
    return text.str();
  }
  void ActivateWindow(CMDIChildWnd* window) { tk->Activate(window->m_hWnd); }
  void SetEdit(CDialog& dialog, int id, std::string_view text) { TypeInto(dialog, id, text); }
  bool Shown(UINT id) {
    const std::optional<toolkit::MenuEntry> item = tk->MenuItemAsShown(MainHwnd(), id);
    return item && !(item->flags & MF_GRAYED);
  }

  std::string first;
  std::string second;
  CResultsDoc* results = nullptr;
  CMDIChildWnd* resultsWindow = nullptr;
  std::string resultsText;
};

TEST_F(ResultsPassedOver, TheWindowCountIsTheDocumentWindowsAndTheNavigationTakesTheResultsIn) {
  EXPECT_EQ(g_nChildCount, 2);
  ASSERT_EQ(Children().size(), 3u);
  EXPECT_EQ(ActiveChild(), resultsWindow);
  // The Window menu lists it with the documents.
  const std::optional<toolkit::MenuEntry> listed = tk->MenuItemAsShown(MainHwnd(), AFX_IDM_FIRST_MDICHILD + 2);
  ASSERT_TRUE(listed.has_value());
  EXPECT_EQ(listed->text, "&3 " + Sj("「a」の検索結果"));
  // Forward goes on to the next window, whatever its kind, and previous comes back.
  ActivateWindow(WindowOf(second));
  EXPECT_EQ(Children(), (std::vector<CMDIChildWnd*>{WindowOf(second), resultsWindow, WindowOf(first)}));
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD));
  EXPECT_EQ(ActiveChild(), resultsWindow);
  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(ActiveChild(), WindowOf(second));
  // With one document window and the results: two windows to move between.
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_EQ(g_nChildCount, 1);
  EXPECT_TRUE(Shown(ID_WINDOW_FORWARD));
  EXPECT_TRUE(Shown(ID_WINDOW_PREVIOUS));
  ActivateWindow(resultsWindow);
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_EQ(g_nChildCount, 1) << "closing the results leaves the count";
  EXPECT_FALSE(Shown(ID_WINDOW_FORWARD));
}

TEST_F(ResultsPassedOver, AReplaceAllOverEveryWindowReplacesInTheDocumentsOnlyFromWhereverItStarts) {
  ActivateWindow(WindowOf(first));  // first, results, second
  CGrepDlg* dialog = nullptr;
  ASSERT_TRUE(Command(ID_EDIT_GREP));
  dialog = dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow());
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(g_nAllFiles, 1);
  tk->TypeIn(dialog->GetDlgItem(IDC_FIND_TEXT)->m_hWnd, "a");
  tk->TypeIn(dialog->GetDlgItem(IDC_REPLACE_TEXT)->m_hWnd, "b");
  // The chain activates the document windows only.
  int resultsActivations = 0;
  tk->onActivate = [&](HWND hwnd) { resultsActivations += hwnd == resultsWindow->m_hWnd ? 1 : 0; };
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, IDC_REPLACE_ALL));
  EXPECT_EQ(resultsActivations, 0);
  EXPECT_EQ(TextOf(WindowOf(first)), "b1 b");
  EXPECT_EQ(TextOf(WindowOf(second)), "b2");
  EXPECT_EQ(results->GetTextDocument().Text(), resultsText);
  EXPECT_EQ(g_nChainIndex, 2);
  EXPECT_EQ(ActiveChild(), WindowOf(second)) << "the second document visited";

  // Again with the results window active: it hands on to the documents.
  ActivateWindow(resultsWindow);
  SetEdit(*dialog, IDC_FIND_TEXT, "1");
  SetEdit(*dialog, IDC_REPLACE_TEXT, "");
  resultsActivations = 0;
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, IDC_REPLACE_ALL));
  EXPECT_EQ(resultsActivations, 0);
  EXPECT_EQ(TextOf(WindowOf(first)), "b b");
  EXPECT_EQ(TextOf(WindowOf(second)), "b2");
  EXPECT_EQ(results->GetTextDocument().Text(), resultsText);
  EXPECT_EQ(g_nChainIndex, 2);

  // Without the all-files box nothing is replaced from the results window: no document is active.
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, IDC_ALL_FILES));
  ActivateWindow(resultsWindow);
  SetEdit(*dialog, IDC_FIND_TEXT, "b");
  SetEdit(*dialog, IDC_REPLACE_TEXT, "c");
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, IDC_REPLACE_ALL));
  EXPECT_EQ(TextOf(WindowOf(first)), "b b");
  EXPECT_EQ(TextOf(WindowOf(second)), "b2");
  EXPECT_EQ(results->GetTextDocument().Text(), resultsText);
  EXPECT_EQ(ActiveChild(), resultsWindow);
  tk->onActivate = nullptr;
}

TEST_F(ResultsPassedOver, SaveAllSavesTheDocumentsOnlyAndEndsWhereItStarted) {
  ActivateWindow(WindowOf(first));
  RetypeAll("one");
  ActivateWindow(WindowOf(second));
  RetypeAll("two");
  ActivateWindow(resultsWindow);
  ActivateWindow(WindowOf(first));
  const std::vector<CMDIChildWnd*> order = Children();
  EXPECT_EQ(order[1], resultsWindow) << "between the two documents";
  ASSERT_TRUE(Command(ID_FILE_SAVE_ALL));
  EXPECT_EQ(ReadBytes(first), "one");
  EXPECT_EQ(ReadBytes(second), "two");
  EXPECT_EQ(tk->fileDialogs.size(), 1u) << "the open dialog only: the results are no file to save";
  EXPECT_EQ(Children(), order);
  EXPECT_EQ(g_nChainIndex, 0);

  // From the results window's File menu: the documents again, the results active at the end.
  ActivateWindow(WindowOf(second));
  RetypeAll("TWO");
  ActivateWindow(resultsWindow);
  const std::vector<CMDIChildWnd*> fromResults = Children();
  ASSERT_TRUE(Command(ID_FILE_SAVE_ALL));
  EXPECT_EQ(ReadBytes(second), "TWO");
  EXPECT_EQ(Children(), fromResults);
  EXPECT_EQ(tk->fileDialogs.size(), 1u);
}

}  // namespace
}  // namespace zen::test
