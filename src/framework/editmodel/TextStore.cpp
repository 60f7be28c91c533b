/*
 * Keeps the text in a gap buffer and the paragraph starts in an index beside it, and changes both
 * together in each edit. Insert and Erase first take the old paragraph lengths out of the tally,
 * then update bytes and index, then let NoteParagraphsChanged settle which paragraph is longest.
 * Replacing the whole text or many pieces rebuilds the index by a scan instead. Const lookups also
 * write the cached paragraph, the longest one and the tally, so even readers share changing state.
 */
#include "TextStore.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>
#include <vector>

#include "BreakScan.h"
#include "Cp932Walk.h"
#include "PieceMove.h"

namespace zen::edit {

void TextStore::Assign(std::string_view text) {
  m_bytes.Delete(0, m_bytes.Length());
  m_bytes.Insert(0, std::span<const char>(text.data(), text.size()));
  RebuildParagraphs();
}

// The starts and the longest paragraph are taken as given, without a scan. With -1 for the
// longest, the first LongestParagraph call walks for it.
void TextStore::Adopt(GapVector<char>&& bytes, PositionList&& paragraphStarts, int longestParagraph) {
  m_bytes = std::move(bytes);
  m_paragraphs.Adopt(std::move(paragraphStarts), Length());
  m_lastParagraph = 0;
  m_longest = longestParagraph;
  m_lengths.clear();
  m_lengthsCounted = false;
}

void TextStore::Adopt(GapVector<char>&& bytes) {
  m_bytes = std::move(bytes);
  RebuildParagraphs();
}

void TextStore::RebuildParagraphs() {
  PositionList starts;
  const std::string_view front = Front();
  const std::string_view back = Back();
  // One paragraph per 48 bytes is only an estimate to save reallocations; more starts than that
  // still fit.
  starts.reserve(1 + (front.size() + back.size()) / 48);
  starts.push_back(0);
  BreakScanner scanner;
  // One scanner takes both halves in order, because Scan is given no offset for where the back
  // half begins.
  scanner.Scan(front, starts);
  scanner.Scan(back, starts);
  m_paragraphs.Adopt(std::move(starts), Length());
  m_lastParagraph = 0;
  m_longest = -1;
  m_lengths.clear();
  m_lengthsCounted = false;
}

std::string TextStore::Text(int pos, int length) const {
  std::string out(static_cast<std::size_t>(length), '\0');
  m_bytes.CopyTo(out.data(), pos, length);
  return out;
}

std::string_view TextStore::Contiguous() {
  const auto all = m_bytes.Range(0, m_bytes.Length());
  return {all.data(), all.size()};
}

// With 10 bytes before the gap, [4, 10) is a view of the front and [10, 14) is bytes 0 to 4 of the
// back, but [8, 12) is copied. The result is good only until the store changes or, when copied,
// until scratch does.
std::string_view TextStore::View(int start, int end, std::string& scratch) const {
  const std::string_view front = Front();
  const auto size = static_cast<std::size_t>(end - start);
  const auto first = static_cast<std::size_t>(start);
  if (first + size <= front.size()) return front.substr(first, size);
  if (first >= front.size()) return Back().substr(first - front.size(), size);
  scratch.resize(size);
  m_bytes.CopyTo(scratch.data(), start, end - start);
  return scratch;
}

std::string_view TextStore::Front() const {
  const auto f = m_bytes.Front();
  return {f.data(), f.size()};
}

std::string_view TextStore::Back() const {
  const auto b = m_bytes.Back();
  return {b.data(), b.size()};
}

void TextStore::Insert(int pos, std::string_view text) {
  if (text.empty()) return;
  assert(!InsideLineBreak(pos));
  const int paragraph = ParagraphOf(pos);
  // This has to come before the bytes and the index change, since the old length is worked out
  // from them.
  ForgetLengths(paragraph, paragraph);
  m_bytes.Insert(pos, std::span<const char>(text.data(), text.size()));
  m_paragraphs.Shift(paragraph, static_cast<int>(text.size()));
  int next = paragraph + 1;
  // Each LF starts a paragraph right after it: "a\r\nb" put in at 5 has its LF at index 2, so the
  // new start is 5 + 2 + 1 = 8. Shift has already moved the later starts, so the new ones slot in
  // before them.
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
    m_paragraphs.Insert(next++, pos + static_cast<int>(i) + 1);
  }
  if (paragraph == m_longest && next == paragraph + 1) {
    // The longest made longer stays the longest, and the only one that long.
    if (m_lengthsCounted) ++m_lengths[ParagraphLength(paragraph)];
    return;
  }
  NoteParagraphsChanged(paragraph, next - 1, paragraph);
}

