/*
 * Lays out the display lines around an input method's composition lazily and answers line,
 * position and pixel queries from that one layout. Lines() builds it on the first query after
 * Set() or Forget(), and nothing here notices a change in the model by itself, so a missed
 * Forget() leaves stale answers. Queries about lines outside the composed ones go to the model
 * with the line number moved by Delta(). Those inside convert to composed positions and walk up to
 * three stretches: text before the selection, the composition's characters, text after it. Wrapped
 * lines walk the last stretch on from the current x, while unwrapped ones move the text's own x by
 * two precomputed shifts.
 */
#include "Composition.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <utility>

#include "Wrap.h"
#include "framework/base/Cp932.h"

namespace zen::edit {
namespace {

// A line's characters through the composition: the text's before it, its own, and the text's
// after it, the last ones moved to composed positions; the sections of the paragraphs before
// and after it start lines where they do in the text.
class ComposedBoxes {
 public:
  // The vectors, characters and sections are kept by reference, so they must outlive this object
  // and stay unchanged while the wrap runs.
  ComposedBoxes(const TextStore& store, const Metrics& metrics, int from, int selStart, int selEnd, int textEnd,
                const std::vector<int>& widths, const std::vector<BreakTraits>& traits, const std::u32string& chars,
                std::vector<CharBox>& chunk, const Sections& sectionsBefore, const Sections& sectionsAfter)
      : m_before(store, metrics, from, selStart, chunk),
        m_after(store, metrics, selEnd, textEnd, chunk),
        m_start(selStart),
        m_end(selEnd),
        m_shift(selStart + static_cast<int>(widths.size()) - selEnd),
        m_widths(widths),
        m_traits(traits),
        m_chars(chars),
        m_sectionsBefore(sectionsBefore),
        m_sectionsAfter(sectionsAfter) {}

  // Hands out boxes in three stages, appending to what the caller already holds: the text before
  // until it runs dry, the whole composition in one go, then the text after. False comes only from
  // the last stage, when no text is left.
  bool More(std::vector<CharBox>& boxes) {
    if (m_stage == 0) {
      if (m_before.More(boxes)) return true;
      m_stage = 1;
    }
    if (m_stage == 1) {
      // The stage moves on before the boxes are pushed, so the composition is given exactly once.
      m_stage = 2;
      for (std::size_t i = 0; i < m_widths.size(); ++i) {
        boxes.push_back({m_start + static_cast<int>(i), 1, m_widths[i], false, m_chars[i] == U' '});
      }
      return true;
    }
    const std::size_t first = boxes.size();
    if (!m_after.More(boxes)) return false;
    // Only the boxes just appended are moved; those before `first` already have composed
    // positions, and moving them again would put them out of place.
    for (std::size_t i = first; i < boxes.size(); ++i) boxes[i].pos += m_shift;
    return true;
  }

  // The box's composed position tells which of the three sources it came from. A box of the text
  // after the selection is moved back first, since m_after knows text positions only.
  BreakTraits Traits(const CharBox& box) const {
    if (box.pos < m_start) return m_before.Traits(box);
    const int index = box.pos - m_start;
    if (index < static_cast<int>(m_traits.size())) return m_traits[static_cast<std::size_t>(index)];
    CharBox inText = box;
    inText.pos -= m_shift;
    return m_after.Traits(inText);
  }

  // Section starts inside the selection are left out from both sides, because that text is not
  // shown. The lower bound m_end - 1 lets a section that starts exactly at the selection's end
  // still be found.
  int NextSection(int composed) const {
    if (composed < m_start) {
      const int section = m_sectionsBefore.NextAfter(composed);
      if (section >= 0 && section < m_start) return section;
    }
    const int section = m_sectionsAfter.NextAfter(std::max(composed - m_shift, m_end - 1));
    return section < 0 ? -1 : section + m_shift;
  }

 private:
  TextBoxes m_before;
  TextBoxes m_after;
  int m_start;
  int m_end;
  int m_shift;
  const std::vector<int>& m_widths;
  const std::vector<BreakTraits>& m_traits;
  const std::u32string& m_chars;
  const Sections& m_sectionsBefore;
  const Sections& m_sectionsAfter;
  int m_stage = 0;
};

// The first tab in [from, end) of the text, or end: a byte search, since no trail byte is one.
int FirstTab(const TextStore& store, int from, int end) {
  // The store holds its text in two stretches, so the search runs over the front and then the
  // back, with offsets in the back counted from `split`. `from` must not be past `end`, or the
  // length would turn into a huge unsigned number.
  const std::string_view front = store.Front();
  const std::string_view back = store.Back();
  const int split = static_cast<int>(front.size());
  const auto find = [](std::string_view bytes, int offset, int length) {
    const std::size_t at = bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)).find('\t');
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
  };
  if (from < split) {
    const int at = find(front, from, std::min(end, split) - from);
    if (at >= 0) return from + at;
  }
  const int second = std::max(from, split);
  if (second < end) {
    const int at = find(back, second - split, end - second);
    if (at >= 0) return second + at;
  }
  return end;
}

