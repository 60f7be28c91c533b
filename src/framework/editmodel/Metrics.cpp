#include "Metrics.h"

#include <algorithm>

#include "framework/base/Cp932.h"

namespace zen::edit {

// Single bytes take the first 256 slots; a double-byte character lead * 256 + trail after
// them (leads run from 0x81 to 0xFC).
std::size_t WidthCache::Slot(unsigned code) {
  return code < 0x100 ? code : 0x100 + (((code >> 8) - 0x80) << 8) + (code & 0xFF);
}

int* WidthCache::TableFor(int formatId) {
  for (Table& t : m_tables) {
    if (t.formatId == formatId) return t.widths.data();
  }
  m_tables.push_back({formatId, std::vector<int>(0x100 + (0x7D << 8), -1)});
  return m_tables.back().widths.data();
}

void Metrics::Measure(int start, int end, std::vector<CharBox>& out) const {
  out.clear();
  const std::string_view text = m_store.View(start, end, m_scratch);
  const int n = end - start;
  std::vector<FormatRuns::Span> pieces;
  if (!m_runs.Empty()) pieces = m_runs.Pieces(start, end);
  std::size_t piece = 0;
  int pieceEnd = pieces.empty() ? end : pieces[0].end;
  int id = pieces.empty() ? FormatRuns::kDefault : pieces[0].id;
  CHARFORMAT format = m_runs.Effective(id, m_default);
  int* widths = m_cache.TableFor(id);
  auto byte = [&text](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]); };
  for (int i = 0; i < n;) {
    const int pos = start + i;
    // A character shows in the format of its first byte.
    if (pos >= pieceEnd && piece + 1 < pieces.size()) {
      while (piece + 1 < pieces.size() && pos >= pieces[piece].end) ++piece;
      pieceEnd = pieces[piece].end;
      id = pieces[piece].id;
      format = m_runs.Effective(id, m_default);
      widths = m_cache.TableFor(id);
    }
    const unsigned char b0 = byte(i);
    const bool pair = i + 1 < n && cp932::IsLeadByte(b0) && cp932::IsTrailByte(byte(i + 1));
    const int length = pair ? 2 : 1;
    if (b0 == '\t') {
      out.push_back({pos, 1, 0, true, false});
    } else {
      int& width = widths[WidthCache::Slot(pair ? (b0 << 8) | byte(i + 1) : b0)];
      if (width < 0) {
        width = m_measurer.CharWidth(text.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(length)), format);
      }
      out.push_back({pos, length, width, false, b0 == ' '});
    }
    i += length;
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
