// The model's side of several controls showing one text: an edit made in another control is
// taken over without undo, and a whole text is copied from another model.
#include "EditModel.h"

#include <algorithm>

namespace zen::edit {
namespace {

// From this many new bytes on, an edit is taken by building the text anew rather than by
// moving the gap and growing the storage.
constexpr int kRebuildBytes = 1 << 20;

// The text after a large edit (a replace-all), built in fresh storage: the bytes before and
// after the edit from this text, its own from the source's, each copied once, with the
// paragraph starts of each part taken over instead of scanning for them.
NormalizedText Rebuilt(const TextStore& own, const TextStore& source, const TextChange& change) {
  const int before = own.Length();
  const int end = change.position + change.removed;
  const int length = before - change.removed + change.inserted;
  const int growth = change.inserted - change.removed;
  LargeBuffer storage = GapVector<char>::Storage(length + GapVector<char>::SuggestedGap(length));
  char* const out = GapVector<char>::Values(storage);
  own.CopyTo(out, 0, change.position);
  source.CopyTo(out + change.position, change.position, change.inserted);
  own.CopyTo(out + change.position + change.inserted, end, before - end);
  NormalizedText text;
  text.bytes = GapVector<char>::Adopt(std::move(storage), length);
  PositionList& starts = text.paragraphStarts;
  starts.reserve(static_cast<std::size_t>(source.ParagraphCount()));
  for (int i = 0; i <= own.ParagraphOf(change.position); ++i) starts.push_back(own.ParagraphStart(i));
  for (int i = source.ParagraphOf(change.position) + 1;
       i < source.ParagraphCount() && source.ParagraphStart(i) <= change.position + change.inserted; ++i) {
    starts.push_back(source.ParagraphStart(i));
  }
  for (int i = own.ParagraphOf(end) + 1; i < own.ParagraphCount(); ++i) starts.push_back(own.ParagraphStart(i) + growth);
  return text;
}

bool SameBytes(const TextStore& a, int atA, const TextStore& b, int atB, int count) {
  for (int i = 0; i < count; ++i) {
    if (a.At(atA + i) != b.At(atB + i)) return false;
  }
  return true;
}

// Where a position of `own` lies in `source`, whose text is own's after the change. Inside
// the replaced bytes of an edit that kept the number of paragraphs (a replace-all of text
// without line breaks, say), it stays on its paragraph: at the same distance from the
// paragraph's start when the text before it there is unchanged, else from its end when the
// text after it is, else where the edit or the paragraph starts, whichever is later.
// Otherwise inside goes to the edit's start (PositionAfterEdit).
int Follow(const TextStore& own, const TextStore& source, const TextChange& change, int pos) {
  const int end = change.position + change.removed;
  if (pos <= change.position || pos >= end) return PositionAfterEdit(pos, change);
  const int paragraph = own.ParagraphOf(pos);
  const int first = own.ParagraphOf(change.position);
  if (own.ParagraphOf(end) - first != source.ParagraphOf(change.position + change.inserted) - first) {
    return change.position;
  }
  const int oldStart = own.ParagraphStart(paragraph);
  const int oldEnd = own.ParagraphTextEnd(paragraph);
  const int newStart = source.ParagraphStart(paragraph);
  const int newEnd = source.ParagraphTextEnd(paragraph);
  const int before = pos - oldStart;
  const int after = oldEnd - pos;
  if (newStart + before <= newEnd && SameBytes(own, oldStart, source, newStart, before)) return newStart + before;
  if (newEnd - after >= newStart && SameBytes(own, pos, source, newEnd - after, after)) return newEnd - after;
  return std::min(std::max(change.position, newStart), newEnd);
}

}  // namespace

int PositionAfterEdit(int pos, const TextChange& change) {
  if (pos <= change.position) return pos;
  if (pos >= change.position + change.removed) return pos + change.inserted - change.removed;
  return change.position;
}

bool EditModel::ApplyMirroredEdit(const EditModel& source, const TextChange& edit, std::span<int> positions) {
  const int length = m_store.Length();
  if (edit.position < 0 || edit.removed < 0 || edit.inserted < 0 || edit.position + edit.removed > length ||
      source.m_store.Length() != length - edit.removed + edit.inserted) {
    return false;
  }
  if (edit.removed == 0 && edit.inserted == 0) return true;
  // The bytes around the edit are the same in both texts, so an edit whose end would fall
  // between a CR and its LF can take that byte in on both sides.
  TextChange change = edit;
  if (m_store.InsideLineBreak(change.position)) {
    --change.position;
    ++change.removed;
    ++change.inserted;
  }
  if (m_store.InsideLineBreak(change.position + change.removed)) {
    ++change.removed;
    ++change.inserted;
  }
  Operation op(*this);
  // What belongs to this control's caret (the format for text typed next, the column kept by
  // up and down moves) stays when the caret does not move.
  const int caret = m_caret;
  const std::optional<int> typingFormat = m_insertionFormat;
  const std::optional<int> desiredX = m_desiredX;
  int newAnchor = Follow(m_store, source.m_store, change, m_anchor);
  int newCaret = Follow(m_store, source.m_store, change, m_caret);
  for (int& pos : positions) pos = Follow(m_store, source.m_store, change, pos);
  // Text put in at the start of a selection stays out of it, as text put in at its end does.
  if (change.removed == 0 && m_anchor != m_caret) {
    if (m_anchor == change.position && m_anchor < m_caret) newAnchor += change.inserted;
    if (m_caret == change.position && m_caret < m_anchor) newCaret += change.inserted;
  }
  if (change.inserted < kRebuildBytes) {
    std::string scratch;
    const std::string_view inserted = source.m_store.View(change.position, change.position + change.inserted, scratch);
    m_insertionFormat = FormatRuns::kDefault;
    Replace(change.position, change.removed, inserted, UndoMode::Rebase);
  } else {
    NormalizedText text = Rebuilt(m_store, source.m_store, change);
    m_store.Adopt(std::move(text.bytes), std::move(text.paragraphStarts));
    m_formats.Erase(change.position, change.removed);
    m_formats.Insert(change.position, change.inserted, FormatRuns::kDefault);
    TakeChange(change, length);
    FlushStep();
    m_undo.Rebase(change);
  }
  const Selection s = SnapSelection(newAnchor, newCaret);
  SetSelection(s.anchor, s.caret);
  if (m_caret == caret) {
    m_insertionFormat = typingFormat;
    m_desiredX = desiredX;
  }
  return true;
}

void EditModel::LoadCopyOf(const EditModel& source) {
  const int length = source.m_store.Length();
  LargeBuffer storage = GapVector<char>::Storage(length + GapVector<char>::SuggestedGap(length));
  source.m_store.CopyTo(GapVector<char>::Values(storage), 0, length);
  NormalizedText text;
  text.bytes = GapVector<char>::Adopt(std::move(storage), length);
  const int paragraphs = source.m_store.ParagraphCount();
  text.paragraphStarts.reserve(static_cast<std::size_t>(paragraphs));
  for (int i = 0; i < paragraphs; ++i) text.paragraphStarts.push_back(source.m_store.ParagraphStart(i));
  text.style = source.m_style;
  TakeLoaded(std::move(text));
}

}  // namespace zen::edit
