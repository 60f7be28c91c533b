// Display lines. Without word wrap they are the paragraphs; with it, each paragraph is broken
// at the wrap width (Wrap.h), never inside a double-byte character.
//
// Wrapping costs what is shown or asked for: the text is laid out only where something asks
// for its lines, from the start of the section (Wrap.h) that holds the place asked about, so
// a new width or a jump into a paragraph of many megabytes costs about a window's lines. The
// lines kept are the wrapped starts that are not paragraph starts (the store indexes those);
// what is not laid out waits in spans that start at a line start and end at a section's
// start. Two numberings follow from that:
//   - the shown one (Shown*): the lines as laid out so far, and for each span waiting an
//     estimate, its paragraphs and the wrapped starts that as many bytes hold where the text
//     was laid out, spread over it by bytes. It is exact wherever LayOutAround laid the text
//     out (the window's lines, the caret's), and everywhere once nothing waits; the window
//     scrolls and paints in it, and its count is the scroll range. Laying out a part changes
//     only the numbers of the lines after it (and, when the estimate is taken again as the
//     laid-out text doubles, of those after a span waiting).
//   - the exact one (Line*): what a complete layout answers. These queries first lay out
//     what comes before the line or position they are asked about.
// A small text is laid out whole at the first need; nothing is laid out while the program is
// idle.
#pragma once

#include <climits>
#include <functional>
#include <optional>
#include <utility>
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
  // Follows an edit that the store has already taken: the lines it can have changed are
  // wrapped again where they were laid out and small enough, else wait to be.
  void Update(const TextChange& change);
  // Re-wraps the paragraphs that hold [start, end), e.g. after a format change.
  void Rewrap(int start, int end);

  // Texts of at most `bytes` are laid out whole at the first need (tests lower it).
  void SetEagerLimit(int bytes) { m_eagerLimit = bytes; }
  // Paragraphs are wrapped in sections of `bytes` (tests lower it); the lines start anew.
  void SetSectionBytes(int bytes);
  Sections SectionsOf(int paragraph) const;
  // Ranges of at least `bytes` are laid out by up to `threads` threads at once (tests lower
  // the size).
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
  // A line that is only estimated starts at a character start its share of bytes into the
  // span that waits.
  int ShownLineStart(int line) const;
  int ShownLineOf(int pos) const;
  int ShownLineTextEnd(int line) const;
  // Lays out pos's line, `before` lines above it and `after` lines below it (as far as the
  // text goes).
  void LayOutAround(int pos, int before, int after) const;
  bool Complete() const;

  // The text whose lines the edits since the last call wrapped again or left waiting, or that
  // was laid out again after them: [from, to) as the text is now; `moved`: the lines after it
  // may have other numbers (more or fewer lines, a new estimate).
  struct Changed {
    int from;
    int to;
    bool moved;
  };
  std::optional<Changed> TakeChanged() { return std::exchange(m_changed, std::nullopt); }

  // For tests and benchmarks of what costs a layout: how many times all the text was laid
  // out at a width started afresh, and how many bytes were wrapped in all.
  long long WholeLayouts() const { return m_wholeLayouts; }
  long long LaidOutBytes() const { return m_laidOutBytes; }

 private:
  // Text positions [start, end) not laid out yet: start is a line start, end a section's.
  // `edited`: an edit took its lines, which may have shown: laying it out changes them.
  struct Span {
    int start;
    int end;
    bool edited = false;
  };
  // The layout at one width: the wrapped line starts that are not paragraph starts (in a
  // Partitioning whose partition k > 0 starts at the k-th of them; the start of a span that
  // is not a paragraph start is one of them) and the spans not laid out yet, in order, none
  // touching another.
  struct Lines {
    Partitioning extras;
    std::vector<Span> pending;
    bool fresh = true;  // laid out from nothing, not yet complete
    // The estimate: wrapped starts per byte where the text was laid out, as last taken.
    long long sampleExtras = 0;
    long long sampleBytes = 0;
    // The estimated wrapped starts in the spans before each span, and in all (last).
    std::vector<long long> estimatedBefore;
    bool estimateStale = true;
  };

  // Lines are wrapped ones only with a width to wrap at; otherwise they are the paragraphs.
  bool Wrapped() const { return m_wrap && m_width > 0; }
  Lines FreshLines() const;
  bool IsParagraphStart(int pos) const;
  // A small text is laid out whole before it is asked about.
  void Prepare() const;
  // Wrapped starts at or before pos that are not paragraph starts.
  int ExtrasUpTo(int pos) const { return m_lines.extras.PartitionOf(pos); }
  // The span that holds pos, or the first one after it; the count when none is.
  std::size_t SpanFrom(int pos) const;
  // The estimated wrapped starts in a span, and in the spans at or before pos.
  long long Estimated(const Span& span) const;
  long long EstimatedUpTo(int pos) const;
  void RefreshEstimate() const;
  // Splits span `index` at `at`, a section's start inside it.
  void Split(std::size_t index, int at) const;
  // Lays out span `index` from its start up to `to` (a section's start in it, or its end),
  // stopping once `more` + 1 lines have started after `through`.
  void Advance(std::size_t index, int to, int through = INT_MAX, int more = 0) const;
  // Lays out span `index` up to `to` whole.
  void LayOutSpan(std::size_t index, int to) const { Advance(index, to); }
  // Lays out the spans that start at or before pos, through pos's line.
  void LayOutThrough(int pos) const;
  // Lays out until no span waits with a shown line number at or below `line`.
  void LayOutThroughLine(int line) const;
  void NoteLaidOut() const;
  // Whether the paragraph that starts at start, in these sections, is one line.
  bool OneLine(int start, const Sections& sections, const Metrics& metrics) const;
  // Appends the wrapped line starts of the paragraph after its first one.
  void WrapParagraph(int paragraph, const Metrics& metrics, std::vector<int>& starts, WrapScratch& scratch) const;
  // Appends the wrapped starts of paragraphs [first, last) in parts on several threads; false,
  // with nothing appended, when the text is not one that can be.
  bool WrapInParts(int first, int last, const Metrics& metrics, std::vector<int>& starts) const;
  // Follows an edit inside one paragraph whose lines around it were laid out: re-wraps from a
  // line the edit cannot have moved up to where the new lines meet the old ones again, or a
  // span waits, or (the text after it moved) its section ends, past which the paragraph then
  // waits. False when the edit is not of that kind.
  bool RewrapInPlace(const TextChange& change);
  // Makes the lines the edit can have changed wait: from a section start before it to the
  // end of its last paragraph.
  void WaitAfter(const TextChange& change);
  void NoteChanged(int from, int to, bool moved) const;

  const TextStore* m_store;
  MetricsSource m_metrics;
  bool m_wrap = false;
  int m_width = 0;
  int m_eagerLimit = 1 << 20;
  int m_section = kSectionBytes;
  int m_parallelBytes = 8 << 20;
  int m_threads;
  mutable long long m_wholeLayouts = 0;
  mutable long long m_laidOutBytes = 0;
  mutable Lines m_lines;  // used only while wrapped
  mutable std::optional<Changed> m_changed;

  // The layouts of the text as it is at other widths, the latest last.
  struct Kept {
    int width;
    Lines lines;
  };
  static constexpr std::size_t kKeptWidths = 4;
  std::vector<Kept> m_kept;
  mutable WrapScratch m_scratch;
  mutable std::vector<int> m_newStarts;   // scratch for a range of lines
  int m_paragraphs = 1;                   // the store's paragraphs when the layout last followed it
};

}  // namespace zen::edit
