// Display lines. Without word wrap they are the paragraphs; with it, each paragraph is broken
// at the wrap width (Wrap.h), never inside a double-byte character.
//
// Wrapping costs what is needed: a paragraph is laid out only when something asks for its
// lines. The lines kept are the wrapped starts that are not paragraph starts (the store indexes
// those), so a new width costs nothing until it is asked about, and a paragraph not laid out
// yet simply counts as one line. Two numberings follow from that:
//   - the shown one (Shown*): the lines as laid out so far. It is exact wherever LayOutAround
//     laid the text out (the window's lines, the caret's), and everywhere once the layout is
//     complete; the window scrolls and paints in it, and its count is the scroll range's
//     estimate until then. Laying out a paragraph changes only the numbers of lines after
//     its first one.
//   - the exact one (Line*): what a complete layout answers. These queries first lay out
//     what comes before the line or position they are asked about.
// What is left is laid out in slices (LayOutMore) while the program is idle; a small text is
// laid out whole at the first need.
#pragma once

#include <functional>
#include <vector>

#include "Metrics.h"
#include "Partitioning.h"
#include "TextChange.h"
#include "TextStore.h"
#include "Wrap.h"

namespace zen::edit {

class Layout {
 public:
  // How to measure the text whenever it is laid out (the current measurer and formats).
  using MetricsSource = std::function<Metrics()>;
  Layout(const TextStore& store, MetricsSource metrics);
  // Lays out another text (at the first query, as after Reset).
  void Rebind(const TextStore& store) {
    m_store = &store;
    Remeasure();
  }

  bool Wrapping() const { return m_wrap; }
  int WrapWidth() const { return m_width; }
  // Another mode or width. The lines of the width left are kept, laid out as far as they
  // were, for a return to it (a few widths, as one resize passes through).
  void Reset(bool wrap, int width);
  // The characters measure differently now (a new font, measurer or text): the lines kept
  // for other widths go, and the current ones are laid out anew.
  void Remeasure();
  // Follows an edit that the store has already taken: the paragraphs it touched wait to be
  // laid out again.
  void Update(const TextChange& change);
  // Re-wraps the paragraphs that hold [start, end), e.g. after a format change.
  void Rewrap(int start, int end);

  // Texts of at most `bytes` are laid out whole at the first need (tests lower it).
  void SetEagerLimit(int bytes) { m_eagerLimit = bytes; }
  // Ranges of at least `bytes` are laid out by up to `threads` threads at once (tests lower
  // the size); the background slices grow with the threads.
  void SetParallel(int bytes, int threads) {
    m_parallelBytes = bytes;
    m_threads = threads;
  }

  // --- Exact lines ---------------------------------------------------------------------
  int LineCount() const;
  int LineStart(int line) const;
  int LineOf(int pos) const;
  // Whether the line exists (laying out no more than that takes).
  bool HasLine(int line) const;
  // Where the line's text ends: before its CR LF, or where the next line of a wrapped
  // paragraph starts.
  int LineTextEnd(int line) const;
  // The position where the next line starts (the text length for the last line).
  int LineNext(int line) const;

  // --- Lines as laid out so far --------------------------------------------------------
  int ShownLineCount() const;
  int ShownLineStart(int line) const;
  int ShownLineOf(int pos) const;
  int ShownLineTextEnd(int line) const;
  // Lays out the paragraphs that hold pos's line, `before` lines above it and `after` lines
  // below it (as far as the text goes).
  void LayOutAround(int pos, int before, int after) const;
  bool Complete() const;
  // Lays out about `bytes` more of what is left, in text order; whether some is left.
  bool LayOutMore(int bytes) const;

  // For tests and benchmarks of what costs a layout: how many times all the text was laid
  // out at a width started afresh.
  long long WholeLayouts() const { return m_wholeLayouts; }

 private:
  // Text positions [start, end) of whole paragraphs.
  struct Span {
    int start;
    int end;
  };
  // The layout at one width: the wrapped line starts that are not paragraph starts (in a
  // Partitioning whose partition k > 0 starts at the k-th of them) and the paragraphs not laid
  // out yet, in order, none touching another.
  struct Lines {
    Partitioning extras;
    std::vector<Span> pending;
    bool fresh = true;  // laid out from nothing, not yet complete
    int slices = 0;     // background slices so far
  };

  // Lines are wrapped ones only with a width to wrap at; otherwise they are the paragraphs.
  bool Wrapped() const { return m_wrap && m_width > 0; }
  Lines FreshLines() const;
  // A small text is laid out whole before it is asked about.
  void Prepare() const;
  // Wrapped starts at or before pos that are not paragraph starts.
  int ExtrasUpTo(int pos) const { return m_lines.extras.PartitionOf(pos); }
  int ParagraphLines(int paragraph) const;
  bool Pending(int pos) const;
  // Lays out the paragraphs of [start, end), which lies inside one pending span.
  void LayOutRange(int start, int end) const;
  void LayOutParagraph(int paragraph) const;
  // Lays out every pending paragraph that starts at or before pos.
  void LayOutThrough(int pos) const;
  // Lays out until no pending paragraph has a shown line number at or below `line`.
  void LayOutThroughLine(int line) const;
  void NoteLaidOut() const;
  // Appends the wrapped line starts of the paragraph after its first one.
  void WrapParagraph(int paragraph, const Metrics& metrics, std::vector<int>& starts, WrapScratch& scratch) const;
  // Appends the wrapped starts of paragraphs [first, last) in parts on several threads; false,
  // with nothing appended, when the text is not one that can be.
  bool WrapInParts(int first, int last, const Metrics& metrics, std::vector<int>& starts) const;
  // Follows an edit inside one paragraph that was laid out: re-wraps from a line the edit
  // cannot have moved up to where the new lines meet the old ones again. False when the edit
  // is not of that kind.
  bool RewrapInPlace(const TextChange& change);

  const TextStore* m_store;
  MetricsSource m_metrics;
  bool m_wrap = false;
  int m_width = 0;
  int m_eagerLimit = 1 << 20;
  int m_parallelBytes = 8 << 20;
  int m_threads;
  mutable long long m_wholeLayouts = 0;
  mutable Lines m_lines;  // used only while wrapped

  // The layouts of the text as it is at other widths, the latest last.
  struct Kept {
    int width;
    Lines lines;
  };
  static constexpr std::size_t kKeptWidths = 4;
  std::vector<Kept> m_kept;
  mutable WrapScratch m_scratch;
  mutable std::vector<int> m_newStarts;   // scratch for a range of paragraphs
  int m_paragraphs = 1;                   // the store's paragraphs when the layout last followed it
};

}  // namespace zen::edit
