// The characters of a stretch of text with their widths, and x positions along a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormatRuns.h"
#include "framework/encoding/CodeTable.h"
#include "TextMeasurer.h"
#include "TextStore.h"

namespace zen::edit {

struct CharBox {
  int pos;
  int length;
  int width;  // 0 for a tab, whose width depends on where it stands
  bool tab;
  bool space;
};

// Where x stands along a few long lines: a mark at a character start every kBlock bytes or
// so, from the line's start on, laid as far as a query needed. A position far along the line
// is measured from the mark before it, so the caret's x at the end of a very long line and
// the start of painting it cost a block, not the line.
class LineMarks {
 public:
  static constexpr int kBlock = 2048;
  struct Mark {
    int pos;
    int x;
  };
  // The marks of the line that starts there (at least the line's start, at x 0).
  std::vector<Mark>& For(int lineStart);
  // The text or its formats changed from pos on: the marks that could have moved go.
  void ForgetFrom(int pos);
  void Clear() { m_lines.clear(); }

 private:
  struct Line {
    int start;
    std::vector<Mark> marks;
    unsigned long long used;
  };
  static constexpr std::size_t kLines = 8;
  std::vector<Line> m_lines;
  unsigned long long m_clock = 0;
};

// The widths of characters as the measurer gave them (the only place they are kept, so that
// laying out a large text asks about each distinct character once), the tab stop, and the
// marks along long lines. One belongs to each editor, and so to one text: a width is kept by
// format id and by the character's code in that text, whose meaning may be the text's own (a
// code another text gives another character), and the editor clears it when it shows another
// text. Whoever changes what a format id looks like (the default format, the font) or the
// measurer clears it too; an edit or a format change forgets the marks after it.
class WidthCache {
 public:
  // The widths of one format id, by Slot(code); -1 where not asked yet.
  int* TableFor(int formatId);
  static std::size_t Slot(unsigned code);
  void Clear() {
    m_tables.clear();
    tabStop = 0;
    marks.Clear();
  }
  void ForgetFrom(int pos) { marks.ForgetFrom(pos); }

  LineMarks marks;
  int tabStop = 0;  // pixels between tab stops; 0: not asked yet

 private:
  struct Table {
    int formatId;
    std::vector<int> widths;
  };
  std::vector<Table> m_tables;
};

// The Unicode character that a character of the text (one or two bytes) shows as: its CP932
// character, U+FFFD for bytes that form none (a toolkit draws the replacement glyph for it);
// in a text with codes of its own (encoding/CodeTable.h), a code's character. The one place
// that turns the text's bytes into what is measured, drawn and printed.
char32_t ShownCode(std::string_view character, const encoding::CodeTable* codes);

// A character where a display line shows it.
struct PlacedChar {
  int pos;
  int length;
  int x;          // pixels from the line's start to its left edge
  int width;      // pixels to the next character (a tab's to its stop)
  char32_t code;  // what it shows as (ShownCode)
  bool tab;       // room up to a tab stop, where nothing is drawn
};

class Metrics {
 public:
  // codes: the text's own codes (null for a CP932 text), for what its characters show as.
  Metrics(const TextStore& store, const encoding::CodeTable* codes, const FormatRuns& runs,
          const CHARFORMAT& defaultFormat, const TextMeasurer& measurer, WidthCache& cache)
      : m_store(store), m_codes(codes), m_runs(runs), m_default(defaultFormat), m_measurer(measurer), m_cache(cache) {}

  // The characters of [start, end), which holds no line break.
  void Measure(int start, int end, std::vector<CharBox>& out) const;
  // The x after a character that starts at x.
  int Advance(int x, const CharBox& box) const;
  // Whether the line [start, end) is certainly at most `width` wide: the quick test that
  // lets most paragraphs skip the wrap. Answers false, to be measured in full, when the line
  // has several formats or a character not measured yet.
  bool Fits(int start, int end, int width) const;

  // A copy for another thread: it measures with the widths already cached only, never asking
  // the measurer or changing the cache (which must not change while it is in use). None for a
  // text with formats of its own. A character not measured yet makes Missed() true, and what
  // was measured since is to be thrown away.
  std::optional<Metrics> CachedOnly() const;
  bool Missed() const { return m_missed; }
  void ClearMissed() const { m_missed = false; }
  // x of pos within the line that starts at lineStart.
  int XOf(int lineStart, int pos) const;
  // The boundary in [lineStart, lineEnd] nearest to x.
  int PositionAt(int lineStart, int lineEnd, int x) const;
  // The characters of the line [lineStart, lineEnd) seen from x = left to x = right: from the
  // first whose right edge passes left to the first whose right edge passes right (or the
  // line's end), with their x. Returns the x after the last (where the walk ended when none
  // is placed). Costs what is placed and a block, however long the line.
  int Place(int lineStart, int lineEnd, int left, int right, std::vector<PlacedChar>& out) const;
  // The same along [start, end) of a line from where its character at start stands (startX),
  // appending to out: a walk from there, without the marks.
  int PlaceFrom(int start, int startX, int end, int left, int right, std::vector<PlacedChar>& out) const;
  // The width of a character that is not in the text (an input method's being composed), in
  // the default format.
  int WidthOf(const MeasuredChar& character) const;

 private:
  // Where to measure from for a position up to `limit` or an x up to `maxX` on the line: the
  // last mark at or before both, and where the stretch that holds the answer ends (the next
  // mark, or `limit`). Marks are laid first where the line is long enough to need them.
  struct Stretch {
    LineMarks::Mark from;
    int to;
  };
  Stretch Seek(int lineStart, int limit, int maxX) const;
  // The boxes of [start, end) after x = fromX, each with its x, calling `take(box, left,
  // right)` until it returns true; returns whether one did.
  template <typename Take>
  bool Walk(int start, int end, int fromX, Take take) const;
  // Pixels between tab stops, asked of the measurer once per cache.
  int TabStop() const;

  const TextStore& m_store;
  const encoding::CodeTable* m_codes;
  const FormatRuns& m_runs;
  const CHARFORMAT& m_default;
  const TextMeasurer& m_measurer;
  WidthCache& m_cache;
  mutable std::string m_scratch;
  const int* m_cachedOnly = nullptr;  // CachedOnly: the default format's widths
  int m_tabWidth = 0;                 // CachedOnly: the tab stop
  mutable bool m_missed = false;
};

}  // namespace zen::edit