// Stands for any tab when asking Metrics::Advance where one that starts at a given x ends; its
// position plays no part in that.
constexpr CharBox kTab{0, 1, 0, true, false};

}  // namespace

// Only marks the layout as out of date; the work is done by the next query, so several calls in a
// row cost one layout.
void ComposedLines::Set(std::u32string chars) {
  m_chars = std::move(chars);
  m_laid = false;
}

const ComposedLines::Laid& ComposedLines::Lines() const {
  if (m_laid) return m_lines;
  // Set before the work starts, so nothing called from here on may ask Lines(): it would get the
  // previous layout. The new one replaces m_lines only once it is complete.
  m_laid = true;
  Laid laid;
  const TextStore& store = m_model.Document().Store();
  const Metrics metrics = m_model.WindowMetrics();
  m_model.GetSel(laid.selStart, laid.selEnd);
  if (laid.selStart > laid.selEnd) std::swap(laid.selStart, laid.selEnd);
  // An end of the selection between a CR and its LF: what replaces the selection takes the pair
  // whole, and what is typed at a caret there goes before it.
  const bool collapsed = laid.selStart == laid.selEnd;
  // The start is moved first because a collapsed selection then takes its end from it. In "a\r\nb"
  // a caret at 2 becomes [1, 1), while a selection [0, 2) becomes [0, 3).
  if (store.InsideLineBreak(laid.selStart)) --laid.selStart;
  if (store.InsideLineBreak(laid.selEnd)) laid.selEnd = collapsed ? laid.selStart : laid.selEnd + 1;
  const int n = static_cast<int>(m_chars.size());
  // With the selection [5, 8) and two characters the shift is 5 + 2 - 8 = -1: text position 8
  // stands at composed position 7.
  laid.shift = laid.selStart + n - laid.selEnd;
  for (const char32_t c : m_chars) {
    // What the character would be in a document: its CP932 bytes, or (for one that CP932
    // lacks) a code of the document's own table, two bytes like these.
    const std::optional<std::string> inCp932 = cp932::EncodeChar(c);
    const std::string bytes = inCp932.value_or("\xF0\x40");
    laid.widths.push_back(metrics.WidthOf(MeasuredChar(bytes, c)));
    BreakTraits traits;
    traits.wide = true;  // what CP932 lacks (an emoji) breaks like a Japanese character
    if (inCp932) {
      const auto lead = static_cast<unsigned char>((*inCp932)[0]);
      // Two bytes make one code with the lead byte on top: 82 A0 gives 0x82A0. A single byte is
      // its own code.
      traits = BreakTraitsOf(inCp932->size() == 2 ? (lead << 8) | static_cast<unsigned char>((*inCp932)[1]) : lead);
    }
    laid.traits.push_back(traits);
  }
  const int startParagraph = store.ParagraphOf(laid.selStart);
  const int endParagraph = store.ParagraphOf(laid.selEnd);
  const int textEnd = store.ParagraphTextEnd(endParagraph);
  const bool wrap = m_model.WrapsLines();
  const int width = m_model.GetWrapWidth();
  // From a line the composition cannot have moved: the one that holds its start, unwrapped.
  const int from = wrap ? WrapReachBack(store, store.ParagraphStart(startParagraph), laid.selStart, width) : laid.selStart;
  laid.firstLine = m_model.ShownLineOf(from);
  // A text position serves as a composed one here, as the two are the same up to the selection's
  // start.
  laid.starts.push_back(m_model.ShownLineStart(laid.firstLine));
  std::optional<int> met;
  if (wrap) {
    // Wrapped until a line starts, after the composition, where one of the editor's does.
    const std::function<bool(int)> meets = [&](int composed) {
      // Before the composition's end old and new line starts may coincide by chance, but the
      // characters still to come would push the lines apart again.
      if (composed < laid.selStart + n) return false;
      const int pos = composed - laid.shift;
      return m_model.ShownLineStart(m_model.ShownLineOf(pos)) == pos;
    };
    std::vector<CharBox> chunk;
    std::vector<CharBox> boxes;
    const Sections sectionsBefore = m_model.SectionsOf(startParagraph);
    const Sections sectionsAfter = m_model.SectionsOf(endParagraph);
    ComposedBoxes source(store, metrics, laid.starts.front(), laid.selStart, laid.selEnd, textEnd, laid.widths, laid.traits,
                         m_chars, chunk, sectionsBefore, sectionsAfter);
    if (WrapBoxes(source, metrics, width, laid.starts, &meets, boxes)) {
      // When the wrap stops at a meeting point, the last start it added belongs to an editor's
      // line that stays, so it is taken off the list and kept as the end of the composed lines.
      met = laid.starts.back();
      laid.starts.pop_back();
    }
  }
  laid.wrapped = wrap;
  if (!wrap) {
    const int lineStart = laid.starts.front();
    int composedEnd = metrics.XOf(lineStart, laid.selStart);
    for (const int w : laid.widths) composedEnd += w;
    laid.tab = FirstTab(store, laid.selEnd, textEnd);
    // Both x values are measured from the same line start. XAfter() and PlaceAfter() must measure
    // from it too, or the shifts would not fit.
    laid.shiftBefore = composedEnd - metrics.XOf(lineStart, laid.selEnd);
    laid.shiftAfter = laid.shiftBefore;
    if (laid.tab < textEnd) {
      const int tabX = metrics.XOf(lineStart, laid.tab);
      // A tab can swallow the shift. With stops every 40 pixels, a tab at 50 that moves by 10 to
      // 60 still ends at 80, so what follows it moves by 0.
      laid.shiftAfter = metrics.Advance(tabX + laid.shiftBefore, kTab) - metrics.Advance(tabX, kTab);
    }
  }
  if (met) {
    laid.linesEnd = *met;
    laid.after = *met - laid.shift;
    laid.lastLine = m_model.ShownLineOf(laid.after) - 1;
  } else {
    laid.linesEnd = textEnd + laid.shift;
    // After the last paragraph nothing follows, and INT_MAX keeps LineOf() from ever taking a
    // position for one past the composed lines.
    laid.after = endParagraph + 1 < store.ParagraphCount() ? store.ParagraphStart(endParagraph + 1) : INT_MAX;
    laid.lastLine = m_model.ShownLineOf(textEnd);
  }
  m_lines = std::move(laid);
  return m_lines;
}

