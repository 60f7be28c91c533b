/*
 * Folds successive edits into one range by tracking the bytes untouched at both ends.
 */
#include "TextChange.h"

#include <algorithm>

namespace zen::edit {

void ChangeEnvelope::Add(const TextChange& change) {
  const int tail = m_length - (change.position + change.removed);
  if (m_start < 0) {
    m_start = change.position;
    m_tail = tail;
  } else {
    m_start = std::min(m_start, change.position);
    m_tail = std::min(m_tail, tail);
  }
  m_length += change.inserted - change.removed;
}

TextChange ChangeEnvelope::Total() const {
  if (m_start < 0) return {};
  // Length 10, 2 bytes at 3 becoming 5: tail 5, total {3, 2, 5}.
  return {m_start, m_initialLength - m_tail - m_start, m_length - m_tail - m_start};
}

}  // namespace zen::edit