void TextStore::Erase(int pos, int length) {
  if (length <= 0) return;
  assert(!InsideLineBreak(pos) && !InsideLineBreak(pos + length));
  const int first = ParagraphOf(pos);
  // In "ab\r\ncd\r\nef" the starts are 0, 4 and 8. Erasing 7 bytes at 1 gives first 0 and last 2,
  // so starts 4 and 8 go and "aef" remains as one paragraph.
  const int last = ParagraphOf(pos + length);
  ForgetLengths(first, last);
  // Paragraphs that start inside (pos, pos + length] lose the LF before them and merge.
  m_paragraphs.RemoveRange(first + 1, last - first);
  // Done after the removal, so that only the starts behind the merged paragraph move back.
  m_paragraphs.Shift(first, -length);
  m_bytes.Delete(pos, length);
  NoteParagraphsChanged(first, first, last);
}

void TextStore::ReplacePieces(std::span<const int> positions, int oldLength, int newLength,
                               const std::function<std::string_view(std::size_t)>& piece, int* newStarts) {
  const std::size_t n = positions.size();
  if (n == 0) return;
  const long long delta = newLength - oldLength;
  const long long length = Length();
  const long long size = length + static_cast<long long>(n) * delta;
  // Room for the new text, with spare room after it once it outgrows what it had.
  const long long room = size > m_bytes.Capacity() ? size + GapVector<char>::SuggestedGap(size) : m_bytes.Capacity();
  // The spare room can pass the int range even when the text does not, so the sum is made in long
  // long and cut to the largest int here.
  char* const body = m_bytes.Contiguous(static_cast<int>(std::min<long long>(room, 0x7FFFFFFF)));
  ReplacePiecesWhereTheyLie(body, length, positions, oldLength, newLength, piece, newStarts);
  // The new length is set before the rebuild, which reads the text through Front and Back.
  m_bytes.SetLength(static_cast<int>(size));
  RebuildParagraphs();
}

// While counted, the tally has one entry per length in use and none at zero, so its last key is
// the greatest length. The lookup relies on each paragraph having been counted under its present
// length.
void TextStore::ForgetLengths(int first, int last) {
  if (!m_lengthsCounted) return;
  for (int p = first; p <= last; ++p) {
    const auto it = m_lengths.find(ParagraphLength(p));
    if (--it->second == 0) m_lengths.erase(it);
  }
}

void TextStore::CountLengths() const {
  // Most lengths are short: counted in a table first, then kept by length.
  std::vector<int> shortOnes(1 << 16);
  m_lengths.clear();
  const int count = ParagraphCount();
  for (int p = 0; p < count; ++p) {
    const int length = ParagraphLength(p);
    if (length < static_cast<int>(shortOnes.size())) {
      ++shortOnes[static_cast<std::size_t>(length)];
    } else {
      ++m_lengths[length];
    }
  }
  // The map holds only lengths of 65536 and up at this point, so no emplace meets an existing key.
  for (std::size_t length = 0; length < shortOnes.size(); ++length) {
    if (shortOnes[length] > 0) m_lengths.emplace(static_cast<int>(length), shortOnes[length]);
  }
  m_lengthsCounted = true;
}

