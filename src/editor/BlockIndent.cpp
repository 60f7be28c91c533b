// Block indent and unindent: Tab and Shift+Tab over the lines a selection touches. Lines are
// the control's display lines; with word wrap on, a paragraph is indented at its first line
// only. The block as it was goes to the clipboard and, for the special undo, into its record
// with where the block now lies. The changes bypass the control's own undo.
#include <array>

#include "editor/RedrawPause.h"
#include "editor/UndoRecord.h"
#include "editor/ZendrileView.h"
#include "state/AppGlobals.h"

namespace {

// The first position of the block, its first and last line, and the block's text as it was;
// the block as it stands is copied to the clipboard.
struct Block {
  int first = 0;
  int last = 0;
  int start = 0;
  CString text;          // the text as it was from start on, for the special undo
  long textLength = 0;   // of the whole text, before the change

  // Where the kept text ends in the text as it stands.
  int EndNow(const CRichEditCtrl& ctrl) const {
    return static_cast<int>(start + text.GetLength() + ctrl.GetTextLength() - textLength);
  }
  // Before line `line` changes: under word wrap a change can pull text from beyond the block
  // onto one of its lines, and then the kept text grows to the end of that line. The text
  // there has not changed yet, so it is what it was.
  void Cover(CRichEditCtrl& ctrl, int line) {
    const int end = EndNow(ctrl);
    const int next = ctrl.LineIndex(line + 1);
    const int lineEnd = next < 0 ? static_cast<int>(ctrl.GetTextLength()) : next;
    if (lineEnd <= end) return;
    ctrl.SetSel(end, lineEnd);
    text += ctrl.GetSelText();
  }
};

Block TakeBlock(CRichEditCtrl& ctrl, long selStart, long selEnd) {
  Block block;
  // A selection that ends exactly at the start of a line does not take that line.
  block.first = static_cast<int>(ctrl.LineFromChar(selStart));
  block.last = static_cast<int>(ctrl.LineFromChar(selEnd - 1));
  block.start = ctrl.LineIndex(block.first);
  ctrl.SetSel(block.start, ctrl.LineIndex(block.last + 1));
  ctrl.SendMessage(WM_COPY);
  block.text = ctrl.GetSelText();
  block.textLength = ctrl.GetTextLength();
  return block;
}

// The record: the text as it was, and where it ends now.
void NoteBlock(CZendrileView& view, const Block& block) {
  g_undoRecord.NoteBlock(view, block.text, block.EndNow(view.GetRichEditCtrl()));
}

// Whether display line `line`, starting at `pos`, ends its paragraph: the CR LF of a
// paragraph end follows its text. A line that wraps on, or the last line, does not.
bool EndsParagraph(const CRichEditCtrl& ctrl, int line, int pos) {
  const int next = ctrl.LineIndex(line + 1);
  return next >= pos + ctrl.LineLength(pos) + 2;
}

// The frame of both operations: nothing with an empty selection; else, with painting paused,
// the block the selection touches is taken and becomes operation `kind` of the special undo,
// the caret goes to its start, `change` edits its lines, and the record notes where the block
// now ends. `change` returns whether the whole block ends up selected.
template <class Change>
int EditBlock(CZendrileView& view, int kind, Change change) {
  CRichEditCtrl& ctrl = view.GetRichEditCtrl();
  long selStart = 0;
  long selEnd = 0;
  ctrl.GetSel(selStart, selEnd);
  if (selStart == selEnd) return 0;

  zen::editor::RedrawPause pause(view);
  Block block = TakeBlock(ctrl, selStart, selEnd);
  view.m_nFirstLine = block.first;
  view.m_nLastLine = block.last;
  g_nUndoKind = kind;
  ctrl.SetSel(block.start, block.start);

  const bool selectBlock = change(ctrl, block);

  const int end = ctrl.LineIndex(view.m_nLastLine + 1);
  if (selectBlock) ctrl.SetSel(block.start, end);
  g_nUndoStart = block.start;
  g_nUndoEnd = end;
  NoteBlock(view, block);
  return 1;
}

}  // namespace

int CZendrileView::IndentBlock() {
  return EditBlock(*this, 1, [this](CRichEditCtrl& ctrl, Block& block) {
    // The line numbers stay as fixed above; each line is looked at as the text stands after
    // the tabs put in before it, so a paragraph that a tab made wrap is not cut by another.
    // Without word wrap every display line is a whole paragraph, whatever went in.
    const bool wraps = m_nWordWrap != WrapNone;
    for (int i = m_nFirstLine; i <= m_nLastLine; ++i) {
      const int pos = ctrl.LineIndex(i);
      if (pos < 0) break;
      const bool startsParagraph = i == m_nFirstLine || !wraps || EndsParagraph(ctrl, i - 1, ctrl.LineIndex(i - 1));
      if (startsParagraph && ctrl.LineLength(pos) > 0) {
        block.Cover(ctrl, i);
        ctrl.SetSel(pos, pos);
        ctrl.ReplaceSel("\t", FALSE);
      }
    }
    // With word wrap on the caret stays after the last tab put in.
    return m_bWrap == 0;
  });
}

int CZendrileView::UnindentBlock() {
  return EditBlock(*this, 2, [this](CRichEditCtrl& ctrl, Block& block) {
    // Every line alike, wrapped or not: at most one leading tab goes; spaces stay.
    // Only the first byte is looked at, so only it needs clearing before each read (an empty
    // line copies nothing).
    std::array<char, zen::editor::kUnindentBufferSize> line{};
    for (int i = m_nFirstLine; i <= m_nLastLine; ++i) {
      line[0] = 0;
      ctrl.GetLine(i, line.data(), zen::editor::kUnindentReadLimit);
      if (line[0] != '\t') continue;
      block.Cover(ctrl, i);
      const int pos = ctrl.LineIndex(i);
      ctrl.SetSel(pos, pos + 1);
      ctrl.ReplaceSel("", FALSE);
    }
    return true;
  });
}
