// Formatted text laid out on pages: display lines wrapped at the width of the area to draw
// in (after a space where one fits, else at the last whole character that fits, never inside
// a double-byte character), tabs at stops eight spaces of the default format apart, and
// pages broken between display lines. Only the start of each page laid out so far is kept,
// so a long text costs one number per page; a page is laid out again when it is drawn.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/base/Types.h"
#include "framework/print/FormattedText.h"
#include "framework/toolkit/PrintSupport.h"

namespace zen::print {

class TextPages {
 public:
  // Neither is owned. area: where the text goes on the page, in the surface's units.
  TextPages(const FormattedText& text, zen::toolkit::PageSurface& measure, const RECT& area);

  // Whether the page (0-based) has text; the first page always exists, even for no text.
  bool HasPage(int page);
  // The text position where the page starts (the text's length past the last page).
  int PageStart(int page);

  struct Line {
    int start = 0;    // text position
    int textEnd = 0;  // where its characters end (before a line break)
    int next = 0;     // where the next line starts
    int height = 0;
    int ascent = 0;
  };
  // The display lines of the page, top to bottom.
  std::vector<Line> PageLines(int page);
  // Draws the page onto a surface measuring as the one given at construction.
  void DrawPage(int page, zen::toolkit::PageSurface& surface);

 private:
  struct Char {
    int pos;
    int length;
    bool tab;
    bool space;
  };
  // The display line that starts at pos.
  Line LayOutLine(int pos);
  // Lays out one page from pos; returns where the next page starts.
  int LayOutPage(int pos, std::vector<Line>* lines);
  int CharWidth(std::string_view character, const CHARFORMAT& format);
  struct Widths {
    std::array<int, 256> single;  // -1: not asked yet
    std::unordered_map<unsigned, int> doubleByte;
  };
  Widths& WidthsOf(const CHARFORMAT& format);
  int TabStop(int x) const { return (x / m_tab + 1) * m_tab; }
  struct FontMetrics {
    int height;
    int ascent;
  };
  const FontMetrics& MetricsOf(const CHARFORMAT& format);

  const FormattedText& m_text;
  zen::toolkit::PageSurface& m_measure;
  RECT m_area;
  int m_tab = 1;
  std::vector<int> m_pageStarts{0};
  // Widths per font (face, size, style) and character code, asked of the surface once each.
  std::unordered_map<std::string, Widths> m_widths;
  // The font asked for last, which the next character almost always shares.
  CHARFORMAT m_lastFormat{};
  Widths* m_lastWidths = nullptr;
  std::unordered_map<std::string, FontMetrics> m_metrics;
  std::string m_scratch;
};

}  // namespace zen::print
