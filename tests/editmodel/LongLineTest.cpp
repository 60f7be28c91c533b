// x along very long lines: the caret's x and hit testing far along a line agree with measuring
// the line from its start, after edits in this window and in another one, format changes and
// a new font, with characters of different widths, tabs and double-byte characters.
#include <gtest/gtest.h>

#include <random>

#include "EditTestSupport.h"
#include "framework/base/Cp932.h"

using namespace edittest;
using zen::edit::EditModel;

namespace {

// Widths that differ per character and per format, so that a wrong place to measure from
// shows in the x.
struct VaryingMeasurer : zen::edit::TextMeasurer {
  int CharWidth(const zen::edit::MeasuredChar& m, const CHARFORMAT& f) const override {
    const std::string_view c = m.bytes;
    const int scale = f.yHeight > 300 ? 2 : 1;
    if (c.size() == 2) return 12 * scale;
    return (c[0] == 'i' ? 3 : 7) * scale;
  }
  int TabWidth(const CHARFORMAT&) const override { return 32; }
};

struct Boundary {
  int pos;
  int x;
};

// Every character start of the display line and its end, with x measured from the line's
// start character by character in the formats of its runs.
std::vector<Boundary> MeasuredFromTheStart(const EditModel& m, const VaryingMeasurer& measurer, int line) {
  const std::string text = m.GetDisplayLineText(line);
  const int start = m.LineIndex(line);
  std::vector<Boundary> out;
  int x = 0;
  for (const auto& run : m.GetDisplayLineRuns(line)) {
    for (int i = run.start - start; i < run.start - start + run.length;) {
      out.push_back({start + i, x});
      const auto at = static_cast<std::size_t>(i);
      const bool pair = at + 1 < text.size() && cp932::IsLeadByte(static_cast<unsigned char>(text[at])) &&
                        cp932::IsTrailByte(static_cast<unsigned char>(text[at + 1]));
      const int length = pair ? 2 : 1;
      if (text[at] == '\t') {
        x = (x / 32 + 1) * 32;
      } else {
        x += measurer.CharWidth(std::string_view(text).substr(at, static_cast<std::size_t>(length)), run.format);
      }
      i += length;
    }
  }
  out.push_back({start + static_cast<int>(text.size()), x});
  return out;
}

}  // namespace

TEST(LongLine, XAndHitTestingFarAlongTheLineAgreeWithMeasuringFromItsStart) {
  const std::vector<std::string> pieces = {"i", "w", " ", "\t", kA, kSo, "\x82", "ab"};
  std::mt19937 random(20);
  const auto pick = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += pieces[random() % pieces.size()];
    return s;
  };
  VaryingMeasurer measurer;
  EditModel m;
  m.SetMeasurer(&measurer);
  m.Load("first\r\n" + pick(12000) + "\r\nlast");
  EditModel other(m.SharedDocument());
  CHARFORMAT big;
  big.dwMask = CFM_SIZE;
  big.yHeight = 400;
  for (int round = 0; round < 60; ++round) {
    const int start = m.LineIndex(1);
    const int length = static_cast<int>(m.GetDisplayLineText(1).size());
    const int at = start + static_cast<int>(random() % static_cast<unsigned>(length + 1));
    switch (round % 5) {
      case 0:  // typing here
        m.SetSel(at, at);
        m.ReplaceSel(pick(3), true);
        break;
      case 1:  // a deletion in the other window
        other.SetSel(at, std::min(start + length, at + 40));
        other.ReplaceSel("", true);
        break;
      case 2:  // a larger font on a stretch
        m.SetSel(at, std::min(start + length, at + 300));
        m.SetSelectionCharFormat(big);
        break;
      case 3:  // typing at the end of the line
        m.SetSel(start + length, start + length);
        m.ReplaceSel(pick(5), true);
        break;
      default:
        if (round == 24) m.SetFont("Other face", 300, 128);  // every width may change
        m.Undo();
        break;
    }
    const std::vector<Boundary> expected = MeasuredFromTheStart(m, measurer, 1);
    for (int probe = 0; probe < 30; ++probe) {
      // Far along the line as often as near its start.
      const Boundary& b = expected[probe % 2 ? expected.size() - 1 - random() % 50 : random() % expected.size()];
      ASSERT_EQ(m.XFromPosition(b.pos), b.x) << "round " << round << " position " << b.pos;
      ASSERT_EQ(m.PositionFromPoint(1, b.x), b.pos) << "round " << round << " x " << b.x;
    }
    // Between two boundaries a point goes to the nearer one; past the end, to the end.
    const std::size_t k = random() % (expected.size() - 1);
    const Boundary& left = expected[k];
    const Boundary& right = expected[k + 1];
    const int x = left.x + (right.x - left.x) * 3 / 4;
    if (x > left.x) {
      EXPECT_EQ(m.PositionFromPoint(1, x), x - left.x < right.x - x ? left.pos : right.pos);
    }
    EXPECT_EQ(m.PositionFromPoint(1, expected.back().x + 1000), expected.back().pos);
  }
}
