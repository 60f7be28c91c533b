// FindText and ReplaceAll: forward from the selection, case folding of ASCII and full-width
// Latin letters, whole words, and never a match on a trail byte or inside a character.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "EditTestSupport.h"
#include "framework/base/Cp932.h"

using namespace edittest;
using zen::edit::EditModel;

TEST(FindText, SelectsTheNextOccurrenceAfterTheSelection) {
  EditModel m;
  m.Load("cat dog cat\r\ncat");
  m.SetSel(0, 0);
  ASSERT_TRUE(m.FindText("cat", true, false));
  EXPECT_EQ(GetSel(m), (Sel{0, 3}));
  ASSERT_TRUE(m.FindText("cat", true, false));  // searches from the end of the selection
  EXPECT_EQ(GetSel(m), (Sel{8, 11}));
  ASSERT_TRUE(m.FindText("cat", true, false));
  EXPECT_EQ(GetSel(m), (Sel{13, 16}));
  EXPECT_FALSE(m.FindText("cat", true, false));  // no wrap-around; the selection stays
  EXPECT_EQ(GetSel(m), (Sel{13, 16}));
  EXPECT_FALSE(m.FindText("", true, false));
}

TEST(FindText, CaseFoldingCoversAsciiAndFullWidthLetters) {
  struct Case {
    std::string text, pattern;
    bool matchCase;
    int found;  // -1: not found
  };
  const Case cases[] = {
      {"xx Hello", "hello", false, 3},
      {"xx Hello", "hello", true, -1},
      {"-" + kWideA + "B", kWideLa + "b", false, 1},  // "ＡB" found by "ａb"
      {"-" + kWideA, kWideLa, true, -1},
      // 0x82 0x60 is "Ａ"; its trail byte 0x60 must not fold as if it were a letter.
      {"\x82" "A", "\x82" "a", false, -1},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load(c.text);
    const bool found = m.FindText(c.pattern, c.matchCase, false);
    EXPECT_EQ(found, c.found >= 0) << c.pattern;
    if (found) {
      EXPECT_EQ(GetSel(m).start, c.found) << c.pattern;
    }
  }
}

TEST(FindText, NeverMatchesOnATrailByteOrInsideACharacter) {
  struct Case {
    std::string text, pattern;
    int found;
  };
  const Case cases[] = {
      {kSo + "\\", "\\", 2},             // the backslash inside "ソ" is its trail byte
      {kSo + kHyo, "\\", -1},
      {"a" + kSo, "\x5C", -1},
      {kA + kSo, "\xA0\x83", -1},          // straddles two characters
      {kSo, "\x83", -1},                   // a lead byte alone, followed by its trail
      {"\x83 ", "\x83", 0},                // a lead byte before a non-trail byte stands alone
      {"x\r\ny", "\n", 1},                 // a lone LF searched for is a line break
      {"x\r\ny", "\r", 1},                 // so does a lone CR
      {kSo + kSo + "z", kSo + "z", 2},
  };
  for (const Case& c : cases) {
    for (bool matchCase : {true, false}) {
      EditModel m;
      m.Load(c.text);
      const bool found = m.FindText(c.pattern, matchCase, false);
      EXPECT_EQ(found, c.found >= 0) << c.text << " / " << c.pattern << " case " << matchCase;
      if (found) {
        EXPECT_EQ(GetSel(m).start, c.found) << c.pattern;
      }
    }
  }
}

TEST(FindText, WholeWordRejectsMatchesInsideWords) {
  EditModel m;
  m.Load("cats cat_x cat, cat");
  ASSERT_TRUE(m.FindText("cat", true, true));
  EXPECT_EQ(GetSel(m), (Sel{11, 14}));  // "cat," — punctuation ends a word
  ASSERT_TRUE(m.FindText("cat", true, true));
  EXPECT_EQ(GetSel(m), (Sel{16, 19}));
  EXPECT_FALSE(m.FindText("cat", true, true));
  m.Load(kA + kA + "x" + kA);
  EXPECT_TRUE(m.FindText(kA, true, true));  // a double-byte run against a letter
  EXPECT_EQ(GetSel(m).start, 5);
}

TEST(ReplaceAll, ReplacesEveryOccurrenceFromTheSelectionStart) {
  EditModel m;
  m.Load("foo foo\r\nfoo");
  m.SetSel(4, 4);
  EXPECT_EQ(m.ReplaceAll("foo", "bazz", true, false), 2);
  EXPECT_EQ(m.GetText(), "foo bazz\r\nbazz");
  EXPECT_EQ(GetSel(m), (Sel{14, 14}));  // after the last replacement
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll("nothing", "x", true, false), 0);
  EXPECT_EQ(GetSel(m), (Sel{0, 0}));
  EXPECT_EQ(m.ReplaceAll("", "x", true, false), 0);
}

