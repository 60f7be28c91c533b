// Find next and replace next through the Grep dialog's buttons: the occurrence selected and
// coloured red, the replacement coloured blue in the complete default font and recorded for
// the special undo, case rules of each command, the modified flag, the settings file.
#include <filesystem>
#include <sstream>

#include "GrepFixture.h"
#include "base/TempDir.h"

namespace zen::test {
namespace {

class FindNextTest : public GrepTest {};

// Each click searches on from the end of the current selection, so the three clicks step through 0
// to 3, 4 to 7 and 8 to 11. The middle one is "ABC", which a search that matched case would pass
// over.
TEST_F(FindNextTest, SelectsEachNextOccurrenceInRedAndTheRedStays) {
  SetText("abc ABC abc");
  Select(0, 0);
  g_nMatchCase = 1;  // not read by find next: case never matters here
  CGrepDlg* dlg = OpenGrepWith("abc", "");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  EXPECT_EQ(Sel(), std::make_pair(0L, 3L));
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  EXPECT_EQ(Sel(), std::make_pair(4L, 7L));
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  EXPECT_EQ(Sel(), std::make_pair(8L, 11L));
  // Positions 3 and 7 are the spaces between the words. They are compared with kBlack, not kAuto,
  // because ColorAt returns kAuto for the automatic colour: the untouched text must carry an
  // explicit black.
  EXPECT_EQ(Colors(0, 11), (std::vector<COLORREF>{kRed, kRed, kRed, kBlack, kRed, kRed, kRed, kBlack, kRed, kRed,
                                                  kRed}));
  EXPECT_EQ(View().m_strFind.str(), "abc");
  EXPECT_TRUE(tk->beeps.empty());
}

TEST_F(FindNextTest, TheRedIsTheWholeDefaultFontWithItsColourSet) {
  SetText(Sj("表示ソフト"));
  Select(0, 0);
  CGrepDlg* dlg = OpenGrepWith(Sj("ソ"), "");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  // Positions count CP932 bytes, not characters: 表 and 示 take two each, so ソ lies at 4 to 6. Both
  // 表 (95 5C) and ソ (83 5C) end in the byte of a backslash, which a search that ignored character
  // boundaries could trip over.
  EXPECT_EQ(Sel(), std::make_pair(4L, 6L));
  CHARFORMAT def;
  View().GetRichEditCtrl().GetDefaultCharFormat(def);
  const CHARFORMAT found = View().GetCharFormatSelection();
  EXPECT_EQ(found.crTextColor, kRed);
  // A rich edit control ignores crTextColor while CFE_AUTOCOLOR is set, so the red shows only if
  // the flag is cleared along with setting the colour.
  EXPECT_FALSE(found.dwEffects & CFE_AUTOCOLOR);
  EXPECT_EQ(found.yHeight, def.yHeight);
  EXPECT_EQ(std::string(found.szFaceName), std::string(def.szFaceName));
  // Only the style bits are compared. CFE_AUTOCOLOR lives in the same field and is checked on its
  // own above, so it is masked out here.
  EXPECT_EQ(found.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT),
            def.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT));
  EXPECT_EQ(ColorAt(3), kBlack) << "the trail byte 0x5C of the character before is not a match";
}

// A failed search neither moves nor clears the selection, yet the colouring still runs on whatever
// is selected. Position 5, just past the selection, is included to show that the red ends there.
TEST_F(FindNextTest, NotFoundColoursTheSelectionAsItWas) {
  SetText("hello world");
  Select(0, 5);
  CGrepDlg* dlg = OpenGrepWith("zzz", "");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  EXPECT_EQ(Sel(), std::make_pair(0L, 5L));
  EXPECT_EQ(Colors(0, 6), (std::vector<COLORREF>{kRed, kRed, kRed, kRed, kRed, kBlack}));
  EXPECT_TRUE(tk->beeps.empty()) << "nothing is reported";
}

// With nothing selected, the red goes to the insertion point and is taken up by the next character
// typed there. The "!" lands at position 5, while the "o" before it at 4 keeps its black.
TEST_F(FindNextTest, NotFoundWithAnEmptySelectionMakesTheTextTypedNextRed) {
  SetText("hello");
  Select(5, 5);
  CGrepDlg* dlg = OpenGrepWith("zzz", "");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  tk->Activate(MainHwnd());
  tk->TypeIn(View().m_hWnd, "!");
  EXPECT_EQ(Text(), "hello!");
  EXPECT_EQ(ColorAt(5), kRed);
  EXPECT_EQ(ColorAt(4), kBlack);
}

