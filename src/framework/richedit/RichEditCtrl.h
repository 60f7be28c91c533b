// CRichEditCtrl: the edit control as a window. Its messages (EM_*, WM_COPY, WM_CUT,
// WM_PASTE, WM_GETTEXTLENGTH, WM_SETFONT...) are carried out on its edit model, keys and
// characters edit the text, and its toolkit peer paints what the model holds.
//
// A control either is a window of its own (Create) or stands for the window of a rich-edit
// view (CRichEditView::GetRichEditCtrl): then its calls go to the view's window, so that the
// view's message map sees them first, as it sees the user's input.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/CString.h"
#include "framework/base/CharFormat.h"
#include "framework/encoding/ProgramText.h"
#include "framework/window/Wnd.h"

namespace zen::edit {
class EditModel;
class EditWindow;
class RegexMatcher;
struct BulkReplacement;
struct RegexOutcome;
}  // namespace zen::edit

class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)
 public:
  CRichEditCtrl();
  ~CRichEditCtrl() override;

  // A control window of its own, a child of pParentWnd.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  // ---- Selection and lines ----
  void GetSel(long& nStartChar, long& nEndChar) const;
  void GetSel(CHARRANGE& cr) const;
  void SetSel(long nStartChar, long nEndChar);
  void SetSel(CHARRANGE& cr);
  long LineFromChar(long nIndex) const;   // EM_EXLINEFROMCHAR
  int LineIndex(int nLine = -1) const;    // -1: the caret's line; -1 past the last line
  int LineLength(int nLine = -1) const;   // of the line holding position nLine
  // Copies at most nMaxLength bytes of the line, unterminated; returns the count.
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  int GetLineCount() const;
  long GetTextLength() const;
  // Whether the control holds any text: known at once, also while a large file is still
  // being read (where GetTextLength waits for the whole text).
  BOOL HasText() const;

  // ---- Editing ----
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  // The same with every byte of the string, NUL bytes included.
  void ReplaceSel(const CString& strNewText, BOOL bCanUndo = FALSE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL CanPaste(UINT nFormat = 0) const;
  BOOL Undo();
  BOOL CanUndo() const;
  // Makes the last change Undo took back again (EM_REDO); an edit since forgets it.
  BOOL Redo();
  BOOL CanRedo() const;
  void EmptyUndoBuffer();
  // The ids of the undo steps Undo and Redo would take next, 0 when none: an id stays with
  // its step, so a caller can tell that the step it saw is still the next one.
  std::uint64_t GetUndoStepId() const;
  std::uint64_t GetRedoStepId() const;
  CString GetSelText() const;
  // Copies the selection into a buffer of nCapacity bytes (0: large enough), terminated.
  long GetSelText(LPTSTR lpBuf, long nCapacity = 0) const;
  // Finds the text after the selection and selects it; FALSE when there is none.
  BOOL FindAndSelect(LPCTSTR lpszFind, BOOL bCase, BOOL bWord);
  // Replaces every occurrence from the selection's start on, as one undo step; returns the
  // number replaced, and pDone, when given, receives where each replacement now stands and
  // what it replaced. UndoReplaceAll and RedoReplaceAll take such a replace-all back and make
  // it again exactly, each as one undo step; FALSE, with nothing changed, when the text does
  // not hold the replacements (or, for the redo, the replaced texts) at those places.
  int ReplaceAll(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase, BOOL bWord,
                 zen::edit::BulkReplacement* pDone = nullptr);
  BOOL UndoReplaceAll(const zen::edit::BulkReplacement& done);
  BOOL RedoReplaceAll(const zen::edit::BulkReplacement& done);
  // The same by regular expression (EditModel::FindRegex and the two after it): the next
  // match selected, the selection replaced when it is a match, every match from the
  // selection's start on replaced as one undo step. The matcher is for the document's bytes
  // (PatternTextFor), the replacement program text (InsertTextFor).
  zen::edit::RegexOutcome FindRegex(const zen::edit::RegexMatcher& matcher);
  zen::edit::RegexOutcome ReplaceSelRegex(const zen::edit::RegexMatcher& matcher, LPCTSTR lpszReplace);
  zen::edit::RegexOutcome ReplaceAllRegex(const zen::edit::RegexMatcher& matcher, LPCTSTR lpszReplace);
  // A number that changes whenever the text changes (an edit, an undo, a load, an edit made
  // through another window on the same text), and not for formats or the selection.
  long long GetTextRevision() const;

  // ---- The document's text and the program's ----
  // Text of this control's document as the program's own (what the dialogs' edits and the
  // search texts hold, encoding/ProgramText.h), and the program's text as this document's
  // bytes, character by character by the document's rule: a code of the document's table
  // never stands for another character elsewhere.
  CString ToProgramText(const CString& strText) const;
  // To search for: nothing when a character of it has no place in this document (then it
  // matches nothing here). Hands out no code.
  std::optional<CString> SearchTextFor(LPCTSTR lpszText) const;
  // A pattern to search for: a character that has no place in this document stands as a pair
  // of bytes whose place is noted, for the pattern to make it match nothing.
  zen::encoding::PatternBytes PatternTextFor(LPCTSTR lpszText) const;
  // To insert: a character the document lacks takes a code of its table, or "?" in a CP932
  // document (the status bar says so).
  CString InsertTextFor(LPCTSTR lpszText);

  // A read-only control (ES_READONLY) takes no edits from the user: typing, deleting, the
  // clipboard's cut and paste, replacing. The program still sets its text.
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);

  // ---- Appearance ----
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
  BOOL SetDefaultCharFormat(CHARFORMAT& cf);
  DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
  BOOL SetSelectionCharFormat(CHARFORMAT& cf);
  // 0: no wrap; otherwise paragraphs wrap at nWidth pixels (0: the window's width).
  void SetWordWrap(int nMode, int nWidth = 0);

  // ---- Files ----
  // The text from a file's bytes (line breaks of any kind), and back in the file's style.
  void LoadBytes(std::string_view bytes);
  std::string SaveBytes() const;

  // The model behind the window (the view's when this stands for a view).
  zen::edit::EditModel& GetModel() const;

  // Forwards to the window's object when this stands for a view's window.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PreCreatePeer(zen::toolkit::PeerInit& init) override;

 protected:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

 private:
  friend class CRichEditView;
  // Makes this object stand for the view's window and model.
  void AttachToView(HWND hWnd, zen::edit::EditWindow* pEdit);
  void DetachFromView();

  std::unique_ptr<zen::edit::EditWindow> m_pOwnEdit;  // for a window of its own
  zen::edit::EditWindow* m_pEdit = nullptr;
  bool m_bStandIn = false;
};
