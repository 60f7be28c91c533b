#include "Layout.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "Parallel.h"

namespace zen::edit {

Layout::Layout(const TextStore& store, MetricsSource metrics)
    : m_store(&store),
      m_metrics(std::move(metrics)),
      m_threads(Workers()),
      m_paragraphs(store.ParagraphCount()) {}

void Layout::WrapParagraph(int paragraph, const Metrics& metrics, std::vector<int>& starts, WrapScratch& scratch) const {
  const int start = m_store->ParagraphStart(paragraph);
  const int end = m_store->ParagraphTextEnd(paragraph);
  if (metrics.Fits(start, end, m_width)) return;  // most paragraphs: one line
  WrapFrom(*m_store, metrics, m_width, start, end, starts, nullptr, scratch);
}

Layout::Lines Layout::FreshLines() const {
  Lines lines;
  const int length = m_store->Length();
  const int first[1] = {0};
  lines.extras.Assign(first, length);
  if (length > 0) lines.pending.push_back({0, length});
  return lines;
}

void Layout::Reset(bool wrap, int width) {
  if (wrap == m_wrap && width == m_width) return;  // the lines are the ones wanted
  if (Wrapped()) {
    if (m_kept.size() >= kKeptWidths) m_kept.erase(m_kept.begin());
    m_kept.push_back({m_width, std::move(m_lines)});
  }
  m_wrap = wrap;
  m_width = width;
  m_lines = Lines{};
  if (!Wrapped()) return;
  const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [width](const Kept& k) { return k.width == width; });
  if (kept != m_kept.end()) {
    m_lines = std::move(kept->lines);
    m_kept.erase(kept);
  } else {
    m_lines = FreshLines();
  }
}

void Layout::Remeasure() {
  m_kept.clear();
  m_paragraphs = m_store->ParagraphCount();
  m_lines = Wrapped() ? FreshLines() : Lines{};
}

void Layout::Prepare() const {
  if (m_lines.pending.empty() || m_store->Length() > m_eagerLimit) return;
  while (!m_lines.pending.empty()) LayOutRange(m_lines.pending.front().start, m_lines.pending.front().end);
}

bool Layout::Pending(int pos) const {
  const auto& spans = m_lines.pending;
  auto it = std::upper_bound(spans.begin(), spans.end(), pos, [](int p, const Span& s) { return p < s.start; });
  return it != spans.begin() && pos < std::prev(it)->end;
}

int Layout::ParagraphLines(int paragraph) const {
  const int start = m_store->ParagraphStart(paragraph);
  const int last = m_store->ParagraphNext(paragraph) - 1;  // no wrapped start is at a paragraph's start or the text's end
  return 1 + ExtrasUpTo(last) - ExtrasUpTo(start);
}

void Layout::LayOutRange(int start, int end) const {
  const Metrics metrics = m_metrics();
  m_newStarts.clear();
  const int first = m_store->ParagraphOf(start);
  const int last = m_store->ParagraphOf(end - 1) + 1;  // [start, end) holds whole paragraphs
  if (end - start < m_parallelBytes || m_threads < 2 || !WrapInParts(first, last, metrics, m_newStarts)) {
    for (int p = first; p < last; ++p) WrapParagraph(p, metrics, m_newStarts, m_scratch);
  }
  m_lines.extras.InsertRange(ExtrasUpTo(start) + 1, m_newStarts);
  // [start, end) leaves the pending span that holds it.
  auto& spans = m_lines.pending;
  auto it = std::prev(std::upper_bound(spans.begin(), spans.end(), start, [](int p, const Span& s) { return p < s.start; }));
  const Span span = *it;
  if (span.start < start && end < span.end) {
    it->end = start;
    spans.insert(std::next(it), Span{end, span.end});
  } else if (span.start < start) {
    it->end = start;
  } else if (end < span.end) {
    it->start = end;
  } else {
    spans.erase(it);
  }
  NoteLaidOut();
}