TEST(ReplaceAll, LineBreaksInEitherTextKeepTheLinesRight) {
  EditModel m;
  m.Load("a,b,c");
  EXPECT_EQ(m.ReplaceAll(",", "\n", true, false), 2);
  EXPECT_EQ(m.GetText(), "a\r\nb\r\nc");
  EXPECT_EQ(m.GetLineCount(), 3);
  EXPECT_EQ(m.LineIndex(2), 6);
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll("\r\n", "", true, false), 2);
  EXPECT_EQ(m.GetText(), "abc");
  EXPECT_EQ(m.GetLineCount(), 1);
}

TEST(ReplaceAll, SkipsBackslashTrailBytesAndFoldsCase) {
  EditModel m;
  m.Load(kSo + "\\ " + kHyo + "\\");
  EXPECT_EQ(m.ReplaceAll("\\", "/", true, false), 2);
  EXPECT_EQ(m.GetText(), kSo + "/ " + kHyo + "/");
  m.Load("Foo fOO " + kWideA);
  EXPECT_EQ(m.ReplaceAll("foo", "x", false, false), 2);
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll(kWideLa, "y", false, false), 1);
  EXPECT_EQ(m.GetText(), "x x y");
}

// A long paragraph of double-byte characters with no break or space in it: every way of
// searching finds whole characters only, the byte pairs that straddle two characters never.
TEST(ReplaceAll, ALongRunOfDoubleByteTextIsSearchedCharacterByCharacter) {
  const std::string kanji = "\x88\x9F";     // 亜
  const std::string straddle = "\x9F\x88";  // the trail of one 亜 and the lead of the next
  constexpr int kCount = 20000;
  std::string run;
  for (int i = 0; i < kCount; ++i) run += kanji;
  struct Case {
    const char* name;
    std::string pattern;
    bool matchCase, wholeWord;
    int expected;
  };
  const Case cases[] = {
      {"exact", kanji, true, false, kCount},
      {"folded", kanji, false, false, kCount},
      {"straddling, exact", straddle, true, false, 0},
      {"straddling, folded", straddle, false, false, 0},
      {"whole word inside the run", kanji, true, true, 0},
      {"two characters", kanji + kanji, true, false, kCount / 2},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load("x" + run + "x");
    EXPECT_EQ(m.ReplaceAll(c.pattern, "a", c.matchCase, c.wholeWord), c.expected) << c.name;
    const int shorter = c.expected * (static_cast<int>(c.pattern.size()) - 1);
    EXPECT_EQ(m.GetTextLength(), 2 + 2 * kCount - shorter) << c.name;
    m.SetSel(0, 0);
    EXPECT_FALSE(m.FindText(c.pattern, c.matchCase, c.wholeWord)) << c.name << ": nothing of it is left";
  }
  // Starting in the middle of the run (on a trail byte) finds the next whole character.
  EditModel m;
  m.Load(run);
  m.SetSel(kCount + 1, kCount + 1);  // inside a character: the caret goes after it
  ASSERT_TRUE(m.FindText(kanji, true, false));
  EXPECT_EQ(GetSel(m), (Sel{kCount + 2, kCount + 4}));
  m.SetSel(0, 0);
  ASSERT_FALSE(m.FindText(straddle, false, false));
}

// A replace-all's report, and its exact undo and redo: the text before and after, byte for
// byte, also when the occurrences differed in case or the texts have different lengths.
struct ExactCase {
  const char* name;
  std::string text, find, replace;
  bool matchCase;
  std::string after;
};

