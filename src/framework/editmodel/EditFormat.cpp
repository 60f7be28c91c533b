// The model's character formats, font, background colour and what a painter asks for.
#include <algorithm>

#include "CharFormatOps.h"
#include "EditModel.h"

namespace zen::edit {

namespace {

// The system background is a fixed white here; the platform is not asked for its colour.
constexpr COLORREF kSystemBackground = RGB(255, 255, 255);

}  // namespace

// Returns the colour shown before the call, so it must be read before the members change. Going to
// the system colour ignores `color` and leaves m_background as it was.
COLORREF EditModel::SetBackgroundColor(bool useSystemColor, COLORREF color) {
  Operation op(*this);
  const COLORREF previous = GetBackgroundColor();
  m_systemBackground = useSystemColor;
  if (!useSystemColor) m_background = color;
  m_report.background = true;
  return previous;
}

COLORREF EditModel::GetBackgroundColor() const { return m_systemBackground ? kSystemBackground : m_background; }

// Shared last step of the format changes: drops the widths known from `start` on, marks the
// document modified even for an empty range, and widens the range to report.
void EditModel::NoteFormatChange(int start, int end) {
  m_widths.ForgetFrom(start);
  m_doc->SetModified(true);
  auto& formats = m_report.formats;
  // The first range seeds the pair, so that min and max have real values to work on. Later ones
  // only widen it: [2, 5) and then [8, 10) report [2, 10).
  if (!formats) formats = std::pair{start, end};
  formats->first = std::min(formats->first, start);
  formats->second = std::max(formats->second, end);
}

void EditModel::SetFont(const char* face, int heightTwips, BYTE charSet) {
  Operation op(*this);
  SetFaceName(m_defaultFormat, face);
  m_defaultFormat.yHeight = heightTwips;
  m_defaultFormat.bCharSet = charSet;
  // Bold, italic, underline and strikeout go off with a new font; the other effect bits and the
  // colour stay.
  m_defaultFormat.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
  // A font is for all of the text: explicit spans keep only their colours and effects.
  m_formats.StripAttributes(kFontAttributes);
  m_widths.Clear();
  m_longestWidth.reset();
  // The format waiting at the caret loses its font attributes like the spans do, or the next typed
  // text would bring the old font back. When nothing else is left in its mask it becomes the
  // default.
  if (m_insertionFormat && *m_insertionFormat != FormatRuns::kDefault) {
    FormatOverride o = m_formats.Override(*m_insertionFormat);
    o.mask &= ~kFontAttributes;
    m_insertionFormat = o.mask == 0 ? FormatRuns::kDefault : m_formats.Intern(o);
  }
  // Comes after the default format, the spans and the insertion format have changed and the old
  // widths are gone, so that it finds them all in their new state.
  MeasuresChanged();
  NoteFormatChange(0, Store().Length());
}

CHARFORMAT EditModel::GetDefaultCharFormat() const {
  CHARFORMAT f = m_defaultFormat;
  f.dwMask = kAllAttributes;
  return f;
}

// Takes over only the attributes named in dwMask. Unlike SetFont() it leaves the spans alone, so
// text with an explicit attribute keeps it.
void EditModel::SetDefaultCharFormat(const CHARFORMAT& format) {
  Operation op(*this);
  ApplyAttributes(m_defaultFormat, format, format.dwMask);
  m_widths.Clear();
  m_longestWidth.reset();
  MeasuresChanged();
  NoteFormatChange(0, Store().Length());
}

// At a caret this is the format for text typed there. For a selection the values are the first
// piece's and dwMask names the attributes shared throughout: bold red beside plain red keeps
// CFM_COLOR and loses CFM_BOLD, so a caller must check the mask before using a value.
CHARFORMAT EditModel::GetSelectionCharFormat() const {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  if (start == end) {
    const int id = InsertionFormat(start);
    return m_formats.Effective(id, m_defaultFormat);
  }
  const std::vector<FormatRuns::Span> pieces = m_formats.Pieces(start, end);
  CHARFORMAT first = m_formats.Effective(pieces.front().id, m_defaultFormat);
  DWORD mask = kAllAttributes;
  for (const FormatRuns::Span& piece : pieces) mask &= SameAttributes(first, m_formats.Effective(piece.id, m_defaultFormat));
  first.dwMask = mask;
  return first;
}

void EditModel::FormatRange(int start, int end, const CHARFORMAT& format) {
  for (const FormatRuns::Span& piece : m_formats.Pieces(start, end)) {
    // Each piece is combined with the new format separately, so that pieces can go on differing in
    // attributes the format does not name.
    m_formats.Assign(piece.start, piece.end, m_formats.Combine(piece.id, format));
  }
  m_layout.Rewrap(start, end);
  m_longestWidth.reset();
  NoteFormatChange(start, end);
}

void EditModel::SetSelectionCharFormat(const CHARFORMAT& format) {
  Operation op(*this);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  if (start == end) {
    // Builds on the format already in force at the caret, so setting bold and then italic gives
    // both. No text changes its look, hence no rewrap.
    m_insertionFormat = m_formats.Combine(InsertionFormat(start), format);
    NoteFormatChange(start, end);
    return;
  }
  FormatRange(start, end, format);
}

void EditModel::SetAllCharFormat(const CHARFORMAT& format) {
  Operation op(*this);
  // In an empty text this does nothing: neither the default nor the insertion format is touched.
  if (Store().Length() > 0) FormatRange(0, Store().Length(), format);
}

// --- Painting (display lines in the shown numbering) --------------------------------------

std::string EditModel::GetDisplayLineText(int line) const {
  if (line < 0 || line >= m_layout.ShownLineCount()) return {};
  const int start = m_layout.ShownLineStart(line);
  return Store().Text(start, m_layout.ShownLineTextEnd(line) - start);
}

std::vector<EditModel::FormatRun> EditModel::GetDisplayLineRuns(int line) const {
  if (line < 0 || line >= m_layout.ShownLineCount()) return {};
  const int start = m_layout.ShownLineStart(line);
  const int end = m_layout.ShownLineTextEnd(line);
  // Needed because GetFormatRuns() answers an empty range with one run of length 0, while an empty
  // line is to give none.
  if (end <= start) return {};
  return GetFormatRuns(start, end);
}

void EditModel::GetParagraph(int pos, int& textEnd, int& next) const {
  const int paragraph = Store().ParagraphOf(std::clamp(pos, 0, Store().Length()));
  textEnd = Store().ParagraphTextEnd(paragraph);
  next = Store().ParagraphNext(paragraph);
}

std::vector<EditModel::FormatRun> EditModel::GetFormatRuns(int start, int end) const {
  std::vector<FormatRun> runs;
  start = std::clamp(start, 0, Store().Length());
  end = std::clamp(end, start, Store().Length());
  if (start == end) {
    runs.push_back({start, 0, m_formats.Effective(m_formats.IdAt(start), m_defaultFormat)});
    return runs;
  }
  int at = start;
  for (const FormatRuns::Span& piece : m_formats.Pieces(start, end)) {
    // Runs hold whole characters: one that starts in a piece shows in its format.
    const int pieceEnd = std::min(SnapInsideChar(piece.end, true), end);
    // A piece that covers only the second byte of a character adds no run. With a character at [4,
    // 6) and pieces meeting at 5, the first run reaches 6 and a second piece [5, 6) is skipped.
    if (pieceEnd <= at) continue;
    runs.push_back({at, pieceEnd - at, m_formats.Effective(piece.id, m_defaultFormat)});
    at = pieceEnd;
  }
  return runs;
}

EditModel::LinePiece EditModel::GetDisplayLinePiece(int line, int left, int right) const {
  if (line < 0 || line >= m_layout.ShownLineCount()) return {};
  const int start = m_layout.ShownLineStart(line);
  const int end = m_layout.ShownLineTextEnd(line);
  LinePiece piece;
  piece.endX = MakeMetrics().Place(start, end, left, right, piece.chars);
  // With no character in the window the piece is an empty one at the line's end, and so toLineEnd
  // comes out true.
  if (piece.chars.empty()) {
    piece.start = piece.end = end;
    piece.x = piece.endX;
  } else {
    piece.start = piece.chars.front().pos;
    piece.end = piece.chars.back().pos + piece.chars.back().length;
    piece.x = piece.chars.front().x;
  }
  piece.toLineEnd = piece.end == end;
  return piece;
}

int EditModel::XFromPosition(int pos) const {
  pos = std::clamp(pos, 0, Store().Length());
  const int line = ShownLineOf(pos);
  // A position in the line's break gets the x of the text's end.
  return MakeMetrics().XOf(m_layout.ShownLineStart(line), std::min(pos, m_layout.ShownLineTextEnd(line)));
}

int EditModel::NextCharInLine(int pos) const {
  pos = std::clamp(pos, 0, Store().Length());
  const int line = ShownLineOf(pos);
  // At the end of the line's text the position comes back unchanged, which tells a caller stepping
  // through the line to stop.
  if (pos >= m_layout.ShownLineTextEnd(line)) return pos;
  return Store().NextChar(pos);
}

int EditModel::PositionFromPoint(int line, int x) const {
  line = std::clamp(line, 0, m_layout.ShownLineCount() - 1);
  return MakeMetrics().PositionAt(m_layout.ShownLineStart(line), m_layout.ShownLineTextEnd(line), x);
}

}  // namespace zen::edit
