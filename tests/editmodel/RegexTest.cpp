// Regular expressions over CP932 text: classes, anchors and "." before a paragraph's break,
// groups and the replacement's \0 to \9, case folding over the full-width letters, no match
// inside a double-byte character, a bad pattern's message, the limits that stop a pattern
// that would backtrack for ever, and the replace-all over a text document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <utility>

#include "EditTestSupport.h"
#include "framework/editmodel/RegexSearch.h"
#include "framework/editmodel/TextDocument.h"

using namespace edittest;
using zen::edit::RegexMatch;
using zen::edit::RegexMatcher;
using zen::edit::RegexResult;
using zen::edit::TextDocument;

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Gives each match as a half-open byte range, so positions can be compared with the tables
// directly. A double-byte character counts two, and an empty match at 3 shows as {3, 3}.
Ranges RangesOf(const RegexResult& result) {
  Ranges ranges;
  for (const RegexMatch& m : result.matches) ranges.emplace_back(m.Position(), m.End());
  return ranges;
}

// Reports a pattern that doesn't compile or a search that hits a limit as a failure of its own.
// Without that, a row expecting no matches would pass on a broken pattern. The checks are EXPECT
// because ASSERT can't be used in a function that returns a value.
Ranges FindAll(std::string_view text, std::string_view pattern, bool matchCase, int from = 0) {
  const RegexMatcher matcher(pattern, matchCase);
  EXPECT_TRUE(matcher.IsValid()) << pattern << ": " << matcher.Error();
  const RegexResult result = matcher.FindAll(text, from);
  EXPECT_TRUE(result.stopped.empty()) << pattern << ": " << result.stopped;
  return RangesOf(result);
}

const std::string kHyoKanji = kHyo;          // 表, trail byte 0x5C
// The full-width capitals and small letters share the lead byte 0x82, and a small letter's trail
// byte lies 0x21 above its capital's: Ｂ is 0x61 and ｂ is 0x82, Ｃ is 0x62 and ｃ is 0x83.
const std::string kWideB = "\x82\x61";       // Ｂ
const std::string kWideLb = "\x82\x82";      // ｂ
const std::string kWideLc = "\x82\x83";      // ｃ
const std::string kWideC = "\x82\x62";       // Ｃ
const std::string kWideLd = "\x82\x84";      // ｄ
const std::string kGreekAlpha = "\x83\x9F";  // Α
const std::string kGreekLalpha = "\x83\xBF"; // α
const std::string kNeko = "\x94\x4C";        // 猫
const std::string kDearu = "\x82\xC5\x82\xA0\x82\xE9";  // である

}  // namespace

// One row of the table: the matches expected when the whole text is searched from 0, in order, as
// byte offsets.
struct RegexCase {
  const char* name;
  std::string text;
  std::string pattern;
  bool matchCase;
  Ranges expected;
};

class RegexFindAll : public ::testing::TestWithParam<RegexCase> {};

TEST_P(RegexFindAll, FindsTheExpectedMatches) {
  const RegexCase& c = GetParam();
  EXPECT_EQ(FindAll(c.text, c.pattern, c.matchCase), c.expected) << c.name;
  // The same pattern in a group of its own is searched without the required-text scan: the
  // scan never changes what is found.
  EXPECT_EQ(FindAll(c.text, "(?:" + c.pattern + ")", c.matchCase), c.expected) << c.name << " (grouped)";
}

