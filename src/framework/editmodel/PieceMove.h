// Replacing pieces of a text where it lies (a replace-all, its undo and redo): at each of the
// sorted, non-overlapping positions the oldLength bytes there give way to a piece of
// newLength bytes, every other byte moving by what the pieces before it grew or shrank. The
// text is cut into parts moved at once on several threads; the few bytes at the edge of a
// part that its neighbour writes over first are kept aside beforehand. Every allocation, and
// every thread, is made before the first byte moves, so that a failure leaves the text as
// it was.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace zen::edit {

// `body` holds `length` bytes and has room for the new length. piece(i) is the i-th piece;
// newStarts receives where each piece starts in the new text. `parts`: 0 picks as many as
// the text's size suits.
void ReplacePiecesWhereTheyLie(char* body, long long length, std::span<const int> positions, int oldLength,
                               int newLength, const std::function<std::string_view(std::size_t)>& piece,
                               int* newStarts, int parts = 0);

}  // namespace zen::edit
