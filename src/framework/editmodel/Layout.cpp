#include "Layout.h"

#include <algorithm>
#include <vector>

#include "LineBreaking.h"

namespace zen::edit {

void Layout::WrapParagraph(int paragraph, const Metrics& metrics, std::vector<int>& starts) const {
  const int start = m_store->ParagraphStart(paragraph);
  const int end = m_store->ParagraphTextEnd(paragraph);
  std::vector<CharBox>& boxes = m_boxes;
  metrics.Measure(start, end, boxes);
  const auto traitsOf = [this](const CharBox& box) {
    const unsigned lead = m_store->At(box.pos);
    return BreakTraitsOf(box.length == 2 ? (lead << 8) | m_store->At(box.pos + 1) : lead);
  };
  std::size_t lineFirst = 0;  // index of the first character of the current line
  std::size_t lastBreak = 0;  // the last index in the line that a line may start at, 0 = none
  std::size_t lastFit = 0;    // the last one that at least keeps the rules, 0 = none
  BreakTraits before;
  int x = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const BreakTraits traits = traitsOf(boxes[i]);
    if (i > lineFirst && KeepsTheRules(before, traits)) {
      lastFit = i;
      if (MayBreakBetween(before, traits)) lastBreak = i;
    }
    const int next = metrics.Advance(x, boxes[i]);
    if (next > m_width && i > lineFirst) {
      // Break at the line's last place that allows it, else (a word longer than the line) at
      // the last that keeps the rules, else before this character; lay the new line out
      // from there.
      const std::size_t breakAt = lastBreak > lineFirst ? lastBreak : lastFit > lineFirst ? lastFit : i;
      starts.push_back(boxes[breakAt].pos);
      lineFirst = breakAt;
      lastBreak = 0;
      lastFit = 0;
      x = 0;
      i = breakAt - 1;
      continue;
    }
    x = next;
    before = traits;
  }
}

void Layout::Reset(bool wrap, int width) {
  if (wrap == m_wrap && width == m_width) return;  // the lines are the ones wanted, laid out or not
  if (Wrapped() && !m_stale) {
    if (m_kept.size() >= kKeptWidths) m_kept.erase(m_kept.begin());
    m_kept.push_back({m_width, std::move(m_lines)});
    m_lines = Partitioning();
  }
  m_wrap = wrap;
  m_width = width;
  m_stale = Wrapped();
  if (m_stale) {
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [width](const Kept& k) { return k.width == width; });
    if (kept != m_kept.end()) {
      m_lines = std::move(kept->lines);
      m_kept.erase(kept);
      m_stale = false;
    }
  }
  if (!Wrapped()) m_lines.Assign(std::vector<int>{0}, 0);  // lets go of old wrapped lines
}

void Layout::Remeasure() {
  ForgetOtherWidths();
  m_stale = Wrapped();
  if (!m_stale) m_lines.Assign(std::vector<int>{0}, 0);
}

void Layout::Ensure() const {
  if (!m_stale) return;
  m_stale = false;
  ++m_wholeLayouts;
  const Metrics metrics = m_metrics();
  std::vector<int> starts{0};
  for (int p = 0; p < m_store->ParagraphCount(); ++p) {
    if (p > 0) starts.push_back(m_store->ParagraphStart(p));
    WrapParagraph(p, metrics, starts);
  }
  m_lines.Assign(starts, m_store->Length());
}

void Layout::Update(const TextChange& change) {
  ForgetOtherWidths();  // they were laid out for the text before
  if (!Wrapped() || m_stale) return;  // stale lines are laid out from the new text anyway
  const Metrics metrics = m_metrics();
  const int delta = change.inserted - change.removed;
  const int firstParagraph = m_store->ParagraphOf(change.position);
  const int lastParagraph = m_store->ParagraphOf(change.position + change.inserted);
  const int start = m_store->ParagraphStart(firstParagraph);
  const bool toEnd = lastParagraph + 1 >= m_store->ParagraphCount();
  // The old lines after `start` up to the first unchanged paragraph go; the rest shift.
  const int first = m_lines.PartitionOf(start);
  int last = m_lines.Partitions() - 1;
  if (!toEnd) {
    const int oldEnd = m_store->ParagraphStart(lastParagraph + 1) - delta;
    last = m_lines.PartitionOf(oldEnd - 1);
  }
  m_lines.RemoveRange(first + 1, last - first);
  m_lines.Shift(first, delta);
  std::vector<int> starts;
  for (int p = firstParagraph; p <= lastParagraph; ++p) {
    if (p > firstParagraph) starts.push_back(m_store->ParagraphStart(p));
    WrapParagraph(p, metrics, starts);
  }
  int index = first + 1;
  for (int s : starts) m_lines.Insert(index++, s);
}

void Layout::Rewrap(int start, int end) { Update({start, end - start, end - start}); }

int Layout::LineCount() const {
  if (!Wrapped()) return m_store->ParagraphCount();
  Ensure();
  return m_lines.Partitions();
}

int Layout::LineStart(int line) const {
  if (!Wrapped()) return m_store->ParagraphStart(line);
  Ensure();
  return m_lines.StartOf(line);
}

int Layout::LineOf(int pos) const {
  if (!Wrapped()) return m_store->ParagraphOf(pos);
  Ensure();
  return m_lines.PartitionOf(pos);
}

int Layout::LineNext(int line) const {
  if (line + 1 >= LineCount()) return m_store->Length();
  return LineStart(line + 1);
}

int Layout::LineTextEnd(int line) const {
  if (!Wrapped()) return m_store->ParagraphTextEnd(line);
  const int next = LineNext(line);
  if (line + 1 < LineCount() && m_store->At(next - 1) == '\n') return next - 2;
  return next;
}

}  // namespace zen::edit
