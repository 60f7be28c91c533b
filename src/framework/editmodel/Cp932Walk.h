// Character boundaries in CP932 text held anywhere (a gap buffer, a contiguous view), given
// a function that reads one byte. The lead and trail predicates themselves live in Cp932.h.
#pragma once

#include "framework/base/Cp932.h"

namespace zen::edit {

// Length of the character starting at pos: 2 for a double-byte character or a CR LF, else 1.
template <typename ByteAt>
int CharLengthIn(ByteAt at, int length, int pos) {
  if (pos >= length) return 0;
  if (pos + 1 >= length) return 1;
  const unsigned char b = at(pos);
  if (b == '\r') return at(pos + 1) == '\n' ? 2 : 1;
  return cp932::IsLeadByte(b) && cp932::IsTrailByte(at(pos + 1)) ? 2 : 1;
}

// The start of the character holding pos. Walks back over bytes that could lead a
// double-byte character: the position after the first byte that cannot (at the latest the LF
// before the paragraph) is a boundary, and from there the characters are read forwards.
template <typename ByteAt>
int CharStartIn(ByteAt at, int length, int pos) {
  if (pos <= 0) return 0;
  if (pos >= length) return length;
  int q = pos;
  while (q > 0 && cp932::IsLeadByte(at(q - 1))) --q;
  while (true) {
    const int next = q + CharLengthIn(at, length, q);
    if (next > pos) return q;
    q = next;
  }
}

}  // namespace zen::edit
