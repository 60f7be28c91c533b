// Wrapping a paragraph at a width: where the display lines after a line start begin, by the
// rules of where a line may end (LineBreaking.h), with the widths and tab stops of a measuring
// walk (Metrics.h). The window's layout wraps with it, and so does the printed page; an input
// method's text being composed wraps with the text it stands in (Composition.h).
//
// A long paragraph is wrapped in sections: after every kSectionBytes from the paragraph's
// start a new line starts, at the first place from there where a line may start (or, with
// none within half a section, at the character start there). What a line holds then depends
// only on the text from its section's start, so any part of a paragraph of many megabytes is
// laid out without wrapping all that comes before it, and an edit re-wraps at most its own
// section; the cost is one shorter line per section.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "LineBreaking.h"
#include "Metrics.h"
#include "TextStore.h"

namespace zen::edit {

inline constexpr int kSectionBytes = 128 * 1024;

// Where a line may break around the character of `length` bytes at pos.
inline BreakTraits BreakTraitsAt(const TextStore& store, int pos, int length) {
  const unsigned lead = store.At(pos);
  return BreakTraitsOf(length == 2 ? (lead << 8) | store.At(pos + 1) : lead);
}

// The sections of one paragraph [start, textEnd), `bytes` long but for where they start.
class Sections {
 public:
  Sections(const TextStore& store, int start, int textEnd, int bytes = kSectionBytes)
      : m_store(store), m_start(start), m_textEnd(textEnd), m_bytes(bytes) {}
  // Those of the paragraph holding pos (looked up on the editor's thread: the store keeps a
  // hint of its last lookup).
  static Sections Of(const TextStore& store, int pos, int bytes = kSectionBytes);

  int TextEnd() const { return m_textEnd; }
  // Whether the paragraph is one section.
  bool Single() const { return m_textEnd - m_start <= m_bytes; }
  // Where the section holding pos starts.
  int StartAt(int pos) const;
  // Where the first section after pos starts; -1 when pos is in the last one.
  int NextAfter(int pos) const;

 private:
  // The start of section k >= 1; -1 past the last one.
  int Boundary(long long k) const;

  const TextStore& m_store;
  int m_start;
  int m_textEnd;
  int m_bytes;
};

// The characters a wrap works on; each thread has its own.
struct WrapScratch {
  std::vector<CharBox> boxes;  // of the line being wrapped on
  std::vector<CharBox> chunk;  // one chunk of them
};

// The characters of a stretch of the text [from, end), measured a chunk at a time so that a
// long paragraph costs only as far as the wrap goes, in the paragraph's sections when given.
class TextBoxes {
 public:
  TextBoxes(const TextStore& store, const Metrics& metrics, int from, int end, std::vector<CharBox>& chunk,
            const Sections* sections = nullptr)
      : m_store(store), m_metrics(metrics), m_measured(from), m_end(end), m_chunk(chunk), m_sections(sections) {}
  // Appends the next chunk's boxes; false once the stretch is done.
  bool More(std::vector<CharBox>& boxes);
  BreakTraits Traits(const CharBox& box) const { return BreakTraitsAt(m_store, box.pos, box.length); }
  // Where the first section after pos starts, and with it a line; -1 for none.
  int NextSection(int pos) const { return m_sections ? m_sections->NextAfter(pos) : -1; }

 private:
  const TextStore& m_store;
  const Metrics& m_metrics;
  int m_measured;
  int m_end;
  std::vector<CharBox>& m_chunk;
  const Sections* m_sections;
};

// Appends the wrapped line starts after `from`, a line start, up to the text end of its
// paragraph, whose sections are given, for lines at most `width` wide (a space hangs past the
// width, and a line holds at least one character); stops, returning true, once `accept` takes
// the start just appended.
bool WrapFrom(const TextStore& store, const Metrics& metrics, int width, int from, const Sections& sections,
              std::vector<int>& starts, const std::function<bool(int)>* accept, WrapScratch& scratch);
// The same up to `end`, the text end of from's paragraph, in sections of the usual size.
bool WrapFrom(const TextStore& store, const Metrics& metrics, int width, int from, int end, std::vector<int>& starts,
              const std::function<bool(int)>* accept, WrapScratch& scratch);

// The same over any walk of characters from a line start: `source` appends their boxes a
// stretch at a time (More), tells where a line may break around each (Traits) and where the
// next section starts a line (NextSection); a start is the `pos` of the box it begins with.
template <typename Source>
bool WrapBoxes(Source& source, const Metrics& metrics, int width, std::vector<int>& starts,
               const std::function<bool(int)>* accept, std::vector<CharBox>& boxes) {
  boxes.clear();
  std::size_t lineFirst = 0;  // index of the first character of the current line
  std::size_t lastBreak = 0;  // the last index in the line that a line may start at, 0 = none
  std::size_t lastFit = 0;    // the last one that at least keeps the rules, 0 = none
  BreakTraits before;
  int x = 0;
  std::optional<int> section;  // where the next section, and a line, starts (-1: none)
  for (std::size_t i = 0;; ++i) {
    if (i >= boxes.size()) {
      // What lies before the current line is done with.
      if (lineFirst > 0) {
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(lineFirst));
        i -= lineFirst;
        lastBreak = lastBreak > lineFirst ? lastBreak - lineFirst : 0;
        lastFit = lastFit > lineFirst ? lastFit - lineFirst : 0;
        lineFirst = 0;
      }
      if (!source.More(boxes)) return false;
      if (i >= boxes.size()) return false;
      if (!section) section = source.NextSection(boxes.front().pos);
    }
    const BreakTraits traits = source.Traits(boxes[i]);
    if (boxes[i].pos == *section) {
      starts.push_back(*section);
      if (accept && (*accept)(*section)) return true;
      lineFirst = i;
      lastBreak = 0;
      lastFit = 0;
      x = 0;
      section = source.NextSection(*section);
    } else if (i > lineFirst && KeepsTheRules(before, traits)) {
      lastFit = i;
      if (MayBreakBetween(before, traits)) lastBreak = i;
    }
    const int next = metrics.Advance(x, boxes[i]);
    // A space never overflows the line: it hangs past the width, and the line breaks after it.
    if (next > width && i > lineFirst && !boxes[i].space) {
      // Break at the line's last place that allows it, else (a word longer than the line) at
      // the last that keeps the rules, else before this character; lay the new line out
      // from there.
      const std::size_t breakAt = lastBreak > lineFirst ? lastBreak : lastFit > lineFirst ? lastFit : i;
      const int start = boxes[breakAt].pos;
      starts.push_back(start);
      if (accept && (*accept)(start)) return true;
      if (start == *section) section = source.NextSection(start);
      lineFirst = breakAt;
      lastBreak = 0;
      lastFit = 0;
      x = 0;
      i = breakAt - 1;
      continue;
    }
    x = next;
    before = traits;
  }
}

// How far back from an edit at pos (in the paragraph that starts at paragraphStart) the lines
// wrapped at `width` may have moved: a line that starts before the position returned stays as
// it is. Where a line ends depends on the text up to the first character that no longer fits:
// at most a line's width of characters after its start (each at least one unit wide and two
// bytes at most), not counting the spaces, which hang past the width.
int WrapReachBack(const TextStore& store, int paragraphStart, int pos, int width);

}  // namespace zen::edit
