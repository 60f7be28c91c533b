// The regular-expression box of the find and replace dialogs (Ctrl+F, Ctrl+H), as a user
// ticks it: find next, replace and replace all by the pattern, a replace-all taken back by
// one Undo, F3 going on by the pattern, a bad pattern's message, a pattern that runs into a
// limit, and whole word set aside while the box is ticked.
#include <gmock/gmock.h>

#include "GrepFixture.h"
#include "framework/richedit/FindReplaceDialog.h"

namespace zen::test {
namespace {

class RegexDialog : public GrepTest {
 protected:
  // The last find outlives a dialog, and so would outlive a test. Clearing it makes each test
  // start with the boxes unticked, which Open relies on: its clicks toggle, so a remembered tick
  // would be taken off.
  void SetUp() override {
    GrepTest::SetUp();
    zen::edit::LastFind() = {};
  }
  // The dialog that Ctrl+F or Ctrl+H opens, with the texts typed and the boxes ticked.
  CFindReplaceDialog& Open(bool replace, std::string_view find, std::string_view replacement = {},
                           bool regex = true, bool matchCase = false) {
    Press(replace ? 'H' : 'F', false, true);
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
    // A gtest ASSERT needs a function returning void, so this helper, which returns a reference,
    // throws to end the test.
    if (!dialog) throw ScriptError("no find dialog");
    tk->TypeIn(dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd, find);
    if (replace) tk->TypeIn(dialog->GetDlgItem(AFX_IDC_REPLACE_WITH)->m_hWnd, replacement);
    if (regex) tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_REGEX);
    if (matchCase) tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_MATCH_CASE);
    return *dialog;
  }
  // A failed ASSERT here leaves only this helper; the test calling it runs on.
  void Click(CFindReplaceDialog& dialog, int id) { ASSERT_TRUE(tk->ClickDlgButton(dialog.m_hWnd, id)); }
  // Empty when no box has appeared, so a failure message can append it without reading the back of
  // an empty vector.
  std::string MessageBoxText() const { return tk->messageBoxes.empty() ? std::string() : tk->messageBoxes.back().text; }
};

struct ReplaceCase {
  // Becomes part of the gtest test name, so letters and digits only, unique in the table.
  const char* name;
  std::string text;         // CP932
  std::string find;         // CP932
  std::string replacement;  // CP932
  bool matchCase;
  std::string expected;     // CP932
};

class RegexReplaceAllCases : public RegexDialog, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(RegexReplaceAllCases, ReplacesEveryMatchAndOneUndoTakesItBack) {
  const ReplaceCase& c = GetParam();
  SetText(c.text);
  CFindReplaceDialog& dialog = Open(true, c.find, c.replacement, true, c.matchCase);
  Click(dialog, AFX_IDC_REPLACE_ALL);
  EXPECT_EQ(Text(), c.expected) << c.name;
  EXPECT_TRUE(tk->messageBoxes.empty()) << c.name << ": " << MessageBoxText();
  // The replacements must form one undo step: "Class" makes three, and the single Ctrl+Z below has
  // to bring back all of them.
  Click(dialog, IDCANCEL);
  Press('Z', false, true);
  EXPECT_EQ(Text(), c.text) << c.name << ": one Undo";
}

