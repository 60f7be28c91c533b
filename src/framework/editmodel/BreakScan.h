// One pass over text for its line breaks: where paragraphs start and which kinds of break
// (CR LF, lone LF, lone CR) it holds. The inner loop looks at 64 bytes at a time, with AVX2
// where the processor has it.
#pragma once

#include <string_view>

#include "PositionList.h"

namespace zen::edit {

struct BreakKinds {
  bool pairs = false;  // CR LF
  bool loneLf = false;
  bool loneCr = false;
};

// Scans a text handed over in consecutive pieces, e.g. as it is read from a file, so each
// piece is looked at while it is still in the cache; a CR LF split between two pieces counts
// as a pair.
class BreakScanner {
 public:
  // How whole 64-byte blocks are looked at: the fastest way this processor has, or a given
  // one (for checking that every way finds the same).
  enum class Method { Fastest, Sse2, Bytes };
  explicit BreakScanner(int base = 0, Method method = Method::Fastest) : m_base(base), m_method(method) {}
  // Appends the position after each LF of the piece, counted from the text's start plus base.
  void Scan(std::string_view piece, PositionList& starts);
  // The kinds met so far; a CR that ends the text so far counts as lone.
  BreakKinds Kinds() const;
  // The kinds met so far, leaving a CR that ends what was scanned to the text that follows
  // it elsewhere.
  BreakKinds SettledKinds() const { return m_kinds; }
  // Tells that the byte before the next piece is a CR, for a scan that starts inside a text.
  void FollowCr() { m_afterCr = 1; }

 private:
  int m_base;
  Method m_method;
  unsigned m_afterCr = 0;  // 1 when the last byte scanned is a CR
  BreakKinds m_kinds;
};

// The whole text at once.
BreakKinds ScanBreaks(std::string_view text, int base, PositionList& starts);

// How many bytes turning every lone CR or LF into CR LF adds.
long long LoneBreakCount(std::string_view text);

}  // namespace zen::edit