// Offsets count bytes, breaks included: in "foo\r\nbar foo\r\nfoo" the paragraphs start at 0, 5
// and 14, so "^foo" is found at 0 and 14 and not at 9. Literals such as "\x81" "0b" are split
// because a hex escape takes every hex digit after it. For "x*" over x, ソ, b, the empty match at 1
// is followed by one at 3, since a step from 1 to 2 would land on ソ's trail byte.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexFindAll,
    ::testing::Values(
        RegexCase{"a class and a repeat", "ab1 c22", "[0-9]+", true, {{2, 3}, {5, 7}}},
        RegexCase{"a literal and a class", "foo foo12 xfoo3", "foo[0-9]+", true, {{4, 9}, {11, 15}}},
        RegexCase{"$ before CR LF", "foo\r\nbar foo\r\nfoo", "foo$", true, {{0, 3}, {9, 12}, {14, 17}}},
        RegexCase{"^ after CR LF", "foo\r\nbar foo\r\nfoo", "^foo", true, {{0, 3}, {14, 17}}},
        RegexCase{"^ and $ after lone LF and CR", "a\nb\rc", "^.$", true, {{0, 1}, {2, 3}, {4, 5}}},
        RegexCase{". never takes a break", "ab\r\ncd", "b.", true, {}},
        RegexCase{".+ stops at the break", "ab\r\ncd", ".+", true, {{0, 2}, {4, 6}}},
        RegexCase{"[^x] never takes a break", "ab\r\ncd", "b[^x]", true, {}},
        RegexCase{". takes a double-byte character", "a" + kSo + "b", "a.b", true, {{0, 4}}},
        RegexCase{"a Japanese literal and .*", "x" + kNeko + "abc" + kDearu + "\r\n" + kNeko + "\r\n" + kDearu,
                  kNeko + ".*" + kDearu, true, {{1, 12}}},
        RegexCase{"a lone lead byte is a character", "a\x81" "0b", "a.b", true, {}},
        RegexCase{"a lone lead byte and the byte after it", "a\x81" "0b", "a..b", true, {{0, 4}}},
        RegexCase{"the byte after a lone lead byte is found", "\x81" "0", "0", true, {{1, 2}}},
        RegexCase{"a lone lead byte at the paragraph's end", "ab\x81\r\nc", "b.$", true, {{1, 3}}},
        RegexCase{"the trail byte of ソ is no backslash", kSo + "\\", "\\\\", true, {{2, 3}}},
        RegexCase{"nor of 表", kHyoKanji + kSo, "\\\\", true, {}},
        RegexCase{"nor in a class", kSo, "[\\\\]", true, {}},
        RegexCase{"nor as a code", kSo + "x", "\\x5C", true, {}},
        RegexCase{"a byte search's match from a trail byte", "\x83" "AB", "AB", true, {}},
        RegexCase{"nor folded", "\x83" "Ab", "aB", false, {}},
        RegexCase{"nor from the backslash of ソ", kSo + "a", "\\\\a", true, {}},
        RegexCase{"ASCII letters fold", "Foo fOO", "foo", false, {{0, 3}, {4, 7}}},
        RegexCase{"and not with match case", "Foo fOO foo", "foo", true, {{8, 11}}},
        RegexCase{"full-width letters fold", kWideA + kWideLb + "c", kWideLa + kWideB + "C", false, {{0, 5}}},
        RegexCase{"full-width letters with match case", kWideA + kWideLb + "c", kWideLa + kWideB + "C", true, {}},
        RegexCase{"a full-width class range folds", kWideA + kWideB + kWideC + kWideLd, "[" + kWideLa + "-" + kWideLc + "]+",
                  false, {{0, 6}}},
        RegexCase{"a negated class folds", kWideA + "x", "[^" + kWideLa + "]", false, {{2, 3}}},
        RegexCase{"a repeated full-width letter folds", kWideA + kWideLa + kWideA, kWideLa + "{3}", false, {{0, 6}}},
        RegexCase{"Greek letters do not fold, as in the plain search", kGreekAlpha, kGreekLalpha, false, {}},
        RegexCase{"a named group's full-width name is kept", kWideA + kWideLa, "(?<" + kWideA + ">" + kWideA + ")", false,
                  {{0, 2}, {2, 4}}},
        RegexCase{"groups and a back-reference", "abab abba", "(ab)\\1", true, {{0, 4}}},
        RegexCase{"empty matches step a character", "x" + kSo + "b", "x*", true, {{0, 1}, {1, 1}, {3, 3}, {4, 4}}},
        RegexCase{"^ alone marks each paragraph", "a\r\n\r\nb", "^", true, {{0, 0}, {3, 3}, {5, 5}}},
        RegexCase{"$ alone marks each paragraph's end", "a\r\nb", "$", true, {{1, 1}, {4, 4}}},
        RegexCase{"an optional literal is not required", "ac abc", "ab?c", true, {{0, 2}, {3, 6}}},
        RegexCase{"a repeat count", "aac aaac", "a{3}c", true, {{4, 8}}},
        RegexCase{"an alternation", "cat dog", "dog|cat", true, {{0, 3}, {4, 7}}},
        RegexCase{"an inline (?i) folds the required text too", "FOO", "(?i)foo", true, {{0, 3}}},
        RegexCase{"an escaped sign is literal", "a.b axb", "a\\.b", true, {{0, 3}}},
        RegexCase{"a code escape is no literal", "AB", "\\x41B", true, {{0, 2}}},
        RegexCase{"a control escape is no literal", "a\x18", "\\C-x", true, {{1, 2}}}));

