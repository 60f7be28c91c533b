// What an edit did to a text, in positions alone: the one value the document, the editors,
// their layout and undo pass each other, kept apart from all of them.
#pragma once

namespace zen::edit {

// One edit of the text: at position, `removed` bytes gave way to `inserted` bytes.
struct TextChange {
  int position = 0;
  int removed = 0;
  int inserted = 0;
};

// The changed range of a list of changes, worked out as they are applied one by one.
class ChangeEnvelope {
 public:
  explicit ChangeEnvelope(int length) : m_length(length), m_initialLength(length) {}
  void Add(const TextChange& change);
  bool Empty() const { return m_start < 0; }
  // The whole change as one: its start and the lengths before and after.
  TextChange Total() const;

 private:
  int m_start = -1;
  int m_tail = 0;  // bytes at the end that no change has touched
  int m_length;
  int m_initialLength;
};

}  // namespace zen::edit
