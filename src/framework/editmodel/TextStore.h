// The bytes of an edit control's text with the index of its paragraph starts.
//
// The text keeps one invariant that every edit preserves: a CR is always followed by an LF and
// an LF always follows a CR, so every paragraph but the last ends in exactly one CR LF and a
// paragraph starts right after each LF. Callers normalise line breaks before inserting
// (see LineEnds.h) and never delete or insert between the CR and the LF of a pair.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "GapVector.h"
#include "Partitioning.h"
#include "PositionList.h"

namespace zen::edit {

class TextStore {
 public:
  // Replaces the whole text with bytes that already satisfy the line-break invariant.
  void Assign(std::string_view text);
  // Takes over storage holding such text, with the starts of its paragraphs (0 first) when
  // they are known, else finding them, and the longest paragraph when it is known.
  void Adopt(GapVector<char>&& bytes, PositionList&& paragraphStarts, int longestParagraph = -1);
  void Adopt(GapVector<char>&& bytes);

  int Length() const { return m_bytes.Length(); }
  unsigned char At(int pos) const { return static_cast<unsigned char>(m_bytes[pos]); }
  std::string Text(int pos, int length) const;
  void CopyTo(char* out, int pos, int length) const { m_bytes.CopyTo(out, pos, length); }
  // The whole text as one contiguous view, valid until the next change.
  std::string_view Contiguous();
  // [start, end) as one view: straight into the storage, or through scratch when the range
  // straddles the gap.
  std::string_view View(int start, int end, std::string& scratch) const;
  // The two stored halves, for writing the text out without copying it.
  std::string_view Front() const;
  std::string_view Back() const;

  void Insert(int pos, std::string_view text);
  void Erase(int pos, int length);
  // At each of `positions` (sorted, not overlapping) oldLength bytes give way to a piece of
  // newLength bytes, `piece(i)` for the i-th; changed where the text lies, in its own storage
  // (grown without a copy when the text gets longer), then indexed anew. newStarts receives
  // where each piece starts in the new text (room for one per position). Nothing changes
  // when the storage cannot grow (std::bad_alloc).
  void ReplacePieces(std::span<const int> positions, int oldLength, int newLength,
                     const std::function<std::string_view(std::size_t)>& piece, int* newStarts);

  int ParagraphCount() const { return m_paragraphs.Partitions(); }
  int ParagraphStart(int paragraph) const { return m_paragraphs.StartOf(paragraph); }
  // Where the next paragraph starts: the text's length after the last one.
  int ParagraphNext(int paragraph) const {
    return paragraph + 1 < ParagraphCount() ? ParagraphStart(paragraph + 1) : Length();
  }
  int ParagraphOf(int pos) const;
  // Where the paragraph's text ends: at its CR, or at the end of the text for the last one.
  int ParagraphTextEnd(int paragraph) const;
  // The paragraph with the most bytes (the first of them). Kept through edits; found again
  // by a walk over the paragraph index only when the longest one got shorter than another.
  int LongestParagraph() const;

  // CP932 structure, worked out from the last byte before pos that cannot lead a double-byte
  // character (at the latest the paragraph start, which is never a trail byte).
  bool IsCharBoundary(int pos) const;
  // The start of the character that holds pos (pos itself when it is a boundary).
  int CharStart(int pos) const;
  // The next and previous character boundaries; a CR LF counts as one character.
  int NextChar(int pos) const;
  int PrevChar(int pos) const;
  // Length in bytes of the character starting at pos (CR LF is 2).
  int CharLengthAt(int pos) const;
  // True when pos lies between the CR and the LF of a paragraph end.
  bool InsideLineBreak(int pos) const;

 private:
  void RebuildParagraphs();
  int ParagraphLength(int paragraph) const { return ParagraphTextEnd(paragraph) - ParagraphStart(paragraph); }
  // Before an edit of paragraphs [first, last], and after it left paragraphs [first, last] in
  // place of oldLast - first + 1 others.
  void ForgetLengths(int first, int last);
  void NoteParagraphsChanged(int first, int last, int oldLast);
  void CountLengths() const;

  GapVector<char> m_bytes;
  Partitioning m_paragraphs;
  mutable int m_lastParagraph = 0;  // where the last lookup landed: edits come in runs
  mutable int m_longest = -1;  // -1: to be found again
  // How many paragraphs have each length, counted from when the longest first got shorter,
  // so that it is found again among the edited ones without a walk while none is as long.
  mutable std::map<int, int> m_lengths;
  mutable bool m_lengthsCounted = false;
};

}  // namespace zen::edit