TEST(RegexFind, FindNextStartsAtTheGivenPositionWithTheParagraphAroundIt) {
  const RegexMatcher anchored("^foo", true);
  // The paragraph is passed whole with a start offset, not cut at it. If it were cut, "^" and
  // look-behinds would take the offset for the paragraph's beginning.
  EXPECT_TRUE(anchored.FindNext("foo foo", 1).matches.empty()) << "^ is the paragraph's start, not the search's";
  const RegexMatcher plain("foo", true);
  const RegexResult next = plain.FindNext("foo foo", 1);
  ASSERT_EQ(next.matches.size(), 1u);
  EXPECT_EQ(next.matches[0].Position(), 4);
  const RegexMatcher behind("(?<=a)b", true);
  ASSERT_EQ(behind.FindNext("ab", 1).matches.size(), 1u) << "a look-behind sees the text before the start";
  const RegexMatcher any(".", true);
  // Offset 1 is ソ's trail byte, which must not count as a character for "."; the first whole
  // character from there is the x at 2.
  const RegexResult inside = any.FindNext(kSo + "x", 1);  // from inside a character
  ASSERT_EQ(inside.matches.size(), 1u);
  EXPECT_EQ(inside.matches[0].Position(), 2);
}

TEST(RegexFind, TheRequiredTextScanAgreesWithTheFullSearchOnRandomTexts) {
  // The pieces are chosen to collide when joined: "\x81" stands alone before "12" but forms one
  // double-byte character with a following "a" or backslash, and "\r" next to "\n" becomes a
  // single break.
  const std::vector<std::string> pieces = {"a", "b", "A", "foo", "12", kSo, kHyo, "\\", kWideA, kWideLa, kNeko, kDearu,
                                           "\r\n", "\n", "\r", " ", "\x81", "."};
  // Patterns with a literal that each match must hold stand beside ones where that text is
  // optional, folded by an inline option or only a class, so the scan has to judge what is really
  // required.
  const std::vector<std::string> patterns = {"foo[0-9]+", kNeko + ".*" + kDearu, "a+b", "x?ab", "b{2}a", "\\." + kSo,
                                             "(?i)ab", kWideLa + "b", "\\\\", "12$", "^a", "[ab]" + kNeko, "o\\d"};
  // The fixed seed repeats the same texts from run to run, so the round number in a failure
  // message is enough to find the failing text again.
  std::mt19937 random(27);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int k = 0; k < 40; ++k) text += pieces[piece(random)];
    for (const std::string& pattern : patterns) {
      for (bool matchCase : {true, false}) {
        // No expected ranges are written down here: the grouped form, searched without the scan,
        // serves as the reference for the plain form.
        ASSERT_EQ(FindAll(text, pattern, matchCase), FindAll(text, "(?:" + pattern + ")", matchCase))
            << pattern << " in round " << round;
      }
    }
  }
}

struct ReplacementCase {
  const char* name;
  std::string replacement;
  std::string expected;
};

