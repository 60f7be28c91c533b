// Word wrap with a fixed-width measurer (one unit per byte, tab stops every 8 units).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "EditTestSupport.h"
#include "support/FailingAllocations.h"

using namespace edittest;
using zen::edit::EditModel;
using zen::edit::FixedWidthMeasurer;

namespace {

std::vector<std::string> DisplayLines(const EditModel& m) {
  std::vector<std::string> lines;
  for (int i = 0; i < m.GetLineCount(); ++i) lines.push_back(m.GetDisplayLineText(i));
  return lines;
}

EditModel& Wrapped(EditModel& m, const std::string& text, int width) {
  m.Load(text);
  m.SetWrapWidth(width);
  m.SetWordWrap(1);
  m.WrapChanged();
  return m;
}

using Lines = std::vector<std::string>;

// A text wrapped at a width and the display lines it gives.
struct WrapCase {
  const char* name;
  std::string text;
  int width;
  Lines lines;
};

template <std::size_t N>
void ExpectWrapped(const WrapCase (&cases)[N]) {
  for (const WrapCase& c : cases) {
    EditModel m;
    EXPECT_EQ(DisplayLines(Wrapped(m, c.text, c.width)), c.lines) << c.name;
  }
}

}  // namespace

TEST(WordWrap, BreaksAfterASpaceElseAtACharacterBoundary) {
  const WrapCase cases[] = {
      {"after space", "aaa bbb ccc", 8, {"aaa bbb ", "ccc"}},
      {"no space", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"double-byte", kA + kA + kA + kA, 5, {kA + kA, kA + kA}},
      {"double-byte odd", "a" + kA + kA, 4, {"a" + kA, kA}},
      {"tab", "\tab", 9, {"\ta", "b"}},
      {"paragraphs", "aaaa bb\r\ncc dddd", 5, {"aaaa ", "bb", "cc ", "dddd"}},
      {"exact fit", "abcd", 4, {"abcd"}},
      {"narrower than a character", kA + "b", 1, {kA, "b"}},
      {"empty paragraphs", "\r\n\r\n", 3, {"", "", ""}},
      // Spaces hang past the width: a line never starts with the space it broke at.
      {"space at the width", "abc def", 3, {"abc ", "def"}},
      {"spaces past the width", "ab    cd", 3, {"ab    ", "cd"}},
      {"space after Japanese", kA + kA + " ab", 4, {kA + kA + " ", "ab"}},
  };
  ExpectWrapped(cases);
}

// Japanese text breaks between any two characters, except that a line never starts with a
// closing bracket, a comma or stop, a small kana or the prolonged sound mark, and never ends
// with an opening bracket: the character that would stand there moves to the next line with
// the one before (or after) it. Latin words still break at spaces only, unless one is
// longer than the line. Each double-byte character is two units wide.
TEST(WordWrap, JapaneseTextNeverStartsALineWithClosingMarksOrEndsOneWithAnOpeningBracket) {
  const std::string ka = "\x82\xA9", ki = "\x82\xAB", ku = "\x82\xAD";  // か き く
  const std::string maru = "\x81\x42", ten = "\x81\x41";                  // 。 、
  const std::string open = "\x81\x75", close = "\x81\x76";                // 「 」
  const std::string smallYa = "\x82\xE1", dash = "\x81\x5B";              // ゃ ー
  const std::string halfMaru = "\xA1", halfSmallA = "\xA7", halfKa = "\xB6";  // ｡ ｧ ｶ
  const WrapCase cases[] = {
      {"between any two", ka + ki + ku + ka, 4, {ka + ki, ku + ka}},
      {"a stop moves down with the character before it", ka + ki + maru + ku, 4, {ka, ki + maru, ku}},
      {"a comma likewise", ka + ki + ten + ku, 4, {ka, ki + ten, ku}},
      {"a closing bracket", ka + ki + close + ku, 4, {ka, ki + close, ku}},
      {"two closing marks", ka + ki + close + maru + ku, 6, {ka, ki + close + maru, ku}},
      {"a small kana", ka + ki + smallYa + ku, 4, {ka, ki + smallYa, ku}},
      {"the prolonged sound mark", ka + ki + dash + ku, 4, {ka, ki + dash, ku}},
      {"an opening bracket goes down with what follows", ka + open + ki + ku, 4, {ka, open + ki, ku}},
      {"an opening bracket at the width", ka + ki + open + ku, 4, {ka + ki, open + ku}},
      {"half-width kana", halfKa + halfKa + halfMaru + halfSmallA + halfKa, 3, {halfKa, halfKa + halfMaru + halfSmallA, halfKa}},
      {"a Latin word stays whole beside Japanese", ka + "abc", 4, {ka, "abc"}},
      {"Latin words break at spaces", "ab cde", 4, {"ab ", "cde"}},
      {"a word longer than the line breaks at the width", "abcdefg", 3, {"abc", "def", "g"}},
      {"nothing but closing marks breaks at the width", maru + maru + maru, 4, {maru + maru, maru}},
      {"a stop after a space does not start the line", "ab " + maru + "c", 4, {"ab", " " + maru + "c"}},
  };
  ExpectWrapped(cases);
}

