// The special undo: Undo takes back the last indent, unindent, auto-indent, replace next or
// replace-all in one step, as long as its record fits the text (UndoRecord.h); otherwise it
// is the control's own undo.
#include <algorithm>
#include <utility>

#include "editor/RedoList.h"
#include "editor/UndoRecord.h"
#include "editor/ZendrileView.h"
#include "grep/GrepDlg.h"
#include "state/AppGlobals.h"

namespace {

// The selection [start, end] with its end kept inside [start, limit].
void SelectWithin(CRichEditCtrl& ctrl, int nStart, int nEnd, int nLimit) {
  ctrl.SetSel(nStart, std::clamp(nEnd, nStart, nLimit));
}

// The first position of the line after the one holding pos; the end of the text past the
// last line.
int NextLineStart(const CRichEditCtrl& ctrl, int nPos) {
  const int nNext = ctrl.LineIndex(static_cast<int>(ctrl.LineFromChar(nPos)) + 1);
  return nNext < 0 ? static_cast<int>(ctrl.GetTextLength()) : nNext;
}

// Puts the kept block back over [start, block end now), as a paste of it would.
int RestoreBlock(CRichEditCtrl& ctrl, int nStart) {
  ctrl.SetSel(nStart, g_undoRecord.BlockEnd());
  ctrl.ReplaceSel(g_undoRecord.Block(), TRUE);
  return nStart + g_undoRecord.Block().GetLength();
}

}  // namespace

void CZendrileView::OnUpdateSpecialUndo(CCmdUI* pCmdUI) {
  pCmdUI->Enable(g_undoRecord.Fits(*this) || GetRichEditCtrl().CanUndo() ? TRUE : FALSE);
}

void CZendrileView::OnSpecialUndo() {
  const CRedoList::CUndoWatch redo(*this);  // what this Undo takes back can be made again
  if (!g_undoRecord.Fits(*this)) {
    g_nUndoKind = 0;
    g_undoRecord.Drop();
    UndoInControl();
    return;
  }
  const int nKind = g_nUndoKind;
  g_nUndoKind = 0;
  switch (nKind) {
    case 1:
      UndoIndent();
      break;
    case 2:
      UndoUnindent();
      break;
    case 3:
      UndoAutoIndent();
      break;
    case 4:
      UndoReplaceAll();
      break;
    case 5:
      UndoReplaceNext();
      break;
    default:
      break;
  }
  if (nKind != 4) g_undoRecord.Drop();
}

// The control's undo, then the caret one character past the end of the selection it leaves
// (never past the end of the text, never inside a character or a line break).
void CZendrileView::UndoInControl() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  SendMessage(EM_UNDO);
  long nStart = 0;
  long nEnd = 0;
  ctrl.GetSel(nStart, nEnd);
  if (nEnd >= ctrl.GetTextLength()) {
    ctrl.SetSel(nEnd, nEnd);
    return;
  }
  // The one character after the end: a selection end moves out of a double-byte character.
  ctrl.SetSel(nEnd, nEnd + 1);
  const CString next = ctrl.GetSelText();
  const long nCaret = nEnd + (next == "\r" ? 2 : std::max(1, next.GetLength()));
  ctrl.SetSel(nCaret, nCaret);
}

// The block as it was replaces the indented one; then the block is selected less one position
// for each of its lines, which is the whole block when every line had got a tab.
void CZendrileView::UndoIndent() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  const int nFirst = static_cast<int>(ctrl.LineFromChar(g_nUndoStart));
  const bool bToEnd = g_nUndoEnd < 0;
  const int nLast = bToEnd ? 0 : static_cast<int>(ctrl.LineFromChar(g_nUndoEnd - 1));
  const int nAfter = bToEnd ? 0 : ctrl.LineIndex(nLast + 1);
  const int nRestoredEnd = RestoreBlock(ctrl, g_nUndoStart);
  // A block that reached the end of the text comes back selected to its end.
  const int nEnd = bToEnd || nAfter < 0 ? nRestoredEnd : nAfter - (nLast - nFirst) - 1;
  SelectWithin(ctrl, g_nUndoStart, nEnd, nRestoredEnd);
}

// The block with its tabs replaces the unindented one; then the selection runs from the start
// of the first line to the start of the line after the one holding the recorded end.
void CZendrileView::UndoUnindent() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  const int nRestoredEnd = RestoreBlock(ctrl, g_nUndoStart);
  const int nStart = ctrl.LineIndex(static_cast<int>(ctrl.LineFromChar(g_nUndoStart)));
  const int nEnd = g_nUndoEnd < 0 ? nRestoredEnd : NextLineStart(ctrl, g_nUndoEnd);
  SelectWithin(ctrl, nStart, nEnd, nRestoredEnd);
}

// The line break and blanks go, to the clipboard.
void CZendrileView::UndoAutoIndent() {
  GetRichEditCtrl().SetSel(g_nUndoStart, g_nUndoEnd);
  SendMessage(WM_CUT);
}

// The text that was replaced takes the replacement's place again, undoably in the control.
void CZendrileView::UndoReplaceNext() {
  m_strReplace = g_undoRecord.Replaced();
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  ctrl.SetSel(g_nReplStart, g_nReplEnd);
  ctrl.ReplaceSel(m_strReplace, TRUE);
}

// The texts swap, every window is walked as a replace-all chain walks them, and each document
// the replace-all changed gets back exactly the text it had (after an undo: the same
// replacements again). The walk records kind 4 again.
void CZendrileView::UndoReplaceAll() {
  m_strReplace = g_strFind;
  m_strFind = g_strReplace;
  g_strFind = m_strFind;
  g_strReplace = m_strReplace;
  g_nAllFiles = 1;
  g_nMatchCase = 0;
  CGrepDlg::ShowFlagsInOpenDialogs();
  g_nChainIndex = 0;
  const CUndoRecord::CReplay replay(g_undoRecord);
  OnGrepReplaceAll();
}

void CZendrileView::ReplaceAllRecorded(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase) {
  if (g_undoRecord.IsReplaying()) {
    g_undoRecord.ReplayIn(*this);
    return;
  }
  zen::edit::BulkReplacement done;
  m_pReplaceAllReport = &done;
  OnReplaceAll(lpszFind, lpszReplace, bCase, FALSE);
  m_pReplaceAllReport = nullptr;
  g_undoRecord.NoteReplaceAllPass(*this, std::move(done), g_nChainIndex == 0);
}