TEST(RegexReplacement, ExpandsGroupsAndKeepsEverythingElse) {
  const std::string text = "mail bob@example now";
  const RegexMatcher matcher("(\\w+)@(\\w+)", true);
  // The match is "bob@example", with "bob" as group 1 and "example" as group 2; the rows below
  // expand against these.
  const RegexResult found = matcher.FindNext(text, 0);
  ASSERT_EQ(found.matches.size(), 1u);
  // Backslashes are read from left to right. In the row whose replacement is \\1, the first two
  // make one literal backslash and the 1 is then plain text, so the result is \1 and not "bob". A
  // backslash before another character, or at the very end, stays as it is.
  const ReplacementCase cases[] = {
      {"groups in another order", "\\2 at \\1", "example at bob"},
      {"the whole match", "<\\0>", "<bob@example>"},
      {"a group the pattern lacks", "[\\9]", "[]"},
      {"a backslash doubled", "\\\\1", "\\1"},
      {"a backslash before anything else", "\\x\\", "\\x\\"},
      {"the trail byte of ソ is no backslash", kSo + "1" + kHyo + "2", kSo + "1" + kHyo + "2"},
      {"a group after ソ", kSo + "\\1", kSo + "bob"},
  };
  for (const ReplacementCase& c : cases) {
    EXPECT_EQ(zen::edit::ExpandReplacement(c.replacement, text, found.matches[0]), c.expected) << c.name;
  }
  // Group 1 exists in this pattern but takes no part when "b" matches. It must expand to nothing,
  // just as a group number the pattern lacks does.
  const RegexMatcher optional("(a)|(b)", true);
  const RegexResult b = optional.FindNext("b", 0);
  ASSERT_EQ(b.matches.size(), 1u);
  EXPECT_EQ(zen::edit::ExpandReplacement("[\\1|\\2]", "b", b.matches[0]), "[|b]") << "a group that took no part";
}

TEST(RegexPattern, ABadPatternSaysWhatIsWrongAndSearchesNothing) {
  struct Case {
    std::string pattern;
    const char* words;  // in Oniguruma's message
  };
  const Case cases[] = {
      {"(ab", "parenthesis"},
      {"[ab", "char-class"},
      {"[b-a]", "range"},
      {"\\k<name>", "name"},
      {"*a", "repeat"},
  };
  for (const Case& c : cases) {
    const RegexMatcher matcher(c.pattern, true);
    EXPECT_FALSE(matcher.IsValid()) << c.pattern;
    EXPECT_THAT(matcher.Error(), ::testing::HasSubstr(c.words)) << c.pattern;
    // The text holds "(ab" at 3, "[ab" at 7 and "*a" at 14, so a matcher that fell back to
    // searching a bad pattern as plain text would be caught here.
    EXPECT_TRUE(matcher.FindAll("ab (ab [ab aa *a", 0).matches.empty()) << c.pattern;
  }
  EXPECT_TRUE(RegexMatcher("(ab)", true).IsValid());
  EXPECT_TRUE(RegexMatcher("(ab)", true).Error().empty());
}

TEST(RegexLimits, APatternThatWouldBacktrackForEverStopsWithAMessage) {
  struct Case {
    const char* name;
    std::string pattern;
    std::string text;
    const char* words;
  };
  // The first pattern can split 40 letters into runs in 2^39 ways, and each fails because "!"
  // stands before the paragraph's end. The second would match, but every repeat of the group over
  // 4 MiB of letters leaves state to backtrack to, so the stack limit is met first.
  const Case cases[] = {
      {"nested repeats", "(\\w+\\s?)+$", std::string(40, 'a') + "!", "retry-limit"},
      {"a repeated group over a long line", "(.)*$", std::string(4 << 20, 'a'), "stack"},
  };
  for (const Case& c : cases) {
    const RegexMatcher matcher(c.pattern, true);
    // Both patterns compile: a limit belongs to one search and is reported in its result, not in
    // the matcher's Error().
    ASSERT_TRUE(matcher.IsValid());
    const RegexResult result = matcher.FindAll("ok\r\n" + c.text, 0);
    EXPECT_THAT(result.stopped, ::testing::HasSubstr(c.words)) << c.name;
    // A limit and a stop asked by the caller are told apart: the first fills stopped, the second
    // sets cancelled.
    EXPECT_FALSE(result.cancelled) << c.name;
  }
}

