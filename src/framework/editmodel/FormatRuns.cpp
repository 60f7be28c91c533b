#include "FormatRuns.h"

#include <algorithm>

#include "CharFormatOps.h"

namespace zen::edit {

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

int FormatRuns::Combine(int id, const CHARFORMAT& format) {
  FormatOverride o;
  if (id != kDefault) o = Override(id);
  ApplyAttributes(o.values, format, format.dwMask);
  o.mask |= format.dwMask & kAllAttributes;
  return o.mask == 0 ? kDefault : Intern(o);
}

int FormatRuns::IdAt(int pos) const {
  auto it = std::upper_bound(m_spans.begin(), m_spans.end(), pos, [](int p, const Span& s) { return p < s.start; });
  if (it == m_spans.begin()) return kDefault;
  --it;
  return pos < it->end ? it->id : kDefault;
}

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
  auto map = [&](int x) { return x <= pos ? x : (x >= end ? x - length : pos); };
  for (Span& s : m_spans) {
    s.start = map(s.start);
    s.end = map(s.end);
  }
  Normalize();
}

void FormatRuns::Assign(int start, int end, int id) {
  if (start >= end || (m_spans.empty() && id == kDefault)) return;
  std::vector<Span> out;
  out.reserve(m_spans.size() + 2);
  for (const Span& s : m_spans) {
    if (s.end <= start || s.start >= end) {
      out.push_back(s);
      continue;
    }
    if (s.start < start) out.push_back({s.start, start, s.id});
    if (s.end > end) out.push_back({end, s.end, s.id});
  }
  if (id != kDefault) out.push_back({start, end, id});
  std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  m_spans = std::move(out);
  Normalize();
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
  const std::vector<FormatOverride> old = m_overrides;
  for (std::size_t i = 0; i < old.size(); ++i) {
    FormatOverride o = old[i];
    o.mask &= ~mask;
    remap[i] = o.mask == 0 ? kDefault : Intern(o);
  }
  for (Span& s : m_spans) s.id = remap[static_cast<std::size_t>(s.id)];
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
