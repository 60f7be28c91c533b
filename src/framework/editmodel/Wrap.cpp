#include "Wrap.h"

#include <algorithm>

#include "framework/base/Cp932.h"

namespace zen::edit {
namespace {

// Bytes measured at a time.
constexpr int kWrapChunk = 16 * 1024;

}  // namespace

bool TextBoxes::More(std::vector<CharBox>& boxes) {
  if (m_measured >= m_end) return false;
  int to = std::min(m_end, m_measured + kWrapChunk);
  m_metrics.Measure(m_measured, to, m_chunk);
  // A lead byte cut from its trail byte at the chunk's end goes with the next chunk.
  const CharBox& lastBox = m_chunk.back();
  if (to < m_end && m_chunk.size() > 1 && lastBox.length == 1 && cp932::IsLeadByte(m_store.At(lastBox.pos)) &&
      cp932::IsTrailByte(m_store.At(to))) {
    to = lastBox.pos;
    m_chunk.pop_back();
  }
  boxes.insert(boxes.end(), m_chunk.begin(), m_chunk.end());
  m_measured = to;
  return true;
}

bool WrapFrom(const TextStore& store, const Metrics& metrics, int width, int from, int end, std::vector<int>& starts,
              const std::function<bool(int)>* accept, WrapScratch& scratch) {
  TextBoxes source(store, metrics, from, end, scratch.chunk);
  return WrapBoxes(source, metrics, width, starts, accept, scratch.boxes);
}

int WrapReachBack(const TextStore& store, int paragraphStart, int pos, int width) {
  const long long reach = 2LL * (width + 1) + 2;
  int back = pos;
  for (long long counted = 0; back > paragraphStart && counted < reach; --back) {
    if (store.At(back - 1) != ' ') ++counted;
  }
  return back;
}

}  // namespace zen::edit
