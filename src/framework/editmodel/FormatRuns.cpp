/*
 * Formats are interned: an override is stored once in a table and its index is the id that spans
 * carry, so comparing formats is comparing integers. Edits first move span boundaries to match the
 * changed text, then restore the invariant that spans are sorted, disjoint, non-empty and never
 * default. Assign does this locally around its range, while Erase, Remap and StripAttributes pass
 * over the whole list through Normalize. Lookups rely on that order for binary search and report
 * the holes between spans as the default id.
 */
#include "FormatRuns.h"

#include <algorithm>

#include "CharFormatOps.h"

namespace zen::edit {

// Copies just the masked attributes into a fresh value, so leftovers in unmasked fields cannot
// make equal overrides look different. The table is only ever appended to, which keeps the ids
// held by spans valid.
int FormatRuns::Intern(const FormatOverride& override) {
  FormatOverride canonical;
  canonical.mask = override.mask & kAllAttributes;
  ApplyAttributes(canonical.values, override.values, canonical.mask);
  canonical.values.dwMask = canonical.mask;
  for (std::size_t i = 0; i < m_overrides.size(); ++i) {
    const FormatOverride& o = m_overrides[i];
    if (o.mask == canonical.mask && (SameAttributes(o.values, canonical.values) & o.mask) == o.mask) {
      return static_cast<int>(i);
    }
  }
  m_overrides.push_back(canonical);
  return static_cast<int>(m_overrides.size()) - 1;
}

CHARFORMAT FormatRuns::Effective(int id, const CHARFORMAT& defaultFormat) const {
  CHARFORMAT f = defaultFormat;
  if (id != kDefault) ApplyAttributes(f, Override(id).values, Override(id).mask);
  f.dwMask = kAllAttributes;
  return f;
}

// Attributes in `format` win over those the id already sets, and the rest are kept. Works on a
// copy, since Intern may reallocate the table. An empty mask gives kDefault, so no override
// without attributes is stored.
int FormatRuns::Combine(int id, const CHARFORMAT& format) {
  FormatOverride o;
  if (id != kDefault) o = Override(id);
  ApplyAttributes(o.values, format, format.dwMask);
  o.mask |= format.dwMask & kAllAttributes;
  return o.mask == 0 ? kDefault : Intern(o);
}

// The candidate is the last span starting at or before pos. Ends are exclusive: with a span [2,
// 5), position 4 has its id and position 5 is default.
int FormatRuns::IdAt(int pos) const {
  auto it = std::upper_bound(m_spans.begin(), m_spans.end(), pos, [](int p, const Span& s) { return p < s.start; });
  if (it == m_spans.begin()) return kDefault;
  --it;
  return pos < it->end ? it->id : kDefault;
}

// With one span [3, 6) of id 2, Pieces(0, 10) gives [0, 3) default, [3, 6) id 2 and [6, 10)
// default. An empty range gives no pieces.
std::vector<FormatRuns::Span> FormatRuns::Pieces(int start, int end) const {
  std::vector<Span> out;
  int at = start;
  auto it = std::upper_bound(m_spans.begin(), m_spans.end(), start, [](int p, const Span& s) { return p < s.start; });
  if (it != m_spans.begin() && std::prev(it)->end > start) --it;
  for (; it != m_spans.end() && it->start < end && at < end; ++it) {
    if (it->start > at) out.push_back({at, it->start, kDefault});
    const int pieceEnd = std::min(it->end, end);
    out.push_back({std::max(at, it->start), pieceEnd, it->id});
    at = pieceEnd;
  }
  if (at < end) out.push_back({at, end, kDefault});
  return out;
}

void FormatRuns::Insert(int pos, int length, int id) {
  if (length <= 0 || (m_spans.empty() && id == kDefault)) return;
  for (Span& s : m_spans) {
    if (s.start >= pos) {
      s.start += length;
      s.end += length;
    } else if (s.end > pos) {
      s.end += length;  // the span covers the new text for now; Assign sets its real format
    }
  }
  Assign(pos, pos + length, id);
}

void FormatRuns::Erase(int pos, int length) {
  if (length <= 0 || m_spans.empty()) return;
  const int end = pos + length;
  // Erasing 3 bytes at 5 maps 4 to 4, 6 to 5 and 10 to 7. A span wholly inside the range collapses
  // to [5, 5), which Normalize drops.
  auto map = [&](int x) { return x <= pos ? x : (x >= end ? x - length : pos); };
  for (Span& s : m_spans) {
    s.start = map(s.start);
    s.end = map(s.end);
  }
  Normalize();
}

// Only the spans that meet [start, end) change, and only their neighbours can merge with the
// new piece, so the cost does not grow with the spans elsewhere in the text (a search that
// colours each occurrence it visits leaves one span per occurrence).
void FormatRuns::Assign(int start, int end, int id) {
  if (start >= end || (m_spans.empty() && id == kDefault)) return;
  const auto first = std::partition_point(m_spans.begin(), m_spans.end(), [&](const Span& s) { return s.end <= start; });
  const auto last = std::partition_point(first, m_spans.end(), [&](const Span& s) { return s.start < end; });
  Span pieces[3];
  std::size_t count = 0;
  // The pieces are copied out before m_spans changes. Giving [4, 6) id 2 inside a span [0, 10) of
  // id 1 yields [0, 4), [4, 6) and [6, 10): one span met, three pieces, so one is overwritten and
  // two are inserted.
  if (first != last && first->start < start) pieces[count++] = {first->start, start, first->id};
  if (id != kDefault) pieces[count++] = {start, end, id};
  if (first != last && std::prev(last)->end > end) pieces[count++] = {end, std::prev(last)->end, std::prev(last)->id};

  const auto at = static_cast<std::size_t>(first - m_spans.begin());
  const auto met = static_cast<std::size_t>(last - first);
  // Overwrite the spans that met the range, then insert or erase the difference.
  const std::size_t kept = std::min(met, count);
  std::copy(pieces, pieces + kept, m_spans.begin() + static_cast<std::ptrdiff_t>(at));
  const auto tail = m_spans.begin() + static_cast<std::ptrdiff_t>(at + kept);
  if (count > met) {
    m_spans.insert(tail, pieces + kept, pieces + count);
  } else {
    m_spans.erase(tail, tail + static_cast<std::ptrdiff_t>(met - count));
  }
  // The range takes in one span on either side of the new pieces, as both may now touch a piece of
  // their own id.
  MergeNeighbours(at == 0 ? 0 : at - 1, at + count);
}

// Merges touching spans of one id among spans [from, to] (indexes into m_spans).
void FormatRuns::MergeNeighbours(std::size_t from, std::size_t to) {
  if (m_spans.empty()) return;
  to = std::min(to, m_spans.size() - 1);
  for (std::size_t i = from; i < to && i + 1 < m_spans.size();) {
    if (m_spans[i].end == m_spans[i + 1].start && m_spans[i].id == m_spans[i + 1].id) {
      m_spans[i].end = m_spans[i + 1].end;
      m_spans.erase(m_spans.begin() + static_cast<std::ptrdiff_t>(i + 1));
      --to;
    } else {
      ++i;
    }
  }
}

void FormatRuns::Remap(const std::function<int(int)>& map) {
  for (Span& s : m_spans) {
    s.start = map(s.start);
    s.end = map(s.end);
  }
  Normalize();
}

void FormatRuns::StripAttributes(DWORD mask) {
  std::vector<int> remap(m_overrides.size());
  // Iterates over a copy because Intern can append to m_overrides inside the loop.
  const std::vector<FormatOverride> old = m_overrides;
  for (std::size_t i = 0; i < old.size(); ++i) {
    FormatOverride o = old[i];
    o.mask &= ~mask;
    remap[i] = o.mask == 0 ? kDefault : Intern(o);
  }
  for (Span& s : m_spans) s.id = remap[static_cast<std::size_t>(s.id)];
  // Overrides that differed only in the stripped attributes now share an id, so touching spans may
  // need merging.
  Normalize();
}

// Drops empty and default spans and merges neighbours with the same id.
void FormatRuns::Normalize() {
  std::vector<Span> out;
  out.reserve(m_spans.size());
  for (const Span& s : m_spans) {
    if (s.start >= s.end || s.id == kDefault) continue;
    if (!out.empty() && out.back().end == s.start && out.back().id == s.id) {
      out.back().end = s.end;
    } else {
      out.push_back(s);
    }
  }
  m_spans = std::move(out);
}

}  // namespace zen::edit
