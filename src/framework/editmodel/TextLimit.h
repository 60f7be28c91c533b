// The largest text an edit control holds. Positions are int, and the storage keeps a gap of
// up to 1 MB for editing beside the text, so a text may not come nearer to INT_MAX than that.
// Everything that would make a text longer checks first and throws TextTooLarge before it
// allocates or changes anything.
#pragma once

#include <climits>
#include <stdexcept>

namespace zen::edit {

inline constexpr long long kMaxTextLength = INT_MAX - (2LL << 20);

class TextTooLarge : public std::length_error {
 public:
  TextTooLarge() : std::length_error("text too large for the edit control") {}
};

// Throws TextTooLarge when a text of `length` bytes is longer than `limit`.
inline void CheckTextLength(long long length, long long limit = kMaxTextLength) {
  if (length > limit) throw TextTooLarge();
}

}  // namespace zen::edit
