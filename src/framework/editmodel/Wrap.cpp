/*
 * Splits long paragraphs into sections and hands the line wrapper its characters in measured
 * chunks. Section starts are not stored: each query derives them from the current text. WrapFrom
 * joins a Sections and a TextBoxes into the source that WrapBoxes pulls from until the text ends
 * or accept stops it.
 */
#include "Wrap.h"

#include <algorithm>

#include "framework/base/Cp932.h"

namespace zen::edit {
namespace {

// Bytes measured at a time.
constexpr int kWrapChunk = 16 * 1024;

}  // namespace

Sections Sections::Of(const TextStore& store, int pos, int bytes) {
  const int paragraph = store.ParagraphOf(pos);
  return Sections(store, store.ParagraphStart(paragraph), store.ParagraphTextEnd(paragraph), bytes);
}

// k must be at least 1, so that the byte before the grid point lies in the paragraph and gives the
// first break test its left neighbour.
int Sections::Boundary(long long k) const {
  const long long grid = m_start + k * m_bytes;
  if (grid >= m_textEnd) return -1;
  const int from = static_cast<int>(grid);
  const int limit = static_cast<int>(std::min<long long>(m_textEnd, grid + std::max(1, m_bytes / 2)));
  int before = m_store.CharStart(from - 1);
  int q = before + m_store.CharLengthAt(before);  // the first character start at or after the grid
  BreakTraits prior = BreakTraitsAt(m_store, before, q - before);
  while (q < m_textEnd) {
    const int length = m_store.CharLengthAt(q);
    const BreakTraits traits = BreakTraitsAt(m_store, q, length);
    // With 100-byte sections from 0, section 2 looks from 200 and settles for the first character
    // start from 250 on. Only that limit lets a section start with a space.
    if (q >= limit || (MayBreakBetween(prior, traits) && m_store.At(q) != ' ')) return q;
    prior = traits;
    q += length;
  }
  return -1;
}

int Sections::StartAt(int pos) const {
  if (Single() || pos - m_start < m_bytes) return m_start;
  // A boundary may lie past its grid point: with 100-byte sections, pos 205 gives k = 2, but if
  // that section starts at 210, section 1 holds pos.
  for (long long k = (static_cast<long long>(pos) - m_start) / m_bytes; k >= 1; --k) {
    const int boundary = Boundary(k);
    if (boundary >= 0 && boundary <= pos) return boundary;
  }
  return m_start;
}

int Sections::NextAfter(int pos) const {
  if (Single()) return -1;
  // Begins at pos's own grid step, as that boundary may still lie ahead.
  for (long long k = std::max<long long>(1, (static_cast<long long>(pos) - m_start) / m_bytes);; ++k) {
    const int boundary = Boundary(k);
    if (boundary < 0 || boundary > pos) return boundary;
  }
}

bool TextBoxes::More(std::vector<CharBox>& boxes) {
  if (m_measured >= m_end) return false;
  int to = std::min(m_end, m_measured + kWrapChunk);
  m_metrics.Measure(m_measured, to, m_chunk);
  // A lead byte cut from its trail byte at the chunk's end goes with the next chunk.
  const CharBox& lastBox = m_chunk.back();
  // A lead byte that is the chunk's sole box stays, or m_measured would not advance.
  if (to < m_end && m_chunk.size() > 1 && lastBox.length == 1 && cp932::IsLeadByte(m_store.At(lastBox.pos)) &&
      cp932::IsTrailByte(m_store.At(to))) {
    to = lastBox.pos;
    m_chunk.pop_back();
  }
  boxes.insert(boxes.end(), m_chunk.begin(), m_chunk.end());
  m_measured = to;
  return true;
}

bool WrapFrom(const TextStore& store, const Metrics& metrics, int width, int from, const Sections& sections,
              std::vector<int>& starts, const std::function<bool(int)>* accept, WrapScratch& scratch) {
  TextBoxes source(store, metrics, from, sections.TextEnd(), scratch.chunk, &sections);
  return WrapBoxes(source, metrics, width, starts, accept, scratch.boxes);
}

bool WrapFrom(const TextStore& store, const Metrics& metrics, int width, int from, int end, std::vector<int>& starts,
              const std::function<bool(int)>* accept, WrapScratch& scratch) {
  const int start = store.ParagraphStart(store.ParagraphOf(from));
  return WrapFrom(store, metrics, width, from, Sections(store, start, end), starts, accept, scratch);
}

int WrapReachBack(const TextStore& store, int paragraphStart, int pos, int width) {
  // Width 10 gives 24 non-space bytes: eleven two-byte characters, the last one overflowing, and
  // two more.
  const long long reach = 2LL * (width + 1) + 2;
  int back = pos;
  for (long long counted = 0; back > paragraphStart && counted < reach; --back) {
    if (store.At(back - 1) != ' ') ++counted;
  }
  return back;
}

}  // namespace zen::edit