// A paragraph longer than a section starts a line where each section after the first does:
// at the first place from each multiple of the section's bytes where a line may start (not a
// space), or half a section on when none comes before; the printed page breaks alike.
TEST(WordWrap, ALongParagraphStartsALineWhereEachSectionStarts) {
  const std::string a = "\x82\xA0", i = "\x82\xA2", u = "\x82\xA4", e = "\x82\xA6", o = "\x82\xA8";  // あいうえお
  struct SectionCase {
    const char* name;
    std::string text;
    int section;
    int width;
    Lines lines;
  } cases[] = {
      {"at a word's start", "aaaa bbbb cccc dddd", 8, 100, {"aaaa bbbb ", "cccc dddd"}},
      {"no place to break", "abcdefghijklmnop", 4, 100, {"abcdef", "ghij", "klmn", "op"}},
      {"Japanese, at each multiple", a + i + u + e + o, 4, 100, {a + i, u + e, o}},
      {"the width breaks inside a section", "aaaa bbbb cccc dddd", 8, 5, {"aaaa ", "bbbb ", "cccc ", "dddd"}},
      {"a short line before a section's start", "aaaa bbbb cccc dddd", 12, 12, {"aaaa bbbb ", "cccc ", "dddd"}},
      {"a section's start in the next paragraph's place", "ab\r\nabcdefgh", 4, 100, {"ab", "abcdef", "gh"}},
      {"no section in a short paragraph", "abcd", 4, 100, {"abcd"}},
  };
  for (const SectionCase& c : cases) {
    EditModel m;
    m.SetLayoutLimits(1 << 20, c.section);
    EXPECT_EQ(DisplayLines(Wrapped(m, c.text, c.width)), c.lines) << c.name;
  }
}

TEST(WordWrap, LineQueriesUseDisplayLines) {
  EditModel m;
  Wrapped(m, "aaa bbb ccc\r\nd", 8);
  ASSERT_EQ(m.GetLineCount(), 3);
  EXPECT_EQ(m.LineIndex(1), 8);
  EXPECT_EQ(m.LineFromChar(7), 0);
  EXPECT_EQ(m.LineFromChar(8), 1);  // where a wrapped line starts belongs to that line
  EXPECT_EQ(m.LineLength(0), 8);    // a line that only wraps ends in no break
  EXPECT_EQ(m.LineLength(8), 3);
  EXPECT_EQ(Line(m, 0), "aaa bbb ");
  EXPECT_EQ(Line(m, 1), "ccc\r\n");
  EXPECT_EQ(m.LineIndex(3), -1);
}