int ComposedLines::Start() const { return Lines().selStart; }
int ComposedLines::End() const { return Lines().selEnd; }

int ComposedLines::LineWidth() const {
  const int line = ComposedLine(Lines().selStart);
  return XOfComposed(line, LineEnd(line));  // unwrapped, from the line's marks
}

// The whole selection falls together on the composition's start, so TextPosition() does not undo
// this for positions inside it. For [5, 8) with two characters, 6 gives 5 and 8 gives 7.
int ComposedLines::Composed(int pos) const {
  const Laid& laid = Lines();
  if (pos < laid.selStart) return pos;
  return pos < laid.selEnd ? laid.selStart : pos + laid.shift;
}

int ComposedLines::TextPosition(int composed) const {
  const Laid& laid = Lines();
  if (composed < laid.selStart) return composed;
  const int afterComposition = laid.selStart + static_cast<int>(m_chars.size());
  return composed < afterComposition ? laid.selStart : composed - laid.shift;
}

int ComposedLines::ComposedLine(int composed) const {
  const std::vector<int>& starts = Lines().starts;
  const auto after = std::upper_bound(starts.begin(), starts.end(), composed);
  return std::max(0, static_cast<int>(after - starts.begin()) - 1);
}

int ComposedLines::LineEnd(int index) const {
  const Laid& laid = Lines();
  const auto next = static_cast<std::size_t>(index) + 1;
  return next < laid.starts.size() ? laid.starts[next] : laid.linesEnd;
}

int ComposedLines::Delta() const {
  const Laid& laid = Lines();
  return static_cast<int>(laid.starts.size()) - (laid.lastLine - laid.firstLine + 1);
}

int ComposedLines::LineCount() const {
  if (!Active()) return m_model.ShownLineCount();
  return m_model.ShownLineCount() + Delta();
}

int ComposedLines::FromEditorLine(int line) const {
  if (!Active()) return line;
  const Laid& laid = Lines();
  if (line < laid.firstLine) return line;
  if (line > laid.lastLine) return line + Delta();
  return laid.firstLine + ComposedLine(Composed(m_model.ShownLineStart(line)));
}

