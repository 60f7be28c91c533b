// A text flowed for a page (TextFlow) breaks its lines where the window wraps the same text at
// the same width with the same widths, and puts each character at the x the window gives it:
// over spaces, tabs, Japanese line-breaking rules, words longer than a line, character formats
// and seeded random texts.
#include <gtest/gtest.h>

#include <random>

#include "EditTestSupport.h"
#include "framework/base/Cp932.h"
#include "framework/editmodel/TextFlow.h"

using namespace edittest;
using zen::edit::EditModel;
using zen::edit::TextFlow;

namespace {

// Widths that differ from character to character and with boldness; tab stops every 7 units.
class UnevenMeasurer final : public zen::edit::TextMeasurer {
 public:
  // A two-byte character is 4 or 5 wide by its lead byte, a single byte 1 to 3, and bold adds 1.
  // So "a" (97) is 1 + 97 % 3 = 2, or 3 in bold, and ぁ (lead byte 0x82, 130) is 4.
  int CharWidth(const zen::edit::MeasuredChar& measured, const CHARFORMAT& format) const override {
    const std::string_view character = measured.bytes;
    // The remainders need an unsigned value: where char is signed, 0xB1 would be -79 and its width
    // 1 + -79 % 3 = 0.
    const auto first = static_cast<unsigned char>(character[0]);
    const int width = character.size() == 2 ? 4 + first % 2 : 1 + first % 3;
    return width + ((format.dwEffects & CFE_BOLD) ? 1 : 0);
  }
  int TabWidth(const CHARFORMAT&) const override { return 7; }
};

// The count is of pieces, not characters: "word " adds five at once. Pieces go in whole, so
// neither a double-byte character nor a CR LF is cut by the end of the text.
std::string RandomText(unsigned seed, int characters) {
  const std::string pieces[] = {"a", "bc", " ", "\t", kA, kSo, kHyo, "\x81\x42" /* 。 */, "\x81\x75" /* 「 */,
                                "\x81\x76" /* 」 */, "\xB1" /* ｱ */, "\r\n", "word ", "\x82\xA1" /* ぁ */};
  // The standard fixes this generator's sequence, and the plain remainder below adds nothing that
  // depends on the library, so a seed names the same text wherever a failure is repeated.
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < characters; ++i) text += pieces[random() % std::size(pieces)];
  return text;
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct FlowCase {
  std::string name;
  std::string text;
  int width;
  bool bold = false;  // the text's middle third in bold
};

std::vector<FlowCase> Cases() {
  // The last of these repeats two bytes kSectionBytes / 2 + 5 times, which makes one paragraph at
  // least nine bytes longer than a section.
  std::vector<FlowCase> cases = {
      {"spaces", "aaa bbb ccc ddd eee fff", 9},
      {"tabs", "\ta\tbb\tccc\t\tdddd\te", 12},
      {"a word longer than the line", std::string(50, 'w') + " x", 10},
      {"Japanese", kA + kA + "\x81\x42" + kA + "\x81\x75" + kA + kA + kSo + kHyo + kA + kA, 9},
      {"paragraphs and an empty one", "aaaa bbbb\r\n\r\ncccc dddd", 6},
      {"bold in the middle", "the quick brown fox jumps over the lazy dog", 11, true},
      {"wider than any character", "ab\tc" + kA, 200},
      {"a paragraph of two sections, each a line", Repeated("w ", zen::edit::kSectionBytes / 2 + 5), 1 << 22},
  };
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // Widths run from 8 (seed 1) to 41 (seed 12), so even the widest character, 6 in bold, fits on
    // a line. Seeds 3, 6, 9 and 12 get the bold third.
    cases.push_back({"random " + std::to_string(seed), RandomText(seed, 300), 5 + static_cast<int>(seed) * 3, seed % 3 == 0});
  }
  return cases;
}

