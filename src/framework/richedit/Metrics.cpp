#include "Metrics.h"

#include <algorithm>

namespace zen::edit {

void Metrics::Measure(int start, int end, std::vector<CharBox>& out) const {
  out.clear();
  const std::vector<FormatRuns::Span> pieces = m_runs.Pieces(start, end);
  std::size_t piece = 0;
  CHARFORMAT format = m_runs.Effective(pieces.empty() ? FormatRuns::kDefault : pieces[0].id, m_default);
  char bytes[2];
  for (int pos = start; pos < end;) {
    const int length = std::min(m_store.CharLengthAt(pos), end - pos);
    // A character shows in the format of its first byte.
    if (piece + 1 < pieces.size() && pos >= pieces[piece].end) {
      while (piece + 1 < pieces.size() && pos >= pieces[piece].end) ++piece;
      format = m_runs.Effective(pieces[piece].id, m_default);
    }
    if (m_store.At(pos) == '\t') {
      out.push_back({pos, 1, 0, true});
    } else {
      m_store.CopyTo(bytes, pos, length);
      out.push_back({pos, length, m_measurer.CharWidth({bytes, static_cast<std::size_t>(length)}, format), false});
    }
    pos += length;
  }
}

int Metrics::Advance(int x, const CharBox& box) const {
  if (!box.tab) return x + box.width;
  const int stop = std::max(1, m_measurer.TabWidth(m_default));
  return (x / stop + 1) * stop;
}

int Metrics::XOf(int lineStart, int pos) const {
  std::vector<CharBox> boxes;
  Measure(lineStart, pos, boxes);
  int x = 0;
  for (const CharBox& b : boxes) x = Advance(x, b);
  return x;
}

int Metrics::PositionAt(int lineStart, int lineEnd, int x) const {
  std::vector<CharBox> boxes;
  Measure(lineStart, lineEnd, boxes);
  int left = 0;
  for (const CharBox& b : boxes) {
    const int right = Advance(left, b);
    if (x < right) return x - left < right - x ? b.pos : b.pos + b.length;
    left = right;
  }
  return lineEnd;
}

}  // namespace zen::edit
