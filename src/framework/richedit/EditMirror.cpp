// The model's side of several controls showing one text: an edit made in another control is
// taken over without undo, and a whole text is copied from another model.
#include "EditModel.h"

namespace zen::edit {

int PositionAfterEdit(int pos, const TextChange& change) {
  if (pos <= change.position) return pos;
  if (pos >= change.position + change.removed) return pos + change.inserted - change.removed;
  return change.position;
}

bool EditModel::ApplyMirroredEdit(const TextChange& change, std::string_view inserted) {
  if (change.position < 0 || change.removed < 0 || change.position + change.removed > m_store.Length() ||
      static_cast<std::size_t>(change.inserted) != inserted.size()) {
    return false;
  }
  if (change.removed == 0 && inserted.empty()) return true;
  Operation op(*this);
  // What belongs to this control's caret (the format for text typed next, the column kept by
  // up and down moves) stays when the caret does not move.
  const int caret = m_caret;
  const std::optional<int> typingFormat = m_insertionFormat;
  const std::optional<int> desiredX = m_desiredX;
  int newAnchor = PositionAfterEdit(m_anchor, change);
  int newCaret = PositionAfterEdit(m_caret, change);
  // Text put in at the start of a selection stays out of it, as text put in at its end does.
  if (change.removed == 0 && m_anchor != m_caret) {
    if (m_anchor == change.position && m_anchor < m_caret) newAnchor += change.inserted;
    if (m_caret == change.position && m_caret < m_anchor) newCaret += change.inserted;
  }
  m_insertionFormat = FormatRuns::kDefault;
  Replace(change.position, change.removed, inserted, UndoMode::Rebase);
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
