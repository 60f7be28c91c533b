// Find next and replace next of the Grep dialog, in the active view: the occurrence found is
// coloured red, a replacement blue, and the colours stay as the search moves on.
#include "commands/ModifiedFlag.h"
#include "editor/UndoRecord.h"
#include "editor/ZendrileView.h"
#include "state/AppGlobals.h"

namespace {

constexpr COLORREF kFoundColor = RGB(255, 0, 0);
constexpr COLORREF kReplacedColor = RGB(0, 0, 255);
static_assert(kFoundColor == 0x0000FF && kReplacedColor == 0xFF0000);

// The selection in the complete default font, in the given colour.
void Highlight(CZendrileView& view, COLORREF color) {
  CHARFORMAT cf;
  view.GetRichEditCtrl().GetDefaultCharFormat(cf);
  cf.dwEffects &= ~CFE_AUTOCOLOR;
  cf.crTextColor = color;
  cf.dwMask = zen::editor::kWholeTextMask;
  view.SetCharFormat(cf);
  view.Invalidate(TRUE);
}

}  // namespace

void CZendrileView::HighlightFound() { Highlight(*this, kFoundColor); }
void CZendrileView::HighlightReplaced() { Highlight(*this, kReplacedColor); }

// Case is never matched here. The colouring counts as a change to the control; a document
// that had none is marked unmodified again.
void CZendrileView::OnGrepFindNext() {
  zen::commands::KeepModifiedFlag(GetRichEditCtrl());
  m_strFind = g_strFind;
  FindText(m_strFind, FALSE, FALSE);
  HighlightFound();  // what the search selected, or the selection as it was
  zen::commands::RestoreModifiedFlag(GetRichEditCtrl());
  SaveSettings();
}

// The selection is replaced only when it is the search text byte for byte (in this document's
// bytes: a character it cannot hold matches nothing), whatever the match-case box says; the
// replacement is undoable in the control, and its range is kept for the special undo with the
// bytes it replaced. An empty search text matches nothing, not the empty selection. Only a
// replacement leaves a record that the special undo applies: after one that replaced
// nothing, the range of an earlier replacement no longer counts.
void CZendrileView::OnGrepReplaceNext() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  m_strFind = g_strFind;
  m_strReplace = g_strReplace;
  const CString selected = ctrl.GetSelText();
  long start = 0, end = 0;
  ctrl.GetSel(start, end);
  const std::optional<CString> findHere = ctrl.SearchTextFor(m_strFind);
  const bool replaces = findHere && !findHere->IsEmpty() && *findHere == selected;
  if (replaces) {
    ctrl.ReplaceSel(ctrl.InsertTextFor(m_strReplace), TRUE);
    // The caret stands right after the inserted text.
    long caret = 0, insertedEnd = 0;
    ctrl.GetSel(caret, insertedEnd);
    ctrl.SetSel(start, insertedEnd);
    g_nReplStart = static_cast<int>(start);
    g_nReplEnd = static_cast<int>(insertedEnd);
    HighlightReplaced();
    FindText(m_strFind, g_nMatchCase != 0 ? TRUE : FALSE, FALSE);
  } else {
    FindText(m_strFind, FALSE, FALSE);
  }
  g_nUndoKind = 5;
  if (replaces) {
    g_undoRecord.Note(*this, selected);
  } else {
    g_undoRecord.Drop();
  }
}
