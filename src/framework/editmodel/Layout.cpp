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

Sections Layout::SectionsOf(int paragraph) const {
  return Sections(*m_store, m_store->ParagraphStart(paragraph), m_store->ParagraphTextEnd(paragraph), m_section);
}

bool Layout::IsParagraphStart(int pos) const { return m_store->ParagraphStart(m_store->ParagraphOf(pos)) == pos; }

bool Layout::OneLine(int start, const Sections& sections, const Metrics& metrics) const {
  return sections.Single() && metrics.Fits(start, sections.TextEnd(), m_width);
}

void Layout::WrapParagraph(int paragraph, const Metrics& metrics, std::vector<int>& starts, WrapScratch& scratch) const {
  const Sections sections = SectionsOf(paragraph);
  const int start = m_store->ParagraphStart(paragraph);
  if (OneLine(start, sections, metrics)) return;  // most paragraphs
  WrapFrom(*m_store, metrics, m_width, start, sections, starts, nullptr, scratch);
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

void Layout::SetSectionBytes(int bytes) {
  m_section = std::max(1, bytes);
  Remeasure();
}

void Layout::Prepare() const {
  if (m_lines.pending.empty() || m_store->Length() > m_eagerLimit) return;
  while (!m_lines.pending.empty()) LayOutSpan(0, m_lines.pending.front().end);
}

std::size_t Layout::SpanFrom(int pos) const {
  const auto& spans = m_lines.pending;
  return static_cast<std::size_t>(
      std::upper_bound(spans.begin(), spans.end(), pos, [](int p, const Span& s) { return p < s.end; }) - spans.begin());
}

// --- The estimate of what waits --------------------------------------------------------------

long long Layout::Estimated(const Span& span) const {
  if (m_lines.sampleBytes <= 0) return 0;
  const long long bytes = span.end - span.start;
  return std::min(bytes - 1, bytes * m_lines.sampleExtras / m_lines.sampleBytes);
}

void Layout::RefreshEstimate() const {
  if (!m_lines.estimateStale) return;
  const std::vector<Span>& spans = m_lines.pending;
  std::vector<long long>& before = m_lines.estimatedBefore;
  before.resize(spans.size() + 1);
  long long sum = 0;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    before[k] = sum;
    sum += Estimated(spans[k]);
  }
  before[spans.size()] = sum;
  m_lines.estimateStale = false;
}

// Inside a span the estimated starts lie evenly by bytes, none at its start.
long long Layout::EstimatedUpTo(int pos) const {
  if (m_lines.pending.empty() || m_lines.sampleBytes <= 0) return 0;
  RefreshEstimate();
  const std::size_t k = SpanFrom(pos);
  if (k == m_lines.pending.size() || pos < m_lines.pending[k].start) return m_lines.estimatedBefore[k];
  const Span& span = m_lines.pending[k];
  const long long estimate = Estimated(span);
  return m_lines.estimatedBefore[k] + std::min(estimate, (pos - span.start) * (estimate + 1) / (span.end - span.start));
}

// The estimate is taken again whenever the text laid out has doubled since it last was.
void Layout::NoteLaidOut() const {
  m_lines.estimateStale = true;
  if (m_lines.pending.empty()) {
    if (m_lines.fresh) {
      m_lines.fresh = false;
      ++m_wholeLayouts;
    }
    return;
  }
  long long waiting = 0;
  for (const Span& span : m_lines.pending) waiting += span.end - span.start;
  const long long laid = m_store->Length() - waiting;
  if (laid > 0 && laid >= 2 * m_lines.sampleBytes) {
    m_lines.sampleBytes = laid;
    m_lines.sampleExtras = m_lines.extras.Partitions() - 1;
  }
}

// --- Laying out ------------------------------------------------------------------------------

void Layout::Split(std::size_t index, int at) const {
  std::vector<Span>& spans = m_lines.pending;
  const Span span = spans[index];
  spans[index].end = at;
  spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(index) + 1, Span{at, span.end, span.edited});
  if (!IsParagraphStart(at)) m_lines.extras.Insert(ExtrasUpTo(at) + 1, at);
  m_lines.estimateStale = true;
}