class ReplaceAllExactly : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ReplaceAllExactly, UndoAndRedoGiveBackTheTextsExactly) {
  const ExactCase& c = GetParam();
  EditModel m;
  m.Load(c.text);
  zen::edit::BulkReplacement done;
  ASSERT_GT(m.ReplaceAll(c.find, c.replace, c.matchCase, false, &done), 0);
  ASSERT_EQ(m.GetText(), c.after);
  for (int p : done.positions) EXPECT_EQ(m.GetTextRange(p, p + static_cast<int>(c.replace.size())), c.replace);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(m.UndoReplaceAll(done));
    EXPECT_EQ(m.GetText(), c.text);
    // An empty replacement leaves nothing to look for; callers tie the record to the revision.
    if (!c.replace.empty()) {
      EXPECT_FALSE(m.UndoReplaceAll(done)) << "the replacements are no longer there";
      EXPECT_EQ(m.GetText(), c.text);
    }
    ASSERT_TRUE(m.RedoReplaceAll(done));
    EXPECT_EQ(m.GetText(), c.after);
    EXPECT_FALSE(m.RedoReplaceAll(done)) << "the replaced texts are no longer there";
  }
  // Each of them is one step of the control's own undo: undo, redo, replace-all, back to the start.
  ASSERT_TRUE(m.UndoReplaceAll(done));
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.GetText(), c.after);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.GetText(), c.after);
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceAllExactly,
    ::testing::Values(
        ExactCase{"Longer", "ab ab\r\nab", "ab", "xyz", true, "xyz xyz\r\nxyz"},
        ExactCase{"Shorter", "abc-abc", "abc", "q", true, "q-q"},
        ExactCase{"Emptied", "a,b,,c", ",", "", true, "abc"},
        ExactCase{"OtherCaseComesBackInItsOwnCase", "Foo fOO foo", "foo", "bar", false, "bar bar bar"},
        ExactCase{"ReplacementThereBefore", "bar foo bar", "foo", "bar", true, "bar bar bar"},
        ExactCase{"DoubleByteAndInvalidBytes", kSo + "\\x\x81\xE0\xFF\\" + kHyo, "\\", "\x87\x90", true,
                  kSo + "\x87\x90x\x81\xE0\xFF\x87\x90" + kHyo},
        ExactCase{"LineBreaks", "a\r\nb\r\nc", "\r\n", "\r\n\r\n", true, "a\r\n\r\nb\r\n\r\nc"}),
    [](const auto& test) { return std::string(test.param.name); });

// What one pass over the text gives, for the large texts below, and how many it replaced.
std::pair<std::string, int> ReplacedOnce(const std::string& text, const std::string& find, const std::string& replace) {
  std::string out;
  int count = 0;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + find.size())) {
    out.append(text, from, at - from);
    out += replace;
    from = at + find.size();
    ++count;
  }
  out.append(text, from, std::string::npos);
  return {out, count};
}

// A text large enough to be built in parts on several threads: the same bytes as one pass
// gives, with occurrences at its very start and end, many of them or only a few, replaced by
// longer, shorter and empty texts; the undo gives the text back.
TEST(ReplaceAll, ALargeTextBuiltInPartsIsTheTextOnePassGives) {
  std::string many = "foo";
  while (many.size() < (40u << 20)) many += "ab foo " + kSo + "foo\\x\r\n";
  many += "foo";
  std::string few = "foo" + std::string(20u << 20, 'x') + "foo" + std::string(20u << 20, 'y') + "foo";
  struct Case {
    const char* name;
    const std::string& text;
    std::string replace;
  };
  const Case cases[] = {
      {"many, longer", many, "bazz"}, {"many, shorter", many, "f"}, {"many, emptied", many, ""},
      {"few, longer", few, kSo + kSo}, {"few, emptied", few, ""},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load(c.text);
    zen::edit::BulkReplacement done;
    const auto [expected, count] = ReplacedOnce(c.text, "foo", c.replace);
    EXPECT_EQ(m.ReplaceAll("foo", c.replace, true, false, &done), count) << c.name;
    ASSERT_TRUE(m.GetText() == expected) << c.name;
    ASSERT_EQ(static_cast<int>(done.positions.size()), count) << c.name;
    for (std::size_t i = 0; i < done.positions.size(); i += done.positions.size() / 7 + 1) {
      EXPECT_EQ(m.GetTextRange(done.positions[i], done.positions[i] + static_cast<int>(c.replace.size())), c.replace) << c.name;
    }
    ASSERT_TRUE(m.UndoReplaceAll(done)) << c.name;
    ASSERT_TRUE(m.GetText() == c.text) << c.name;
  }
}

