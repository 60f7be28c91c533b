// Wrapping a paragraph at a width: where the display lines after a line start begin, by the
// rules of where a line may end (LineBreaking.h), with the widths and tab stops of a measuring
// walk (Metrics.h). The window's layout wraps with it, and so does the printed page.
#pragma once

#include <functional>
#include <vector>

#include "Metrics.h"
#include "TextStore.h"

namespace zen::edit {

// The characters a wrap works on; each thread has its own.
struct WrapScratch {
  std::vector<CharBox> boxes;  // of the line being wrapped on
  std::vector<CharBox> chunk;  // one chunk of them
};

// Appends the wrapped line starts after `from`, a line start, up to `end`, a paragraph's text
// end, for lines at most `width` wide (a space hangs past the width, and a line holds at least
// one character); stops, returning true, once `accept` takes the start just appended.
bool WrapFrom(const TextStore& store, const Metrics& metrics, int width, int from, int end, std::vector<int>& starts,
              const std::function<bool(int)>* accept, WrapScratch& scratch);

}  // namespace zen::edit
