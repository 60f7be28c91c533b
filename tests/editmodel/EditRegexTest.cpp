// An editor's find, replace and replace-all by regular expression: the selection each leaves,
// one undo step for a replace-all that undo and redo take back and make again exactly (the
// file's own breaks included), another window on the text following, a limit that changes
// nothing; and a read-only editor, which takes none of the user's edits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "EditTestSupport.h"
#include "framework/base/Constants.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/RegexSearch.h"

using namespace edittest;
using zen::edit::EditModel;
using zen::edit::RegexMatcher;
using zen::edit::RegexOutcome;

namespace {

// Each find starts from the selection the one before it left, so the list shows how the search
// moves through the text. It ends at the first find whose count is not 1, which covers both no
// match and a stopped search; `times` bounds the loop if a find keeps returning the same place.
std::vector<Sel> FindEach(EditModel& model, std::string_view pattern, int times) {
  const RegexMatcher matcher(pattern, true);
  std::vector<Sel> found;
  for (int i = 0; i < times; ++i) {
    if (model.FindRegex(matcher).count != 1) break;
    found.push_back(GetSel(model));
  }
  return found;
}

}  // namespace

struct FindCase {
  const char* name;
  std::string text;
  std::string pattern;
  Sel from;
  std::vector<Sel> expected;  // the selections of successive finds, until none is found
};

class RegexFindNext : public ::testing::TestWithParam<FindCase> {};

TEST_P(RegexFindNext, SelectsEachNextMatchAfterTheSelection) {
  const FindCase& c = GetParam();
  EditModel model;
  model.SetText(c.text);
  model.SetSel(c.from.start, c.from.end);
  // Ten is more than any case expects, so the comparison also proves that the find after the last
  // expected match fails. An empty match found again and again would fill the list with ten equal
  // entries.
  EXPECT_EQ(FindEach(model, c.pattern, 10), c.expected) << c.name;
}

// Offsets count bytes. In "ab\r\ncd" the line starts are 0 and 4: with the caret already at 0, "^"
// must move on to 4 or it would never advance. With 0 to 2 selected, "$" may still match empty at
// 2, then at 6. In the last case each kSo takes two bytes, so only the backslash at 2 is a match,
// never a second half at 1 or 4.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexFindNext,
    ::testing::Values(
        FindCase{"matches one after another", "a1 b22 c333", "[0-9]+", {0, 0}, {{1, 2}, {4, 6}, {8, 11}}},
        FindCase{"from after the selection", "a1 b22 c333", "[0-9]+", {4, 6}, {{8, 11}}},
        FindCase{"empty matches move on a character", "ab\r\ncd", "^", {0, 0}, {{4, 4}}},
        FindCase{"an empty match after a selection counts", "ab\r\ncd", "$", {0, 2}, {{2, 2}, {6, 6}}},
        FindCase{"no match inside a double-byte character", kSo + "\\" + kSo, "\\\\", {0, 0}, {{2, 3}}}),
    [](const auto& param) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique, so two cases may not differ in punctuation alone. The cast is needed because
      // isalnum is undefined for negative char values.
      std::string name = param.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(RegexReplaceSel, ReplacesOnlyASelectionThatIsAMatchAndKeepsTheGroups) {
  EditModel model;
  model.SetText("2024-05 x 1999-12");
  const RegexMatcher matcher("([0-9]{4})-([0-9]{2})", true);
  model.SetSel(0, 3);  // part of a match only
  EXPECT_EQ(model.ReplaceSelRegex(matcher, "\\2/\\1").count, 0);
  EXPECT_EQ(model.GetText(), "2024-05 x 1999-12");
  model.SetSel(0, 0);
  ASSERT_EQ(model.FindRegex(matcher).count, 1);
  EXPECT_EQ(GetSel(model), (Sel{0, 7}));
  EXPECT_EQ(model.ReplaceSelRegex(matcher, "\\2/\\1").count, 1);
  EXPECT_EQ(model.GetText(), "05/2024 x 1999-12");
  // The search goes on after the replaced text and finds the second date at 10 to 17. Each
  // replacement is its own undo step, so the single undo below takes back only this one.
  ASSERT_EQ(model.FindRegex(matcher).count, 1);
  EXPECT_EQ(model.ReplaceSelRegex(matcher, "\\2/\\1").count, 1);
  EXPECT_EQ(model.GetText(), "05/2024 x 12/1999");
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(model.GetText(), "05/2024 x 1999-12");
}