TEST(ReplaceAll, UndoRefusesATextThatChangedInBetween) {
  EditModel m;
  m.Load("foo foo");
  zen::edit::BulkReplacement done;
  ASSERT_EQ(m.ReplaceAll("foo", "bar", true, false, &done), 2);
  m.SetSel(4, 5);
  m.ReplaceSel("c", true);  // "bar car"
  const long long revision = m.Document().Revision();
  EXPECT_FALSE(m.UndoReplaceAll(done));
  EXPECT_EQ(m.GetText(), "bar car");
  EXPECT_EQ(m.Document().Revision(), revision);
}
TEST(Revision, ChangesWithTheTextAndNotWithTheSelectionOrFormats) {
  EditModel m;
  m.Load("abc");
  long long last = m.Document().Revision();
  const auto changed = [&] {
    const bool result = m.Document().Revision() != last;
    last = m.Document().Revision();
    return result;
  };
  m.SetSel(0, 2);
  CHARFORMAT red = m.GetDefaultCharFormat();
  red.dwMask = CFM_COLOR;
  red.dwEffects = 0;
  red.crTextColor = RGB(255, 0, 0);
  m.SetSelectionCharFormat(red);
  EXPECT_FALSE(changed()) << "selection and format";
  m.ReplaceSel("x", true);
  EXPECT_TRUE(changed()) << "an edit";
  ASSERT_TRUE(m.Undo());
  EXPECT_TRUE(changed()) << "an undo";
  m.ReplaceSel("y", false);
  EXPECT_TRUE(changed()) << "an edit without undo";
  m.SetSel(0, 0);
  m.ReplaceAll("y", "z", true, false);
  EXPECT_TRUE(changed()) << "a replace-all";
  EditModel other(m.SharedDocument());
  other.SetSel(0, 0);
  other.ReplaceSel("o", true);
  EXPECT_TRUE(changed()) << "an edit through another window on the same text";
  m.Load("abc");
  EXPECT_TRUE(changed()) << "a load of the same text";
}

namespace {

// The text with every ASCII letter that stands alone and every full-width letter in small
// case: folding keeps the bytes' places and the characters' boundaries.
std::string FoldedCopy(const std::string& text) {
  std::string out = text;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(out[i]); };
  for (std::size_t i = 0; i < out.size();) {
    const bool pair = cp932::IsLeadByte(byte(i)) && i + 1 < out.size() && cp932::IsTrailByte(byte(i + 1));
    if (pair) {
      if (byte(i) == 0x82 && byte(i + 1) >= 0x60 && byte(i + 1) <= 0x79) out[i + 1] = static_cast<char>(byte(i + 1) + 0x21);
      i += 2;
    } else {
      if (byte(i) >= 'A' && byte(i) <= 'Z') out[i] = static_cast<char>(byte(i) + 32);
      ++i;
    }
  }
  return out;
}

std::vector<int> ReplacedAt(const std::string& text, const std::string& pattern, bool matchCase, bool wholeWord) {
  EditModel m;
  m.Load(text);
  m.SetSel(0, 0);
  zen::edit::BulkReplacement done;
  if (m.ReplaceAll(pattern, "#", matchCase, wholeWord, &done) == 0) return {};
  // Back to where each occurrence started in the original text.
  std::vector<int> at;
  for (std::size_t i = 0; i < done.positions.size(); ++i) {
    at.push_back(done.positions[i] + static_cast<int>(i) * (static_cast<int>(pattern.size()) - 1));
  }
  return at;
}

}  // namespace

// Searching with match case off finds exactly what a case-sensitive search finds in the
// folded text with the folded pattern, over random texts of letters in both cases, double-byte
// characters whose trail bytes are letters or a backslash, lone lead bytes and line breaks.
TEST(FindText, MatchCaseOffFindsWhatTheFoldedTextHolds) {
  const std::vector<std::string> pieces = {
      "a", "A", "b", "B", " ", "_", "\r\n", "\r", "\n", "\\", "`",
      kWideA, kWideLa, "\x82\x61", "\x82\x82",  // Ａ ａ Ｂ ｂ
      "\x82\x79", "\x82\x9A",                    // Ｚ ｚ, the ends of the range
      kSo, "\x83\x41", "\x83\x61", "\x88\x9F",   // ソ ア and ャ (trail bytes A and a), 亜
      "\x82",                                    // a lead byte that may pair with what follows
  };
  std::mt19937 random(15);
  const auto piece = [&] { return pieces[random() % pieces.size()]; };
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) text += piece();
    std::string pattern;
    const int patternLength = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < patternLength; ++i) pattern += piece();
    for (bool wholeWord : {false, true}) {
      const std::vector<int> folded = ReplacedAt(text, pattern, false, wholeWord);
      EXPECT_EQ(folded, ReplacedAt(FoldedCopy(text), FoldedCopy(pattern), true, wholeWord))
          << "round " << round << " whole word " << wholeWord;
    }
  }
}