bool Layout::WrapInParts(int first, int last, const Metrics& metrics, std::vector<int>& starts) const {
  const std::optional<Metrics> cached = metrics.CachedOnly();
  if (!cached) return false;
  // Parts of about the same number of bytes, of whole paragraphs.
  const int parts = std::min(m_threads, last - first);
  const int start = m_store->ParagraphStart(first);
  const long long bytes = m_store->ParagraphNext(last - 1) - start;
  std::vector<int> edges{first};
  for (int k = 1; k < parts; ++k) {
    const int edge = m_store->ParagraphOf(static_cast<int>(start + bytes * k / parts));
    if (edge > edges.back()) edges.push_back(edge);
  }
  edges.push_back(last);
  // Each part's starts in order; a paragraph with a character not measured yet is left to
  // this thread, marked in its place by -1 - its index.
  std::vector<std::vector<int>> found(edges.size() - 1);
  InParallel(static_cast<int>(found.size()), [&](int k) {
    const Metrics part = *cached;
    WrapScratch scratch;
    std::vector<int>& out = found[static_cast<std::size_t>(k)];
    for (int p = edges[static_cast<std::size_t>(k)]; p < edges[static_cast<std::size_t>(k) + 1]; ++p) {
      const std::size_t before = out.size();
      part.ClearMissed();
      WrapParagraph(p, part, out, scratch);
      if (part.Missed()) {
        out.resize(before);
        out.push_back(-1 - p);
      }
    }
  });
  for (const std::vector<int>& part : found) {
    for (int value : part) {
      if (value >= 0) {
        starts.push_back(value);
      } else {
        WrapParagraph(-1 - value, metrics, starts, m_scratch);
      }
    }
  }
  return true;
}

void Layout::NoteLaidOut() const {
  if (m_lines.pending.empty() && m_lines.fresh) {
    m_lines.fresh = false;
    ++m_wholeLayouts;
  }
}

void Layout::LayOutParagraph(int paragraph) const {
  const int start = m_store->ParagraphStart(paragraph);
  if (!Pending(start)) return;
  const int end = m_store->ParagraphNext(paragraph);
  LayOutRange(start, end);
}

void Layout::LayOutThrough(int pos) const {
  while (!m_lines.pending.empty() && m_lines.pending.front().start <= pos) {
    const Span span = m_lines.pending.front();
    int end = span.end;
    if (pos < span.end) {
      end = m_store->ParagraphNext(m_store->ParagraphOf(pos));
    }
    LayOutRange(span.start, end);
  }
}

void Layout::LayOutThroughLine(int line) const {
  const int paragraphs = m_store->ParagraphCount();
  while (!m_lines.pending.empty()) {
    const Span span = m_lines.pending.front();
    const int first = ShownLineOf(span.start);
    if (first > line) return;
    // Each paragraph is a line or more, so the line lies among the next ones up to this.
    const int p = m_store->ParagraphOf(span.start);
    const long long last = std::min<long long>(static_cast<long long>(p) + (line - first), paragraphs - 1);
    const int end = m_store->ParagraphNext(static_cast<int>(last));
    LayOutRange(span.start, std::min(end, span.end));
  }
}

void Layout::LayOutAround(int pos, int before, int after) const {
  if (!Wrapped()) return;
  Prepare();
  if (m_lines.pending.empty()) return;
  pos = std::clamp(pos, 0, m_store->Length());
  const int paragraphs = m_store->ParagraphCount();
  const int home = m_store->ParagraphOf(pos);
  LayOutParagraph(home);
  const int line = ShownLineOf(pos);
  const int first = ShownLineOf(m_store->ParagraphStart(home));
  int have = first + ParagraphLines(home) - 1 - line;
  for (int p = home + 1; have < after && p < paragraphs && !m_lines.pending.empty(); ++p) {
    LayOutParagraph(p);
    have += ParagraphLines(p);
  }
  have = line - first;
  for (int p = home - 1; have < before && p >= 0 && !m_lines.pending.empty(); --p) {
    LayOutParagraph(p);
    have += ParagraphLines(p);
  }
}

