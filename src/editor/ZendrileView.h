// CZendrileView: the editing view of a document window. A rich-edit view that takes its
// colours and font from the application-wide appearance when it is created, wraps words on
// request, and catches Tab, Shift+Tab and Enter before the edit control to indent and
// unindent blocks of lines and to indent new lines.
//
// Its handlers live in files named after what they hold: ZendrileView.cpp (creation, first
// update, word wrap), ViewMessageMap.cpp (the message map), KeyHook.cpp, BlockIndent.cpp,
// AutoIndent.cpp, ViewSettings.cpp, SpecialUndo.cpp, Redo.cpp; the Grep commands in src/grep; the appearance and utility
// commands and the print steps in src/commands.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/CString.h"
#include "framework/richedit/RichEditView.h"

class CZendrileDoc;

class CZendrileView : public CRichEditView {
  DECLARE_DYNCREATE(CZendrileView)
 public:
  CZendrileView();
  ~CZendrileView() override;

  CZendrileDoc* GetDocument() const;
  // The live editing view behind a window handle, or null.
  static CZendrileView* FromLiveHandle(HWND hWnd);
  // Every editing view of every open document.
  static std::vector<CZendrileView*> AllViews();

  // ---- Per-window state of the program's own operations ----
  int m_bWrap = 0;              // word wrap of this view is on
  CString m_strSavedFace;       // the face kept while printing uses a substitute
  int m_bFontSwapped = 0;       // printing currently uses a substitute face
  int m_nLastLine = 0;          // last line of the block being indented or unindented
  int m_nFirstLine = 0;         // first line of that block
  CString m_strReplace;         // working copy of the replacement text
  CString m_strFind;            // working copy of the search text

  // ---- Overrides ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Tab and Shift+Tab with a selection indent and unindent; Enter indents the new line.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;  // the control paints itself
  // Print steps (commands/Printing.cpp): the substitute face from the begin step to the end
  // step of every job, printed or previewed.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  // ---- Block indent and unindent ----
  // Each returns 1 after changing the lines the selection touches, 0 (nothing done) when the
  // selection is empty.
  int IndentBlock();
  int UnindentBlock();
  // Inserts a line break with the leading blanks of the caret's line; returns 1.
  int AutoIndent();

  // Writes the settings file, with the size this view's text shows.
  void SaveSettings();

  // ---- Special undo (SpecialUndo.cpp) ----
  // One window's replace-all of a Grep chain, keeping what it replaced for the special undo;
  // while the special undo walks the windows, this window's part of the undo or redo instead.
  void ReplaceAllRecorded(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase);
  // Gives the control the application-wide background, face, size and text colour.
  void ApplyAppearance();

  // ---- Grep (src/grep) ----
  // Colour the selection red (an occurrence found) or blue (a replacement), in the complete
  // default font; with an empty selection, the format of the text typed next.
  void HighlightFound();
  void HighlightReplaced();

  // ---- Handlers ----
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnViewWordWrap();
  void OnUpdateViewWordWrap(CCmdUI* pCmdUI);
  // The Grep dialog and the commands of its buttons (src/grep).
  void OnEditGrep();
  void OnUpdateEditGrep(CCmdUI* pCmdUI);
  void OnGrepFindNext();
  void OnGrepReplaceNext();
  // One window's pass of replace-all; hands on to the next window while the chain runs.
  void OnGrepReplaceAll();
  // The base view's notice (a beep and a status text), except in a pass of replace-all: the
  // chain passes a window without the text silently.
  void OnTextNotFound(LPCTSTR lpszFind) override;

  // ---- Appearance and utility commands ----
  void OnViewFont();
  void OnViewBackColor();
  void OnViewReset();
  void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
  void OnFileSaveAll();
  void OnEditInsertDateTime();
  void OnViewAutoIndent();
  void OnUpdateViewAutoIndent(CCmdUI* pCmdUI);
  void OnHelpOpen();
  void OnPopupTitle();
  void OnRButtonDown(UINT nFlags, CPoint point);
  // Undo: the pending record of the program's own operations, else the control's undo.
  void OnSpecialUndo();
  void OnUpdateSpecialUndo(CCmdUI* pCmdUI);
  // Redo: the texts as they were before the last Undo of this window (RedoList.h).
  void OnEditRedo();
  void OnUpdateEditRedo(CCmdUI* pCmdUI);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void UndoInControl();
  void UndoIndent();
  void UndoUnindent();
  void UndoAutoIndent();
  void UndoReplaceNext();
  void UndoReplaceAll();

  bool m_bInGrepPass = false;  // a pass of replace-all is replacing in this view
};

namespace zen::editor {
// The mask with which the program writes a whole-text format: every attribute but protection.
inline constexpr DWORD kWholeTextMask =
    CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
static_assert(kWholeTextMask == 0xF800000F);

// A colour from its components as red + green * 256 + blue * 65536. The components come from
// the settings file unchecked, so the sum is taken as it falls, in unsigned arithmetic.
inline COLORREF ColorFromParts(int red, int green, int blue) {
  return static_cast<COLORREF>(static_cast<std::uint32_t>(red) + static_cast<std::uint32_t>(green) * 256u +
                               static_cast<std::uint32_t>(blue) * 65536u);
}

// Buffers and limits of the key operations.
inline constexpr int kUnindentBufferSize = 4096;  // the unindent's line buffer
inline constexpr int kUnindentReadLimit = 4095;
inline constexpr int kAutoIndentLineSize = 1024;  // the auto-indent's line buffer
inline constexpr int kAutoIndentReadLimit = 1022;
}  // namespace zen::editor