struct ModifiedCase {
  const char* name;
  bool modifiedBefore;
};

// Kept apart from FindNextTest because TEST_P needs a fixture with a parameter, which the plain
// TEST_F tests do not supply.
class FindNextModified : public FindNextTest, public ::testing::WithParamInterface<ModifiedCase> {};

// Both starting states are needed: a command that simply cleared the flag after colouring would
// pass with Unmodified and fail only with Modified, and one that left it set would do the reverse.
TEST_P(FindNextModified, TheColouringLeavesTheModifiedFlagAsItWas) {
  SetText("a b a");
  View().GetRichEditCtrl().SetModify(GetParam().modifiedBefore ? TRUE : FALSE);
  Select(0, 0);
  CGrepDlg* dlg = OpenGrepWith("a", "");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  // Without this the flag checks below would prove nothing, since a click that coloured nothing
  // would leave the flag alone too.
  ASSERT_EQ(ColorAt(0), kRed);
  // The flag is checked in the control, then as the document reports it, then as the value the
  // command noted in g_bWasModified.
  EXPECT_EQ(Modified() != FALSE, GetParam().modifiedBefore);
  EXPECT_EQ(ActiveDocument()->IsModified() != FALSE, GetParam().modifiedBefore);
  EXPECT_EQ(g_bWasModified != 0, GetParam().modifiedBefore);
}

INSTANTIATE_TEST_SUITE_P(Flags, FindNextModified,
                         ::testing::Values(ModifiedCase{"Unmodified", false}, ModifiedCase{"Modified", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FindNextTest, EachFindWritesTheSettingsFile) {
  SetText("a");
  const std::string ini = ProgramFile("Zendrile.ini");
  CGrepDlg* dlg = OpenGrepWith("a", "");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_ALL_FILES));  // all files off: field 6 becomes 0
  // Ticking or unticking the box writes no file, so the one read below must come from the find.
  ASSERT_FALSE(std::filesystem::exists(ini));
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  std::vector<std::string> fields;
  // A missing file reads as an empty text, which yields no fields and so fails the count of 9
  // before fields[0] or fields[5] is touched.
  std::stringstream saved(ReadBytes(ini).value_or(""));
  for (std::string field; std::getline(saved, field, ',');) fields.push_back(field);
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[0], "12");
  EXPECT_EQ(fields[5], "0") << "the all-files choice";
  // The file is removed so that its presence after the second click can only mean a second write.
  // That click starts behind the only "a" and finds nothing.
  std::filesystem::remove(ini);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  EXPECT_TRUE(std::filesystem::exists(ini)) << "also when nothing more is found";
}

// ---- Replace next ----

// Fields left out: match case off, nothing coloured blue, nothing recorded.
struct ReplaceCase {
  // The cases below use designated initializers, which C++20 accepts only in declaration order, so
  // moving a field here means moving it in the cases as well.
  const char* name;
  const char* text;
  long selStart, selEnd;  // the selection replace next is clicked with
  const char* find;
  const char* replace;
  int matchCase = 0;
  const char* after;                // the text afterwards
  long blueStart = 0, blueEnd = 0;  // the replacement, coloured blue
  long nextStart, nextEnd;          // the selection the search leaves
  int replStart = 0, replEnd = 0;   // the range recorded for the special undo
};

class ReplaceNextCases : public GrepTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceNextCases, ReplacesOnlyTheExactSearchTextAndSearchesOn) {
  const ReplaceCase& c = GetParam();
  SetText(c.text);
  // Empties what SetText may have left to undo, so that CanUndo at the end answers for the click
  // alone.
  View().GetRichEditCtrl().EmptyUndoBuffer();
  g_nMatchCase = c.matchCase;
  CGrepDlg* dlg = OpenGrepWith(c.find, c.replace);
  ASSERT_NE(dlg, nullptr);
  Select(c.selStart, c.selEnd);
  // Reset so that the 5 expected below must have been set by this click.
  g_nUndoKind = 0;
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  EXPECT_EQ(Text(), c.after);
  EXPECT_EQ(Sel(), std::make_pair(c.nextStart, c.nextEnd));
  EXPECT_EQ(g_nUndoKind, 5) << "whether or not anything was replaced";
  EXPECT_EQ(std::make_pair(g_nReplStart, g_nReplEnd), std::make_pair(c.replStart, c.replEnd));
  const long length = static_cast<long>(std::string(c.after).size());
  for (long p = 0; p < length; ++p) {
    // The range is half open, so equal ends, as in the cases that leave them out, mean that no
    // position is blue.
    const bool blue = p >= c.blueStart && p < c.blueEnd;
    EXPECT_EQ(ColorAt(p), blue ? kBlue : kBlack) << "position " << p << ": the search's selection is not coloured";
  }
  EXPECT_EQ(View().m_strReplace.str(), c.replace);
  EXPECT_EQ(View().GetRichEditCtrl().CanUndo() != FALSE, std::string(c.after) != c.text)
      << "a replacement is undoable in the control";
}

