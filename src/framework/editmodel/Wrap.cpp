#include "Wrap.h"

#include <algorithm>

#include "LineBreaking.h"
#include "framework/base/Cp932.h"

namespace zen::edit {
namespace {

// Bytes measured at a time.
constexpr int kWrapChunk = 16 * 1024;

}  // namespace

bool WrapFrom(const TextStore& store, const Metrics& metrics, int width, int from, int end, std::vector<int>& starts,
              const std::function<bool(int)>* accept, WrapScratch& scratch) {
  std::vector<CharBox>& boxes = scratch.boxes;
  std::vector<CharBox>& chunk = scratch.chunk;
  boxes.clear();
  int measured = from;
  // The boxes of the next stretch of text, measured a chunk at a time so that a long paragraph
  // costs only as far as the wrap goes.
  const auto measureMore = [&] {
    if (measured >= end) return false;
    int to = std::min(end, measured + kWrapChunk);
    metrics.Measure(measured, to, chunk);
    // A lead byte cut from its trail byte at the chunk's end goes with the next chunk.
    const CharBox& lastBox = chunk.back();
    if (to < end && chunk.size() > 1 && lastBox.length == 1 && cp932::IsLeadByte(store.At(lastBox.pos)) &&
        cp932::IsTrailByte(store.At(to))) {
      to = lastBox.pos;
      chunk.pop_back();
    }
    boxes.insert(boxes.end(), chunk.begin(), chunk.end());
    measured = to;
    return true;
  };
  const auto traitsOf = [&store](const CharBox& box) {
    const unsigned lead = store.At(box.pos);
    return BreakTraitsOf(box.length == 2 ? (lead << 8) | store.At(box.pos + 1) : lead);
  };
  std::size_t lineFirst = 0;  // index of the first character of the current line
  std::size_t lastBreak = 0;  // the last index in the line that a line may start at, 0 = none
  std::size_t lastFit = 0;    // the last one that at least keeps the rules, 0 = none
  BreakTraits before;
  int x = 0;
  for (std::size_t i = 0;; ++i) {
    if (i >= boxes.size()) {
      // What lies before the current line is done with.
      if (lineFirst > 0) {
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(lineFirst));
        i -= lineFirst;
        lastBreak = lastBreak > lineFirst ? lastBreak - lineFirst : 0;
        lastFit = lastFit > lineFirst ? lastFit - lineFirst : 0;
        lineFirst = 0;
      }
      if (!measureMore()) return false;
    }
    const BreakTraits traits = traitsOf(boxes[i]);
    if (i > lineFirst && KeepsTheRules(before, traits)) {
      lastFit = i;
      if (MayBreakBetween(before, traits)) lastBreak = i;
    }
    const int next = metrics.Advance(x, boxes[i]);
    // A space never overflows the line: it hangs past the width, and the line breaks after it.
    if (next > width && i > lineFirst && !boxes[i].space) {
      // Break at the line's last place that allows it, else (a word longer than the line) at
      // the last that keeps the rules, else before this character; lay the new line out
      // from there.
      const std::size_t breakAt = lastBreak > lineFirst ? lastBreak : lastFit > lineFirst ? lastFit : i;
      starts.push_back(boxes[breakAt].pos);
      if (accept && (*accept)(boxes[breakAt].pos)) return true;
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

}  // namespace zen::edit