TEST(TextFlow, BreaksAndPlacesAsTheWindowDoesAtTheSameWidth) {
  const UnevenMeasurer measurer;
  for (const FlowCase& c : Cases()) {
    EditModel window;
    window.SetMeasurer(&measurer);
    window.Load(c.text);
    if (c.bold) {
      CHARFORMAT bold{};
      bold.dwMask = CFM_BOLD;
      bold.dwEffects = CFE_BOLD;
      // The format goes to the selection, so this comes first. In the 43 bytes of the bold case it
      // takes 14 to 28.
      window.SetSel(window.GetTextLength() / 3, 2 * window.GetTextLength() / 3);
      window.SetSelectionCharFormat(bold);
    }
    window.SetWrapWidth(c.width);
    window.SetWordWrap(1);
    window.WrapChanged();

    const TextFlow flow(window, measurer, c.width);
    std::vector<zen::edit::PlacedChar> placed;
    int pos = 0;
    int line = 0;
    for (;; ++line) {
      // This ends the walk if the flow makes too many lines, before the window is asked for a line
      // it does not have.
      ASSERT_LT(line, window.GetLineCount()) << c.name << ": more lines than the window's";
      const TextFlow::Line flowed = flow.LineAt(pos);
      ASSERT_EQ(flowed.start, window.LineIndex(line)) << c.name << ", line " << line;
      const int next = line + 1 < window.GetLineCount() ? window.LineIndex(line + 1) : window.GetTextLength();
      EXPECT_EQ(flowed.next, next) << c.name << ", line " << line;
      // LineLength takes a position in the text, not a line number, hence the line's start.
      // Neither side counts the line break.
      EXPECT_EQ(flowed.textEnd - flowed.start, window.LineLength(flowed.start)) << c.name << ", line " << line;
      flow.Place(flowed, placed);
      // The placed characters must follow one another without gap or overlap, from the line's
      // start to its textEnd.
      int expected = flowed.start;
      for (const zen::edit::PlacedChar& ch : placed) {
        ASSERT_EQ(ch.pos, expected) << c.name << ", line " << line;
        EXPECT_EQ(ch.x, window.XFromPosition(ch.pos)) << c.name << " at " << ch.pos;
        // A position indexes the case's own text only while loading keeps its bytes; the breaks in
        // the cases are CR LF already.
        EXPECT_EQ(ch.tab, c.text[static_cast<std::size_t>(ch.pos)] == '\t') << c.name << " at " << ch.pos;
        expected += ch.length;
      }
      EXPECT_EQ(expected, flowed.textEnd) << c.name << ", line " << line;
      // The second condition stops a flow that does not advance, which would otherwise ask for the
      // same line again.
      if (flowed.next >= flow.Length() || flowed.next <= pos) break;
      pos = flowed.next;
    }
    // The break above skips the loop's increment, so line is still the index of the last line
    // compared.
    EXPECT_EQ(line + 1, window.GetLineCount()) << c.name;
  }
}

// What a character shows as: its Unicode character, the replacement character for bytes
// that form none.
TEST(TextFlow, PlacedCharactersCarryWhatTheyShowAs) {
  const UnevenMeasurer measurer;
  EditModel window;
  window.SetMeasurer(&measurer);
  // The width of 1000 keeps it all on one line. The pair without a character must come out as one
  // U+FFFD, not one for each byte.
  window.Load("a\t" + kA + kSo + std::string(cp932::kUnmappedPair) + "\xB1");
  const TextFlow flow(window, measurer, 1000);
  std::vector<zen::edit::PlacedChar> placed;
  flow.Place(flow.LineAt(0), placed);
  std::vector<char32_t> codes;
  for (const zen::edit::PlacedChar& ch : placed) codes.push_back(ch.code);
  EXPECT_EQ(codes, (std::vector<char32_t>{U'a', U'\t', U'あ', U'ソ', U'\uFFFD', U'ｱ'}));
}

}  // namespace
