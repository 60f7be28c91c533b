// The find and replace dialogs.
#include "framework/richedit/FindReplaceDialog.h"

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/docview/FrameWnd.h"
#include "framework/richedit/RichEditView.h"
#include "framework/window/App.h"
#include "framework/window/Keys.h"
#include "framework/window/Session.h"

// Shows one modeless find or replace dialog per session and turns its buttons into FINDREPLACE
// requests. Open reuses or replaces the dialog whose handle the session keeps, and PostNcDestroy
// clears that handle again. The button handlers go through Send, which reads the controls afresh
// and passes the request to whichever rich-edit view is active at that moment. LastFind is the
// shared state that fills a new dialog; the code here reads it but leaves writing it to others.
BEGIN_MESSAGE_MAP(CFindReplaceDialog, CDialog)
  ON_BN_CLICKED(AFX_IDC_REPLACE, OnReplace)
  ON_BN_CLICKED(AFX_IDC_REPLACE_ALL, OnReplaceAll)
  ON_EN_CHANGE(AFX_IDC_FIND_WHAT, OnTextChanged)
  ON_BN_CLICKED(AFX_IDC_REGEX, OnRegex)
END_MESSAGE_MAP()

namespace {

// The find or replace dialog open in the session, if any.
struct OpenDialog {
  HWND hwnd = nullptr;
};
HWND& OpenHwnd() { return zen::window::SessionPart<OpenDialog>().hwnd; }

// The rich-edit view the user works in: the main window's active view.
CRichEditView* ActiveRichEditView() {
  // Each step may find nothing: a main window of another class, no active frame, or an active view
  // that is not a rich-edit view all end in null, which callers must check.
  auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  CFrameWnd* frame = main ? main->GetActiveFrame() : nullptr;
  return frame ? dynamic_cast<CRichEditView*>(frame->GetActiveView()) : nullptr;
}

}  // namespace

namespace zen::edit {
FindState& LastFind() { return window::SessionPart<FindState>(); }
}  // namespace zen::edit

CFindReplaceDialog* CFindReplaceDialog::GetOpen() {
  return dynamic_cast<CFindReplaceDialog*>(CWnd::FromHandle(OpenHwnd()));
}

CFindReplaceDialog::CFindReplaceDialog(BOOL bFindOnly, const CString& initialFind)
    : CDialog(bFindOnly ? AFX_IDD_FIND : AFX_IDD_REPLACE), m_bFindOnly(bFindOnly), m_strInitialFind(initialFind) {}

CFindReplaceDialog* CFindReplaceDialog::Open(BOOL bFindOnly, CRichEditView& view) {
  // The selection starts the search when it is on one line; else the last search does. The
  // dialog's edits hold the program's text (the characters, not the document's codes).
  CRichEditCtrl& ctrl = view.GetRichEditCtrl();
  CString initial = ctrl.ToProgramText(ctrl.GetSelText());
  // A selection spanning a line break is usually a block of text rather than a search term, so any
  // CR or LF in it falls back to the last search, as an empty selection does.
  if (initial.IsEmpty() || initial.Find('\r') >= 0 || initial.Find('\n') >= 0) initial = zen::edit::LastFind().strFind;

  if (CFindReplaceDialog* open = GetOpen()) {
    // Both sides are compared with FALSE because a BOOL may hold any nonzero value for true.
    if ((open->m_bFindOnly != FALSE) == (bFindOnly != FALSE)) {
      open->SetDlgItemText(AFX_IDC_FIND_WHAT, initial);
      open->SetActiveWindow();
      open->GotoDlgCtrl(open->GetDlgItem(AFX_IDC_FIND_WHAT));
      return open;
    }
    // A dialog of the other kind uses another template, so it cannot be switched in place. It is
    // destroyed before the new handle is recorded.
    open->DestroyWindow();
  }
  std::unique_ptr<CFindReplaceDialog> dialog(new CFindReplaceDialog(bFindOnly, initial));
  // On failure the unique_ptr still owns the dialog and frees it, and no handle has been recorded.
  if (!dialog->Create(&view)) return nullptr;
  OpenHwnd() = dialog->m_hWnd;
  return static_cast<CFindReplaceDialog*>(zen::window::OwnUntilDestroyed(std::move(dialog)));
}