// The search after a replacement starts behind the new text and does not wrap. In "Longer",
// "tiger" fills 8 to 13, nothing follows, and the selection stays on it although a "cat" stands at
// 0. In "ShorterDoubleByte", six bytes become two, so the next occurrence starts at 2 + 3 = 5.
// "EmptyReplacement" records 0 to 0, the same values the cases without a replacement expect.
INSTANTIATE_TEST_SUITE_P(
    Selections, ReplaceNextCases,
    ::testing::Values(
        ReplaceCase{.name = "SameLength", .text = "cat dog cat", .selStart = 0, .selEnd = 3, .find = "cat",
                    .replace = "cow", .after = "cow dog cat", .blueStart = 0, .blueEnd = 3, .nextStart = 8,
                    .nextEnd = 11, .replStart = 0, .replEnd = 3},
        ReplaceCase{.name = "Longer", .text = "cat dog cat", .selStart = 8, .selEnd = 11, .find = "cat",
                    .replace = "tiger", .after = "cat dog tiger", .blueStart = 8, .blueEnd = 13, .nextStart = 8,
                    .nextEnd = 13, .replStart = 8, .replEnd = 13},
        ReplaceCase{.name = "ShorterDoubleByte", .text = "\x83\x5C\x83\x74\x83\x67 x \x83\x5C\x83\x74\x83\x67",
                    .selStart = 0, .selEnd = 6, .find = "\x83\x5C\x83\x74\x83\x67", .replace = "\x83\x5C",
                    .after = "\x83\x5C x \x83\x5C\x83\x74\x83\x67", .blueStart = 0, .blueEnd = 2,
                    .nextStart = 5, .nextEnd = 11, .replStart = 0, .replEnd = 2},
        // An empty replacement deletes the occurrence: the range recorded and coloured is empty.
        ReplaceCase{.name = "EmptyReplacement", .text = "ab-ab", .selStart = 0, .selEnd = 2, .find = "ab",
                    .replace = "", .after = "-ab", .nextStart = 1, .nextEnd = 3},
        // Match case off: the search also selects "CAT"; replace next then leaves it.
        ReplaceCase{.name = "OtherCaseIsNotReplaced", .text = "CAT cat", .selStart = 0, .selEnd = 3, .find = "cat",
                    .replace = "dog", .after = "CAT cat", .nextStart = 4, .nextEnd = 7},
        ReplaceCase{.name = "OtherCaseNotReplacedEvenWithMatchCase", .text = "CAT cat CAT", .selStart = 0,
                    .selEnd = 3, .find = "cat", .replace = "dog", .matchCase = 1, .after = "CAT cat CAT",
                    .nextStart = 4, .nextEnd = 7},
        // With match case on, the search after a replacement matches case.
        ReplaceCase{.name = "MatchCaseAfterAReplacement", .text = "cat CAT cat", .selStart = 0, .selEnd = 3,
                    .find = "cat", .replace = "dog", .matchCase = 1, .after = "dog CAT cat", .blueStart = 0,
                    .blueEnd = 3, .nextStart = 8, .nextEnd = 11, .replStart = 0, .replEnd = 3},
        ReplaceCase{.name = "IgnoreCaseAfterAReplacement", .text = "cat CAT cat", .selStart = 0, .selEnd = 3,
                    .find = "cat", .replace = "dog", .after = "dog CAT cat", .blueStart = 0, .blueEnd = 3,
                    .nextStart = 4, .nextEnd = 7, .replStart = 0, .replEnd = 3},
        ReplaceCase{.name = "NotTheSearchTextOnlySearches", .text = "xcat", .selStart = 0, .selEnd = 1,
                    .find = "cat", .replace = "dog", .after = "xcat", .nextStart = 1, .nextEnd = 4},
        ReplaceCase{.name = "EmptySelectionOnlySearches", .text = "xcat", .selStart = 0, .selEnd = 0,
                    .find = "cat", .replace = "dog", .after = "xcat", .nextStart = 1, .nextEnd = 4}),
    [](const auto& test) { return std::string(test.param.name); });

class ReplaceNextTest : public GrepTest {};

