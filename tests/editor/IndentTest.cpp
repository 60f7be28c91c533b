// Block indent and unindent through the keys a user presses: Tab and Shift+Tab (also with
// Ctrl) over a selection, the selection and special-undo record they leave, the clipboard
// copy of the block as it was, the beep of Shift+Tab without a selection, word wrap, and
// changes that the control's own undo does not take back.
#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "framework/editmodel/EditModel.h"
#include "framework/toolkit/EditSurface.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

class IndentTest : public ProgramFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  std::pair<int, int> Record() const { return {g_nUndoStart, g_nUndoEnd}; }
  void Tab(bool shift = false, bool ctrl = false) { Press(VK_TAB, shift, ctrl); }
  ScriptedPeer& ViewPeer() const { return tk->Peer(View().m_hWnd); }
  toolkit::EditSurface& Surface() const { return *ViewPeer().surface; }
  // Characters that fill one display line of the view exactly.
  int LineChars() const {
    CRect client;
    View().GetClientRect(&client);
    return client.Width() / tk->charWidth;
  }
  void WrapOn() {
    ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
    ASSERT_EQ(View().m_bWrap, 1);
  }
};

// ---- Indent with word wrap off ----

struct IndentCase {
  const char* name;
  const char* text;
  long selStart, selEnd;
  const char* after;
  long afterStart, afterEnd;    // the selection left
  int recordStart, recordEnd;   // the special-undo record
  const char* copied;           // the clipboard: the block as it was
};