int ComposedLines::ToEditorLine(int line) const {
  if (!Active()) return line;
  const Laid& laid = Lines();
  if (line < laid.firstLine) return line;
  const int count = static_cast<int>(laid.starts.size());
  if (line >= laid.firstLine + count) return line - Delta();
  // The clamp keeps the answer among the lines that were replaced, so a composed line never maps
  // to one outside them.
  return std::clamp(m_model.ShownLineOf(LineStart(line)), laid.firstLine, laid.lastLine);
}

int ComposedLines::LineStart(int line) const {
  if (!Active()) return m_model.ShownLineStart(line);
  const Laid& laid = Lines();
  const int index = line - laid.firstLine;
  if (index < 0) return m_model.ShownLineStart(line);
  if (index >= static_cast<int>(laid.starts.size())) return m_model.ShownLineStart(line - Delta());
  return TextPosition(laid.starts[static_cast<std::size_t>(index)]);
}

// `after` decides in text positions what lies past the composed lines, and must agree with
// lastLine, which FromEditorLine() uses for the same question.
int ComposedLines::LineOf(int pos) const {
  if (!Active()) return m_model.ShownLineOf(pos);
  const Laid& laid = Lines();
  pos = std::clamp(pos, 0, m_model.GetTextLength());
  if (pos < TextPosition(laid.starts.front())) return m_model.ShownLineOf(pos);
  if (pos >= laid.after) return m_model.ShownLineOf(pos) + Delta();
  return laid.firstLine + ComposedLine(Composed(pos));
}

int ComposedLines::XOfComposed(int index, int composed) const {
  const Laid& laid = Lines();
  const Metrics metrics = m_model.WindowMetrics();
  const int compositionEnd = laid.selStart + static_cast<int>(m_chars.size());
  int at = laid.starts[static_cast<std::size_t>(index)];
  int x = 0;
  if (at < laid.selStart) {
    const int to = std::min(composed, laid.selStart);
    x = metrics.XOf(at, to);
    at = to;
  }
  for (; at < composed && at < compositionEnd; ++at) x += laid.widths[static_cast<std::size_t>(at - laid.selStart)];
  // Unwrapped lines can be very long, so x comes from the text's own x and a shift instead of a
  // walk on from the composition.
  if (at < composed && !laid.wrapped) return XAfter(TextPosition(composed));
  if (at < composed) {
    std::vector<PlacedChar> none;
    // The walk goes on from the x reached so far, so that tabs stop where they now stand. Only the
    // x it returns is used.
    x = metrics.PlaceFrom(TextPosition(at), x, TextPosition(composed), INT_MAX, INT_MAX, none);
  }
  return x;
}

int ComposedLines::XAfter(int pos) const {
  const Laid& laid = Lines();
  const int x = m_model.WindowMetrics().XOf(laid.starts.front(), pos);
  // The tab itself starts where the first shift puts it; only what follows it takes the second.
  return x + (pos <= laid.tab ? laid.shiftBefore : laid.shiftAfter);
}

// The text's own characters where an unwrapped line shows them, in two stretches of one shift
// each: up to the first tab after the selection, and from it on.
void ComposedLines::PlaceAfter(int pos, int end, int left, int right, std::vector<PlacedChar>& out, bool& passed) const {
  const Laid& laid = Lines();
  const Metrics metrics = m_model.WindowMetrics();
  std::vector<PlacedChar> part;
  const auto place = [&](int from, int to, int shift) {
    if (passed || from >= to) return;
    const auto moved = [shift](int x) {  // the text's own x of a composed one, within int
      // Computed in long long because `right` may be INT_MAX and the shift negative, which would
      // overflow an int.
      return static_cast<int>(std::clamp(static_cast<long long>(x) - shift, 0LL, static_cast<long long>(INT_MAX)));
    };
    const int x = metrics.Place(laid.starts.front(), to, moved(left), moved(right), part);
    for (PlacedChar c : part) {
      // Place() walks from the line's start, so it can also return characters before `from`, which
      // are hidden or already placed.
      if (c.pos < from) continue;
      c.x += shift;
      out.push_back(c);
    }
    passed = static_cast<long long>(x) + shift > right;
  };
  place(pos, std::min(end, laid.tab), laid.shiftBefore);
  if (laid.tab >= end || passed) return;
  // The tab itself ends at its stop from where it starts now.
  if (pos <= laid.tab) {
    const int tabX = XAfter(laid.tab);
    const int stop = metrics.Advance(tabX, kTab);
    if (stop > left) out.push_back({laid.tab, 1, tabX, stop - tabX, U'\t', true});
    passed = stop > right;
  }
  place(std::max(pos, laid.tab + 1), end, laid.shiftAfter);
}

