// Display lines. Without word wrap they are the paragraphs; with it, each paragraph is broken
// at the wrap width, after a space where one fits, else at the last character boundary that
// fits, never inside a double-byte character. Wrapped line starts are kept in a Partitioning,
// so looking one up is a binary search and an edit only re-wraps the paragraphs it touched.
//
// Laying the whole text out waits for the first query that needs the lines: a load, a switch
// of the mode, a new width or a new font only mark the lines stale, so several of them in a
// row cost one layout, and without wrap (or without a width yet) the lines cost nothing
// beyond the store's paragraph index.
#pragma once

#include <functional>
#include <vector>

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
  // How to measure the text whenever it is laid out (the current measurer and formats).
  using MetricsSource = std::function<Metrics()>;
  Layout(const TextStore& store, MetricsSource metrics) : m_store(&store), m_metrics(std::move(metrics)) {}
  // Lays out another text (at the first query, as after Reset).
  void Rebind(const TextStore& store) {
    m_store = &store;
    Remeasure();
  }

  bool Wrapping() const { return m_wrap; }
  // The lines wait to be laid out anew.
  bool Stale() const { return m_stale; }
  int WrapWidth() const { return m_width; }
  // Another mode or width: the text is to be laid out anew at the first query that needs it,
  // unless it was laid out at that width before and nothing changed since. The lines of the
  // width left are kept for a return to it (a few widths, as one resize passes through).
  void Reset(bool wrap, int width);
  // The characters measure differently now (a new font, measurer or text): the lines kept
  // for other widths go, and the current ones are laid out anew.
  void Remeasure();
  // Follows an edit that the store has already taken.
  void Update(const TextChange& change);
  // Re-wraps the paragraphs that hold [start, end), e.g. after a format change.
  void Rewrap(int start, int end);

  // How many times the whole text was laid out, for tests and benchmarks of what costs a layout.
  long long WholeLayouts() const { return m_wholeLayouts; }

  int LineCount() const;
  int LineStart(int line) const;
  int LineOf(int pos) const;
  // Where the line's text ends: before its CR LF, or where the next line of a wrapped
  // paragraph starts.
  int LineTextEnd(int line) const;
  // The position where the next line starts (the text length for the last line).
  int LineNext(int line) const;

 private:
  // Lines are wrapped ones only with a width to wrap at; otherwise they are the paragraphs.
  bool Wrapped() const { return m_wrap && m_width > 0; }
  // Lays the whole text out when it is stale.
  void Ensure() const;
  // Appends the wrapped line starts of the paragraph after its first one.
  void WrapParagraph(int paragraph, const Metrics& metrics, std::vector<int>& starts) const;

  const TextStore* m_store;
  MetricsSource m_metrics;
  bool m_wrap = false;
  int m_width = 0;
  mutable bool m_stale = false;
  mutable long long m_wholeLayouts = 0;
  void ForgetOtherWidths() { m_kept.clear(); }

  mutable Partitioning m_lines;  // used only while wrapped, and then only when not stale
  // Complete layouts of the text as it is at other widths, the latest last.
  struct Kept {
    int width;
    Partitioning lines;
  };
  static constexpr std::size_t kKeptWidths = 4;
  std::vector<Kept> m_kept;
  mutable std::vector<CharBox> m_boxes;  // scratch for one paragraph
};

}  // namespace zen::edit