TEST(RegexLimits, AStopEndsASearchThatTakesTheSquareOfALongLine) {
  // "a.*b" over a line of a's tries every start to the line's end: minutes for this line,
  // unless the stop is heard between slices of starting points.
  const std::string line(400'000, 'a');
  const RegexMatcher matcher("a.*b", true);
  std::stop_source stop;
  // The thread captures stop by reference. It is declared after stop, so its destructor joins
  // before stop is destroyed. The delay lets the search get under way, so the request arrives in
  // the middle of it.
  std::jthread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop.request_stop();
  });
  const RegexResult result = matcher.FindAll(line, 0, stop.get_token());
  // The line holds no b, so a search run to its end would find nothing either; cancelled is what
  // tells the two apart.
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.matches.empty());
}

// The first "a" stands at 0, so an empty result shows that the token is looked at before any text
// is searched.
TEST(RegexLimits, AStopAskedBeforeTheSearchFindsNothing) {
  std::stop_source stop;
  stop.request_stop();
  const RegexResult result = RegexMatcher("a", true).FindAll("a\r\na", 0, stop.get_token());
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.matches.empty());
}

namespace {

// Keeps the changes a document announces, so a test can check both how many there were and what
// they span.
struct ChangeCounter : zen::edit::TextListener {
  void OnTextChanged(const TextDocument&, const zen::edit::DocumentChange& change) override {
    changes.push_back(change.change);
  }
  std::vector<zen::edit::TextChange> changes;
};

}  // namespace

