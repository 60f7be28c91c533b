// Auto-indent through the Enter key: the new line starts with the blanks of the caret's
// line, the text goes in before a selection, the record covers exactly what went in, the
// control's undo does not take it back, and with auto-indent off Enter is the control's.
#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

class AutoIndentTest : public ProgramFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  void Enter(bool shift = false, bool ctrl = false) { Press(VK_RETURN, shift, ctrl); }
};

struct EnterCase {
  const char* name;
  std::string text;
  long selStart, selEnd;  // the caret is at selEnd
  std::string after;
  long caret;             // where the caret is left
  int recordStart, recordEnd;
};

class EnterCases : public AutoIndentTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterCases, EnterRepeatsTheLeadingBlanksOfTheCaretsLine) {
  const EnterCase& c = GetParam();
  SetText(c.text);
  Select(c.selStart, c.selEnd);
  Enter();
  EXPECT_EQ(Text(), c.after);
  EXPECT_EQ(Sel(), std::make_pair(c.caret, c.caret));
  EXPECT_EQ(g_nUndoKind, 3);
  EXPECT_EQ(g_nUndoStart, c.recordStart);
  EXPECT_EQ(g_nUndoEnd, c.recordEnd);
  EXPECT_EQ(std::string(c.after).substr(static_cast<std::size_t>(c.recordStart),
                                        static_cast<std::size_t>(c.recordEnd - c.recordStart))
                .substr(0, 2),
            "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EnterCases,
    ::testing::Values(
        EnterCase{"TwoTabs", "\t\tabc", 5, 5, "\t\tabc\r\n\t\t", 9, 5, 9},
        EnterCase{"SpaceTabSpace", " \t x", 4, 4, " \t x\r\n \t ", 9, 4, 9},
        EnterCase{"EmptyLine", "a\r\n\r\nb", 3, 3, "a\r\n\r\n\r\nb", 5, 3, 5},
        EnterCase{"TextLine", "abc", 3, 3, "abc\r\n", 5, 3, 5},
        EnterCase{"CaretAtTheStartOfATabbedLine", "\tx", 0, 0, "\r\n\t\tx", 3, 0, 3},
        EnterCase{"CaretInsideTheBlanks", "  \tx", 1, 1, " \r\n  \t \tx", 6, 1, 6},
        EnterCase{"ASelectionStaysAndTheTextGoesBeforeIt", "\tabc", 2, 4, "\ta\r\n\tbc", 5, 2, 5},
        // A caret between a CR and its LF: the text goes in before the CR, and the record says so.
        EnterCase{"CaretInsideALineBreak", "\tab\r\ncd", 4, 4, "\tab\r\n\t\r\ncd", 6, 3, 6},
        EnterCase{"ASelectionStartingInsideALineBreak", "\tab\r\ncd", 4, 6, "\tab\r\n\r\ncd", 5, 3, 5},
        EnterCase{"BlanksFromTheLineOfTheCaret", "x\r\n\ty\r\n", 0, 5, "\r\n\tx\r\n\ty\r\n", 3, 0, 3},
        // "　" is the full-width space: not a blank.
        EnterCase{"FullWidthSpaceIsNoBlank", "\x81\x40" "a", 3, 3, "\x81\x40" "a\r\n", 5, 3, 5},
        // More blanks than the insertion buffer of old held: all of them go on.
        EnterCase{"ThirtyTabs", std::string(30, '\t') + "x", 31, 31, std::string(30, '\t') + "x\r\n" +
                  std::string(30, '\t'), 63, 31, 63},
        // What the line buffer read, and no more.
        EnterCase{"ALineOfBlanksLongerThanTheLineBuffer", std::string(1100, ' '), 1100, 1100,
                  std::string(1100, ' ') + "\r\n" + std::string(1022, ' '), 2124, 1100, 2124}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AutoIndentTest, ShiftEnterAndCtrlEnterAreEnter) {
  for (const auto& [shift, ctrl] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
    SCOPED_TRACE(std::to_string(shift) + std::to_string(ctrl));
    SetText("\tx");
    Select(2, 2);
    g_nUndoKind = 0;
    Enter(shift, ctrl);
    EXPECT_EQ(Text(), "\tx\r\n\t");
    EXPECT_EQ(g_nUndoKind, 3);
  }
}

TEST_F(AutoIndentTest, TheControlsUndoNeverTakesBackTypingTheLineBreakFollows) {
  SetText("\tx");
  Select(2, 2);
  Type("y");
  Enter();
  ASSERT_EQ(Text(), "\txy\r\n\t");
  // The line break went in right after the typed "y": taking the "y" back alone would leave
  // the break and its indent behind, so the control has nothing to undo.
  EXPECT_FALSE(View().SendMessage(EM_CANUNDO));
  View().SendMessage(EM_UNDO);
  EXPECT_EQ(Text(), "\txy\r\n\t");
}

TEST_F(AutoIndentTest, WhileOffEnterIsTheControlsAndTheRecordStays) {
  SetText("\ta\r\nb\r\n");
  Select(0, 3);
  Press(VK_TAB);  // a record of an indent
  ASSERT_EQ(g_nUndoKind, 1);
  const int start = g_nUndoStart;
  const int end = g_nUndoEnd;
  g_nAutoIndent = 0;
  Select(3, 3);
  Enter();
  EXPECT_EQ(Text(), "\t\ta\r\n\r\nb\r\n");
  EXPECT_EQ(g_nUndoKind, 1);
  EXPECT_EQ(g_nUndoStart, start);
  EXPECT_EQ(g_nUndoEnd, end);
}

TEST_F(AutoIndentTest, EachEnterReplacesTheRecord) {
  SetText("a\r\nb\r\n");
  Select(0, 3);
  Press(VK_TAB);
  ASSERT_EQ(g_nUndoKind, 1);
  Select(2, 2);
  Enter();
  EXPECT_EQ(g_nUndoKind, 3);
  EXPECT_EQ(g_nUndoStart, 2);
  EXPECT_EQ(g_nUndoEnd, 5);
  EXPECT_EQ(Text(), "\ta\r\n\t\r\nb\r\n");
}

}  // namespace
}  // namespace zen::test
