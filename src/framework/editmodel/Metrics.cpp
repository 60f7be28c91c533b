/*
 * Splits CP932 text into character boxes and adds up their widths, to turn positions into x values
 * and back, test whether text fits, and place the characters in view. Measure takes widths from a
 * per-format cache that it fills on demand, and Advance then settles tabs, whose width depends on
 * where they begin. On long lines, Seek starts the walk from a remembered mark instead of the
 * line's start. Marks hold positions and x values, so after an edit ForgetFrom has to drop the
 * outdated ones before the line is walked again.
 */
#include "Metrics.h"

#include <algorithm>
#include <limits>

#include "framework/base/Cp932.h"

namespace zen::edit {

// A two-byte code that the given table claims is decoded by that table. Everything else, including
// every character when codes is null, goes through plain CP932.
char32_t ShownCode(std::string_view character, const encoding::CodeTable* codes) {
  if (codes && character.size() == 2) {
    const auto pair = static_cast<std::uint16_t>(static_cast<unsigned char>(character[0]) << 8 |
                                                 static_cast<unsigned char>(character[1]));
    if (encoding::CodeTable::IsCode(pair)) return codes->ToUnicode(pair);
  }
  return cp932::DecodeAt(character, 0).code;
}

// Single bytes take the first 256 slots; a double-byte character lead * 256 + trail after
// them (leads run from 0x81 to 0xFC).
std::size_t WidthCache::Slot(unsigned code) {
  // For example, 0x8140 gives 0x100 + 0x100 + 0x40 = 0x240. The lead 0x80 would map onto slots
  // 0x100 to 0x1FF, which stay unused.
  return code < 0x100 ? code : 0x100 + (((code >> 8) - 0x80) << 8) + (code & 0xFF);
}

int* WidthCache::TableFor(int formatId) {
  for (Table& t : m_tables) {
    if (t.formatId == formatId) return t.widths.data();
  }
  // -1 means not measured yet. 0x7D blocks of 256 cover the leads 0x80 to 0xFC, so the highest
  // slot, for lead 0xFC, still lies inside.
  m_tables.push_back({formatId, std::vector<int>(0x100 + (0x7D << 8), -1)});
  return m_tables.back().widths.data();
}

// Box positions are absolute, while i counts from start. A tab gets width 0 here because only
// Advance, which knows x, can size it.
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
  // Stays null in cached-only mode, where widths come from m_cachedOnly. The format switch below
  // is not reached then, since CachedOnly refuses text with format runs.
  int* widths = m_cachedOnly ? nullptr : m_cache.TableFor(id);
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
    // The trail byte must lie inside the range: a range that ends between the two halves yields a
    // single-byte box for the lead. Block-wise callers therefore ask for one byte more.
    const bool pair = i + 1 < n && cp932::IsLeadByte(b0) && cp932::IsTrailByte(byte(i + 1));
    const int length = pair ? 2 : 1;
    if (b0 == '\t') {
      out.push_back({pos, 1, 0, true, false});
    } else {
      const std::size_t slot = WidthCache::Slot(pair ? (b0 << 8) | byte(i + 1) : b0);
      int width = m_cachedOnly ? m_cachedOnly[slot] : widths[slot];
      if (width < 0 && m_cachedOnly) {
        m_missed = true;
        width = 1;
      } else if (width < 0) {
        const std::string_view bytes = text.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(length));
        width = m_measurer.CharWidth(MeasuredChar(bytes, ShownCode(bytes, m_codes)), format);
        widths[slot] = width;
      }
      out.push_back({pos, length, width, false, b0 == ' '});
    }
    i += length;
  }
}

