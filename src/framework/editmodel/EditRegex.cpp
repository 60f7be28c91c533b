// Find, replace and replace-all by regular expression in an editor (RegexSearch.h), each an
// operation of its own with one undo step for what it changes.
#include "EditModel.h"
#include "framework/base/Cp932.h"

namespace zen::edit {

namespace {

RegexOutcome OutcomeOf(const RegexResult& result) {
  return RegexOutcome{static_cast<int>(result.matches.size()), result.stopped, result.cancelled};
}

}  // namespace

// Searches from the end of the selection, so a repeated call moves on from the match it selected
// last.
RegexOutcome EditModel::FindRegex(const RegexMatcher& matcher) {
  Operation op(*this);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  RegexResult found = m_doc->Find(matcher, end);
  // An empty match at a bare caret would select what is selected already, and repeated calls would
  // never get past it.
  if (!found.matches.empty() && start == end && found.matches.front().Position() == end &&
      found.matches.front().Length() == 0) {
    // The caret is that empty match already: the search goes on a character later.
    if (end >= Store().Length()) return {};
    const std::string_view text = m_doc->Contiguous();
    // A whole character is stepped over: a double-byte one at 4 makes the next start 6. With CR LF
    // at 4 and 5 the step gives 5, inside the break, and one more makes it 6.
    int next = end + static_cast<int>(cp932::CharLength(text, static_cast<std::size_t>(end)));
    if (Store().InsideLineBreak(next)) ++next;
    found = m_doc->Find(matcher, next);
  }
  const RegexOutcome outcome = OutcomeOf(found);
  // A search that stopped or was cancelled reports 0 even if it holds matches, and the selection
  // stays as it was.
  if (found.matches.empty() || !outcome.stopped.empty() || outcome.cancelled) return {0, outcome.stopped, outcome.cancelled};
  NoteSelectionChange();
  m_insertionFormat.reset();
  SetSelection(found.matches.front().Position(), found.matches.front().End());
  return outcome;
}

// The lambda holds only a view of the text, which is enough because it runs before this call
// returns.
RegexOutcome EditModel::ReplaceSelRegex(const RegexMatcher& matcher, std::string_view replacement) {
  return ReplaceSelRegex(matcher, [replacement] { return std::string(replacement); });
}

RegexOutcome EditModel::ReplaceAllRegex(const RegexMatcher& matcher, std::string_view replacement) {
  return ReplaceAllRegex(matcher, [replacement] { return std::string(replacement); });
}

// Replaces the selection only if it is itself a match. The search runs over the document from the
// selection's start, not over the selected bytes alone, and the callback is asked for its text
// only once the match is confirmed.
RegexOutcome EditModel::ReplaceSelRegex(const RegexMatcher& matcher, const std::function<std::string()>& replacement) {
  if (m_readOnly) return {};
  Operation op(*this);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  const RegexResult found = m_doc->Find(matcher, start);
  RegexOutcome outcome{0, found.stopped, found.cancelled};
  if (found.matches.empty() || !found.stopped.empty() || found.cancelled) return outcome;
  const RegexMatch& match = found.matches.front();
  // With 4 to 9 selected, a match over 4 to 7 changes nothing and the count stays 0.
  if (match.Position() != start || match.End() != end) return outcome;
  const std::string piece = ExpandReplacement(NormalizeBreaks(replacement()), m_doc->Contiguous(), match);
  NoteSelectionChange();
  ReplaceSelection(piece, UndoMode::Record, StepKind::Other);
  outcome.count = 1;
  return outcome;
}

RegexOutcome EditModel::ReplaceAllRegex(const RegexMatcher& matcher, const std::function<std::string()>& replacement) {
  if (m_readOnly) return {};
  Operation op(*this);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  // The callback below runs once for all the matches, and not at all when there are none.
  const RegexResult found = m_doc->FindAll(matcher, start);
  const RegexOutcome outcome = OutcomeOf(found);
  if (found.matches.empty() || !outcome.stopped.empty() || outcome.cancelled) return {0, outcome.stopped, outcome.cancelled};

  RegexReplacement pieces = RegexPieces(found.matches, m_doc->Contiguous(), NormalizeBreaks(replacement()));
  // The record's positions start empty: they are places in the new text, while pieces.positions,
  // which is not moved from, keeps those in the old.
  PieceReplacement record{{}, std::move(pieces.removedLengths), std::move(pieces.insertedLengths),
                          std::move(pieces.removed), std::move(pieces.inserted)};
  const std::vector<int>& oldPositions = pieces.positions;
  const PieceMap map(oldPositions, record.removedLengths, record.insertedLengths);
  record.positions.reserve(oldPositions.size());
  // Pieces at 2 and 10 that remove 3 and 1 bytes and insert 5 and 1 are recorded at 2 and 12.
  for (std::size_t i = 0; i < oldPositions.size(); ++i) record.positions.push_back(map.NewPosition(i));

  NoteSelectionChange();
  BeginStep(StepKind::Other);
  const int before = Store().Length();
  const TextChange change = ApplyPieces(oldPositions, record.removedLengths, record.inserted, record.insertedLengths);
  // Worked out before Record takes the record's vectors away.
  const int caret = SnapInsideChar(record.positions.back() + record.insertedLengths.back(), true);
  Record(std::move(record), change, before);
  SetSelection(caret, caret);
  EndStep();
  return outcome;
}

TextChange EditModel::ApplyPieces(std::span<const int> positions, std::span<const int> oldLengths,
                                  std::string_view pieces, std::span<const int> newLengths) {
  const int before = Store().Length();
  const TextChange change = m_doc->ReplacePieces(positions, oldLengths, pieces, newLengths);
  const PieceMap map(positions, oldLengths, newLengths);
  if (!m_formats.Empty()) m_formats.Remap([&map](int x) { return map.Map(x); });
  // Mapped from the old top position before TakeChange and stored after it, so this value stands
  // whatever TakeChange does to m_topPos.
  const int top = map.Map(m_topPos);
  TakeChange(change, before);
  m_topPos = top;
  return change;
}

// Where the removed pieces stood before the replace-all: each piece's place less the growth
// of the pieces before it.
void EditModel::ReapplyPieces(const PieceReplacement& pieces) {
  std::vector<int> before;
  before.reserve(pieces.positions.size());
  long long growth = 0;
  for (std::size_t i = 0; i < pieces.positions.size(); ++i) {
    // Recorded places 2 and 12, with a growth of 0 and then 2, give back 2 and 10.
    before.push_back(static_cast<int>(pieces.positions[i] - growth));
    growth += pieces.insertedLengths[i] - pieces.removedLengths[i];
  }
  ApplyPieces(before, pieces.removedLengths, pieces.inserted, pieces.insertedLengths);
}

}  // namespace zen::edit