// "LineStart" matches empty text, so the search has to move on after each insertion. In CP932 the
// second byte of both ソ and 表 is 0x5C, the backslash, yet only the backslash standing between them
// may match. In the last case the lazy .*? stops at the first である, and the final 猫 stays because
// no である follows it.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexReplaceAllCases,
    ::testing::Values(
        ReplaceCase{"Class", "a1 b22 c333", "[0-9]+", "#", false, "a# b# c#"},
        ReplaceCase{"LineStart", "one\r\ntwo\r\nthree", "^", "> ", false, "> one\r\n> two\r\n> three"},
        ReplaceCase{"LineEnd", "one\r\ntwo", "o$", "O", false, "one\r\ntwO"},
        ReplaceCase{"Groups", "mail bob@example now", "(\\w+)@(\\w+)", "\\2 \\1 (\\0)", false,
                    "mail example bob (bob@example) now"},
        ReplaceCase{"WideLettersFolded", Sj("ＡＢＣと ａｂｃ"), Sj("ａｂｃ"), "x", false, Sj("xと x")},
        ReplaceCase{"WideLettersMatched", Sj("ＡＢＣと ａｂｃ"), Sj("ａｂｃ"), "x", true, Sj("ＡＢＣと x")},
        ReplaceCase{"NoMatchInsideADoubleByteCharacter", Sj("ソ\\表"), "\\\\", "/", false, Sj("ソ/表")},
        ReplaceCase{"JapaneseWithALiteralPart", Sj("猫である。犬である。猫もある"), Sj("猫.*?である"),
                    Sj("吾輩"), false, Sj("吾輩。犬である。猫もある")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RegexDialog, FindNextSelectsEachMatchAndF3GoesOnByThePattern) {
  SetText("x12 y3 z456");
  Select(0, 0);
  CFindReplaceDialog& dialog = Open(false, "[0-9]+");
  Click(dialog, IDOK);
  EXPECT_EQ(Sel(), std::make_pair(1L, 3L));
  Click(dialog, IDOK);
  EXPECT_EQ(Sel(), std::make_pair(5L, 6L));
  Click(dialog, IDCANCEL);
  // The dialog is closed by now, so F3 works from the remembered find, including that it is a
  // pattern.
  Press(VK_F3);
  EXPECT_EQ(Sel(), std::make_pair(8L, 11L));
  Press(VK_F3);
  EXPECT_EQ(Sel(), std::make_pair(8L, 11L)) << "no more: the selection stays";
  EXPECT_EQ(MessagePane(), Sj("「[0-9]+」が見つかりません"));
}

TEST_F(RegexDialog, ReplaceReplacesTheMatchFoundWithItsGroupsAndFindsTheNext) {
  SetText("2024-05 and 1999-12");
  Select(0, 0);
  CFindReplaceDialog& dialog = Open(true, "([0-9]{4})-([0-9]{2})", "\\2/\\1");
  // The selection is empty and no match yet, so this click changes nothing.
  Click(dialog, AFX_IDC_REPLACE);  // finds
  EXPECT_EQ(Text(), "2024-05 and 1999-12");
  EXPECT_EQ(Sel(), std::make_pair(0L, 7L));
  Click(dialog, AFX_IDC_REPLACE);  // replaces it and finds the next
  EXPECT_EQ(Text(), "05/2024 and 1999-12");
  // "05/2024" is as long as the text it replaced, so the next match still starts at 7 + 5 = 12.
  EXPECT_EQ(Sel(), std::make_pair(12L, 19L));
}

TEST_F(RegexDialog, ABadPatternSaysWhatIsWrongAndChangesNothing) {
  SetText("(a) b");
  CFindReplaceDialog& dialog = Open(true, "(a", "x");
  tk->AnswerMessageBox(IDOK);
  Click(dialog, AFX_IDC_REPLACE_ALL);
  // The text holds "(a" literally: falling back to a plain search would have given "x) b".
  EXPECT_EQ(Text(), "(a) b");
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_THAT(MessageBoxText(), ::testing::StartsWith(Sj("正規表現が正しくありません。")));
  EXPECT_THAT(MessageBoxText(), ::testing::HasSubstr("end pattern with unmatched parenthesis"));
  tk->AnswerMessageBox(IDOK);
  Click(dialog, IDOK);
  EXPECT_EQ(tk->messageBoxes.size(), 2u) << "find next says so too";
  EXPECT_EQ(Sel(), std::make_pair(0L, 0L));
}

TEST_F(RegexDialog, APatternThatRunsIntoALimitStopsWithAMessageAndChangesNothing) {
  // The nested + can split 40 letters in 2^39 ways, and the "!" keeps $ from matching after them,
  // so backtracking reaches the retry limit. The first line can match by itself, so a partly
  // applied replace-all would show in the text.
  const std::string text = "aaaa\r\n" + std::string(40, 'a') + "!";
  SetText(text);
  CFindReplaceDialog& dialog = Open(true, "(\\w+\\s?)+$", "x");
  tk->AnswerMessageBox(IDOK);
  Click(dialog, AFX_IDC_REPLACE_ALL);
  EXPECT_EQ(Text(), text);
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_THAT(MessageBoxText(), ::testing::HasSubstr(Sj("上限")));
  EXPECT_THAT(MessageBoxText(), ::testing::HasSubstr("retry-limit"));
}

TEST_F(RegexDialog, TheBoxSetsWholeWordAsideAndTheNextDialogRemembersIt) {
  SetText("cat concat");
  CFindReplaceDialog& dialog = Open(false, "cat", {}, false);
  CWnd* wholeWord = dialog.GetDlgItem(AFX_IDC_WHOLE_WORD);
  EXPECT_TRUE(wholeWord->IsWindowEnabled());
  // Ticked before the regex box, which disables it: the tick stays on but must have no effect.
  Click(dialog, AFX_IDC_WHOLE_WORD);
  Click(dialog, AFX_IDC_REGEX);
  EXPECT_FALSE(wholeWord->IsWindowEnabled());
  Select(0, 0);
  Click(dialog, IDOK);
  Click(dialog, IDOK);
  // The first find selects 0 to 3; with whole word in force the second could not select the "cat"
  // in "concat".
  EXPECT_EQ(Sel(), std::make_pair(7L, 10L)) << "inside a word: whole word does not apply";
  Click(dialog, IDCANCEL);
  Press('F', false, true);
  CFindReplaceDialog* again = CFindReplaceDialog::GetOpen();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsDlgButtonChecked(AFX_IDC_REGEX));
  EXPECT_FALSE(again->GetDlgItem(AFX_IDC_WHOLE_WORD)->IsWindowEnabled());
}

}  // namespace
}  // namespace zen::test