void Layout::Advance(std::size_t index, int to, int through, int more) const {
  const Span span = m_lines.pending[index];
  to = std::min(to, span.end);
  const Metrics metrics = m_metrics();
  m_newStarts.clear();
  long long counted = 0;  // line starts after `through`
  // Where the rest waits: the last start found once one of them ends the run.
  std::optional<int> stop;
  const std::function<bool(int)> accept = [&](int pos) { return pos >= to || (pos > through && ++counted > more); };
  int at = span.start;
  while (at < to && !stop) {
    const int paragraph = m_store->ParagraphOf(at);
    const int next = m_store->ParagraphNext(paragraph);
    if (through == INT_MAX && at == m_store->ParagraphStart(paragraph) && to - at >= m_parallelBytes && m_threads >= 2) {
      // Whole paragraphs of a large range, in parts on several threads.
      const int last = to >= m_store->Length() ? m_store->ParagraphCount() : m_store->ParagraphOf(to);
      if (last > paragraph + 1 && WrapInParts(paragraph, last, metrics, m_newStarts)) {
        at = m_store->ParagraphNext(last - 1);
        continue;
      }
    }
    const Sections sections = SectionsOf(paragraph);
    const bool oneLine = at == m_store->ParagraphStart(paragraph) && OneLine(at, sections, metrics);
    if (!oneLine && WrapFrom(*m_store, metrics, m_width, at, sections, m_newStarts, &accept, m_scratch)) {
      stop = m_newStarts.back();
    } else {
      at = next;
    }
    // A paragraph's start is a line's too.
    if (!stop && at < to && at > through && ++counted > more) stop = at;
  }
  const int rest = stop ? *stop : std::min(at, to);
  if (rest == span.end && !m_newStarts.empty() && m_newStarts.back() == span.end) {
    m_newStarts.pop_back();  // the lines after the span start there already
  }
  m_lines.extras.InsertRange(ExtrasUpTo(span.start) + 1, m_newStarts);
  std::vector<Span>& spans = m_lines.pending;
  if (rest >= spans[index].end) {
    spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    spans[index].start = rest;
  }
  m_laidOutBytes += rest - span.start;
  if (span.edited) NoteChanged(span.start, rest, true);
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

void Layout::LayOutThrough(int pos) const {
  while (!m_lines.pending.empty() && m_lines.pending.front().start <= pos) {
    const Span span = m_lines.pending.front();
    if (pos < span.end) {
      Advance(0, span.end, pos, 0);
    } else {
      LayOutSpan(0, span.end);
    }
  }
}

void Layout::LayOutThroughLine(int line) const {
  const int paragraphs = m_store->ParagraphCount();
  while (!m_lines.pending.empty()) {
    const Span span = m_lines.pending.front();
    const int first = ShownLineOf(span.start);  // exact: nothing before it waits
    if (first > line) return;
    // Each paragraph is a line or more, so the line lies among the next ones up to this; the
    // rest of a long one is laid out only as far as the line.
    const int p = m_store->ParagraphOf(span.start);
    const long long last = std::min<long long>(static_cast<long long>(p) + (line - first), paragraphs - 1);
    if (last > p && m_store->ParagraphNext(p) - span.start < m_section) {
      LayOutSpan(0, std::min(span.end, m_store->ParagraphNext(static_cast<int>(last))));
    } else {
      Advance(0, span.end, span.start, line - first);
    }
  }
}

void Layout::LayOutAround(int pos, int before, int after) const {
  if (!Wrapped()) return;
  Prepare();
  if (m_lines.pending.empty()) return;
  pos = std::clamp(pos, 0, m_store->Length());
  // Pos's line, laid out from the start of its section when the span waiting starts before.
  std::size_t k = SpanFrom(pos);
  // The end of the text is on the last line of the span that ends there.
  if (k == m_lines.pending.size() && pos == m_store->Length() && m_lines.pending.back().end == pos && !IsParagraphStart(pos)) {
    --k;
  }
  if (k < m_lines.pending.size() && m_lines.pending[k].start <= pos) {
    const int section = SectionsOf(m_store->ParagraphOf(pos)).StartAt(pos);
    if (section > m_lines.pending[k].start) Split(k++, section);
    Advance(k, INT_MAX, pos, after);
  }
  // The lines below it, until `after` more have started.
  while (!m_lines.pending.empty()) {
    k = SpanFrom(pos);
    if (k == m_lines.pending.size()) break;
    const int rest = m_lines.pending[k].start;
    const long long have = static_cast<long long>(ShownLineOf(rest)) - ShownLineOf(pos);
    if (have > after) break;
    Advance(k, INT_MAX, rest, static_cast<int>(after - have));
  }
  // The lines above it, each span's last section at a time.
  while (!m_lines.pending.empty() && before > 0) {
    k = SpanFrom(pos);
    if (k == 0) break;
    const Span span = m_lines.pending[k - 1];
    if (static_cast<long long>(ShownLineOf(pos)) - ShownLineOf(span.end) >= before) break;
    const int section = std::max(span.start, SectionsOf(m_store->ParagraphOf(span.end - 1)).StartAt(span.end - 1));
    std::size_t index = k - 1;
    if (section > span.start) Split(index++, section);
    LayOutSpan(index, span.end);
  }
}

bool Layout::Complete() const {
  if (!Wrapped()) return true;
  Prepare();
  return m_lines.pending.empty();
}

// --- Edits -----------------------------------------------------------------------------------

void Layout::NoteChanged(int from, int to, bool moved) const {
  if (m_changed) {
    from = std::min(from, m_changed->from);
    to = std::max(to, m_changed->to);
    moved = moved || m_changed->moved;
  }
  m_changed = Changed{from, to, moved};
}

void Layout::Update(const TextChange& change) {
  m_kept.clear();  // they were laid out for the text before
  const int paragraphsBefore = std::exchange(m_paragraphs, m_store->ParagraphCount());
  const int delta = change.inserted - change.removed;
  if (m_changed) {
    // What changed before moves with the text.
    const auto map = [&change, delta](int x) {
      return x <= change.position ? x : x >= change.position + change.removed ? x + delta : change.position;
    };
    m_changed->from = map(m_changed->from);
    m_changed->to = map(m_changed->to);
  }
  if (!Wrapped()) {
    const int first = m_store->ParagraphOf(change.position);
    const int last = m_store->ParagraphOf(change.position + change.inserted);
    NoteChanged(m_store->ParagraphStart(first), m_store->ParagraphNext(last), paragraphsBefore != m_paragraphs);
    return;
  }
  if (paragraphsBefore == m_paragraphs && RewrapInPlace(change)) return;
  WaitAfter(change);
}

void Layout::WaitAfter(const TextChange& change) {
  const int delta = change.inserted - change.removed;
  const int pos = change.position;
  const int firstParagraph = m_store->ParagraphOf(pos);
  const int start = m_store->ParagraphStart(firstParagraph);
  // A section that ends two bytes before the edit (its last character and the one after) is
  // as it was; so are the lines before it.
  int from = pos - 2 > start ? SectionsOf(firstParagraph).StartAt(pos - 2) : start;
  // Inside a span, the waiting starts where the span does.
  const std::size_t holder = SpanFrom(from);
  if (holder < m_lines.pending.size() && m_lines.pending[holder].start < from) from = m_lines.pending[holder].start;
  const int newEnd = m_store->ParagraphNext(m_store->ParagraphOf(pos + change.inserted));
  const int oldEnd = newEnd - delta;
  // The lines after `from` lose their wrapped starts (still at their old positions) and the
  // later ones move.
  const int first = ExtrasUpTo(from) + 1;
  const int last = oldEnd > from ? ExtrasUpTo(oldEnd - 1) + 1 : first;
  m_lines.extras.RemoveRange(first, last - first);
  m_lines.extras.Shift(first - 1, delta);
  // They wait to be laid out again, and the spans after them move too.
  std::vector<Span> spans;
  spans.reserve(m_lines.pending.size() + 2);
  const auto add = [&spans](int s, int e, bool edited) {
    if (e <= s) return;
    if (!spans.empty() && spans.back().end > s) {
      spans.back().end = std::max(spans.back().end, e);
      spans.back().edited = spans.back().edited || edited;
    } else {
      spans.push_back({s, e, edited});
    }
  };
  for (const Span& span : m_lines.pending) add(span.start, std::min(span.end, from), span.edited);
  add(from, newEnd, true);
  for (const Span& span : m_lines.pending) {
    if (span.end > oldEnd) add(std::max(span.start, oldEnd) + delta, span.end + delta, span.edited);
  }
  m_lines.pending = std::move(spans);
  m_lines.estimateStale = true;
  NoteChanged(from, newEnd, true);
}

bool Layout::RewrapInPlace(const TextChange& change) {
  const int paragraph = m_store->ParagraphOf(change.position);
  const int editEnd = change.position + change.inserted;
  if (m_store->ParagraphOf(editEnd) != paragraph) return false;  // it made or joined paragraphs
  const int start = m_store->ParagraphStart(paragraph);
  const int delta = change.inserted - change.removed;
  const int newEnd = m_store->ParagraphNext(paragraph);
  const int oldEnd = newEnd - delta;
  const int oldEditEnd = change.position + change.removed;
  const Sections sections = SectionsOf(paragraph);
  // Lines that start further back than an edit can reach stay as they are, and so does a
  // section that ends two bytes before it.
  const int first = ExtrasUpTo(start);  // the wrapped starts before the paragraph
  int restart = ExtrasUpTo(WrapReachBack(*m_store, start, change.position, m_width));
  int from = restart > first ? m_lines.extras.StartOf(restart) : start;
  const int section = change.position - 2 > start ? sections.StartAt(change.position - 2) : start;
  if (section > from) {
    restart = ExtrasUpTo(section);
    if (m_lines.extras.StartOf(restart) != section) return false;  // it waits
    from = section;
  }
  // The lines from there through the edit are laid out; the first span waiting after the edit
  // in this paragraph, if any, is where the wrap stops at the latest.
  std::size_t k = SpanFrom(from);
  const std::size_t count = m_lines.pending.size();
  if (k < count && m_lines.pending[k].start < oldEditEnd) return false;
  const bool waitsAfter = k < count && m_lines.pending[k].start < oldEnd;
  const int oldLast = ExtrasUpTo(oldEnd - 1);  // the paragraph's last wrapped start
  const int last = waitsAfter ? ExtrasUpTo(m_lines.pending[k].start) : oldLast;
  // In a paragraph of several sections the old lines after the edit may have ended where a
  // section did that now starts elsewhere: the new lines go as far as the edit's section,
  // and the rest of the paragraph waits.
  const bool sectioned = !sections.Single() || sections.TextEnd() - delta - start > m_section;
  const int nextSection = sectioned ? sections.NextAfter(editEnd - 1) : -1;
  long long cut = waitsAfter ? static_cast<long long>(m_lines.pending[k].start) + delta : LLONG_MAX;
  if (nextSection >= 0) cut = std::min<long long>(cut, nextSection);
  // Wrapped anew from there until a new line starts, past the edit, where an old one did or
  // where the cut is.
  int met = -1;
  int stopped = -1;
  const std::function<bool(int)> meets = [&](int pos) {
    if (pos < editEnd) return false;
    if (pos >= cut) {
      stopped = pos;
      return true;
    }
    if (sectioned) return false;
    const int old = pos - delta;
    const int index = ExtrasUpTo(old);
    if (index <= restart || index > last || m_lines.extras.StartOf(index) != old) return false;
    met = index;
    return true;
  };
  m_newStarts.clear();
  WrapFrom(*m_store, m_metrics(), m_width, from, sections, m_newStarts, &meets, m_scratch);
  int keptFrom = oldLast + 1;  // the old starts from here on stay, moved
  int wrappedTo = newEnd;
  if (met >= 0) {
    keptFrom = met;
    wrappedTo = m_newStarts.back();
    m_newStarts.pop_back();  // that one is among them
  } else if (stopped >= 0 && !sectioned) {
    keptFrom = last + 1;  // a span waits after: it starts where the new lines stopped
    wrappedTo = stopped;
  } else if (stopped >= 0) {
    wrappedTo = stopped;
  }
  // The lines after moved when the paragraph has more or fewer of them now, or a span in it
  // waits from elsewhere (its estimate changes).
  const bool sameSpans = met >= 0 || (stopped < 0 && !waitsAfter);
  const bool moved = !sameSpans || static_cast<int>(m_newStarts.size()) != keptFrom - restart - 1;
  m_laidOutBytes += wrappedTo - from;
  m_lines.extras.RemoveRange(restart + 1, keptFrom - restart - 1);
  m_lines.extras.Shift(restart, delta);
  m_lines.extras.InsertRange(restart + 1, m_newStarts);
  // The spans after the edit move with the text. In this paragraph the new lines end where
  // they met the old ones, or where a span waits, which then starts where they stopped; else
  // they cover the rest of the paragraph, past which what waited still does, and with a cut
  // section what follows it waits.
  std::vector<Span> spans(m_lines.pending.begin(), m_lines.pending.begin() + static_cast<std::ptrdiff_t>(k));
  const auto add = [&spans](int s, int e, bool edited) {
    if (e > s) spans.push_back({s, e, edited});
  };
  const bool covered = met < 0 && !(stopped >= 0 && !sectioned);
  if (stopped >= 0 && sectioned) {
    add(stopped, newEnd, true);  // the lines it held may have shown
  } else if (stopped >= 0) {
    add(stopped, m_lines.pending[k].end + delta, m_lines.pending[k].edited);
    ++k;
  }
  for (; k < count; ++k) {
    const Span& span = m_lines.pending[k];
    add((covered ? std::max(span.start, oldEnd) : span.start) + delta, span.end + delta, span.edited);
  }
  m_lines.pending = std::move(spans);
  m_lines.estimateStale = true;
  NoteChanged(from, wrappedTo, moved);
  return true;
}

void Layout::Rewrap(int start, int end) { Update({start, end - start, end - start}); }

// --- Exact lines -------------------------------------------------------------------------

int Layout::LineCount() const {
  if (!Wrapped()) return m_store->ParagraphCount();
  while (!m_lines.pending.empty()) LayOutSpan(0, m_lines.pending.front().end);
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
  RefreshEstimate();
  return static_cast<int>(m_store->ParagraphCount() + m_lines.extras.Partitions() - 1 +
                          (m_lines.pending.empty() ? 0 : m_lines.estimatedBefore.back()));
}

int Layout::ShownLineOf(int pos) const {
  if (!Wrapped()) return m_store->ParagraphOf(pos);
  Prepare();
  return static_cast<int>(m_store->ParagraphOf(pos) + ExtrasUpTo(pos) + EstimatedUpTo(pos));
}

int Layout::ShownLineStart(int line) const {
  if (!Wrapped()) return m_store->ParagraphStart(line);
  Prepare();
  if (line <= 0) return 0;
  if (line >= ShownLineCount()) return m_store->Length();
  if (m_lines.extras.Partitions() == 1 && m_lines.pending.empty()) return m_store->ParagraphStart(line);
  // The last paragraph whose first line is at most `line`: its first line's number is its
  // index plus the wrapped starts (and the estimated ones) before it.
  const auto firstLine = [this](int paragraph) {
    const int start = m_store->ParagraphStart(paragraph);
    return paragraph + ExtrasUpTo(start) + EstimatedUpTo(start);
  };
  int low = 0;
  int high = std::min(line, m_store->ParagraphCount() - 1);
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (firstLine(mid) <= line) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  const int start = m_store->ParagraphStart(low);
  const long long within = line - firstLine(low);
  if (within == 0) return start;
  const int next = m_store->ParagraphNext(low);
  const std::size_t k = SpanFrom(start);
  if (k == m_lines.pending.size() || m_lines.pending[k].start >= next) {
    return m_lines.extras.StartOf(ExtrasUpTo(start) + static_cast<int>(within));
  }
  // Part of the paragraph waits: the first position whose line is `line`, at a character
  // start (the next paragraph's start when an estimated start fell on it and the paragraph
  // holds no line of that number).
  const auto lineOf = [&](int pos) { return low + ExtrasUpTo(pos) + EstimatedUpTo(pos); };
  int lowPos = start + 1;
  int highPos = next - 1;
  while (lowPos < highPos) {
    const int mid = lowPos + (highPos - lowPos) / 2;
    if (lineOf(mid) >= line) {
      highPos = mid;
    } else {
      lowPos = mid + 1;
    }
  }
  if (lowPos >= next || lineOf(lowPos) < line) return next;
  const int charStart = m_store->CharStart(lowPos);
  const int at = charStart == lowPos ? lowPos : charStart + m_store->CharLengthAt(charStart);
  return m_store->InsideLineBreak(at) ? at + 1 : at;
}

int Layout::ShownLineTextEnd(int line) const {
  if (!Wrapped()) return m_store->ParagraphTextEnd(line);
  if (line + 1 >= ShownLineCount()) return m_store->Length();
  const int next = ShownLineStart(line + 1);
  return m_store->At(next - 1) == '\n' ? next - 2 : next;
}

}  // namespace zen::edit

