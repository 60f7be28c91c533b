// An edit control's text laid out on pages: display lines as the window wraps them (TextFlow.h:
// its measuring walk, tab stops and rules of where a line may end), at the width of the area
// to draw in and in the surface's units, and pages broken between display lines. Only the
// start of each page laid out so far is kept, so a long text costs one number per page; a page
// is laid out again when it is drawn.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/base/Types.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/TextFlow.h"
#include "framework/toolkit/PrintSupport.h"

namespace zen::print {

class TextPages {
 public:
  // Neither is owned. area: where the text goes on the page, in the surface's units.
  TextPages(const edit::EditModel& text, zen::toolkit::PageSurface& measure, const RECT& area);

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
  // Widths from the surface, in its units.
  class SurfaceMeasurer final : public edit::TextMeasurer {
   public:
    explicit SurfaceMeasurer(zen::toolkit::PageSurface& surface) : m_surface(surface) {}
    int CharWidth(const edit::MeasuredChar& character, const CHARFORMAT& format) const override;
    int TabWidth(const CHARFORMAT& defaultFormat) const override;

   private:
    zen::toolkit::PageSurface& m_surface;
  };
  // The display line that starts at pos, with its height.
  Line LayOutLine(int pos);
  // Lays out one page from pos; returns where the next page starts.
  int LayOutPage(int pos, std::vector<Line>* lines);
  struct FontMetrics {
    int height;
    int ascent;
  };
  const FontMetrics& MetricsOf(const CHARFORMAT& format);

  zen::toolkit::PageSurface& m_measure;
  SurfaceMeasurer m_measurer;
  edit::TextFlow m_flow;
  RECT m_area;
  std::vector<int> m_pageStarts{0};
  std::unordered_map<std::string, FontMetrics> m_metrics;
  std::vector<edit::PlacedChar> m_chars;
  std::string m_scratch;
};

}  // namespace zen::print
