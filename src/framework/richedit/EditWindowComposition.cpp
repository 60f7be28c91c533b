// An input method's text in the edit control: what it composes shown in the text's lines as if
// it were typed in place of the selection (editmodel/Composition.h), its clauses and cursor,
// where its candidates go, the text around the caret that it reads to take a selected word
// back, and the text around the caret that its commit replaces.
#include <algorithm>
#include <climits>

#include "framework/base/Constants.h"
#include "framework/encoding/Unicode.h"
#include "framework/encoding/Utf8.h"
#include "framework/richedit/EditWindow.h"
#include "framework/window/Wnd.h"

namespace zen::edit {
namespace {

toolkit::Toolkit* Tk() { return toolkit::Current(); }

// The characters of UTF-8 text (what is not well formed: U+FFFD a byte).
std::u32string CharactersOf(std::string_view utf8) {
  std::u32string chars;
  for (std::size_t i = 0; i < utf8.size();) {
    const encoding::utf8::Read read = encoding::utf8::ReadAt(utf8, i);
    chars += read.length > 0 ? read.code : U'\uFFFD';
    i += std::max<std::size_t>(1, read.length);
  }
  return chars;
}

// The text an input method reads around the caret: this many bytes on either side of the caret
// and the selection, and a selection at most twice as long, so that the part stays below the
// few thousand characters an input method takes.
constexpr int kSurroundingBytes = 1000;

}  // namespace

void EditWindow::SetComposition(const Composition& composition) {
  const bool was = m_composed.Active();
  m_composition = composition;
  m_composed.Set(CharactersOf(composition.utf8));
  if (!m_composed.Active()) m_composition = {};
  if (was || m_composed.Active()) {
    m_caretMoved = true;
    KeepCompositionInView();
    Repaint();
  }
}

std::optional<toolkit::EditSurface::LinePoint> EditWindow::CaretAt() const {
  if (!m_composed.Active()) return LinePoint{LineOfPosition(m_model.GetCaret()), XOfPosition(m_model.GetCaret())};
  if (m_composition.cursor < 0) return std::nullopt;
  const ComposedLines::Place place = m_composed.PlaceOf(m_composition.cursor);
  return LinePoint{place.line, place.x};
}

toolkit::EditSurface::LinePoint EditWindow::CandidatesAt() const {
  if (!m_composed.Active()) return *CaretAt();
  int index = m_composition.cursor >= 0 ? m_composition.cursor : INT_MAX;
  for (const Clause& clause : m_composition.clauses) {
    if (clause.focused) {
      index = clause.start;
      break;
    }
  }
  const ComposedLines::Place place = m_composed.PlaceOf(index);
  return {place.line, place.x};
}

void EditWindow::KeepCompositionInView() {
  m_composedScroll = {};
  if (!m_composed.Active()) return;
  const LinePoint at = CandidatesAt();
  const int first = FirstVisibleLine();
  const int page = std::max(1, m_model.GetPageLines());
  if (at.line < first) m_composedScroll.line = at.line - first;
  if (at.line >= first + page) m_composedScroll.line = at.line - page + 1 - first;
  // Sideways as the caret comes into view: a quarter of the window beyond it.
  const int width = m_model.GetViewportWidth();
  if (width <= 0) return;
  const int offset = HorizontalOffset();
  const int margin = std::max(1, width / 4);
  if (at.x < offset) m_composedScroll.x = std::max(0, at.x - margin) - offset;
  if (at.x > offset + width - 2) m_composedScroll.x = at.x + margin - width - offset;
}

// ---- The composed piece ----

toolkit::EditSurface::Piece EditWindow::ComposedPiece(int line, int left, int right) const {
  Piece piece;
  if (line < 0 || line >= LineCount()) return piece;
  const int start = m_composed.LineStart(line);
  const ComposedLines::Piece part = m_composed.LinePiece(line, left, right);
  const std::vector<PlacedChar>& chars = part.text.chars;
  piece.right = part.text.endX;
  piece.glyphs.reserve(chars.size());
  for (const PlacedChar& c : chars) piece.glyphs.push_back({c.pos - start, c.x, c.width, c.code, c.tab});
  const auto composedAt = static_cast<std::size_t>(part.composedAt);
  const auto composedEnd = composedAt + static_cast<std::size_t>(part.composedCount);
  AddTextRuns(piece, chars, 0, composedAt);
  // The composition's glyphs in the default format, a run per clause.
  const auto clauseOf = [this](int index) {
    int found = -1;
    for (std::size_t i = 0; i < m_composition.clauses.size(); ++i) {
      const Clause& clause = m_composition.clauses[i];
      if (index >= clause.start && index < clause.end) found = static_cast<int>(i);
    }
    return found;
  };
  GlyphRun run;
  run.font = toolkit::FontSpecOf(m_model.GetDefaultCharFormat());
  run.color = toolkit::ColorOf(m_model.GetDefaultCharFormat());
  run.ascent = Tk()->Metrics().Ascent(run.font);
  run.composing = true;
  for (std::size_t at = composedAt; at < composedEnd;) {
    const int index = part.firstComposed + static_cast<int>(at - composedAt);
    run.clause = clauseOf(index);
    run.begin = static_cast<int>(at);
    while (at < composedEnd && clauseOf(part.firstComposed + static_cast<int>(at - composedAt)) == run.clause) ++at;
    run.end = static_cast<int>(at);
    piece.runs.push_back(run);
  }
  AddTextRuns(piece, chars, composedEnd, chars.size());
  return piece;
}

// ---- Reading and replacing around the caret ----

toolkit::EditSurface::Surrounding EditWindow::SurroundingText() const {
  const TextStore& store = m_model.Document().Store();
  const encoding::CodeTable* codes = m_model.Document().Codes();
  const int caret = m_model.GetCaret();
  const int paragraph = store.ParagraphOf(caret);
  const int paragraphStart = store.ParagraphStart(paragraph);
  const int paragraphEnd = store.ParagraphTextEnd(paragraph);
  const int anchor = std::clamp(m_model.GetAnchor(), paragraphStart, paragraphEnd);
  int low = std::min(caret, anchor);
  int high = std::max(caret, anchor);
  if (high - low > 2 * kSurroundingBytes) low = high = caret;  // a long selection: the caret's end of it
  int from = std::max(paragraphStart, low - kSurroundingBytes);
  int to = std::min(paragraphEnd, high + kSurroundingBytes);
  from = store.CharStart(from);
  if (!store.IsCharBoundary(to)) to = store.NextChar(to);
  const auto utf8Of = [&](int start, int end) { return encoding::ToUtf8(store.Text(start, end - start), codes); };
  Surrounding surrounding;
  surrounding.utf8 = utf8Of(from, to);
  surrounding.cursor = static_cast<int>(utf8Of(from, caret).size());
  surrounding.anchor = static_cast<int>(utf8Of(from, std::clamp(anchor, from, to)).size());
  return surrounding;
}

int EditWindow::MovedByUnits16(int pos, int units) const {
  const TextStore& store = m_model.Document().Store();
  const encoding::CodeTable* codes = m_model.Document().Codes();
  // A line break is one unit, a character beyond U+FFFF two.
  const auto unitsOf = [&](int start, int end) {
    if (end - start == 2 && store.At(start) == '\r') return 1;
    const std::string bytes = store.Text(start, end - start);
    return encoding::UnicodeAt(bytes, 0, codes).code > 0xFFFF ? 2 : 1;
  };
  for (; units > 0 && pos < store.Length(); pos = store.NextChar(pos)) units -= unitsOf(pos, store.NextChar(pos));
  for (; units < 0 && pos > 0; pos = store.PrevChar(pos)) units += unitsOf(store.PrevChar(pos), pos);
  return pos;
}

void EditWindow::RemoveAroundCaret16(int from, int length) {
  UndoGroup group(m_model);
  int selStart = 0;
  int selEnd = 0;
  GetSelection(selStart, selEnd);
  if (selStart != selEnd) m_window.SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
  const int start = MovedByUnits16(selStart, from);
  const int end = MovedByUnits16(start, std::max(0, length));
  m_window.SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  if (end > start) m_window.SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
}

}  // namespace zen::edit