// The two commands work together through the selection: each leaves the next occurrence selected,
// which is what replace next then replaces. The first replacement makes "bb-a-a" and selects 3 to
// 4; the second fills 3 to 5 and the last "a" moves to 6.
TEST_F(ReplaceNextTest, FindThenReplaceWalksThroughTheText) {
  SetText("a-a-a");
  Select(0, 0);
  CGrepDlg* dlg = OpenGrepWith("a", "bb");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  ASSERT_EQ(Sel(), std::make_pair(0L, 1L));
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  EXPECT_EQ(Text(), "bb-a-a");
  EXPECT_EQ(Sel(), std::make_pair(3L, 4L));
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  EXPECT_EQ(Text(), "bb-bb-a");
  EXPECT_EQ(std::make_pair(g_nReplStart, g_nReplEnd), std::make_pair(3, 5));
  EXPECT_EQ(ColorAt(0), kBlue) << "earlier replacements stay blue";
  EXPECT_EQ(ColorAt(3), kBlue);
  EXPECT_EQ(ColorAt(6), kBlack) << "the occurrence replace next selected is not coloured";
  EXPECT_TRUE(Modified());
}

TEST_F(ReplaceNextTest, ANonReplacingClickKeepsTheRangeOfTheLastReplacement) {
  SetText("ab ab");
  CGrepDlg* dlg = OpenGrepWith("ab", "xyz");
  ASSERT_NE(dlg, nullptr);
  Select(3, 5);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  ASSERT_EQ(std::make_pair(g_nReplStart, g_nReplEnd), std::make_pair(3, 6));
  // "a" is only part of "ab", so this click replaces nothing. It still sets the kind to 5 while
  // the range stays that of the earlier replacement, so the kind alone does not tell that the last
  // click replaced something.
  Select(0, 1);
  g_nUndoKind = 0;
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  EXPECT_EQ(Text(), "ab xyz");
  EXPECT_EQ(g_nUndoKind, 5);
  EXPECT_EQ(std::make_pair(g_nReplStart, g_nReplEnd), std::make_pair(3, 6));
}

TEST_F(ReplaceNextTest, TheControlsUndoTakesAReplacementBack) {
  SetText("one two");
  View().GetRichEditCtrl().EmptyUndoBuffer();
  CGrepDlg* dlg = OpenGrepWith("two", Sj("二"));
  ASSERT_NE(dlg, nullptr);
  Select(4, 7);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  ASSERT_EQ(Text(), Sj("one 二"));
  // This calls the control's own undo, not the special one. A single step must bring the text
  // back, so the blue colouring may not need an undo step of its own on top of the replacement.
  ASSERT_TRUE(View().GetRichEditCtrl().Undo());
  EXPECT_EQ(Text(), "one two");
}

TEST_F(ReplaceNextTest, ASelectionBeyondAnyBufferIsComparedWhole) {
  const std::string block(3000, 'q');
  SetText(block + "|" + block);
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  TypeInto(dlg, IDC_FIND_TEXT, block);
  TypeInto(dlg, IDC_REPLACE_TEXT, "R");
  // Equal in the first 1,023 bytes but not beyond: not the search text.
  Select(0, 2999);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  EXPECT_EQ(Text(), block + "|" + block);
  // The click before searched on and left the second block selected, so the first has to be
  // selected again. It becomes "R" at 0 to 1, the bar follows at 1, and the next block is found at
  // 2 to 3002.
  Select(0, 3000);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  EXPECT_EQ(Text(), "R|" + block);
  EXPECT_EQ(Sel(), std::make_pair(2L, 3002L));
  EXPECT_EQ(std::make_pair(g_nReplStart, g_nReplEnd), std::make_pair(0, 1));
}

// An empty selection equals an empty search text, so the exact comparison alone would count the
// caret as an occurrence and insert the replacement there, giving "aXbc". The empty search text
// has to be ruled out separately.
TEST_F(ReplaceNextTest, AnEmptySearchTextReplacesNothingAtTheCaret) {
  SetText("abc");
  CGrepDlg* typed = OpenGrepWith("b", "X");
  ASSERT_NE(typed, nullptr);
  // A second dialog, opened without a selection, empties the shared search text.
  tk->Activate(MainHwnd());
  Select(1, 1);
  ASSERT_NE(OpenGrep(), nullptr);
  // The dialogs share g_strFind, so the "b" typed into the first one is gone. The test means
  // nothing unless this holds before the click.
  ASSERT_EQ(g_strFind.str(), "");
  ASSERT_TRUE(Click(typed, IDC_REPLACE_NEXT));
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(g_nUndoKind, 5);
}

}  // namespace
}  // namespace zen::test