TEST(WordWrap, EditsRewrapTheirParagraphAndShiftTheRest) {
  EditModel m;
  Wrapped(m, "aa bb\r\ncc dd ee\r\nff", 6);
  EXPECT_EQ(DisplayLines(m), (Lines{"aa bb", "cc dd ", "ee", "ff"}));
  m.SetSel(2, 2);
  m.ReplaceSel(" xx yy");
  EXPECT_EQ(DisplayLines(m), (Lines{"aa xx ", "yy bb", "cc dd ", "ee", "ff"}));
  m.SetSel(0, 12);  // "aa xx yy bb\r\n" less its LF would split the break: it takes it whole
  m.ReplaceSel("");
  EXPECT_EQ(DisplayLines(m), (Lines{"cc dd ", "ee", "ff"}));
  m.SetSel(3, 3);
  m.ReplaceSel("\r\n");
  EXPECT_EQ(DisplayLines(m), (Lines{"cc ", "dd ee", "ff"}));
  m.Undo();
  EXPECT_EQ(DisplayLines(m), (Lines{"cc dd ", "ee", "ff"}));
}

TEST(WordWrap, OffMeansParagraphsAndWidthChangesRelayout) {
  EditModel m;
  RecordingClient client;
  m.SetClient(&client);
  Wrapped(m, "aaa bbb ccc", 8);
  EXPECT_EQ(m.GetLineCount(), 2);
  m.SetWrapWidth(4);
  EXPECT_EQ(DisplayLines(m), (Lines{"aaa ", "bbb ", "ccc"}));
  m.SetWordWrap(0);
  EXPECT_EQ(m.GetLineCount(), 3);  // the mode takes effect at WrapChanged
  m.WrapChanged();
  EXPECT_EQ(DisplayLines(m), (Lines{"aaa bbb ccc"}));
  EXPECT_GE(client.layouts, 3);
  m.SetWrapWidth(0);
  m.SetWordWrap(1);
  m.WrapChanged();  // no width yet: nothing to wrap at
  EXPECT_EQ(m.GetLineCount(), 1);
}

TEST(WordWrap, MeasurerWidthsDecideTheBreaks) {
  // Two units per byte: "ab cd" is 10 units wide.
  FixedWidthMeasurer wide(2, 16);
  EditModel m;
  m.SetMeasurer(&wide);
  Wrapped(m, "ab cd", 8);
  EXPECT_EQ(DisplayLines(m), (Lines{"ab ", "cd"}));
  EXPECT_EQ(m.XFromPosition(2), 4);
  EXPECT_EQ(m.XFromPosition(4), 2);  // on the second line
  EXPECT_EQ(m.PositionFromPoint(1, 3), 5);
  EXPECT_EQ(m.PositionFromPoint(1, 100), 5);
  EXPECT_EQ(m.PositionFromPoint(0, 0), 0);
  EXPECT_EQ(m.PositionFromPoint(0, 3), 2);  // nearer the end of "b" than its start
  m.SetMeasurer(nullptr);
  EXPECT_EQ(DisplayLines(m), (Lines{"ab cd"}));
}

TEST(WordWrap, LargerFontOnARangeRewrapsIt) {
  struct Big : zen::edit::TextMeasurer {
    int CharWidth(const zen::edit::MeasuredChar& m, const CHARFORMAT& f) const override {
      const std::string_view c = m.bytes;
      return static_cast<int>(c.size()) * (f.yHeight > 300 ? 3 : 1);
    }
    int TabWidth(const CHARFORMAT&) const override { return 8; }
  } big;
  EditModel m;
  m.SetMeasurer(&big);
  Wrapped(m, "abcdef", 6);
  EXPECT_EQ(m.GetLineCount(), 1);
  CHARFORMAT f;
  f.dwMask = CFM_SIZE;
  f.yHeight = 400;
  m.SetSel(0, 2);
  m.SetSelectionCharFormat(f);
  EXPECT_EQ(DisplayLines(m), (Lines{"ab", "cdef"}));
}

