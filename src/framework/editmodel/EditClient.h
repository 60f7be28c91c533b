// How an editor tells its window what changed: once per operation, in one record, after the
// editor is consistent again, so that typing a character costs one refresh.
#pragma once

#include <optional>
#include <utility>

#include "TextChange.h"

namespace zen::edit {

struct EditReport {
  // The text changed: [position, position + removed) of the old text is now [position,
  // position + inserted).
  std::optional<TextChange> text;
  // The look of [first, second) changed; a change of the default format reports the whole text.
  std::optional<std::pair<int, int>> formats;
  bool selection = false;   // the selection or the caret moved
  bool loaded = false;      // a new text: undo, formats and selection started afresh
  bool layout = false;      // the display lines are laid out anew (wrap, width, font)
  bool scroll = false;      // the first visible line or the horizontal offset changed
  bool background = false;  // the background colour changed
  std::optional<bool> redraw;  // painting was suspended (false) or resumed (true)
  bool byOtherWindow = false;  // the text change came from another editor on the document
  // When the text (and the selection) is all that changed in a window that has a size and
  // whose top line stayed: the display lines that show otherwise, [first, last] in the shown
  // numbering, the caret's and the selection's rows before and after among them, and whether
  // the lines after them moved (more or fewer lines, in them or above the window's top).
  struct Lines {
    int first;
    int last;
    bool below;
  };
  std::optional<Lines> lines;
};

class EditClient {
 public:
  virtual ~EditClient() = default;
  virtual void OnEdited(const EditReport& report) = 0;
};

}  // namespace zen::edit