bool Layout::Complete() const {
  if (!Wrapped()) return true;
  Prepare();
  return m_lines.pending.empty();
}

bool Layout::LayOutMore(int bytes) const {
  if (!Wrapped()) return false;
  Prepare();
  // With threads to share them, the slices grow, one more thread's share each time, so that
  // a width left at once (a drag-resize passing through) has cost little.
  const int share = std::min(m_threads, ++m_lines.slices);
  long long left = static_cast<long long>(std::max(1, bytes)) * share;
  while (left > 0 && !m_lines.pending.empty()) {
    const Span span = m_lines.pending.front();
    const int target = static_cast<int>(std::min<long long>(span.end, span.start + left));
    const int p = m_store->ParagraphOf(target - 1);
    const int end = m_store->ParagraphNext(p);
    LayOutRange(span.start, std::min(end, span.end));
    left -= std::min(end, span.end) - span.start;
  }
  return !m_lines.pending.empty();
}

void Layout::Update(const TextChange& change) {
  m_kept.clear();  // they were laid out for the text before
  const int paragraphsBefore = std::exchange(m_paragraphs, m_store->ParagraphCount());
  if (!Wrapped()) return;
  if (paragraphsBefore == m_paragraphs && RewrapInPlace(change)) return;
  const int delta = change.inserted - change.removed;
  const int firstParagraph = m_store->ParagraphOf(change.position);
  const int lastParagraph = m_store->ParagraphOf(change.position + change.inserted);
  const int start = m_store->ParagraphStart(firstParagraph);
  const int newEnd = m_store->ParagraphNext(lastParagraph);
  const int oldEnd = newEnd - delta;
  // The touched paragraphs lose their wrapped starts (still at their old positions) and the
  // later ones move.
  const int from = ExtrasUpTo(start) + 1;
  const int to = oldEnd > start ? ExtrasUpTo(oldEnd - 1) + 1 : from;
  m_lines.extras.RemoveRange(from, to - from);
  m_lines.extras.Shift(from - 1, delta);
  // They wait to be laid out again, and the pending spans after them move too.
  std::vector<Span> spans;
  spans.reserve(m_lines.pending.size() + 2);
  const auto add = [&spans](int s, int e) {
    if (e <= s) return;
    if (!spans.empty() && spans.back().end >= s) {
      spans.back().end = std::max(spans.back().end, e);
    } else {
      spans.push_back({s, e});
    }
  };
  for (const Span& span : m_lines.pending) add(span.start, std::min(span.end, start));
  add(start, newEnd);
  for (const Span& span : m_lines.pending) {
    if (span.end > oldEnd) add(std::max(span.start, oldEnd) + delta, span.end + delta);
  }
  m_lines.pending = std::move(spans);
}

bool Layout::RewrapInPlace(const TextChange& change) {
  const int paragraph = m_store->ParagraphOf(change.position);
  const int editEnd = change.position + change.inserted;
  if (m_store->ParagraphOf(editEnd) != paragraph) return false;  // it made or joined paragraphs
  const int start = m_store->ParagraphStart(paragraph);
  if (Pending(start)) return false;
  const int delta = change.inserted - change.removed;
  const int newEnd = m_store->ParagraphNext(paragraph);
  const int oldEnd = newEnd - delta;
  // The paragraph's wrapped starts are the entries (first, last] (at their old positions).
  const int first = ExtrasUpTo(start);
  const int last = oldEnd > start ? ExtrasUpTo(oldEnd - 1) : first;
  // Lines that start further back than an edit can reach stay as they are.
  const int restart = ExtrasUpTo(WrapReachBack(*m_store, start, change.position, m_width));
  const int from = restart > first ? m_lines.extras.StartOf(restart) : start;
  // Wrapped anew from there until a new line starts, past the edit, where an old one did.
  int met = -1;
  const std::function<bool(int)> meets = [&](int pos) {
    if (pos < editEnd) return false;
    const int old = pos - delta;
    const int index = ExtrasUpTo(old);
    if (index <= restart || index > last || m_lines.extras.StartOf(index) != old) return false;
    met = index;
    return true;
  };
  m_newStarts.clear();
  WrapFrom(*m_store, m_metrics(), m_width, from, m_store->ParagraphTextEnd(paragraph), m_newStarts, &meets, m_scratch);
  const int keptFrom = met >= 0 ? met : last + 1;  // the old starts from here on stay, moved
  if (met >= 0) m_newStarts.pop_back();           // that one is among them
  m_lines.extras.RemoveRange(restart + 1, keptFrom - restart - 1);
  m_lines.extras.Shift(restart, delta);
  m_lines.extras.InsertRange(restart + 1, m_newStarts);
  // The paragraphs waiting after it move with the text.
  for (Span& span : m_lines.pending) {
    if (span.start >= oldEnd) {
      span.start += delta;
      span.end += delta;
    }
  }
  return true;
}

