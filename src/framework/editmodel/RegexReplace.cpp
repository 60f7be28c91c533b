// Replace-all by regular expression: every match found in one pass, the new text built in
// another, straight into fresh storage that the document then takes over. Pieces of lengths
// of their own are replaced the same way when such a replace-all is undone or made again.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "TextDocument.h"
#include "TextLimit.h"

namespace zen::edit {

PieceMap::PieceMap(std::span<const int> positions, std::span<const int> oldLengths, std::span<const int> newLengths)
    : m_positions(positions), m_old(oldLengths), m_new(newLengths) {
  // m_growth[k] is how far the first k pieces shift what follows them, so it has one entry more
  // than there are pieces, and the last is the whole change in length. Old lengths 3, 4 and new
  // lengths 5, 1 give 0, 2, -1.
  m_growth.reserve(positions.size() + 1);
  long long growth = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    m_growth.push_back(growth);
    growth += newLengths[i] - oldLengths[i];
  }
  m_growth.push_back(growth);
}

int PieceMap::Map(int pos) const {
  // The pieces that start at or before pos move it; one that holds it keeps it in its new
  // piece (at most at the piece's new end).
  const auto it = std::upper_bound(m_positions.begin(), m_positions.end(), pos);
  // k counts the pieces that start at or before pos, so piece k - 1 is the one that could hold it.
  // With one piece at 10 going from 4 bytes to 2, 9 stays 9, 13 lies inside and is held back to
  // 12, and 14, just behind it, becomes 12 too.
  const auto k = static_cast<std::size_t>(it - m_positions.begin());
  if (k == 0) return pos;
  const int p = m_positions[k - 1];
  if (pos < p + m_old[k - 1]) return static_cast<int>(p + m_growth[k - 1] + std::min(pos - p, m_new[k - 1]));
  return static_cast<int>(pos + m_growth[k]);
}

// The positions must ascend and the pieces must not overlap, since p - read below is unsigned and
// would wrap. `pieces` is the new texts run together without separators; newLengths tells where
// each ends.
TextChange TextDocument::ReplacePieces(std::span<const int> positions, std::span<const int> oldLengths,
                                       std::string_view pieces, std::span<const int> newLengths) {
  assert(!positions.empty() && positions.size() == oldLengths.size() && positions.size() == newLengths.size());
  const std::string_view text = Contiguous();
  const PieceMap map(positions, oldLengths, newLengths);
  const long long size = static_cast<long long>(text.size()) + map.Growth();
  // The size is worked out in 64 bits and checked before the casts to int that follow.
  CheckTextLength(size);
  const int capacity = static_cast<int>(size + GapVector<char>::SuggestedGap(size));
  LargeBuffer storage = GapVector<char>::Storage(capacity);
  char* w = GapVector<char>::Values(storage);
  std::size_t read = 0;
  std::size_t piece = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto p = static_cast<std::size_t>(positions[i]);
    std::memcpy(w, text.data() + read, p - read);
    w += p - read;
    const auto length = static_cast<std::size_t>(newLengths[i]);
    std::memcpy(w, pieces.data() + piece, length);
    w += length;
    piece += length;
    read = p + static_cast<std::size_t>(oldLengths[i]);
  }
  std::memcpy(w, text.data() + read, text.size() - read);

  Batch batch(*this, nullptr);
  // Taken before the store adopts the new bytes, because the change below needs the old length.
  const int before = m_store.Length();
  m_store.Adopt(GapVector<char>::Adopt(std::move(storage), static_cast<int>(size)));
  MoveMarks(map, positions, oldLengths);
  const int first = positions.front();
  const int lastEnd = positions.back() + oldLengths.back();
  // One change spans everything from the first piece to the end of the last, the untouched text
  // between them included. Pieces at 10 and 30 going from 3 and 4 bytes to 5 and 1 give start 10,
  // old length 24 and new length 23.
  const TextChange change{first, lastEnd - first, static_cast<int>(lastEnd + (size - before) - first)};
  if (!m_pending.envelope) m_pending.envelope.emplace(before);
  m_pending.envelope->Add(change);
  ++m_pending.changes;
  ++m_revision;
  m_modified = true;
  return change;
}

RegexReplacement RegexPieces(std::span<const RegexMatch> matches, std::string_view text, std::string_view replacement) {
  RegexReplacement pieces;
  long long size = static_cast<long long>(text.size());
  pieces.positions.reserve(matches.size());
  pieces.removedLengths.reserve(matches.size());
  pieces.insertedLengths.reserve(matches.size());
  for (const RegexMatch& match : matches) {
    const std::string piece = ExpandReplacement(replacement, text, match);
    pieces.positions.push_back(match.Position());
    pieces.removedLengths.push_back(match.Length());
    pieces.insertedLengths.push_back(static_cast<int>(piece.size()));
    pieces.removed.append(text.substr(static_cast<std::size_t>(match.Position()), static_cast<std::size_t>(match.Length())));
    pieces.inserted += piece;
    size += static_cast<long long>(piece.size()) - match.Length();
    CheckTextLength(size);
  }
  return pieces;
}

RegexReplacement TextDocument::ReplaceAll(const RegexMatcher& matcher, int from, std::string_view replacement,
                                          std::stop_token stop) {
  const std::string_view text = Contiguous();
  const RegexResult found = matcher.FindAll(text, from, std::move(stop));
  // All or nothing: when the search hit a limit or was cancelled, the matches it did find are
  // dropped and the document stays as it was.
  if (found.matches.empty() || !found.stopped.empty() || found.cancelled) {
    RegexReplacement none;
    none.stopped = found.stopped;
    none.cancelled = found.cancelled;
    return none;
  }
  // The removed and inserted texts are copied into strings of their own while `text` still views
  // the old bytes; ReplacePieces then puts new storage in their place.
  RegexReplacement done = RegexPieces(found.matches, text, replacement);
  done.change = ReplacePieces(done.positions, done.removedLengths, done.inserted, done.insertedLengths);
  return done;
}

void TextDocument::MoveMarks(const PieceMap& map, std::span<const int> positions, std::span<const int> oldLengths) {
  // A break inside a replaced piece went with it; an empty piece just before a break goes in
  // front of it.
  std::vector<BreakMark> kept;
  kept.reserve(m_marks.size());
  for (const BreakMark& mark : m_marks) {
    const auto it = std::upper_bound(positions.begin(), positions.end(), mark.position);
    if (it != positions.begin()) {
      const auto k = static_cast<std::size_t>(it - positions.begin()) - 1;
      // A piece of 4 bytes at 10 takes the marks at 10 to 13 with it; one at 14 is kept and
      // mapped.
      if (mark.position < positions[k] + oldLengths[k]) continue;
    }
    kept.push_back({map.Map(mark.position), mark.kind});
  }
  m_marks = std::move(kept);
}

}  // namespace zen::edit
