// Display lines. Without word wrap they are the paragraphs; with it, each paragraph is broken
// at the wrap width, after a space where one fits, else at the last character boundary that
// fits, never inside a double-byte character. Wrapped line starts are kept in a Partitioning,
// so looking one up is a binary search and an edit only re-wraps the paragraphs it touched.
#pragma once

#include "Metrics.h"
#include "Partitioning.h"
#include "TextStore.h"

namespace zen::edit {

// One edit of the text: at position, `removed` bytes gave way to `inserted` bytes.
struct TextChange {
  int position = 0;
  int removed = 0;
  int inserted = 0;
};

class Layout {
 public:
  explicit Layout(const TextStore& store) : m_store(store) {}

  bool Wrapping() const { return m_wrap; }
  int WrapWidth() const { return m_width; }
  // Lays the whole text out anew.
  void Reset(bool wrap, int width, const Metrics& metrics);
  // Follows an edit that the store has already taken.
  void Update(const TextChange& change, const Metrics& metrics);
  // Re-wraps the paragraphs that hold [start, end), e.g. after a format change.
  void Rewrap(int start, int end, const Metrics& metrics);

  int LineCount() const;
  int LineStart(int line) const;
  int LineOf(int pos) const;
  // Where the line's text ends: before its CR LF, or where the next line of a wrapped
  // paragraph starts.
  int LineTextEnd(int line) const;
  // The position where the next line starts (the text length for the last line).
  int LineNext(int line) const;

 private:
  // Appends the wrapped line starts of the paragraph after its first one.
  void WrapParagraph(int paragraph, const Metrics& metrics, std::vector<int>& starts) const;

  const TextStore& m_store;
  bool m_wrap = false;
  int m_width = 0;
  Partitioning m_lines;  // used only while wrapping
  mutable std::vector<CharBox> m_boxes;  // scratch for one paragraph
};

}  // namespace zen::edit