class IndentCases : public IndentTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(IndentCases, TabIndentsTheLinesTheSelectionTouches) {
  const IndentCase& c = GetParam();
  SetText(c.text);
  Select(c.selStart, c.selEnd);
  Tab();
  EXPECT_EQ(Text(), c.after);
  EXPECT_EQ(Sel(), std::make_pair(c.afterStart, c.afterEnd));
  EXPECT_EQ(g_nUndoKind, 1);
  EXPECT_EQ(Record(), std::make_pair(c.recordStart, c.recordEnd));
  EXPECT_EQ(tk->clipboardCp932, std::optional<std::string>(c.copied)) << "the block's bytes, in Zendrile's format";
  EXPECT_EQ(View().m_nFirstLine, static_cast<int>(View().GetRichEditCtrl().LineFromChar(c.recordStart)));
  EXPECT_TRUE(tk->beeps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IndentCases,
    ::testing::Values(
        IndentCase{"InsideOneLine", "abc\r\ndef\r\n", 1, 2, "\tabc\r\ndef\r\n", 0, 6, 0, 6, "abc\r\n"},
        // Selection ends between a CR and its LF: the lines are those the ends lie on, and the
        // record is where the tabs really went.
        IndentCase{"ASelectionEndingInsideALineBreak", "a\r\nb\r\n", 0, 2, "\ta\r\nb\r\n", 0, 4, 0, 4, "a\r\n"},
        IndentCase{"ASelectionStartingInsideALineBreak", "a\r\nb\r\n", 2, 4, "\ta\r\n\tb\r\n", 0, 8, 0, 8,
                   "a\r\nb\r\n"},
        IndentCase{"WholeLinesWithTheLastBreak", "a\r\nb\r\nc\r\n", 0, 6, "\ta\r\n\tb\r\nc\r\n", 0, 8, 0, 8,
                   "a\r\nb\r\n"},
        IndentCase{"FromTheMiddleOfALine", "one\r\ntwo\r\nthree", 2, 7, "\tone\r\n\ttwo\r\nthree", 0, 12, 0, 12,
                   "one\r\ntwo\r\n"},
        IndentCase{"EmptyLinesGetNoTab", "a\r\n\r\nb\r\n", 0, 7, "\ta\r\n\r\n\tb\r\n", 0, 10, 0, 10,
                   "a\r\n\r\nb\r\n"},
        IndentCase{"TheLastLineWithoutABreak", "a\r\nb", 0, 4, "\ta\r\n\tb", 0, 6, 0, -1, "a\r\nb"},
        // The tab goes before leading spaces; a double-byte line is indented like any other.
        IndentCase{"BlanksAndDoubleByteText", " x\r\n\x91S\x8Ap\r\n", 0, 10, "\t x\r\n\t\x91S\x8Ap\r\n", 0, 12, 0,
                   12, " x\r\n\x91S\x8Ap\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(IndentTest, TabThreeTimesShiftsTheBlockByThreeTabs) {
  SetText("a\r\nb\r\nc\r\n");
  Select(0, 6);
  Tab();
  Tab();
  Tab();
  EXPECT_EQ(Text(), "\t\t\ta\r\n\t\t\tb\r\nc\r\n");
  EXPECT_EQ(Sel(), std::make_pair(0L, 12L));
  EXPECT_EQ(Record(), std::make_pair(0, 12));
  EXPECT_EQ(tk->clipboardCp932, std::optional<std::string>("\t\ta\r\n\t\tb\r\n"));
}

TEST_F(IndentTest, TabWithoutASelectionTypesATab) {
  SetText("abc");
  Select(1, 1);
  Tab();
  EXPECT_EQ(Text(), "a\tbc");
  EXPECT_EQ(Sel(), std::make_pair(2L, 2L));
  EXPECT_EQ(g_nUndoKind, 0);
  EXPECT_FALSE(tk->clipboard.has_value());
}

TEST_F(IndentTest, ShiftTabWithoutASelectionOnlyBeeps) {
  SetText("\tabc");
  Select(2, 2);
  Tab(true);
  EXPECT_EQ(Text(), "\tabc");
  EXPECT_EQ(Sel(), std::make_pair(2L, 2L));
  EXPECT_EQ(tk->beeps, (std::vector<UINT>{MB_OK}));
  EXPECT_EQ(MessagePane(), Sj("ｲﾝﾃﾞﾝﾄを戻す行が選択されていません")) << "the beep is also read";
  EXPECT_EQ(g_nUndoKind, 0);
  Press(VK_RIGHT);
  EXPECT_EQ(MessagePane(), Sj("ﾚﾃﾞｨ")) << "until the next key";
}

TEST_F(IndentTest, CtrlTabCountsAsTabAndCtrlShiftTabAsShiftTab) {
  ASSERT_TRUE(Command(ID_FILE_NEW));  // a second window that Ctrl+Tab must not switch to
  CZendrileView* view = &View();
  SetText("a\r\nb\r\n");
  Select(0, 3);
  Tab(false, true);
  EXPECT_EQ(&View(), view);
  EXPECT_EQ(Text(), "\ta\r\nb\r\n");
  EXPECT_EQ(g_nUndoKind, 1);
  Tab(true, true);
  EXPECT_EQ(&View(), view);
  EXPECT_EQ(Text(), "a\r\nb\r\n");
  EXPECT_EQ(g_nUndoKind, 2);
}

TEST_F(IndentTest, PastingAfterAnIndentGivesTheBlockAsItWas) {
  SetText("one\r\ntwo\r\nrest");
  Select(0, 8);
  Tab();
  ASSERT_EQ(Text(), "\tone\r\n\ttwo\r\nrest");
  Press('V', false, true);
  EXPECT_EQ(Text(), "one\r\ntwo\r\nrest");
}

TEST_F(IndentTest, TheControlsOwnUndoNeverTakesBackTypingATabWasPutBefore) {
  SetText("a\r\nb\r\n");
  Select(0, 0);
  Type("x");
  Select(0, 6);
  Tab();
  ASSERT_EQ(Text(), "\txa\r\n\tb\r\n");
  // The tab went in right before the typed "x": undoing the typing would act on text that
  // moved, so the control has nothing to undo and the text stays.
  EXPECT_FALSE(View().SendMessage(EM_CANUNDO));
  View().SendMessage(EM_UNDO);
  EXPECT_EQ(Text(), "\txa\r\n\tb\r\n");
}

TEST_F(IndentTest, TheControlsOwnUndoStillTakesBackTypingWellAfterTheTabs) {
  SetText("a\r\nb\r\n");
  Select(7, 7);
  Type("x");
  Select(0, 6);
  Tab();
  ASSERT_EQ(Text(), "\ta\r\n\tb\r\nx");
  View().SendMessage(EM_UNDO);
  EXPECT_EQ(Text(), "\ta\r\n\tb\r\n");
}

TEST_F(IndentTest, PaintingIsSuspendedThroughoutAndTheViewRepaintedOnce) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line\r\n";
  SetText(text);
  Select(0, static_cast<long>(text.size()));
  const int before = ViewPeer().invalidations;
  Tab();
  EXPECT_TRUE(ViewPeer().redraw);
  EXPECT_TRUE(View().GetRichEditCtrl().GetModel().IsRedrawEnabled());
  EXPECT_EQ(ViewPeer().invalidations - before, 1);  // once, not once per line
  Tab(true);
  EXPECT_EQ(Text(), text);
  EXPECT_TRUE(ViewPeer().redraw);
  EXPECT_EQ(ViewPeer().invalidations - before, 2);
}

// ---- Unindent ----

struct UnindentCase {
  const char* name;
  const char* text;
  long selStart, selEnd;
  const char* after;
  int recordStart, recordEnd;  // also the selection left (-1: to the end)
};

class UnindentCases : public IndentTest, public ::testing::WithParamInterface<UnindentCase> {};

TEST_P(UnindentCases, ShiftTabRemovesOneLeadingTabPerLine) {
  const UnindentCase& c = GetParam();
  SetText(c.text);
  Select(c.selStart, c.selEnd);
  const std::string block = [&] {
    auto& ctrl = View().GetRichEditCtrl();
    const int first = ctrl.LineIndex(static_cast<int>(ctrl.LineFromChar(c.selStart)));
    const int next = ctrl.LineIndex(static_cast<int>(ctrl.LineFromChar(c.selEnd - 1)) + 1);
    return std::string(c.text).substr(static_cast<std::size_t>(first),
                                      next < 0 ? std::string::npos : static_cast<std::size_t>(next - first));
  }();
  Tab(true);
  EXPECT_EQ(Text(), c.after);
  EXPECT_EQ(g_nUndoKind, 2);
  EXPECT_EQ(Record(), std::make_pair(c.recordStart, c.recordEnd));
  const long selEnd = c.recordEnd < 0 ? static_cast<long>(std::string(c.after).size()) : c.recordEnd;
  EXPECT_EQ(Sel(), std::make_pair(static_cast<long>(c.recordStart), selEnd));
  EXPECT_EQ(tk->clipboardCp932, std::optional<std::string>(block));
  EXPECT_TRUE(tk->beeps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UnindentCases,
    ::testing::Values(
        UnindentCase{"TwoTabsLoseOne", "\t\ta\r\n\t\tb\r\n", 0, 8, "\ta\r\n\tb\r\n", 0, 8},
        // Selection ends between a CR and its LF: the lines are those the ends lie on.
        UnindentCase{"ASelectionEndingInsideALineBreak", "\ta\r\n\tb\r\n", 0, 3, "a\r\n\tb\r\n", 0, 3},
        UnindentCase{"ASelectionStartingInsideALineBreak", "\ta\r\n\tb\r\n", 3, 7, "a\r\nb\r\n", 0, 6},
        UnindentCase{"SpacesAndTextStay", "  a\r\nb\r\n\tc\r\n", 1, 10, "  a\r\nb\r\nc\r\n", 0, 11},
        UnindentCase{"NothingToRemoveIsStillSelectedAndRecorded", "x\r\ny\r\n", 0, 4, "x\r\ny\r\n", 0, 6},
        UnindentCase{"EmptyLines", "\ta\r\n\r\n\tb\r\n", 0, 9, "a\r\n\r\nb\r\n", 0, 8},
        UnindentCase{"TheLastLineWithoutABreak", "\ta\r\n\tb", 1, 6, "a\r\nb", 0, -1},
        UnindentCase{"ABlockFurtherDown", "keep\r\n\tx\r\n\ty\r\n\tz\r\n", 7, 11, "keep\r\nx\r\ny\r\n\tz\r\n", 6,
                     12}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- Word wrap on ----

TEST_F(IndentTest, UnderWordWrapAParagraphGetsOneTabAtItsFirstLine) {
  const int n = LineChars();
  const std::string longPara(static_cast<std::size_t>(n * 2 + n / 2), 'a');
  SetText(longPara + "\r\nb\r\nc");
  WrapOn();
  ASSERT_EQ(Surface().LineCount(), 5);  // three lines of a, then b, then c
  const long cStart = static_cast<long>(longPara.size()) + 5;
  Select(0, cStart);  // up to the start of c: a's three lines and b
  Tab();
  EXPECT_EQ(Text(), "\t" + longPara + "\r\n\tb\r\nc");
  // The caret stays after the last tab put in; the record spans the block.
  EXPECT_EQ(Sel(), std::make_pair(cStart - 1, cStart - 1));
  EXPECT_EQ(Record(), std::make_pair(0, static_cast<int>(cStart) + 2));
  EXPECT_EQ(g_nUndoKind, 1);
}

TEST_F(IndentTest, UnderWordWrapABlockFromTheMiddleOfAParagraphIndentsItsOwnFirstLine) {
  const int n = LineChars();
  const std::string longPara(static_cast<std::size_t>(n * 2 + n / 2), 'a');
  SetText(longPara + "\r\nb\r\n");
  WrapOn();
  const int second = View().GetRichEditCtrl().LineIndex(1);
  ASSERT_EQ(second, n);
  Select(second + 3, static_cast<long>(longPara.size()) + 3);  // into b
  Tab();
  std::string expected = longPara;
  expected.insert(static_cast<std::size_t>(second), "\t");
  EXPECT_EQ(Text(), expected + "\r\n\tb\r\n");
  EXPECT_EQ(g_nUndoStart, second);
}

TEST_F(IndentTest, UnderWordWrapTheOperationStopsAtTheLineFixedAtItsStart) {
  // "a" fills its line exactly; its tab makes it wrap, which pushes "b" down one line.
  const int n = LineChars();
  const std::string full(static_cast<std::size_t>(n), 'a');
  SetText(full + "\r\nb\r\nc\r\n");
  WrapOn();
  ASSERT_EQ(Surface().LineCount(), 4);
  Select(0, n + 3);  // a and b: lines 0 and 1
  Tab();
  EXPECT_EQ(View().m_nLastLine, 1);
  // Line 1 is now the rest of a, which is not a paragraph's start: b is beyond the block.
  EXPECT_EQ(Text(), "\t" + full + "\r\nb\r\nc\r\n");
  EXPECT_EQ(g_nUndoEnd, View().GetRichEditCtrl().LineIndex(2));
}

TEST_F(IndentTest, UnderWordWrapTheUnindentStillSelectsTheBlock) {
  SetText("\ta\r\n\tb\r\nc");
  WrapOn();
  Select(0, 5);
  Tab(true);
  EXPECT_EQ(Text(), "a\r\nb\r\nc");
  EXPECT_EQ(Sel(), std::make_pair(0L, 6L));
}

}  // namespace
}  // namespace zen::test