TEST(RegexReplaceAll, ReplacesEveryMatchInOneChange) {
  TextDocument document;
  document.Load(zen::edit::NormalizeFile("foo1 x foo22\r\nfoo\r\nfoo333"));
  ChangeCounter counter;
  document.AddListener(&counter);
  const RegexMatcher matcher("foo([0-9]+)", true);
  const zen::edit::RegexReplacement done = document.ReplaceAll(matcher, 0, "<\\1>");
  // The counter is destroyed before the document, which was given its address, so it has to be
  // taken off the list first.
  document.RemoveListener(&counter);
  EXPECT_EQ(document.Text(), "<1> x <22>\r\nfoo\r\n<333>");
  EXPECT_EQ(done.Count(), 3);
  // The positions are those in the text before the replacement; in the new text the same places
  // are 0, 6 and 17.
  EXPECT_EQ(done.positions, (std::vector<int>{0, 7, 19}));
  // The removed texts are joined without separators, and the lengths cut them apart again: 4, 5
  // and 6 bytes give foo1, foo22 and foo333. The inserted texts are kept the same way.
  EXPECT_EQ(done.removed, "foo1foo22foo333");
  EXPECT_EQ(done.inserted, "<1><22><333>");
  EXPECT_EQ(done.removedLengths, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(done.insertedLengths, (std::vector<int>{3, 4, 5}));
  ASSERT_EQ(counter.changes.size(), 1u);
  // One change covers everything from the first match's start to the last one's end, the untouched
  // text between included: 25 bytes before, and 25 - 15 + 12 = 22 after.
  EXPECT_EQ(counter.changes[0], (zen::edit::TextChange{0, 25, 22}));
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(document.Store().ParagraphCount(), 3);
  // The third paragraph began at 19; the two replacements before it each made the text one byte
  // shorter.
  EXPECT_EQ(document.Store().ParagraphStart(2), 17);
}

TEST(RegexReplaceAll, EmptyMatchesPrefixEveryParagraphAndTheFileKeepsItsBreaks) {
  // A file that mixes LF and CR LF keeps each break in its kind through the replacement.
  TextDocument document;
  document.Load(zen::edit::NormalizeFile("a\nb\r\nc\nd"));
  const zen::edit::RegexReplacement done = document.ReplaceAll(RegexMatcher("^", true), 0, "> ");
  EXPECT_EQ(done.Count(), 4);
  EXPECT_EQ(document.SaveBytes(), "> a\n> b\r\n> c\n> d");
  // This runs on the result of the first replacement, so the kinds of break have to survive two in
  // a row, the second inserting right before them.
  const zen::edit::RegexReplacement ends = document.ReplaceAll(RegexMatcher("$", true), 0, ";");
  EXPECT_EQ(ends.Count(), 4);
  EXPECT_EQ(document.SaveBytes(), "> a;\n> b;\r\n> c;\n> d;");
}

TEST(RegexReplaceAll, StartsAtTheGivenPositionAndLeavesTheTextWhenNothingMatches) {
  TextDocument document;
  document.SetText("ab ab ab");
  // Starting at 3 skips the first "ab"; the matches at 3 and 6 each become "bb", since a
  // replacement may use a group twice.
  EXPECT_EQ(document.ReplaceAll(RegexMatcher("a(b)", true), 3, "\\1\\1").Count(), 2);
  EXPECT_EQ(document.Text(), "ab bb bb");
  // A pattern without a match and one that doesn't compile must both leave the revision alone, as
  // no edit took place.
  const long long revision = document.Revision();
  EXPECT_EQ(document.ReplaceAll(RegexMatcher("z+", true), 0, "y").Count(), 0);
  EXPECT_EQ(document.ReplaceAll(RegexMatcher("(", true), 0, "y").Count(), 0);
  EXPECT_EQ(document.Revision(), revision);
  EXPECT_EQ(document.Text(), "ab bb bb");
}

TEST(RegexReplaceAll, ASearchThatStopsAtALimitReplacesNothing) {
  TextDocument document;
  // The first paragraph matches before the second meets the limit. That match must not be replaced
  // on its own, or the text would be left half done.
  const std::string text = "aaaa\r\n" + std::string(40, 'a') + "!";
  document.SetText(text);
  const zen::edit::RegexReplacement done = document.ReplaceAll(RegexMatcher("(\\w+\\s?)+$", true), 0, "x");
  EXPECT_THAT(done.stopped, ::testing::HasSubstr("retry-limit"));
  EXPECT_EQ(done.Count(), 0);
  EXPECT_EQ(document.Text(), text);
}

// A text of many megabytes is searched in parts at once: what it finds, and where a limit
// stops it, are what searching its paragraphs one after the other gives.
TEST(RegexFind, ALargeTextSearchedInPartsFindsWhatItsParagraphsHold) {
  std::mt19937 random(8);
  const std::vector<std::string> words = {"foo1", "foo", "2x", "alpha", kSo, kNeko + kDearu, "(a)", "aaa"};
  std::vector<std::string> lines;
  std::size_t size = 0;
  while (size < (10u << 20)) {
    std::string line;
    for (int w = static_cast<int>(random() % 12); w > 0; --w) line += words[random() % words.size()] + " ";
    // The 2 counts the CR LF that is added after each line when the text is joined below.
    size += line.size() + 2;
    lines.push_back(std::move(line));
  }
  lines[lines.size() * 2 / 3] = std::string(40, 'w') + "!";  // where the nested repeats stop
  std::string text;
  std::vector<int> starts;
  for (const std::string& line : lines) {
    starts.push_back(static_cast<int>(text.size()));
    text += line + "\r\n";
  }
  for (const std::string& pattern : std::vector<std::string>{"foo[0-9]", "[0-9]x", "^foo", kNeko + ".*" + kDearu, "(\\w+\\s?)+$"}) {
    const RegexMatcher matcher(pattern, false);
    Ranges expected;
    std::string stopped;
    // The reference result: each line is searched alone and its matches are shifted by where the
    // line starts in the joined text. The loop ends at the first line that meets a limit, so
    // matches in later lines must not appear in the whole search either, even if another part had
    // already found them.
    for (std::size_t i = 0; i < lines.size() && stopped.empty(); ++i) {
      const RegexResult one = matcher.FindAll(lines[i], 0);
      for (const RegexMatch& m : one.matches) expected.emplace_back(starts[i] + m.Position(), starts[i] + m.End());
      stopped = one.stopped;
    }
    const RegexResult all = matcher.FindAll(text, 0);
    EXPECT_EQ(RangesOf(all), expected) << pattern;
    EXPECT_EQ(all.stopped, stopped) << pattern;
    // Guards the comparison above, which two empty lists would pass as well.
    EXPECT_FALSE(expected.empty()) << pattern;
  }
  EXPECT_FALSE(RegexMatcher("(\\w+\\s?)+$", false).FindAll(text, 0).stopped.empty()) << "the last pattern stops";
}