// False can also mean undecided: text in several formats, or a character whose width is not cached
// yet, is refused without measuring. x begins at 0, so tabs come out right only when start is a
// line's start. Empty text in one format fits any width of 0 or more.
bool Metrics::Fits(int start, int end, int width) const {
  int id = FormatRuns::kDefault;
  if (!m_runs.Empty()) {
    const std::vector<FormatRuns::Span> pieces = m_runs.Pieces(start, end);
    if (pieces.size() > 1) return false;
    if (!pieces.empty()) id = pieces[0].id;
  }
  const int* widths = m_cachedOnly ? m_cachedOnly : m_cache.TableFor(id);
  const std::string_view text = m_store.View(start, end, m_scratch);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  int stop = 0;
  long long x = 0;
  for (std::size_t i = 0; i < n;) {
    const unsigned b0 = bytes[i];
    if (b0 == '\t') {
      if (stop == 0) stop = TabStop();
      x = (x / stop + 1) * stop;
      ++i;
    } else {
      const bool pair = i + 1 < n && cp932::IsLeadByte(static_cast<unsigned char>(b0)) && cp932::IsTrailByte(bytes[i + 1]);
      const int w = widths[WidthCache::Slot(pair ? (b0 << 8) | bytes[i + 1] : b0)];
      if (w < 0) return false;
      x += w;
      i += pair ? 2 : 1;
    }
    if (x > width) return false;
  }
  return true;
}

// The copy reads the default format's width table through a pointer, so the cache has to outlive
// it. The tab stop is settled now, which lets TabStop in the copy return it without asking the
// measurer.
std::optional<Metrics> Metrics::CachedOnly() const {
  if (!m_runs.Empty()) return std::nullopt;
  Metrics copy(*this);
  copy.m_cachedOnly = m_cache.TableFor(FormatRuns::kDefault);
  copy.m_tabWidth = TabStop();
  copy.m_scratch.clear();
  copy.m_missed = false;
  return copy;
}

int Metrics::TabStop() const {
  if (m_tabWidth > 0) return m_tabWidth;
  // At least 1, because Advance and Fits divide by the stop.
  if (m_cache.tabStop <= 0) m_cache.tabStop = std::max(1, m_measurer.TabWidth(m_default));
  return m_cache.tabStop;
}

// Asks the measurer each time, in the default format, bypassing the width cache.
int Metrics::WidthOf(const MeasuredChar& character) const { return m_measurer.CharWidth(character, m_default); }

int Metrics::Advance(int x, const CharBox& box) const {
  if (!box.tab) return x + box.width;
  const int stop = TabStop();
  // A tab goes to the next stop strictly after x: with stops every 32, both 64 and 70 go to 96.
  return (x / stop + 1) * stop;
}

// Keeps the marks of at most kLines lines, dropping the least recently used one for a new line.
// The reference points into m_lines, so a later call may invalidate it.
std::vector<LineMarks::Mark>& LineMarks::For(int lineStart) {
  ++m_clock;
  for (Line& line : m_lines) {
    if (line.start == lineStart) {
      line.used = m_clock;
      return line.marks;
    }
  }
  if (m_lines.size() >= kLines) {
    m_lines.erase(std::min_element(m_lines.begin(), m_lines.end(),
                                   [](const Line& a, const Line& b) { return a.used < b.used; }));
  }
  m_lines.push_back({lineStart, {{lineStart, 0}}, m_clock});
  return m_lines.back().marks;
}

// A mark's x depends on the bytes before it and on the one at it (whether a lead byte before
// pairs with it), so marks before pos stay; lines that start after pos moved and go whole.
void LineMarks::ForgetFrom(int pos) {
  std::erase_if(m_lines, [pos](const Line& line) { return line.start > pos; });
  for (Line& line : m_lines) {
    // The first mark, the line's start at x 0, is kept so that marks.back() in Seek always exists.
    // With marks at 0, 500 and 1000, an edit at 700 drops only the last.
    auto kept = std::partition_point(line.marks.begin() + 1, line.marks.end(), [pos](const Mark& m) { return m.pos < pos; });
    line.marks.erase(kept, line.marks.end());
  }
}

