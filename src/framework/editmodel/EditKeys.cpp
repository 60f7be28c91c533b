// Keyboard editing: caret moves, selection by Shift, deletion and typing.
#include <algorithm>

#include "EditModel.h"
#include "Search.h"
#include "framework/base/Constants.h"

namespace zen::edit {

namespace {

bool IsWordLike(CharClass c) {
  return c == CharClass::Word || c == CharClass::HalfWidthKana || c == CharClass::DoubleByte ||
         c == CharClass::Punctuation;
}

}  // namespace

int EditModel::ClassAt(int pos) const {
  char bytes[2];
  const int length = Store().CharLengthAt(pos);
  Store().CopyTo(bytes, pos, length);
  return static_cast<int>(ClassOfChar({bytes, static_cast<std::size_t>(length)}));
}

// Past the run of characters of one kind at pos, then past the blanks after it; a line break
// is a stop of its own.
int EditModel::WordRight(int pos) const {
  const int n = Store().Length();
  if (pos >= n) return n;
  if (Store().InsideLineBreak(pos)) return pos + 1;
  const auto kind = static_cast<CharClass>(ClassAt(pos));
  if (kind == CharClass::Break) return Store().NextChar(pos);
  if (IsWordLike(kind)) {
    while (pos < n && static_cast<CharClass>(ClassAt(pos)) == kind) pos = Store().NextChar(pos);
  }
  while (pos < n && static_cast<CharClass>(ClassAt(pos)) == CharClass::Space) pos = Store().NextChar(pos);
  return pos;
}

// Back over blanks, then to the start of the run of characters of one kind before them.
int EditModel::WordLeft(int pos) const {
  if (Store().InsideLineBreak(pos)) return pos - 1;
  const int start = pos;
  while (pos > 0) {
    const int prev = Store().PrevChar(pos);
    if (static_cast<CharClass>(ClassAt(prev)) != CharClass::Space) break;
    pos = prev;
  }
  if (pos == 0) return 0;
  const int prev = Store().PrevChar(pos);
  const auto kind = static_cast<CharClass>(ClassAt(prev));
  if (kind == CharClass::Break) return pos == start ? prev : pos;
  pos = prev;
  while (pos > 0) {
    const int before = Store().PrevChar(pos);
    if (static_cast<CharClass>(ClassAt(before)) != kind) break;
    pos = before;
  }
  return pos;
}

WordKind EditModel::WordKindAt(int pos) const {
  char bytes[2];
  const int length = Store().CharLengthAt(pos);
  Store().CopyTo(bytes, pos, length);
  return WordKindOf({bytes, static_cast<std::size_t>(length)});
}

void EditModel::SelectWordAt(int pos) {
  Operation operation(*this);
  const int n = Store().Length();
  pos = SnapInsideChar(std::clamp(pos, 0, n), false);
  int start = pos;
  int end = pos;
  if (pos < n && !Store().InsideLineBreak(pos)) {
    const WordKind kind = WordKindAt(pos);
    if (kind != WordKind::Break) {
      while (end < n && WordKindAt(end) == kind) end = Store().NextChar(end);
      while (start > 0) {
        const int prev = Store().PrevChar(start);
        if (WordKindAt(prev) != kind) break;
        start = prev;
      }
    }
  }
  MoveCaret(start, false);
  MoveCaret(end, true);
}

void EditModel::MoveCaret(int pos, bool extend, bool keepX) {
  m_undo.CloseRun();
  if (!keepX) m_desiredX.reset();
  if (pos != m_caret) m_insertionFormat.reset();
  SetSelection(extend ? m_anchor : pos, pos);
}

// The position `lines` display lines up or down at the x the caret keeps over such moves.
int EditModel::VerticalTarget(int lines) {
  if (!m_desiredX) m_desiredX = XFromPosition(m_caret);
  m_layout.LayOutAround(m_caret, std::max(0, -lines), std::max(0, lines));
  const int line = std::clamp(m_layout.ShownLineOf(m_caret) + lines, 0, m_layout.ShownLineCount() - 1);
  return PositionFromPoint(line, *m_desiredX);
}

// Page Up and Page Down: the caret a page up or down at the x it keeps, and the view a page
// with it (as far as the text goes), so the caret stays where it was in the window.
void EditModel::PageMove(int direction, bool extend) {
  // Everything counted below laid out first, so no number changes under the move.
  m_layout.LayOutAround(m_caret, m_pageLines, m_pageLines);
  m_layout.LayOutAround(m_topPos, m_pageLines, 2 * m_pageLines);
  const int first = FirstVisibleLine();
  MoveCaret(VerticalTarget(direction * m_pageLines), extend, true);
  if (m_viewHeight > 0 && m_lineHeight > 0) {
    const ScrollRanges r = GetScrollRanges();
    SetTop(std::clamp(first + direction * m_pageLines, 0, r.maxFirstLine), m_xOffset);
  }
}

void EditModel::DeleteChar(bool forward) {
  if (m_readOnly) return;
  int start = 0;
  int end = 0;
  GetSel(start, end);
  if (start != end) {
    m_undo.CloseRun();
    ReplaceSelection({}, UndoMode::Record, StepKind::Other);
    return;
  }
  if (Store().InsideLineBreak(start)) {
    start -= 1;
    end += 1;
  } else if (forward) {
    end = Store().NextChar(start);
  } else {
    start = Store().PrevChar(end);
  }
  DeleteRange(start, end, forward ? StepKind::DeleteForward : StepKind::DeleteBack);
}

bool EditModel::KeyDown(UINT vk, bool shift, bool ctrl) {
  Operation op(*this);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  const bool collapse = !shift && start != end;
  const int line = ShownLineOf(m_caret);
  switch (vk) {
    case VK_LEFT:
      MoveCaret(collapse ? start : (ctrl ? WordLeft(m_caret) : Store().PrevChar(m_caret)), shift);
      return true;
    case VK_RIGHT:
      MoveCaret(collapse ? end : (ctrl ? WordRight(m_caret) : Store().NextChar(m_caret)), shift);
      return true;
    case VK_UP:
      MoveCaret(VerticalTarget(-1), shift, true);
      return true;
    case VK_DOWN:
      MoveCaret(VerticalTarget(1), shift, true);
      return true;
    case VK_PRIOR:
      PageMove(-1, shift);
      return true;
    case VK_NEXT:
      PageMove(1, shift);
      return true;
    case VK_HOME:
      MoveCaret(ctrl ? 0 : m_layout.ShownLineStart(line), shift);
      return true;
    case VK_END:
      MoveCaret(ctrl ? Store().Length() : m_layout.ShownLineTextEnd(line), shift);
      return true;
    case VK_DELETE:
      if (shift || ctrl) return false;
      DeleteChar(true);
      return true;
    case VK_INSERT:
      if (shift || ctrl) return false;  // paste and copy
      m_overwrite = !m_overwrite;
      m_report.selection = true;  // the caret changes its shape
      return true;
    default:
      return false;
  }
}

void EditModel::Char(std::string_view bytes) {
  if (bytes.empty() || m_readOnly) return;
  Operation op(*this);
  m_desiredX.reset();
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 1 && first == '\b') {
    DeleteChar(false);
    return;
  }
  if (bytes == "\r" || bytes == "\n" || bytes == "\r\n") {
    m_undo.CloseRun();
    ReplaceSelection("\r\n", UndoMode::Record, StepKind::Other);
    return;
  }
  if (bytes.size() == 1 && ((first < 0x20 && first != '\t') || first == 0x7F)) return;  // other control keys
  if (m_overwrite && m_anchor == m_caret) {
    // Overwriting: the character at the caret gives way, unless the caret is at the end of
    // its paragraph.
    const int at = m_caret;
    if (at < Store().Length() && !Store().InsideLineBreak(at) && Store().At(at) != '\r') {
      m_undo.CloseRun();
      SetSelection(at, Store().NextChar(at));
      ReplaceSelection(NormalizeBreaks(bytes), UndoMode::Record, StepKind::Other);
      return;
    }
  }
  ReplaceSelection(NormalizeBreaks(bytes), UndoMode::Record, StepKind::Typing);
}

}  // namespace zen::edit