TEST(WordWrap, EachCharacterIsMeasuredOncePerFormatUntilTheFormatsChange) {
  struct Counting : zen::edit::TextMeasurer {
    int CharWidth(const zen::edit::MeasuredChar& m, const CHARFORMAT& f) const override {
      const std::string_view c = m.bytes;
      ++calls;
      return static_cast<int>(c.size()) * (f.yHeight > 300 ? 2 : 1);
    }
    int TabWidth(const CHARFORMAT&) const override { return 8; }
    mutable int calls = 0;
  } counting;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "ab " + kA + "\r\n";
  EditModel m;
  m.SetMeasurer(&counting);
  Wrapped(m, text, 5);
  EXPECT_EQ(m.GetLineCount(), 201);
  EXPECT_EQ(counting.calls, 4);  // "a", "b", " " and "あ"
  CHARFORMAT big;
  big.dwMask = CFM_SIZE;
  big.yHeight = 400;
  m.SetDefaultCharFormat(big);  // every width may have changed: measured again, once each
  EXPECT_EQ(m.GetLineCount(), 401);  // twice as wide: "ab " (the space hanging) and "あ" each fill a line
  EXPECT_EQ(counting.calls, 8);
}

namespace {

struct CountingMeasurer : zen::edit::TextMeasurer {
  int CharWidth(const zen::edit::MeasuredChar& m, const CHARFORMAT&) const override {
    const std::string_view c = m.bytes;
    ++calls;
    return static_cast<int>(c.size());
  }
  int TabWidth(const CHARFORMAT&) const override { return 8; }
  mutable int calls = 0;
};

}  // namespace

TEST(WordWrap, TheTextIsLaidOutOnceAtTheFirstQueryAfterItsSettingsChanged) {
  CountingMeasurer counting;
  EditModel m;
  RecordingClient client;
  m.SetClient(&client);
  m.SetMeasurer(&counting);
  m.SetWordWrap(1);
  m.SetWrapWidth(4);
  m.WrapChanged();
  m.Load("ab cd ef\r\ngh");
  m.SetFont("Face", 200, 0);
  CHARFORMAT red;
  red.dwMask = CFM_COLOR;
  red.crTextColor = RGB(255, 0, 0);
  m.SetDefaultCharFormat(red);
  m.SetWrapWidth(6);
  EXPECT_EQ(counting.calls, 0);  // nothing is measured until the lines are asked for
  EXPECT_GE(client.layouts, 2);  // but the client hears of each new layout
  EXPECT_EQ(DisplayLines(m), (Lines{"ab cd ", "ef", "gh"}));
  EXPECT_EQ(counting.calls, 9);  // each of the nine distinct characters once
}

TEST(WordWrap, WithoutWrapOrWidthNothingIsMeasured) {
  struct Case {
    const char* name;
    int mode;
    int width;
  };
  const Case cases[] = {{"wrap off", 0, 10}, {"wrap on without a width", 1, 0}};
  for (const Case& c : cases) {
    CountingMeasurer counting;
    EditModel m;
    m.SetMeasurer(&counting);
    m.SetWordWrap(c.mode);
    m.SetWrapWidth(c.width);
    m.WrapChanged();
    m.Load("a long first paragraph\r\nand a second");
    EXPECT_EQ(m.GetLineCount(), 2) << c.name;
    EXPECT_EQ(m.LineIndex(1), 24) << c.name;
    EXPECT_EQ(m.LineFromChar(30), 1) << c.name;
    EXPECT_EQ(m.LineLength(30), 12) << c.name;
    EXPECT_EQ(counting.calls, 0) << c.name;
  }
}

