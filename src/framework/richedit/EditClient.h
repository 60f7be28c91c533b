// How the edit model tells its view what changed. Each operation reports at most one text
// change, covering everything it did, after the model is consistent again.
#pragma once

#include "Layout.h"

namespace zen::edit {

class EditClient {
 public:
  virtual ~EditClient() = default;
  // The text changed: the bytes [position, position + removed) of the old text are now
  // [position, position + inserted).
  virtual void OnTextChanged(const TextChange& /*change*/) {}
  virtual void OnSelectionChanged() {}
  // The look of [start, end) changed; a change of the default format reports the whole text.
  virtual void OnFormatChanged(int /*start*/, int /*end*/) {}
  // The display lines were laid out anew (word wrap switched, wrap width changed).
  virtual void OnLayoutChanged() {}
  virtual void OnBackgroundChanged() {}
  // Painting was suspended (false) or resumed (true).
  virtual void OnRedrawChanged(bool /*enabled*/) {}
};

}  // namespace zen::edit
