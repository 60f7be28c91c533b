// The characters of a stretch of text with their widths, and x positions along a line.
#pragma once

#include <string>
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
  bool space;
};

// Widths already asked of the measurer, per format id and character, so that laying out a
// large text asks about each distinct character once. Whoever changes what a format id looks
// like (the default format, the font) or the measurer clears it.
class WidthCache {
 public:
  // The widths of one format id, by Slot(code); -1 where not asked yet.
  int* TableFor(int formatId);
  static std::size_t Slot(unsigned code);
  void Clear() { m_tables.clear(); }

 private:
  struct Table {
    int formatId;
    std::vector<int> widths;
  };
  std::vector<Table> m_tables;
};

class Metrics {
 public:
  Metrics(const TextStore& store, const FormatRuns& runs, const CHARFORMAT& defaultFormat,
          const TextMeasurer& measurer, WidthCache& cache)
      : m_store(store), m_runs(runs), m_default(defaultFormat), m_measurer(measurer), m_cache(cache) {}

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
  WidthCache& m_cache;
  mutable std::string m_scratch;
};

}  // namespace zen::edit