TEST(RegexReplaceAll, IsOneUndoStepThatUndoAndRedoTakeBackAndMakeAgainExactly) {
  EditModel model;
  // Breaks of three kinds in one file: each stays where it is through the replacements.
  model.Load("foo1 x foo22\nfoo\r\nfoo333\rend");
  // SaveBytes keeps each break as it was loaded, while GetText shows them all as CR LF; only the
  // former can show that a lone LF or CR survived.
  const std::string loaded = model.SaveBytes();
  model.SetSel(0, 0);
  const RegexOutcome done = model.ReplaceAllRegex(RegexMatcher("foo([0-9]+)", true), "<\\1\\0>");
  EXPECT_EQ(done.count, 3);
  const std::string replaced = "<1foo1> x <22foo22>\nfoo\r\n<333foo333>\rend";
  EXPECT_EQ(model.SaveBytes(), replaced);
  // The caret ends after the last replacement, counted in GetText's form: 37 here, against 36 in
  // the saved bytes, where the first break is a single byte.
  const int caret = static_cast<int>(model.GetText().find("\r\nend"));
  EXPECT_EQ(GetSel(model), (Sel{caret, caret}));
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.SaveBytes(), loaded);
  EXPECT_FALSE(model.CanUndo());  // one step took it all back
  ASSERT_TRUE(model.Redo());
  EXPECT_EQ(model.SaveBytes(), replaced);
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.SaveBytes(), loaded);
}

TEST(RegexReplaceAll, ReplacesFromTheSelectionsStartAndAnotherWindowFollows) {
  auto text = std::make_shared<zen::edit::TextDocument>();
  EditModel model(text);
  EditModel other(text);
  model.SetText("ab ab ab tail");
  other.SetSel(9, 13);  // "tail"
  model.SetSel(3, 3);
  EXPECT_EQ(model.ReplaceAllRegex(RegexMatcher("a(b)", true), "\\1\\1\\1").count, 2);
  EXPECT_EQ(other.GetText(), "ab bbb bbb tail");
  // Two replacements before "tail" each add one character, so the other editor's selection must
  // shift from 9-13 to 11-15.
  EXPECT_EQ(other.GetTextRange(GetSel(other).start, GetSel(other).end), "tail");
}

TEST(RegexReplaceAll, ALimitOrNoMatchChangesNothingAndRecordsNoStep) {
  EditModel model;
  const std::string text = "aaaa\r\n" + std::string(40, 'a') + "!";
  model.SetText(text);
  // The nested repeat backtracks exponentially on the forty letters before "!". The first line has
  // matched by then, yet the count is 0 and the text is untouched: a stopped search applies none
  // of the matches already found.
  const RegexOutcome limited = model.ReplaceAllRegex(RegexMatcher("(\\w+\\s?)+$", true), "x");
  EXPECT_THAT(limited.stopped, ::testing::HasSubstr("retry-limit"));
  EXPECT_EQ(limited.count, 0);
  EXPECT_EQ(model.ReplaceAllRegex(RegexMatcher("z+", true), "x").count, 0);
  EXPECT_EQ(model.GetText(), text);
  EXPECT_FALSE(model.CanUndo());
  model.SetSel(6, 6);  // past the first line, which matches at once
  EXPECT_THAT(model.FindRegex(RegexMatcher("(\\w+\\s?)+$", true)).stopped, ::testing::HasSubstr("retry-limit"));
  EXPECT_EQ(GetSel(model), (Sel{6, 6}));
}

TEST(ReadOnlyEditor, TakesNoEditsFromTheUserButMovesSelectsAndCopies) {
  EditModel model;
  model.SetText("abc\r\ndef");
  model.SetReadOnly(true);
  MemoryClipboard clipboard;
  clipboard.m_text = "pasted";
  model.SetSel(0, 3);
  model.Char("x");
  model.Char("\b");
  model.Char("\r");
  model.KeyDown(VK_DELETE, false, false);
  model.Cut(clipboard);
  model.Paste(clipboard);
  model.Clear();
  EXPECT_EQ(model.ReplaceAll("abc", "z", true, false), 0);
  EXPECT_EQ(model.ReplaceAllRegex(RegexMatcher("d.f", true), "z").count, 0);
  // The selection is exactly a match, so the count of 0 comes from the read-only state and not
  // from a failed comparison.
  model.SetSel(5, 8);
  EXPECT_EQ(model.ReplaceSelRegex(RegexMatcher("d.f", true), "z").count, 0);
  EXPECT_EQ(model.GetText(), "abc\r\ndef");
  EXPECT_FALSE(model.CanUndo());
  model.Copy(clipboard);
  EXPECT_EQ(clipboard.m_text, "def");
  EXPECT_TRUE(model.KeyDown(VK_HOME, false, false));
  EXPECT_EQ(GetSel(model), (Sel{5, 5}));
  EXPECT_EQ(model.FindRegex(RegexMatcher("b", true)).count, 0);  // after the caret: none
  model.SetSel(0, 0);
  EXPECT_EQ(model.FindRegex(RegexMatcher("b", true)).count, 1);
  // The program still writes into it.
  model.SetSel(1, 1);
  // Unlike typing, pasting or Clear, ReplaceSel is not held back by the read-only state.
  model.ReplaceSel("!", false);
  EXPECT_EQ(model.GetText(), "a!bc\r\ndef");
}
