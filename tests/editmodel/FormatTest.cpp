// Character formats: the default format, explicit ranges, the format of text typed next, the
// font, and what a painter reads back.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "EditTestSupport.h"
#include "framework/editmodel/FormatRuns.h"

using namespace edittest;
using zen::edit::EditModel;

namespace {

constexpr DWORD kFullMask = 0xF800000F;

// The mask names colour alone, so a range given this format takes its size, face and effects from
// the default format.
CHARFORMAT Colour(COLORREF colour) {
  CHARFORMAT f;
  f.dwMask = CFM_COLOR;
  f.crTextColor = colour;
  return f;
}

// The colour shown at each position of line 0, as a painter sees it.
std::vector<COLORREF> Colours(const EditModel& m, int line = 0) {
  std::vector<COLORREF> out;
  for (const auto& run : m.GetDisplayLineRuns(line)) {
    // Runs are unrolled to one entry per position, so the tests compare colours without depending
    // on how the model splits its runs.
    for (int i = 0; i < run.length; ++i) out.push_back(run.format.crTextColor);
  }
  return out;
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

}  // namespace

TEST(Formats, SelectionFormatCoversTheRangeOnly) {
  EditModel m;
  m.Load("abcdef");
  // Clears the flag just before the formatting, so that the check below can only be met by
  // SetSelectionCharFormat.
  m.SetModify(false);
  m.SetSel(1, 3);
  m.SetSelectionCharFormat(Colour(kRed));
  EXPECT_TRUE(m.GetModify());  // formatting counts as a change
  EXPECT_EQ(Colours(m), (std::vector<COLORREF>{0, kRed, kRed, 0, 0, 0}));
  const CHARFORMAT sel = m.GetSelectionCharFormat();
  EXPECT_EQ(sel.crTextColor, kRed);
  EXPECT_TRUE(sel.dwMask & CFM_COLOR);
  // Position 2 is red while 3 and 4 have the default colour, so the colour bit leaves the mask;
  // the size is the same across all three, so its bit stays.
  m.SetSel(2, 5);  // a mixed selection: colour is not the same throughout
  EXPECT_FALSE(m.GetSelectionCharFormat().dwMask & CFM_COLOR);
  EXPECT_TRUE(m.GetSelectionCharFormat().dwMask & CFM_SIZE);
}

TEST(Formats, EmptySelectionSetsTheFormatOfTextTypedNext) {
  EditModel m;
  m.Load("ab");
  m.SetSel(1, 1);
  // With the caret at 1 there is no range to format, so the colour is held for the next typing.
  m.SetSelectionCharFormat(Colour(kRed));
  EXPECT_EQ(Colours(m), (std::vector<COLORREF>{0, 0}));  // no text changed colour
  m.Char("x");
  m.Char("y");
  EXPECT_EQ(Colours(m), (std::vector<COLORREF>{0, kRed, kRed, 0}));
  // The text is now "axyb", so 4 is the end, just after the uncoloured "b".
  m.SetSel(4, 4);
  m.Char("z");  // typed after the default-coloured "b": it takes that format
  EXPECT_EQ(Colours(m).back(), 0u);
}

TEST(Formats, InsertionFormatIsDroppedWhenTheCaretMoves) {
  EditModel m;
  m.Load("ab");
  m.SetSel(1, 1);
  m.SetSelectionCharFormat(Colour(kRed));
  // Moving from 1 to 2 discards the pending red, and "x" takes the format of the "b" before it.
  m.SetSel(2, 2);
  m.Char("x");
  EXPECT_EQ(Colours(m), (std::vector<COLORREF>{0, 0, 0}));
}

TEST(Formats, DefaultFormatReformatsOnlyTextWithoutItsOwn) {
  EditModel m;
  m.Load("abc");
  m.SetSel(0, 1);
  m.SetSelectionCharFormat(Colour(kRed));
  CHARFORMAT def = m.GetDefaultCharFormat();
  def.dwMask = kFullMask;
  // While CFE_AUTOCOLOR is set, crTextColor is ignored in favour of the system text colour, so it
  // has to be cleared for blue to show.
  def.dwEffects &= ~CFE_AUTOCOLOR;
  def.crTextColor = kBlue;
  def.yHeight = 320;
  m.SetDefaultCharFormat(def);
  EXPECT_EQ(Colours(m), (std::vector<COLORREF>{kRed, kBlue, kBlue}));
  EXPECT_EQ(m.GetDefaultCharFormat().crTextColor, kBlue);
  // The red range set only a colour: it follows the default in everything else.
  EXPECT_EQ(m.GetDisplayLineRuns(0).front().format.yHeight, 320);
}

TEST(Formats, FullMaskHighlightKeepsItsOwnFaceWhenTheDefaultChanges) {
  EditModel m;
  m.Load("abc");
  CHARFORMAT highlight = m.GetDefaultCharFormat();
  // Unlike a colour-only format, this one also carries the face and size copied from the default,
  // so the range owns them and later default changes pass it by.
  highlight.dwMask = kFullMask;
  highlight.dwEffects &= ~CFE_AUTOCOLOR;
  highlight.crTextColor = kRed;
  m.SetSel(1, 2);
  m.SetSelectionCharFormat(highlight);
  CHARFORMAT def = m.GetDefaultCharFormat();
  // Only the face is taken from this call; the other fields of the copied struct are outside the
  // mask.
  def.dwMask = CFM_FACE;
  std::strcpy(def.szFaceName, "Other");
  m.SetDefaultCharFormat(def);
  const auto runs = m.GetDisplayLineRuns(0);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_STREQ(runs[0].format.szFaceName, "Other");
  EXPECT_STREQ(runs[1].format.szFaceName, "System");
}

TEST(Formats, SetFontGivesAllTextTheFaceAndSizeButKeepsColours) {
  EditModel m;
  m.Load("abc");
  CHARFORMAT highlight = m.GetDefaultCharFormat();
  highlight.dwMask = kFullMask;
  // Assigning rather than or-ing also drops CFE_AUTOCOLOR, so the red counts.
  highlight.dwEffects = CFE_BOLD;
  highlight.crTextColor = kRed;
  m.SetSel(0, 1);
  m.SetSelectionCharFormat(highlight);
  // The highlight above already marked the text as modified; clearing that lets the next check
  // test SetFont alone.
  m.SetModify(false);
  m.SetFont("\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", 240, SHIFTJIS_CHARSET);  // ＭＳ ゴシック
  EXPECT_TRUE(m.GetModify());
  const CHARFORMAT def = m.GetDefaultCharFormat();
  EXPECT_EQ(def.yHeight, 240);
  EXPECT_EQ(def.bCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(def.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT), 0u);
  const auto runs = m.GetDisplayLineRuns(0);
  // "a" and "bc" now share face and size but stay two runs, because colour and bold still differ.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_STREQ(runs[0].format.szFaceName, def.szFaceName);
  EXPECT_EQ(runs[0].format.yHeight, 240);
  EXPECT_EQ(runs[0].format.crTextColor, kRed);
  EXPECT_TRUE(runs[0].format.dwEffects & CFE_BOLD);
}

TEST(Formats, FaceNamesAreCutToThirtyOneBytes) {
  EditModel m;
  // szFaceName holds 32 bytes including the terminator, so 31 of these 40 remain.
  const std::string longFace(40, 'F');
  m.SetFont(longFace.c_str(), 200, ANSI_CHARSET);
  EXPECT_EQ(std::string(m.GetDefaultCharFormat().szFaceName), std::string(31, 'F'));
}

TEST(Formats, FormatsMoveWithEditsAndReplaceAll) {
  EditModel m;
  m.Load("xx foo yy");
  m.SetSel(3, 6);
  m.SetSelectionCharFormat(Colour(kRed));
  m.SetSel(0, 0);
  // Two bytes inserted at 0 shift the red range from [3, 6) to [5, 8).
  m.ReplaceSel("--");  // inserted before the red text
  EXPECT_EQ(Colours(m), (std::vector<COLORREF>{0, 0, 0, 0, 0, kRed, kRed, kRed, 0, 0, 0}));
  m.SetSel(0, 0);
  // The replacement keeps the red of the text it replaces and is one byte longer, so the range
  // grows to [5, 9).
  EXPECT_EQ(m.ReplaceAll("foo", "bazz", true, false), 1);
  EXPECT_EQ(m.GetText(), "--xx bazz yy");
  EXPECT_EQ(Colours(m), (std::vector<COLORREF>{0, 0, 0, 0, 0, kRed, kRed, kRed, kRed, 0, 0, 0}));
}

TEST(Formats, ClientHearsOfFormatChanges) {
  EditModel m;
  m.Load("abcdef");
  RecordingClient client;
  m.SetClient(&client);
  m.SetSel(2, 4);
  m.SetSelectionCharFormat(Colour(kRed));
  m.SetDefaultCharFormat(Colour(kBlue));
  // A selection format reports just the selected range, a default format the whole text, even
  // though the red part keeps its colour.
  EXPECT_EQ(client.formats, (std::vector<std::pair<int, int>>{{2, 4}, {0, 6}}));
}

// Spans set one range at a time, against a format id kept for every position: each state
// is the naive one, and the spans stay sorted, apart, non-empty and merged where they touch.
TEST(Formats, SpansSetRangeByRangeMatchAFormatPerPosition) {
  constexpr int kLength = 200;
  zen::edit::FormatRuns runs;
  CHARFORMAT f;
  f.dwMask = CFM_COLOR;
  std::vector<int> ids;
  for (COLORREF c : {kRed, kBlue, RGB(0, 128, 0)}) {
    f.crTextColor = c;
    ids.push_back(runs.Combine(zen::edit::FormatRuns::kDefault, f));
  }
  // Assigning the default id removes explicit formatting, so the random steps also cut and erase
  // spans.
  ids.push_back(zen::edit::FormatRuns::kDefault);
  std::vector<int> naive(kLength, zen::edit::FormatRuns::kDefault);
  // A fixed seed gives the same sequence on every run, so a failing step can be reproduced.
  std::mt19937 random(7);
  for (int step = 0; step < 5000; ++step) {
    const int a = static_cast<int>(random() % kLength);
    // Every third step draws two free ends for a wide range; the others take up to 7 positions
    // from a, clipped to the length: a = 197 and b = 6 give [197, 200). Equal ends or b = 0 give
    // an empty range, which must change nothing.
    const int b = static_cast<int>(random() % (step % 3 == 0 ? kLength : 8));
    const int start = step % 3 == 0 ? std::min(a, b) : a;
    const int end = step % 3 == 0 ? std::max(a, b) : std::min(kLength, a + b);
    const int id = ids[random() % ids.size()];
    runs.Assign(start, end, id);
    std::fill(naive.begin() + start, naive.begin() + end, id);

    std::vector<int> shown(kLength);
    for (int p = 0; p < kLength; ++p) shown[static_cast<std::size_t>(p)] = runs.IdAt(p);
    ASSERT_EQ(shown, naive) << "step " << step << ": [" << start << ", " << end << ") = " << id;
    const auto& spans = runs.ExplicitSpans();
    for (std::size_t i = 0; i < spans.size(); ++i) {
      ASSERT_LT(spans[i].start, spans[i].end);
      // Default text is represented by the gaps between spans, never by a span of its own.
      ASSERT_NE(spans[i].id, zen::edit::FormatRuns::kDefault);
      if (i == 0) continue;
      ASSERT_LE(spans[i - 1].end, spans[i].start);
      // Spans may touch only if their ids differ: [3, 5) and [5, 8) with one id must be stored as
      // [3, 8).
      ASSERT_FALSE(spans[i - 1].end == spans[i].start && spans[i - 1].id == spans[i].id) << "step " << step;
    }
  }
}
