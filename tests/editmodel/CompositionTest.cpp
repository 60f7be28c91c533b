// An input method's text being composed, laid out in the editor's lines as if it were typed in
// place of the selection: every line, glyph, x and line number the composed lines give is the
// one an editor gives for the text with those characters really typed there, with and without
// word wrap (one unit per byte, tab stops every 8 units), while the editor's own text, undo and
// modified flag stay as they were.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <tuple>

#include "EditTestSupport.h"
#include "framework/editmodel/Composition.h"
#include "framework/encoding/CodeTable.h"
#include "framework/encoding/Encoding.h"
#include "framework/encoding/Unicode.h"
#include "framework/encoding/Utf8.h"

using namespace edittest;
using zen::edit::ComposedLines;
using zen::edit::EditModel;
using zen::edit::PlacedChar;
using zen::edit::TextDocument;

namespace {

using Glyphs = std::vector<std::tuple<char32_t, int, int>>;  // code, x, width

Glyphs GlyphsOf(const std::vector<PlacedChar>& chars) {
  Glyphs glyphs;
  for (const PlacedChar& c : chars) glyphs.emplace_back(c.code, c.x, c.width);
  return glyphs;
}

// An editor on a text (in a UTF-8 document, whose table gives what CP932 lacks a code), with
// word wrap at a width or none.
struct Editor {
  explicit Editor(int wrapWidth) : document(std::make_shared<TextDocument>()), model(document) {
    document->SetEncoding({zen::encoding::Encoding::Utf8, false}, std::make_unique<zen::encoding::CodeTable>());
    if (wrapWidth > 0) {
      model.SetWrapWidth(wrapWidth);
      model.SetWordWrap(1);
      model.WrapChanged();
    }
  }
  // The characters as the document holds them once typed.
  std::string BytesOf(const std::u32string& chars) {
    std::string utf8;
    for (const char32_t c : chars) zen::encoding::utf8::Append(utf8, c);
    return zen::encoding::FromUtf8(utf8, document->Codes()).bytes;
  }
  std::shared_ptr<TextDocument> document;
  EditModel model;
};

// A text, its selection, what is composed in its place and the wrap width (0: none).
struct Scene {
  const char* name;
  std::string text;
  int selStart;
  int selEnd;
  std::u32string composition;
  int wrapWidth;
};

// Compares every line, glyph and position of the composition over the scene's text with an
// editor holding the text with the composition typed in place of the selection.
void ExpectAsIfTyped(const Scene& scene) {
  SCOPED_TRACE(scene.name);
  Editor composing(scene.wrapWidth);
  composing.model.Load(scene.text);
  composing.model.SetSel(scene.selStart, scene.selEnd);
  ComposedLines composed(composing.model);
  composed.Set(scene.composition);

  // The same text with the composition typed over the selection; where the typed text starts
  // (s) and where the text after it was (e).
  Editor typed(scene.wrapWidth);
  const std::string bytes = typed.BytesOf(scene.composition);
  typed.model.Load(scene.text);
  typed.model.SetSel(scene.selStart, scene.selEnd);
  typed.model.ReplaceSel(bytes);
  const EditModel& reference = typed.model;
  const int s = reference.GetCaret() - static_cast<int>(bytes.size());
  const int e = s + static_cast<int>(bytes.size()) - (reference.GetTextLength() - composing.model.GetTextLength());

  ASSERT_EQ(composed.LineCount(), reference.ShownLineCount());
  for (int line = 0; line < reference.ShownLineCount(); ++line) {
    EXPECT_EQ(GlyphsOf(composed.LinePiece(line, 0, INT_MAX).text.chars), GlyphsOf(reference.GetDisplayLinePiece(line, 0, INT_MAX).chars))
        << "line " << line;
    // Seen from the middle of the line: the same glyphs from the same place on.
    EXPECT_EQ(GlyphsOf(composed.LinePiece(line, 5, 9).text.chars), GlyphsOf(reference.GetDisplayLinePiece(line, 5, 9).chars))
        << "line " << line << " from x 5 to 9";
  }
  // The text's positions before and after the selection, where the typed text has them.
  const auto typedPosition = [&](int pos) { return pos < e ? std::min(pos, s) : pos - e + s + static_cast<int>(bytes.size()); };
  for (int pos = 0; pos <= composing.model.GetTextLength(); pos = composing.document->Store().NextChar(pos)) {
    if (pos > s && pos < e) continue;
    EXPECT_EQ(composed.LineOf(pos), reference.ShownLineOf(typedPosition(pos))) << "position " << pos;
    EXPECT_EQ(composed.XOf(pos), reference.XFromPosition(typedPosition(pos))) << "position " << pos;
    if (pos == composing.model.GetTextLength()) break;
  }
  // The composition's characters, and the place after the last.
  int typedAt = s;
  for (std::size_t i = 0; i <= scene.composition.size(); ++i) {
    const ComposedLines::Place place = composed.PlaceOf(static_cast<int>(i));
    EXPECT_EQ(place.line, reference.ShownLineOf(typedAt)) << "character " << i;
    EXPECT_EQ(place.x, reference.XFromPosition(typedAt)) << "character " << i;
    if (i < scene.composition.size()) typedAt = typed.document->Store().NextChar(typedAt);
  }
  // Every editor line is numbered as the composed line that holds its start.
  for (int line = 0; line < composing.model.ShownLineCount(); ++line) {
    const int start = composing.model.ShownLineStart(line);
    EXPECT_EQ(composed.FromEditorLine(line), reference.ShownLineOf(typedPosition(start))) << "editor line " << line;
  }
}

const std::string kNi = "\x82\xC9";   // に
const std::string kHon = "\x96\x7B";  // 本
const std::string kMaru = "\x81\x42";  // 。

TEST(Composition, ShowsAsIfTypedInPlaceOfTheSelection) {
  const Scene scenes[] = {
      {"middle of a line", "abcdef\r\nnext", 3, 3, U"にほん", 0},
      {"a tab after it moves to the next stop", "ab\tcd", 1, 1, U"日本語", 0},
      {"at the text's start", "abc", 0, 0, U"あ", 0},
      {"at the text's end", "abc\r\n", 5, 5, U"あいう", 0},
      {"in place of a selection", "one two three", 4, 7, U"二", 0},
      {"in place of lines", "one\r\ntwo\r\nthree", 2, 11, U"ｘ", 0},
      {"in place of a selection that ends inside a line break", "one\r\ntwo", 1, 4, U"ｘ", 0},
      {"in place of a selection that starts inside a line break", "one\r\ntwo", 4, 6, U"ｘ", 0},
      {"what CP932 lacks", "a" + kNi + "b", 1, 1, U"😀é", 0},
      {"a long line", std::string(5000, 'a') + "\tb", 4500, 4500, U"漢字", 0},
      {"wrapped: the rest of the line pushed to the next", "aaaa bbbb cccc", 5, 5, U"にほん", 10},
      {"wrapped: the composition wraps itself", "ab", 1, 1, U"あいうえおかきくけこ", 7},
      {"wrapped: at a wrapped line's start", "aaaa bbbb cccc", 10, 10, U"xx", 10},
      {"wrapped: in place of a word that had wrapped", "aaaa bbbbbb", 5, 11, U"x", 10},
      {"wrapped: lines after it met again", "aa bb cc dd ee ff gg hh", 3, 3, U"zz", 6},
      {"wrapped: a closing mark kept off a line's start", "aaaaaaa" + kMaru + "bb", 7, 7, U"。", 8},
      {"wrapped: a selection over paragraphs", "aaaa\r\nbbbb cccc\r\ndddd", 2, 12, U"あいうえお", 6},
      {"wrapped: a long paragraph", std::string(3000, 'a') + " " + kHon + std::string(3000, 'b'), 2999, 2999, U"日本", 50},
  };
  for (const Scene& scene : scenes) ExpectAsIfTyped(scene);
}

// Random texts of words, Japanese characters, tabs and line breaks, a random selection (its
// ends at characters, or between a CR and its LF) and composition, wrapped at random widths or
// not at all.
TEST(Composition, RandomScenesShowAsIfTyped) {
  const std::string units[] = {"a", "bc", " ", "\t", kNi, kHon, kMaru, "\x81\x75" /* 「 */, "\r\n", "\xB1" /* ｱ */, "  "};
  const std::u32string typed[] = {U"あ", U"日", U"a", U" ", U"。", U"「", U"😀", U"ｱ"};
  for (unsigned seed = 1; seed <= 2000 && !::testing::Test::HasFailure(); ++seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string text;
    std::vector<int> boundaries{0};
    for (int i = pick(40); i > 0; --i) {
      const std::string& unit = units[pick(static_cast<int>(std::size(units)))];
      text += unit;
      if (unit == "\r\n") boundaries.push_back(static_cast<int>(text.size()) - 1);  // between the CR and the LF
      boundaries.push_back(static_cast<int>(text.size()));
    }
    int a = boundaries[static_cast<std::size_t>(pick(static_cast<int>(boundaries.size())))];
    int b = pick(3) == 0 ? boundaries[static_cast<std::size_t>(pick(static_cast<int>(boundaries.size())))] : a;
    if (a > b) std::swap(a, b);
    std::u32string composition;
    for (int i = 1 + pick(12); i > 0; --i) composition += typed[pick(static_cast<int>(std::size(typed)))];
    const std::string name = "seed " + std::to_string(seed);
    ExpectAsIfTyped({name.c_str(), text, a, b, composition, pick(3) == 0 ? 0 : 3 + pick(20)});
  }
}

TEST(Composition, LeavesTheTextItsUndoAndItsModifiedFlagAlone) {
  EditModel model;
  model.Load("abcdef");
  model.SetSel(2, 4);
  RecordingClient client;
  model.SetClient(&client);
  ComposedLines composed(model);
  composed.Set(U"にほんご");
  EXPECT_EQ(composed.LinePiece(0, 0, INT_MAX).text.chars.size(), 8u);  // ab, the four, ef
  EXPECT_EQ(composed.Start(), 2);
  EXPECT_EQ(composed.End(), 4);
  EXPECT_EQ(model.GetText(), "abcdef");
  EXPECT_FALSE(model.CanUndo());
  EXPECT_FALSE(model.GetModify());
  EXPECT_EQ(GetSel(model), (Sel{2, 4}));
  EXPECT_EQ(client.reports, 0);
  composed.Set(U"");
  EXPECT_FALSE(composed.Active());
  EXPECT_EQ(composed.LinePiece(0, 0, INT_MAX).text.chars.size(), 6u);
}

// The composed lines follow the editor: a change of its text or selection is laid out anew.
TEST(Composition, FollowsTheEditorOnceToldItChanged) {
  EditModel model;
  model.Load("abc");
  model.SetSel(1, 1);
  ComposedLines composed(model);
  composed.Set(U"x");
  EXPECT_EQ(composed.PlaceOf(0).x, 1);
  model.SetSel(3, 3);
  composed.Forget();
  EXPECT_EQ(composed.PlaceOf(0).x, 3);
  model.ReplaceSel("\r\nzz");
  composed.Forget();
  EXPECT_EQ(composed.PlaceOf(1).line, 1);
  EXPECT_EQ(composed.PlaceOf(1).x, 3);  // after "zz" and the "x"
}

// In a paragraph wrapped in sections (here of 16 bytes, in a word that has no place to break
// but where each section starts), the composed lines start a line where the next section after
// the composition does, as the editor's do, and are the editor's lines from there on.
TEST(Composition, InAParagraphOfSectionsMeetsTheEditorsLinesWhereTheNextSectionStarts) {
  Editor composing(12);
  composing.model.SetLayoutLimits(1 << 20, 16);
  composing.model.Load(std::string(300, 'a'));
  composing.model.SetSel(100, 100);
  ComposedLines composed(composing.model);
  composed.Set(U"xyz");
  const EditModel& editor = composing.model;
  const int next = editor.SectionsOf(0).NextAfter(100);
  ASSERT_GT(next, 100);
  const int delta = composed.LineCount() - editor.ShownLineCount();
  EXPECT_LE(delta, 1);
  for (int line = editor.ShownLineOf(next); line < editor.ShownLineCount(); ++line) {
    EXPECT_EQ(composed.LineStart(line + delta), editor.ShownLineStart(line)) << "editor line " << line;
  }
}

}  // namespace