void Layout::Rewrap(int start, int end) { Update({start, end - start, end - start}); }

// --- Exact lines -------------------------------------------------------------------------

int Layout::LineCount() const {
  if (!Wrapped()) return m_store->ParagraphCount();
  while (!m_lines.pending.empty()) LayOutRange(m_lines.pending.front().start, m_lines.pending.front().end);
  return ShownLineCount();
}

bool Layout::HasLine(int line) const {
  if (line < 0) return false;
  if (!Wrapped()) return line < m_store->ParagraphCount();
  Prepare();
  LayOutThroughLine(line);
  return line < ShownLineCount();
}

int Layout::LineStart(int line) const {
  if (!Wrapped()) return m_store->ParagraphStart(line);
  Prepare();
  LayOutThroughLine(line);
  return ShownLineStart(line);
}

int Layout::LineOf(int pos) const {
  if (!Wrapped()) return m_store->ParagraphOf(pos);
  Prepare();
  LayOutThrough(pos);
  return ShownLineOf(pos);
}

int Layout::LineNext(int line) const {
  if (!Wrapped()) return m_store->ParagraphNext(line);
  return HasLine(line + 1) ? ShownLineStart(line + 1) : m_store->Length();
}

int Layout::LineTextEnd(int line) const {
  if (!Wrapped()) return m_store->ParagraphTextEnd(line);
  if (!HasLine(line + 1)) return m_store->Length();
  const int next = ShownLineStart(line + 1);
  return m_store->At(next - 1) == '\n' ? next - 2 : next;
}

// --- Lines as laid out so far --------------------------------------------------------------

int Layout::ShownLineCount() const {
  if (!Wrapped()) return m_store->ParagraphCount();
  Prepare();
  return m_store->ParagraphCount() + m_lines.extras.Partitions() - 1;
}

int Layout::ShownLineOf(int pos) const {
  if (!Wrapped()) return m_store->ParagraphOf(pos);
  Prepare();
  return m_store->ParagraphOf(pos) + ExtrasUpTo(pos);
}

int Layout::ShownLineStart(int line) const {
  if (!Wrapped()) return m_store->ParagraphStart(line);
  Prepare();
  if (line >= ShownLineCount()) return m_store->Length();
  if (m_lines.extras.Partitions() == 1) return m_store->ParagraphStart(line);
  // The last paragraph whose first line is at most `line`: its first line's number is its
  // index plus the wrapped starts before it.
  int low = 0;
  int high = std::min(line, m_store->ParagraphCount() - 1);
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (mid + ExtrasUpTo(m_store->ParagraphStart(mid)) <= line) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  const int start = m_store->ParagraphStart(low);
  const int before = ExtrasUpTo(start);
  const int within = line - (low + before);
  return within == 0 ? start : m_lines.extras.StartOf(before + within);
}

int Layout::ShownLineTextEnd(int line) const {
  if (!Wrapped()) return m_store->ParagraphTextEnd(line);
  if (line + 1 >= ShownLineCount()) return m_store->Length();
  const int next = ShownLineStart(line + 1);
  return m_store->At(next - 1) == '\n' ? next - 2 : next;
}

}  // namespace zen::edit
