// Find and replace-all: one pass over the text, CP932-aware (see Search.h).
#include <algorithm>
#include <cstring>

#include "EditModel.h"
#include "TextLimit.h"
#include "Search.h"

namespace zen::edit {

bool EditModel::FindText(std::string_view text, bool matchCase, bool wholeWord) {
  Operation op(*this);
  const std::string pattern = NormalizeBreaks(text);
  if (pattern.empty()) return false;
  int start = 0;
  int end = 0;
  GetSel(start, end);
  const Matcher matcher(pattern, matchCase, wholeWord);
  const int found = m_doc->Find(matcher, end);
  if (found < 0) return false;
  NoteSelectionChange();
  m_insertionFormat.reset();
  SetSelection(found, found + matcher.PatternLength());
  return true;
}

int EditModel::ReplaceAll(std::string_view find, std::string_view replace, bool matchCase, bool wholeWord,
                          BulkReplacement* done) {
  return ReplaceAll(find, [replace] { return std::string(replace); }, matchCase, wholeWord, done);
}

int EditModel::ReplaceAll(std::string_view find, const std::function<std::string()>& replace, bool matchCase,
                          bool wholeWord, BulkReplacement* done) {
  Operation op(*this);
  const std::string pattern = NormalizeBreaks(find);
  if (pattern.empty() || m_readOnly) return 0;
  int start = 0;
  int end = 0;
  GetSel(start, end);
  const Matcher matcher(pattern, matchCase, wholeWord);
  const std::vector<int> found = m_doc->FindAll(matcher, start);
  if (found.empty()) return 0;
  const std::string replacement = NormalizeBreaks(replace());
  const std::string_view text = m_doc->Contiguous();

  const int oldLength = matcher.PatternLength();
  CheckTextLength(static_cast<long long>(text.size()) +
                  static_cast<long long>(found.size()) * (static_cast<long long>(replacement.size()) - oldLength));
  BulkReplacement record;
  record.removedLength = oldLength;
  record.inserted = replacement;
  record.removed.reserve(found.size() * static_cast<std::size_t>(oldLength));
  for (int p : found) record.removed.append(text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(oldLength)));

  NoteSelectionChange();
  BeginStep(StepKind::Other);
  const int before = Store().Length();
  const TextChange change =
      ApplyBulk(found, oldLength, replacement, static_cast<int>(replacement.size()), true, &record.positions);
  const int caret = SnapInsideChar(record.positions.back() + static_cast<int>(replacement.size()), true);
  if (done) *done = record;
  Record(std::move(record), change, before);
  SetSelection(caret, caret);
  EndStep();
  return static_cast<int>(found.size());
}

namespace {

// Whether the text holds, at each of the ascending, non-overlapping `positions`, a piece of
// `pieces` (the one piece at every place, or the i-th `pieceLength` bytes of them).
bool HoldsPieces(std::string_view text, const std::vector<int>& positions, std::string_view pieces, int pieceLength,
                 bool repeated) {
  const auto length = static_cast<std::size_t>(pieceLength);
  if (!repeated && pieces.size() != positions.size() * length) return false;
  long long from = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const long long p = positions[i];
    if (p < from || p + pieceLength > static_cast<long long>(text.size())) return false;
    const std::string_view piece = repeated ? pieces : pieces.substr(i * length, length);
    if (text.substr(static_cast<std::size_t>(p), length) != piece) return false;
    from = p + pieceLength;
  }
  return true;
}

}  // namespace

bool EditModel::UndoReplaceAll(const BulkReplacement& done) {
  const int insertedLength = done.InsertedLength();
  if (done.positions.empty() ||
      !HoldsPieces(m_doc->Contiguous(), done.positions, done.inserted, insertedLength, done.insertedLength < 0)) {
    return false;
  }
  // The undo of this step puts the replacement back: its pieces are what goes out now.
  BulkReplacement record;
  record.removedLength = insertedLength;
  if (done.insertedLength < 0) {
    record.removed.reserve(done.positions.size() * done.inserted.size());
    for (std::size_t i = 0; i < done.positions.size(); ++i) record.removed += done.inserted;
  } else {
    record.removed = done.inserted;
  }
  record.inserted = done.removed;
  record.insertedLength = done.removedLength;
  return ReplaceAt(done.positions, std::move(record));
}

bool EditModel::RedoReplaceAll(const BulkReplacement& done) {
  // Where the removed pieces stood before the replace-all.
  const long long growth = done.InsertedLength() - done.removedLength;
  std::vector<int> before;
  before.reserve(done.positions.size());
  for (std::size_t i = 0; i < done.positions.size(); ++i) {
    before.push_back(static_cast<int>(done.positions[i] - static_cast<long long>(i) * growth));
  }
  if (before.empty() || !HoldsPieces(m_doc->Contiguous(), before, done.removed, done.removedLength, false)) {
    return false;
  }
  BulkReplacement record = done;
  record.positions.clear();
  return ReplaceAt(before, std::move(record));
}

// At each of `positions` the record's removed piece gives way to its inserted one, as one
// undo step that the record (its positions filled in) takes back; the caret goes after the
// last piece.
bool EditModel::ReplaceAt(const std::vector<int>& positions, BulkReplacement record) {
  Operation op(*this);
  NoteSelectionChange();
  BeginStep(StepKind::Other);
  const int before = Store().Length();
  const int pieceLength = record.InsertedLength();
  const TextChange change =
      ApplyBulk(positions, record.removedLength, record.inserted, pieceLength, record.insertedLength < 0, &record.positions);
  const int caret = SnapInsideChar(record.positions.back() + pieceLength, true);
  Record(std::move(record), change, before);
  SetSelection(caret, caret);
  EndStep();
  return true;
}

// At each of `positions` (sorted, in the current text) the `oldLength` bytes there give way
// to a piece: `pieces` itself when repeated, else the i-th pieceLength bytes of it. Builds
// the text where it lies (TextDocument::ReplaceBulk); the positions of the pieces in it go
// to newPositions.
TextChange EditModel::ApplyBulk(const std::vector<int>& positions, int oldLength, std::string_view pieces,
                                int pieceLength, bool repeated, std::vector<int>* newPositions) {
  const int before = Store().Length();
  const long long count = static_cast<long long>(positions.size());
  CheckTextLength(static_cast<long long>(before) + count * (pieceLength - oldLength));
  const TextChange change = m_doc->ReplaceBulk(positions, oldLength, pieces, pieceLength, repeated, newPositions);
  if (!m_formats.Empty()) {
    m_formats.Remap([&](int x) { return PositionAfterBulk(x, positions, oldLength, pieceLength); });
  }
  const int top = PositionAfterBulk(m_topPos, positions, oldLength, pieceLength);
  TakeChange(change, before);
  m_topPos = top;
  return change;
}

}  // namespace zen::edit