TEST(WordWrap, EditsAndFormatsWhileTheLinesAreStaleShowInTheNextLayout) {
  EditModel m;
  Wrapped(m, "aa bb cc", 6);
  EXPECT_EQ(DisplayLines(m), (Lines{"aa bb ", "cc"}));
  m.SetWrapWidth(3);  // stale from here on
  m.SetSel(2, 2);
  m.ReplaceSel("\r\nxx");
  m.SetSel(0, 0);
  m.ReplaceSel("z");
  EXPECT_EQ(DisplayLines(m), (Lines{"zaa", "xx ", "bb ", "cc"}));
  m.SetWrapWidth(5);
  m.Undo();  // the "z" goes
  EXPECT_EQ(m.LineFromChar(4), 1);
  EXPECT_EQ(DisplayLines(m), (Lines{"aa", "xx bb ", "cc"}));  // the space after "bb" hangs past the width
}

// Widths a resize passes through and comes back to are laid out once each while the text and
// its measures stay; an edit, a format or a new font in between lays the width out anew, and
// the lines are always the ones a fresh layout gives.
TEST(WordWrap, AWidthLaidOutBeforeCostsNothingUntilTheTextOrItsMeasuresChange) {
  struct Big : zen::edit::TextMeasurer {
    int CharWidth(const zen::edit::MeasuredChar& m, const CHARFORMAT& f) const override {
      const std::string_view c = m.bytes;
      return static_cast<int>(c.size()) * (f.yHeight > 300 ? 2 : 1);
    }
    int TabWidth(const CHARFORMAT&) const override { return 8; }
  } big;
  const std::string text = "aa bb cc dd\r\neeee ffff";
  EditModel m;
  m.SetMeasurer(&big);
  const auto fresh = [&](int width) {
    EditModel reference;
    reference.SetMeasurer(&big);
    reference.SetDefaultCharFormat(m.GetDefaultCharFormat());
    reference.Load(m.GetText());
    reference.SetSel(0, 0);
    return DisplayLines(Wrapped(reference, m.GetText(), width));
  };
  const auto at = [&](int width) {
    m.SetWrapWidth(width);
    m.WrapChanged();
    return DisplayLines(m);
  };
  Wrapped(m, text, 6);
  EXPECT_EQ(DisplayLines(m), fresh(6));
  for (int width : {9, 5, 12, 6, 9, 5, 12}) EXPECT_EQ(at(width), fresh(width)) << width;
  EXPECT_EQ(m.WholeLayouts(), 4) << "each of the four widths once";
  m.SetWordWrap(0);
  m.WrapChanged();
  EXPECT_EQ(m.GetLineCount(), 2);
  m.SetWordWrap(1);
  m.WrapChanged();
  EXPECT_EQ(DisplayLines(m), fresh(12));
  EXPECT_EQ(m.WholeLayouts(), 4) << "wrap off and on again at a width laid out before";

  m.SetSel(0, 0);
  m.ReplaceSel("x", true);  // an edit: the other widths are laid out anew when they return
  EXPECT_EQ(at(9), fresh(9));
  EXPECT_EQ(m.WholeLayouts(), 5);
  EXPECT_EQ(at(12), fresh(12));
  EXPECT_EQ(m.WholeLayouts(), 5) << "the lines at the edit's width followed it and were kept";
  CHARFORMAT large;
  large.dwMask = CFM_SIZE;
  large.yHeight = 400;
  m.SetDefaultCharFormat(large);  // twice as wide
  EXPECT_EQ(DisplayLines(m), fresh(12));
  EXPECT_EQ(at(9), fresh(9));
  EXPECT_EQ(m.WholeLayouts(), 7);
  m.SetWordWrap(0);
  m.WrapChanged();
  m.SetFont("Other", 200, 0);  // back to the narrow widths while wrap is off
  m.SetWordWrap(1);
  m.WrapChanged();
  EXPECT_EQ(DisplayLines(m), fresh(9));
}

