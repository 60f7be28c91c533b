// An editor's text flowed into display lines at a width of a measurer of its own, a line at a
// time from any line's start: how a page lays the text out (printing, the preview), with the
// window's measuring walk, tab stops and wrapping rules, in the page's units. The widths it
// asks for are kept while it lives; the text and its formats are read as they are.
#pragma once

#include <string>
#include <vector>

#include "EditModel.h"
#include "Metrics.h"
#include "TextMeasurer.h"
#include "Wrap.h"

namespace zen::edit {

class TextFlow {
 public:
  // Neither is owned; both outlive the flow. Lines are at most `width` wide, but for a space
  // that hangs past it and a line's first character.
  TextFlow(const EditModel& model, const TextMeasurer& measurer, int width);

  int Length() const { return m_model.GetTextLength(); }
  struct Line {
    int start = 0;    // text position
    int textEnd = 0;  // where its characters end (before a line break)
    int next = 0;     // where the next line starts
  };
  // The display line that starts at pos.
  Line LineAt(int pos) const;
  // The line's characters, each with its x from the line's start.
  void Place(const Line& line, std::vector<PlacedChar>& out) const;
  std::vector<EditModel::FormatRun> Runs(int start, int end) const { return m_model.GetFormatRuns(start, end); }

 private:
  const EditModel& m_model;
  const TextMeasurer& m_measurer;
  int m_width;
  mutable WidthCache m_widths;
  mutable WrapScratch m_scratch;
  mutable std::vector<int> m_starts;
};

}  // namespace zen::edit