BOOL CFindReplaceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const zen::edit::FindState& last = zen::edit::LastFind();
  SetDlgItemText(AFX_IDC_FIND_WHAT, m_strInitialFind);
  if (!m_bFindOnly) SetDlgItemText(AFX_IDC_REPLACE_WITH, last.strReplace);
  CheckDlgButton(AFX_IDC_MATCH_CASE, last.bCase ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(AFX_IDC_WHOLE_WORD, last.bWord ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(AFX_IDC_REGEX, last.bRegex ? BST_CHECKED : BST_UNCHECKED);
  // The two updates read the controls, so they come after the text and the check marks are set.
  UpdateButtons();
  UpdateWholeWord();
  return TRUE;
}

void CFindReplaceDialog::UpdateButtons() {
  CString find;
  GetDlgItemText(AFX_IDC_FIND_WHAT, find);
  const BOOL any = find.IsEmpty() ? FALSE : TRUE;
  // An id that the dialog's template lacks is skipped.
  for (int id : {IDOK, AFX_IDC_REPLACE, AFX_IDC_REPLACE_ALL}) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(any);
  }
}

void CFindReplaceDialog::OnTextChanged() { UpdateButtons(); }

void CFindReplaceDialog::UpdateWholeWord() {
  // The box is only disabled, not unchecked, so the user's choice comes back when the regex box is
  // cleared.
  if (CWnd* box = GetDlgItem(AFX_IDC_WHOLE_WORD)) box->EnableWindow(IsDlgButtonChecked(AFX_IDC_REGEX) ? FALSE : TRUE);
}

void CFindReplaceDialog::OnRegex() { UpdateWholeWord(); }

void CFindReplaceDialog::Send(DWORD flags) {
  FINDREPLACE request;
  request.Flags = flags | FR_DOWN;
  if (IsDlgButtonChecked(AFX_IDC_MATCH_CASE)) request.Flags |= FR_MATCHCASE;
  // Regex is tested first because a disabled whole word box can still be checked. Find next with
  // match case and regex on gives 0x08 | 0x01 | 0x04 | 0x01000000 = 0x0100000D.
  if (IsDlgButtonChecked(AFX_IDC_REGEX)) {
    request.Flags |= FR_REGEX;
  } else if (IsDlgButtonChecked(AFX_IDC_WHOLE_WORD)) {
    request.Flags |= FR_WHOLEWORD;
  }
  GetDlgItemText(AFX_IDC_FIND_WHAT, request.strFindWhat);
  if (!m_bFindOnly) GetDlgItemText(AFX_IDC_REPLACE_WITH, request.strReplaceWith);
  if (request.strFindWhat.IsEmpty()) return;
  CRichEditView* view = ActiveRichEditView();
  if (!view) {
    AfxBeepNotice(MB_OK, zen::res::FormatString(AFX_IDS_NO_WINDOW_TO_SEARCH));
    return;
  }
  // The request lives on this stack frame. SendMessage returns only after the view has handled it,
  // so the pointer is good for the call, but a view that needs the strings later must copy them.
  view->SendMessage(WM_FINDREPLACE, 0, reinterpret_cast<LPARAM>(&request));
}

void CFindReplaceDialog::OnOK() { Send(FR_FINDNEXT); }
void CFindReplaceDialog::OnReplace() { Send(FR_REPLACE); }
void CFindReplaceDialog::OnReplaceAll() { Send(FR_REPLACEALL); }
void CFindReplaceDialog::OnCancel() { DestroyWindow(); }

void CFindReplaceDialog::PostNcDestroy() {
  // The handle is cleared when it names this dialog or no existing window, so that of another
  // dialog still open is kept.
  if (OpenHwnd() == m_hWnd || !::IsWindow(OpenHwnd())) OpenHwnd() = nullptr;
  CDialog::PostNcDestroy();
}
