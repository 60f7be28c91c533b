// The characters of a stretch of text with their widths, and x positions along a line.
#pragma once

#include <vector>

#include "FormatRuns.h"
#include "TextMeasurer.h"
#include "TextStore.h"

namespace zen::edit {

struct CharBox {
  int pos;
  int length;
  int width;  // 0 for a tab, whose width depends on where it stands
  bool tab;
};

class Metrics {
 public:
  Metrics(const TextStore& store, const FormatRuns& runs, const CHARFORMAT& defaultFormat,
          const TextMeasurer& measurer)
      : m_store(store), m_runs(runs), m_default(defaultFormat), m_measurer(measurer) {}

  // The characters of [start, end), which holds no line break.
  void Measure(int start, int end, std::vector<CharBox>& out) const;
  // The x after a character that starts at x.
  int Advance(int x, const CharBox& box) const;
  // x of pos within the line that starts at lineStart.
  int XOf(int lineStart, int pos) const;
  // The boundary in [lineStart, lineEnd] nearest to x.
  int PositionAt(int lineStart, int lineEnd, int x) const;

 private:
  const TextStore& m_store;
  const FormatRuns& m_runs;
  const CHARFORMAT& m_default;
  const TextMeasurer& m_measurer;
};

}  // namespace zen::edit