int ComposedLines::XOf(int pos) const {
  if (!Active()) return m_model.XFromPosition(pos);
  const int line = LineOf(pos);
  const int index = line - Lines().firstLine;
  if (index < 0 || index >= static_cast<int>(Lines().starts.size())) return m_model.XFromPosition(pos);
  // A position in the line's break is past its text and is shown at the text's end.
  return XOfComposed(index, std::min(Composed(pos), LineEnd(index)));
}

ComposedLines::Place ComposedLines::PlaceOf(int index) const {
  const Laid& laid = Lines();
  const int size = static_cast<int>(m_chars.size());
  // After the last character is where the text after the selection goes on, which may start
  // the editor's line after the composed ones.
  if (index >= size) return {LineOf(laid.selEnd), XOf(laid.selEnd)};
  const int composed = laid.selStart + std::max(0, index);
  const int line = ComposedLine(composed);
  return {laid.firstLine + line, XOfComposed(line, composed)};
}

ComposedLines::Piece ComposedLines::LinePiece(int line, int left, int right) const {
  Piece piece;
  // Without a composition the index is -1, which leads to the editor's own piece with the line
  // number unchanged.
  const int index = Active() ? line - Lines().firstLine : -1;
  if (index < 0 || index >= static_cast<int>(Lines().starts.size())) {
    piece.text = m_model.GetDisplayLinePiece(index < 0 ? line : line - Delta(), left, right);
    return piece;
  }
  const Laid& laid = Lines();
  const Metrics metrics = m_model.WindowMetrics();
  const int compositionEnd = laid.selStart + static_cast<int>(m_chars.size());
  const int end = LineEnd(index);
  std::vector<PlacedChar>& chars = piece.text.chars;
  int at = laid.starts[static_cast<std::size_t>(index)];
  int x = 0;
  int placedTo = at;    // where the last character placed ends, in composed positions
  bool passed = false;  // the walk went past right
  if (at < laid.selStart) {
    const int to = std::min(end, laid.selStart);
    x = metrics.Place(at, to, left, right, chars);
    if (!chars.empty()) placedTo = chars.back().pos + chars.back().length;
    passed = x > right;
    at = to;
  }
  piece.composedAt = static_cast<int>(chars.size());
  piece.firstComposed = std::max(0, at - laid.selStart);
  for (; !passed && at < end && at < compositionEnd; ++at) {
    const auto i = static_cast<std::size_t>(at - laid.selStart);
    const int next = x + laid.widths[i];
    if (next > left) {
      // The first character reaching past `left` fixes the index. With widths of 10 and left = 25,
      // those ending at 10 and 20 are skipped and firstComposed becomes 2.
      if (piece.composedCount == 0) piece.firstComposed = static_cast<int>(i);
      chars.push_back({laid.selStart, 0, x, laid.widths[i], m_chars[i], false});
      ++piece.composedCount;
      placedTo = at + 1;
    }
    x = next;
    passed = next > right;
  }
  if (!passed && at < end) {
    const std::size_t before = chars.size();
    if (laid.wrapped) {
      x = metrics.PlaceFrom(TextPosition(at), x, TextPosition(end), left, right, chars);
      passed = x > right;
    } else {
      PlaceAfter(TextPosition(at), TextPosition(end), left, right, chars, passed);
      // PlaceAfter() gives back no x, so it is taken from the last character placed, or computed
      // for the line's end when none was.
      x = chars.size() > before ? chars.back().x + chars.back().width : XAfter(TextPosition(end));
    }
    // These characters carry text positions, while placedTo is compared with `end` in composed
    // ones, hence the shift.
    if (chars.size() > before) placedTo = chars.back().pos + chars.back().length + laid.shift;
  }
  piece.text.endX = x;
  // The line's last character may itself cross `right`; the walk has then passed it, yet nothing
  // of the line is left out.
  piece.text.toLineEnd = !passed || placedTo >= end;
  if (chars.empty()) {
    piece.text.start = piece.text.end = TextPosition(end);
    piece.text.x = x;
  } else {
    piece.text.start = chars.front().pos;
    piece.text.end = chars.back().pos + chars.back().length;
    piece.text.x = chars.front().x;
  }
  return piece;
}

}  // namespace zen::edit
