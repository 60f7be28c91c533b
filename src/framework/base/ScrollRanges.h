// How far an edit window's text can scroll, in display lines down and in pixels across, and
// how much of it one page shows: what the editor decides and the window's scroll bars show.
#pragma once

namespace zen {

struct ScrollRanges {
  int maxFirstLine = 0;  // the last line can come up to the bottom of the window
  int pageLines = 1;
  int maxOffset = 0;     // the longest line (and the caret) can come into view
  int pageWidth = 1;
};

}  // namespace zen