// Widths that differ from character to character, asked of it only on the thread that made it.
class VariedMeasurer final : public zen::edit::TextMeasurer {
 public:
  int CharWidth(const zen::edit::MeasuredChar& measured, const CHARFORMAT&) const override {
    const std::string_view character = measured.bytes;
    if (std::this_thread::get_id() != m_owner) m_foreignCalls.fetch_add(1);
    const auto b = static_cast<unsigned char>(character[0]);
    return character.size() == 2 ? 3 + static_cast<unsigned char>(character[1]) % 2 : 1 + b % 3;
  }
  int TabWidth(const CHARFORMAT&) const override { return 7; }
  int ForeignCalls() const { return m_foreignCalls.load(); }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
  mutable std::atomic<int> m_foreignCalls{0};
};

// Paragraphs of words, Japanese runs, punctuation and tabs, of every length up to a few lines.
std::string MixedText(unsigned seed, int bytes, bool rare) {
  const std::vector<std::string> units = {"word ", "ab", "x", " ", "\t", kA, kSo, "\x81\x42", "\x81\x75", "\x81\x76",
                                          "\x82\xE1", "\xA7", "(", ")", "\x83\x41\x83\x43"};
  std::mt19937 random(seed);
  std::string text;
  while (static_cast<int>(text.size()) < bytes) {
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) text += units[random() % units.size()];
    if (rare && random() % 50 == 0) text += "\x88\x9F";  // a kanji found in no other paragraph
    text += "\r\n";
  }
  return text;
}

std::vector<int> LineStarts(const EditModel& m) {
  std::vector<int> starts;
  for (int i = 0; i < m.GetLineCount(); ++i) starts.push_back(m.LineIndex(i));
  return starts;
}

TEST(WordWrap, ALargeTextLaidOutInPartsOnSeveralThreadsHasTheLinesOfOneThread) {
  VariedMeasurer measurer;
  const std::string warm = MixedText(1, 300000, false);
  const std::string text = MixedText(2, 300000, true);
  EditModel serial;
  serial.SetMeasurer(&measurer);
  serial.SetParallelLayout(std::numeric_limits<int>::max(), 1);
  EditModel parts;
  parts.SetMeasurer(&measurer);
  parts.SetLayoutLimits(0, zen::edit::kSectionBytes);
  parts.SetParallelLayout(1, 4);
  parts.SetViewport(400, 30, 1);
  // Widths measured on another text first, so that the parts find most of them and leave the
  // paragraphs with a character not measured yet to this thread.
  Wrapped(parts, warm, 53);
  ASSERT_GT(parts.GetLineCount(), 0);
  for (int width : {61, 40, 97}) {
    Wrapped(serial, text, width);
    Wrapped(parts, text, width);
    EXPECT_EQ(LineStarts(parts), LineStarts(serial)) << width;
    // Around the parts a window laid out, and after an edit, as well.
    parts.SetSel(150000, 150000);
    parts.ReplaceSel(std::string("\t") + kSo + "\x88\xA0 word", true);
    serial.SetSel(150000, 150000);
    serial.ReplaceSel(std::string("\t") + kSo + "\x88\xA0 word", true);
    parts.SetWrapWidth(width + 1);
    parts.WrapChanged();
    parts.ScrollTo(parts.ShownLineCount() / 3, 0);
    serial.SetWrapWidth(width + 1);
    serial.WrapChanged();
    EXPECT_EQ(LineStarts(parts), LineStarts(serial)) << width + 1;
  }
  EXPECT_EQ(measurer.ForeignCalls(), 0) << "the measurer is asked on the editor's thread only";
}

