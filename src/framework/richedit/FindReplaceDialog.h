// The framework's own find and replace dialogs for rich-edit views: modeless, in Japanese,
// one open at a time. Each button sends a FINDREPLACE request to the active rich-edit view of
// the main window (so the dialog follows the user from window to window); the last search is
// kept for the repeat command.
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/Dialog.h"
#include "framework/resource/FrameworkResources.h"  // the templates and their controls

class CRichEditView;

// FINDREPLACE flags.
inline constexpr DWORD FR_DOWN = 0x00000001;
inline constexpr DWORD FR_WHOLEWORD = 0x00000002;
inline constexpr DWORD FR_MATCHCASE = 0x00000004;
inline constexpr DWORD FR_FINDNEXT = 0x00000008;
inline constexpr DWORD FR_REPLACE = 0x00000010;
inline constexpr DWORD FR_REPLACEALL = 0x00000020;
inline constexpr DWORD FR_DIALOGTERM = 0x00000040;
// The framework's own: the find text is a regular expression (whole word does not apply).
inline constexpr DWORD FR_REGEX = 0x01000000;

// What a dialog asks a view to do (lParam of WM_FINDREPLACE).
struct FINDREPLACE {
  DWORD Flags = FR_DOWN;
  CString strFindWhat;
  CString strReplaceWith;
};

// Sent to a rich-edit view with a FINDREPLACE* in lParam.
inline constexpr UINT WM_FINDREPLACE = 0x8000 + 0x0F01;

namespace zen::edit {

// The last search of any find or replace dialog (for repeat and to fill the next dialog), kept
// in the window session.
struct FindState {
  CString strFind;
  CString strReplace;
  BOOL bCase = FALSE;
  BOOL bWord = FALSE;
  BOOL bNext = TRUE;
  BOOL bRegex = FALSE;
};
FindState& LastFind();

}  // namespace zen::edit

class CFindReplaceDialog : public CDialog {
 public:
  // Opens the find (bFindOnly) or replace dialog, or brings the open one forward (switching
  // it to the other kind when needed). The find text starts as the view's selection when it
  // is on one line, else the last search.
  static CFindReplaceDialog* Open(BOOL bFindOnly, CRichEditView& view);
  // The open dialog, if any.
  static CFindReplaceDialog* GetOpen();

  BOOL IsFindOnly() const { return m_bFindOnly; }

  BOOL OnInitDialog() override;
  void OnOK() override;  // find next
  void OnCancel() override;
  void PostNcDestroy() override;

 protected:
  void OnReplace();
  void OnReplaceAll();
  void OnTextChanged();
  void OnRegex();

  DECLARE_MESSAGE_MAP()

 private:
  CFindReplaceDialog(BOOL bFindOnly, const CString& initialFind);
  void Send(DWORD flags);
  void UpdateButtons();
  // Whole word means nothing to a regular expression: its box is off while the regex box is on.
  void UpdateWholeWord();

  BOOL m_bFindOnly;
  CString m_strInitialFind;
};
