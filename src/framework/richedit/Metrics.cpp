/*
 * Measures characters and converts between positions and x along a line. Measure cuts a stretch
 * into boxes, taking each width from the cache by format id and character code before asking the
 * measurer. XOf and PositionAt both add up such boxes through Advance, starting at the line start,
 * because a tab's width depends on the x it begins at.
 */
#include "Metrics.h"

#include <algorithm>

namespace zen::edit {

// Single bytes take the first 256 slots; a double-byte character lead * 256 + trail after
// them (leads run from 0x81 to 0xFC).
std::size_t WidthCache::Slot(unsigned code) {
  // 0x8140 lands in slot 0x100 + (1 << 8) + 0x40 = 576.
  return code < 0x100 ? code : 0x100 + (((code >> 8) - 0x80) << 8) + (code & 0xFF);
}

int WidthCache::Find(int formatId, unsigned code) const {
  for (const Table& t : m_tables) {
    if (t.formatId == formatId) return t.widths[Slot(code)];
  }
  // No width is negative, so -1 can mean "not measured yet", as it does in a fresh table.
  return -1;
}

void WidthCache::Store(int formatId, unsigned code, int width) {
  auto it = std::find_if(m_tables.begin(), m_tables.end(), [&](const Table& t) { return t.formatId == formatId; });
  if (it == m_tables.end()) {
    m_tables.push_back({formatId, std::vector<int>(0x100 + (0x7D << 8), -1)});
    // push_back may move the tables, so the iterator has to be taken again.
    it = m_tables.end() - 1;
  }
  it->widths[Slot(code)] = width;
}

int Metrics::WidthOf(int formatId, const CHARFORMAT& format, const char* bytes, int length) const {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const bool pair = length == 2 && b0 >= 0x81 && b0 <= 0xFC;
  // Two bytes without a valid lead have no slot of their own, so they are measured each time.
  if (length == 2 && !pair) return m_measurer.CharWidth({bytes, 2}, format);
  const unsigned code = pair ? (b0 << 8) | static_cast<unsigned char>(bytes[1]) : b0;
  int width = m_cache.Find(formatId, code);
  if (width < 0) {
    width = m_measurer.CharWidth({bytes, static_cast<std::size_t>(length)}, format);
    m_cache.Store(formatId, code, width);
  }
  return width;
}

void Metrics::Measure(int start, int end, std::vector<CharBox>& out) const {
  out.clear();
  const std::vector<FormatRuns::Span> pieces = m_runs.Pieces(start, end);
  std::size_t piece = 0;
  CHARFORMAT format = m_runs.Effective(pieces.empty() ? FormatRuns::kDefault : pieces[0].id, m_default);
  char bytes[2];
  for (int pos = start; pos < end;) {
    // Clamped so that a character cut by end is not read beyond it.
    const int length = std::min(m_store.CharLengthAt(pos), end - pos);
    // A character shows in the format of its first byte.
    if (piece + 1 < pieces.size() && pos >= pieces[piece].end) {
      while (piece + 1 < pieces.size() && pos >= pieces[piece].end) ++piece;
      // Looked up only when the run changes, not for each character.
      format = m_runs.Effective(pieces[piece].id, m_default);
    }
    if (m_store.At(pos) == '\t') {
      out.push_back({pos, 1, 0, true});
    } else {
      m_store.CopyTo(bytes, pos, length);
      out.push_back({pos, length, WidthOf(pieces.empty() ? FormatRuns::kDefault : pieces[piece].id, format, bytes, length),
                     false});
    }
    pos += length;
  }
}

int Metrics::Advance(int x, const CharBox& box) const {
  if (!box.tab) return x + box.width;
  // At least 1, as the next line divides by it.
  const int stop = std::max(1, m_measurer.TabWidth(m_default));
  // With stops every 40, x = 50 goes to 80, and so does x = 40: a tab always advances.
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
    // In a box from 10 to 20, x = 14 gives its start and x = 15 its end.
    if (x < right) return x - left < right - x ? b.pos : b.pos + b.length;
    left = right;
  }
  return lineEnd;
}

}  // namespace zen::edit