TEST(WordWrap, MemoryRunningOutOnALayoutThreadFailsTheQueryAndLeavesTheLinesToBeLaidOutLater) {
  VariedMeasurer measurer;
  const std::string text = MixedText(3, 200000, true);
  EditModel serial;
  serial.SetMeasurer(&measurer);
  serial.SetParallelLayout(std::numeric_limits<int>::max(), 1);
  Wrapped(serial, text, 45);
  struct Case {
    const char* name;
    std::function<void(EditModel&)> ask;  // what lays the text out
  } cases[] = {
      {"the line count", [](EditModel& m) { m.GetLineCount(); }},
      {"the line of the last position", [&](EditModel& m) { m.LineFromChar(static_cast<int>(text.size())); }},
      {"the start of a line far on", [](EditModel& m) { m.LineIndex(m.ShownLineCount() / 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditModel parts;
    parts.SetMeasurer(&measurer);
    parts.SetLayoutLimits(0, 50000);
    parts.SetParallelLayout(1, 4);
    Wrapped(parts, text, 45);
    {
      const zen::test::WorkerAllocationsFail failing;
      EXPECT_THROW(c.ask(parts), std::bad_alloc);
      EXPECT_GT(failing.Failures(), 0);
    }
    EXPECT_EQ(parts.GetText(), text);
    EXPECT_EQ(LineStarts(parts), LineStarts(serial));
  }
}

// A paragraph of megabytes with the caret and the window in its middle: word wrap, a new width
// and typing lay out about the section there, not the paragraph, and the window shows the
// lines of the paragraph wrapped whole; the line queries far from it answer what the whole
// layout does.
TEST(WordWrap, AParagraphOfMegabytesIsLaidOutWhereItShowsAndAnswersFarQueriesExactly) {
  std::string paragraph;
  while (paragraph.size() < (std::size_t{4} << 20)) paragraph += "lorem ipsum dolor sit amet, ";
  const std::string text = "first\r\n" + paragraph + "\r\nlast";
  const int middle = 7 + static_cast<int>(paragraph.size()) / 2;
  const int end = 7 + static_cast<int>(paragraph.size());
  EditModel complete;
  Wrapped(complete, text, 100);
  const int lines = complete.GetLineCount();
  const auto open = [&](EditModel& m) {
    m.SetViewport(800, 40, 1);
    Wrapped(m, text, 100);
    m.SetSel(middle, middle);
  };
  constexpr long long kNear = 3LL * zen::edit::kSectionBytes;  // two sections and the window
  EditModel m;
  open(m);
  EXPECT_LT(m.LaidOutBytes(), kNear);
  const int first = m.FirstVisibleLine();
  const int top = complete.LineFromChar(m.ShownLineStart(first));
  EXPECT_LE(top, complete.LineFromChar(middle));
  EXPECT_GT(top + 40, complete.LineFromChar(middle)) << "the caret in view";
  for (int row = 0; row <= 40; ++row) {
    ASSERT_EQ(m.ShownLineStart(first + row), complete.LineIndex(top + row)) << "row " << row;
  }
  long long before = m.LaidOutBytes();
  m.SetWrapWidth(90);
  m.WrapChanged();
  EXPECT_LT(m.LaidOutBytes() - before, kNear) << "a new width";
  before = m.LaidOutBytes();
  m.ReplaceSel("x", true);
  EXPECT_LT(m.LaidOutBytes() - before, zen::edit::kSectionBytes) << "a character typed";
  EXPECT_FALSE(m.LayoutComplete());

  struct Case {
    const char* name;
    std::function<int(const EditModel&)> ask;
  } cases[] = {
      {"the line of the paragraph's end", [&](const EditModel& e) { return e.LineFromChar(end); }},
      {"the start of a line near the end", [&](const EditModel& e) { return e.LineIndex(lines - 3); }},
      {"the length of a line far on", [&](const EditModel& e) { return e.LineLength(end - 1000); }},
      {"the line count", [](const EditModel& e) { return e.GetLineCount(); }},
      {"a line far on copied", [&](const EditModel& e) {
         char buffer[256];
         const int copied = e.GetLine(lines - 4, buffer, sizeof buffer);
         return copied * 131 + (copied > 0 ? buffer[0] : 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditModel asked;
    open(asked);
    EXPECT_EQ(c.ask(asked), c.ask(complete));
  }
}