// Finds the last mark at or before both limit and maxX, and the position where a walk from it may
// end. If marks lay at x 0, 700 and 1400, a maxX of 1000 would give the stretch from the second to
// the third. New marks are added only as far as the question needs.
Metrics::Stretch Metrics::Seek(int lineStart, int limit, int maxX) const {
  constexpr int kBlock = LineMarks::kBlock;
  if (limit - lineStart <= kBlock) return {{lineStart, 0}, limit};
  std::vector<LineMarks::Mark>& marks = m_cache.marks.For(lineStart);
  std::vector<CharBox> boxes;
  while (marks.back().pos + kBlock < limit && marks.back().x <= maxX) {
    // The next mark: after the block's last character, which may end a byte past the block.
    const LineMarks::Mark last = marks.back();
    const int blockEnd = last.pos + kBlock;
    // The loop condition keeps blockEnd + 1 within limit. The extra byte completes a pair that
    // begins on the block's last byte; a character that begins at blockEnd is left to the next
    // block.
    Measure(last.pos, blockEnd + 1, boxes);
    LineMarks::Mark next = last;
    for (const CharBox& box : boxes) {
      if (box.pos >= blockEnd) break;
      next = {box.pos + box.length, Advance(next.x, box)};
    }
    marks.push_back(next);
  }
  const auto after = std::partition_point(marks.begin(), marks.end(), [&](const LineMarks::Mark& m) {
    return m.pos <= limit && m.x <= maxX;
  });
  // When maxX is below 0 even the first mark fails, and the stretch is empty at lineStart.
  const LineMarks::Mark from = after == marks.begin() ? marks.front() : *(after - 1);
  return {from, after == marks.end() ? limit : std::min(after->pos, limit)};
}

// Hands each character to take with its left and right edge; take returns true to stop, and Walk
// then returns true.
template <typename Take>
bool Metrics::Walk(int start, int end, int fromX, Take take) const {
  std::vector<CharBox> boxes;
  Measure(start, end, boxes);
  int left = fromX;
  for (const CharBox& box : boxes) {
    const int right = Advance(left, box);
    if (take(box, left, right)) return true;
    left = right;
  }
  return false;
}

int Metrics::XOf(int lineStart, int pos) const {
  // No bound on x, so the mark is chosen by position alone.
  const Stretch s = Seek(lineStart, pos, std::numeric_limits<int>::max());
  int x = s.from.x;
  Walk(s.from.pos, pos, s.from.x, [&x](const CharBox&, int, int right) {
    x = right;
    return false;
  });
  return x;
}

int Metrics::PositionAt(int lineStart, int lineEnd, int x) const {
  const Stretch s = Seek(lineStart, lineEnd, x);
  // Stays the answer when x lies at or beyond the last character's right edge.
  int found = s.to;
  Walk(s.from.pos, s.to, s.from.x, [&](const CharBox& b, int left, int right) {
    if (x >= right) return false;
    // The nearer edge wins, and the middle goes to the right: for a character from 20 to 30, x 24
    // gives its start and 25 the position after it.
    found = x - left < right - x ? b.pos : b.pos + b.length;
    return true;
  });
  return found;
}

int Metrics::Place(int lineStart, int lineEnd, int left, int right, std::vector<PlacedChar>& out) const {
  out.clear();
  const Stretch s = Seek(lineStart, lineEnd, left);
  return PlaceFrom(s.from.pos, s.from.x, lineEnd, left, right, out);
}

// Collects the characters that reach past left, up to and including the first that ends beyond
// right, and returns the x where it stopped. startX must be the true x of start, or tabs land on
// wrong stops.
int Metrics::PlaceFrom(int start, int startX, int end, int left, int right, std::vector<PlacedChar>& out) const {
  right = std::max(left, right);
  const int lineEnd = end;
  int x = startX;
  std::vector<CharBox> boxes;
  // A block at a time, with a byte more so that a double-byte character at its end is whole.
  for (int pos = start; pos < lineEnd;) {
    const int blockEnd = std::min(lineEnd, pos + LineMarks::kBlock);
    Measure(pos, std::min(lineEnd, blockEnd + 1), boxes);
    for (const CharBox& box : boxes) {
      if (box.pos >= blockEnd) break;
      const int next = Advance(x, box);
      // With left at 100, a character from 90 to 100 is skipped and one from 95 to 105 is placed.
      if (next > left) {
        char bytes[2] = {static_cast<char>(m_store.At(box.pos)), box.length == 2 ? static_cast<char>(m_store.At(box.pos + 1)) : '\0'};
        const char32_t code = ShownCode(std::string_view(bytes, static_cast<std::size_t>(box.length)), m_codes);
        // next - x rather than box.width, which is 0 for a tab.
        out.push_back({box.pos, box.length, x, next - x, code, box.tab});
      }
      x = next;
      // May end up one byte past blockEnd after a pair, so the next block begins on a whole
      // character.
      pos = box.pos + box.length;
      if (next > right) return x;
    }
  }
  return x;
}

}  // namespace zen::edit
