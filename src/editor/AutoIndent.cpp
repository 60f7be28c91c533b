// Auto-indent: Enter puts in a line break followed by the leading tabs and spaces of the
// caret's line, as one piece of text, without the control's own undo, and records it for
// the special undo.
#include <array>
#include <string>

#include "editor/UndoRecord.h"
#include "editor/ZendrileView.h"
#include "state/AppGlobals.h"

namespace {

// Only the tab and the space count; the full-width space does not.
bool IsBlank(char c) { return c == '\t' || c == ' '; }

}  // namespace

int CZendrileView::AutoIndent() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  long selStart = 0;
  long selEnd = 0;
  ctrl.GetSel(selStart, selEnd);

  const int caretLine = static_cast<int>(ctrl.LineFromChar(ctrl.LineIndex(-1)));
  std::array<char, zen::editor::kAutoIndentLineSize> line{};
  const int read = ctrl.GetLine(caretLine, line.data(), zen::editor::kAutoIndentReadLimit);

  // Every leading blank that was read goes on, however many: the text is sized to fit.
  std::string text = "\r\n";
  for (int i = 0; i < read && IsBlank(line[static_cast<std::size_t>(i)]); ++i) text += line[static_cast<std::size_t>(i)];

  // A selection is not replaced: the text goes in before it.
  ctrl.SetSel(selStart, selStart);
  ctrl.ReplaceSel(text.c_str(), FALSE);

  // The record is where the text went, which is before the CR when the caret was between a
  // CR and its LF: the caret is left right after it.
  long caret = 0;
  ctrl.GetSel(caret, caret);
  g_nUndoKind = 3;
  g_nUndoStart = static_cast<int>(caret) - static_cast<int>(text.size());
  g_nUndoEnd = static_cast<int>(caret);
  g_undoRecord.Note(*this);
  return 1;
}