void TextStore::NoteParagraphsChanged(int first, int last, int oldLast) {
  // Puts the edited paragraphs back into the tally after ForgetLengths took out the old ones. If
  // counting starts further down, it already sees the edited text and needs no such correction.
  if (m_lengthsCounted) {
    for (int p = first; p <= last; ++p) ++m_lengths[ParagraphLength(p)];
  }
  if (m_longest < 0) return;
  // The longest lies behind the edit and only its number changes: when paragraphs 3 to 5 merge
  // into 3, number 7 becomes 7 + 3 - 5 = 5.
  if (m_longest > oldLast) {
    m_longest += last - oldLast;
  } else if (m_longest >= first) {
    // The longest was edited: it is the first of the edited ones of the greatest length when
    // no other paragraph has that length, else it is walked for.
    if (!m_lengthsCounted) CountLengths();
    const auto [longest, paragraphs] = *m_lengths.rbegin();
    int found = -1;
    int within = 0;
    for (int p = first; p <= last; ++p) {
      if (ParagraphLength(p) != longest) continue;
      if (found < 0) found = p;
      ++within;
    }
    // If three paragraphs share the greatest length and only two were edited, the third may come
    // earlier in the text, so the answer is left to the walk in LongestParagraph.
    m_longest = within == paragraphs ? found : -1;
    return;
  }
  // The longest was not edited, but an edited paragraph may have overtaken it. On a tie the lower
  // number wins, which keeps the answer the first of the longest.
  for (int p = first; p <= last; ++p) {
    const int length = ParagraphLength(p);
    const int longest = ParagraphLength(m_longest);
    if (length > longest || (length == longest && p < m_longest)) m_longest = p;
  }
}

int TextStore::LongestParagraph() const {
  if (m_longest >= 0) return m_longest;
  // The walk ends at the first paragraph of the greatest length when the lengths are counted.
  const int greatest = m_lengthsCounted && !m_lengths.empty() ? m_lengths.rbegin()->first : INT_MIN;
  int best = 0;
  int bestLength = -1;
  int start = 0;
  const int count = ParagraphCount();
  for (int p = 0; p < count && bestLength != greatest; ++p) {
    // The last paragraph has no CR LF, so 2 is added to its end to let one formula serve all:
    // "ab\r\nabc" gives 4 - 2 - 0 = 2 and 9 - 2 - 4 = 3.
    const int next = p + 1 < count ? ParagraphStart(p + 1) : Length() + 2;
    if (next - 2 - start > bestLength) {
      best = p;
      bestLength = next - 2 - start;
    }
    start = next;
  }
  m_longest = best;
  return best;
}

int TextStore::ParagraphOf(int pos) const {
  // The hint may be stale after an edit, so it is checked against the index before use and
  // otherwise replaced by a search.
  const int hint = m_lastParagraph;
  if (hint < ParagraphCount() && ParagraphStart(hint) <= pos &&
      (hint + 1 >= ParagraphCount() || pos < ParagraphStart(hint + 1))) {
    return hint;
  }
  m_lastParagraph = m_paragraphs.PartitionOf(pos);
  return m_lastParagraph;
}

int TextStore::ParagraphTextEnd(int paragraph) const {
  if (paragraph + 1 >= ParagraphCount()) return Length();
  return ParagraphStart(paragraph + 1) - 2;
}

bool TextStore::InsideLineBreak(int pos) const {
  return pos > 0 && pos < Length() && At(pos) == '\n';
}

int TextStore::CharStart(int pos) const {
  return CharStartIn([this](int i) { return At(i); }, Length(), pos);
}

bool TextStore::IsCharBoundary(int pos) const { return CharStart(pos) == pos; }

int TextStore::CharLengthAt(int pos) const {
  return CharLengthIn([this](int i) { return At(i); }, Length(), pos);
}

int TextStore::NextChar(int pos) const {
  if (pos >= Length()) return Length();
  // From inside a character this goes to that character's end, not one character further.
  const int start = CharStart(pos);
  return start + CharLengthAt(start);
}

int TextStore::PrevChar(int pos) const {
  if (pos <= 0) return 0;
  if (pos >= 2 && At(pos - 1) == '\n') return pos - 2;  // a whole CR LF
  return CharStart(pos - 1);
}

}  // namespace zen::edit
