// An edit surface with made-up lines, for tests of the view widget without an edit control:
// line i reads "line i" (or the text given for it), in one format, with a fixed-width x.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/toolkit/EditSurface.h"

namespace zen::gui_test {

class FakeSurface final : public zen::toolkit::EditSurface {
 public:
  explicit FakeSurface(int lines) : m_lines(lines) {
    m_format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR;
    m_format.dwEffects = CFE_AUTOCOLOR;
    m_format.yHeight = 200;
    std::strcpy(m_format.szFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
  }

  std::map<int, std::string> texts;
  mutable int lineTextCalls = 0;
  int caret = 0;
  int selStart = 0;
  int selEnd = 0;
  bool caretMoved = false;
  int blockCaret = 0;
  int firstLine = 0;
  int xOffset = 0;
  int maxOffset = 0;  // the horizontal range the framework would give
  int viewportWidth = 0;
  int viewportHeight = 0;

  int LineCount() const override { return m_lines; }
  std::string LineText(int line) const override {
    ++lineTextCalls;
    return textOf(line);
  }
  std::map<int, std::vector<Run>> runs;  // a line's runs, when not one run in the default format
  std::vector<Run> LineRuns(int line) const override {
    if (auto it = runs.find(line); it != runs.end()) return it->second;
    Run run;
    run.length = static_cast<int>(textOf(line).size());
    run.format = m_format;
    return {run};
  }
  // Every byte is 8 pixels wide and shows as itself (the lines are ASCII).
  Piece LinePiece(int line, int left, int right) const override {
    ++lineTextCalls;
    const std::string text = textOf(line);
    const auto size = static_cast<int>(text.size());
    const int begin = std::clamp(left / 8, 0, size);
    const int end = std::clamp(right / 8 + 1, begin, size);
    Piece piece;
    for (int offset = begin; offset < end; ++offset) {
      piece.glyphs.push_back({offset, offset * 8, 8, static_cast<char32_t>(static_cast<unsigned char>(text[static_cast<std::size_t>(offset)]))});
    }
    for (const Run& run : LineRuns(line)) {  // clipped to the piece
      GlyphRun glyphs;
      glyphs.begin = std::max(run.start, begin) - begin;
      glyphs.end = std::min(run.start + run.length, end) - begin;
      if (glyphs.begin >= glyphs.end) continue;
      glyphs.font = zen::toolkit::FontSpecOf(run.format);
      glyphs.color = zen::toolkit::ColorOf(run.format);
      glyphs.ascent = zen::toolkit::Current()->Metrics().Ascent(glyphs.font);
      piece.runs.push_back(glyphs);
    }
    piece.right = end * 8;
    return piece;
  }
  // Every line is 20 bytes apart, so positions are easy to reason about.
  int LineStart(int line) const override { return line * 20; }
  int LineOfPosition(int pos) const override { return pos / 20; }
  int XOfPosition(int pos) const override { return (pos % 20) * 8; }
  int LineHeight() const override { return 16; }
  int Baseline() const override { return zen::toolkit::Current()->Metrics().Ascent(zen::toolkit::FontSpecOf(m_format)); }
  int Caret() const override { return caret; }
  void GetSelection(int& start, int& end) const override {
    start = selStart;
    end = selEnd;
  }
  CHARFORMAT DefaultFormat() const override { return m_format; }
  CHARFORMAT Format() const { return m_format; }
  bool HasBackgroundColor() const override { return false; }
  COLORREF BackgroundColor() const override { return 0; }
  int BlockCaretWidth() const override { return blockCaret; }
  bool TakeCaretMoved() override { return std::exchange(caretMoved, false); }
  void SetScrollPosition(int first, int x) override {
    firstLine = first;
    xOffset = x;
  }
  int FirstVisibleLine() const override { return firstLine; }
  int HorizontalOffset() const override { return xOffset; }
  ScrollRanges GetScrollRanges() const override {
    const int page = std::max(1, viewportHeight / LineHeight());
    return {std::max(0, m_lines - page), page, maxOffset, std::max(1, viewportWidth)};
  }
  void SetViewportSize(int width, int height) override {
    viewportWidth = width;
    viewportHeight = height;
  }

  // The text as a screen reader reads it: each line's 20 positions are 20 units, its text
  // padded with spaces to a "\n" (the last one's too).
  int TextLength16() const override { return m_lines * 20; }
  std::u16string Text16(int start, int end) const override {
    std::u16string out;
    for (int u = std::max(0, start); u < std::min(end, TextLength16()); ++u) {
      const std::string text = textOf(u / 20);
      const auto column = static_cast<std::size_t>(u % 20);
      out += column == 19 ? u'\n' : column < text.size() ? static_cast<char16_t>(text[column]) : u' ';
    }
    return out;
  }
  int Offset16(int pos) const override { return pos; }
  int PositionOf16(int offset) const override { return offset; }
  Range16 LineAt16(int offset) const override {
    const int line = std::clamp(offset / 20, 0, m_lines - 1);
    return {line * 20, line * 20 + 20};
  }
  Range16 ParagraphAt16(int offset) const override { return LineAt16(offset); }
  std::optional<TextChange16> change;  // told once by TakeTextChange16
  std::optional<TextChange16> TakeTextChange16() override { return std::exchange(change, std::nullopt); }
  std::string name = "fake";
  std::string AccessibleName() const override { return name; }
  int PositionAtPoint(int x, int y) const override { return (firstLine + y / 16) * 20 + x / 8; }
  std::vector<std::string> requests;  // what a screen reader asked for
  void SetSelection16(int anchor, int caretAt) override {
    requests.push_back("select " + std::to_string(anchor) + " " + std::to_string(caretAt));
  }
  void ReplaceText16(int start, int end, std::string_view utf8) override {
    requests.push_back("replace " + std::to_string(start) + " " + std::to_string(end) + " " + std::string(utf8));
  }
  // What an input method composes is only kept; the lines stay as they are.
  Composition composition;
  void SetComposition(const Composition& told) override { composition = told; }
  std::optional<LinePoint> CaretAt() const override { return LinePoint{LineOfPosition(caret), XOfPosition(caret)}; }
  LinePoint CandidatesAt() const override { return *CaretAt(); }
  Surrounding surrounding;
  Surrounding SurroundingText() const override { return surrounding; }
  void RemoveAroundCaret16(int from, int length) override {
    requests.push_back("remove " + std::to_string(from) + " " + std::to_string(length));
  }

 private:
  std::string textOf(int line) const {
    auto it = texts.find(line);
    return it != texts.end() ? it->second : "line " + std::to_string(line);
  }
  int m_lines;
  CHARFORMAT m_format;
};

}  // namespace zen::gui_test
