// From a result line to its place: Enter, F12 or a double click opens the line's file, or
// activates its window when it is open already, with the match selected, counted in
// characters as the search counted it; names in UTF-8 Japanese and names whose bytes are
// neither UTF-8 nor CP932 open by their own bytes; any other line of the results opens
// nothing.
#include "FileSearchFixture.h"
#include "framework/base/FileName.h"

namespace zen::test {
namespace {

class ResultJump : public FileSearchTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  // The search's results, with the caret on result line n (from 0).
  CResultsView& ResultsAt(std::string_view text, int n) {
    results = Search(text, tree.path().string());
    if (!results) throw ScriptError("no results window");
    CResultsView& view = *ActiveResultsView();
    CaretToLine(view, n + 1);
    return view;
  }
  std::string Selected() const { return View().GetRichEditCtrl().GetSelText().str(); }
  CResultsDoc* results = nullptr;
};

struct JumpCase {
  const char* name;
  std::string file;   // the file system's name
  std::string bytes;  // its text
  std::string find;
  int result;         // which result line
  UINT key;           // 0: a double click
  long start;         // the selection expected in the file's window
  long end;
  encoding::Encoding encoding = encoding::Encoding::Cp932;  // the file is opened in
};

class ResultJumps : public ResultJump, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ResultJumps, OpenTheFileWithTheMatchSelected) {
  const JumpCase& c = GetParam();
  const std::string path = Put(c.file, c.bytes);
  CResultsView& view = ResultsAt(c.find, c.result);
  if (c.key) {
    tk->PressKeyIn(view.m_hWnd, c.key);
  } else {
    tk->Click(view.m_hWnd, {4, (c.result + 1) * tk->lineHeight + 2}, WM_LBUTTONDBLCLK);
  }
  ASSERT_NE(ActiveView(), nullptr) << c.name << ": a document window is active";
  EXPECT_EQ(ActiveDocument()->GetPathName().str(), path) << c.name;
  EXPECT_EQ(Sel(), std::make_pair(c.start, c.end)) << c.name;
  EXPECT_EQ(Selected(), c.find) << c.name;
  EXPECT_EQ(ActiveView()->GetRichEditCtrl().GetModel().Document().GetFileEncoding().kind, c.encoding) << c.name;
  EXPECT_EQ(g_nChildCount, 2) << c.name << ": the new document's window and the file's";
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, ResultJumps,
    ::testing::Values(
        JumpCase{"EnterOnTheSecondLine", "a.txt", "one two\r\nthree two\r\n", "two", 1, VK_RETURN, 15, 18},
        JumpCase{"F12", "a.txt", "one two\r\nthree two\r\n", "two", 0, VK_F12, 4, 7},
        JumpCase{"DoubleClick", "a.txt", "x\r\ny two\r\n", "two", 0, 0, 5, 8},
        // 日本 counts two columns: "two" is column 4, byte 5.
        JumpCase{"JapaneseName", "日本語.txt", Sj("日本 two") + "\r\n", "two", 0, VK_RETURN, 5, 8},
        JumpCase{"MatchOfDoubleByteCharacters", "b.txt", Sj("表示の表\r\n"), Sj("表"), 1, VK_RETURN, 6, 8},
        // A UTF-8 file opens as UTF-8, as from the Open dialog; U+1F600, which CP932 lacks,
        // is one character there (two bytes of the text's own code): 猫 is column 5, byte 7.
        JumpCase{"Utf8File", "u.txt", "\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x9C\xAC \xE7\x8C\xAB\r\n", Sj("猫"), 0,
                 VK_RETURN, 7, 9, encoding::Encoding::Utf8},
        // Bytes that are neither UTF-8 nor CP932 (0xFF is neither's lead byte).
        JumpCase{"NameOfNoEncoding", "\xff\xfe.txt", "no two\r\n", "two", 0, VK_RETURN, 3, 6}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ResultJump, AFileOpenAlreadyHasItsWindowActivated) {
  const std::string path = Put("open.txt", "first\r\nsecond match\r\n");
  OpenThroughDialog(path);
  CMDIChildWnd* window = ActiveChild();
  Select(0, 0);
  CResultsView& view = ResultsAt("match", 0);
  EXPECT_NE(ActiveChild(), window);
  tk->PressKeyIn(view.m_hWnd, VK_RETURN);
  EXPECT_EQ(ActiveChild(), window);
  EXPECT_EQ(g_nChildCount, 2) << "the new document's and the file's: no second window on the file";
  EXPECT_EQ(Sel(), std::make_pair(14L, 19L));
}

TEST_F(ResultJump, TheCaretStartsOnTheFirstResultAndOtherLinesOpenNothing) {
  Put("a.txt", "a hit\r\n");
  results = Search("hit", tree.path().string());
  ASSERT_NE(results, nullptr);
  CResultsView& view = *ActiveResultsView();
  long start = 0, end = 0;
  view.GetRichEditCtrl().GetSel(start, end);
  EXPECT_EQ(start, view.GetRichEditCtrl().GetModel().Document().Store().ParagraphStart(1));
  for (int line : {0, 2}) {  // the line naming the search, the summary
    CaretToLine(view, line);
    tk->PressKeyIn(view.m_hWnd, VK_RETURN);
    EXPECT_EQ(ActiveResultsView(), &view) << "line " << line;
    EXPECT_NE(tk->MenuItemAsShown(MainHwnd(), ID_SEARCH_OPEN_RESULT)->flags & MF_GRAYED, 0u) << "line " << line;
  }
  EXPECT_EQ(tk->beeps.size(), 2u);
  EXPECT_EQ(g_nChildCount, 1) << "the new document's window only";
  CaretToLine(view, 1);
  ASSERT_TRUE(Command(ID_SEARCH_OPEN_RESULT)) << "the Edit menu's item";
  EXPECT_EQ(Selected(), "hit");
}

TEST_F(ResultJump, AFileGoneSinceTheSearchSaysSoAndTheResultsStay) {
  const std::string path = Put("gone.txt", "hit\r\n");
  CResultsView& view = ResultsAt("hit", 0);
  std::filesystem::remove(path);
  tk->AnswerMessageBox(IDOK);
  tk->PressKeyIn(view.m_hWnd, VK_RETURN);
  EXPECT_EQ(tk->messageBoxes.size(), 1u) << "the framework's message that it cannot be opened";
  EXPECT_EQ(ActiveResultsView(), &view);
}

}  // namespace
}  // namespace zen::test
