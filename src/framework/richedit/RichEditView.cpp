// CRichEditView: a view whose window is an edit control, with the standard editing commands.
#include "framework/richedit/RichEditView.h"

#include <cstring>
#include <optional>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/Document.h"
#include "framework/docview/FrameWnd.h"
#include "framework/editmodel/EditModel.h"
#include "framework/encoding/ProgramText.h"
#include "framework/print/TextPages.h"
#include "framework/richedit/EditWindow.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "framework/richedit/RichEditDoc.h"
#include "framework/window/Keys.h"

IMPLEMENT_DYNAMIC(CRichEditView, CView)

BEGIN_MESSAGE_MAP(CRichEditView, CView)
  ON_WM_CREATE()
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateNeedText)
  ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateNeedText)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, OnUpdateEditReplace)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateNeedFind)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_PROPERTIES, OnUpdateEditProperties)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
  ON_COMMAND(ID_EDIT_FIND, OnEditFind)
  ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
  ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeat)
  ON_COMMAND(ID_OLE_EDIT_PROPERTIES, OnEditProperties)
  ON_MESSAGE(WM_FINDREPLACE, OnFindReplaceCmd)
END_MESSAGE_MAP()


CRichEditView::CRichEditView() : m_pEdit(std::make_unique<zen::edit::EditWindow>(*this)) {}

CRichEditView::~CRichEditView() {
  // The window goes while the control's model still exists.
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  // m_ctrl works on this window through its handle and a plain pointer to m_pEdit, so the link is
  // cut while m_pEdit still exists. Members are destroyed in reverse order of declaration, which
  // puts m_ctrl before m_pEdit; the explicit call keeps the detaching independent of that order.
  m_ctrl.DetachFromView();
}

// Attaches on demand, so a caller need not know whether the window was created, destroyed or
// created again since the last call. A changed handle, or a control that no longer stands in for
// the view, leads to a new attachment. m_ctrl is mutable so that const methods such as CanPaste
// can come this way too.
CRichEditCtrl& CRichEditView::GetRichEditCtrl() const {
  if (m_ctrl.m_hWnd != m_hWnd || !m_ctrl.m_bStandIn) m_ctrl.AttachToView(m_hWnd, m_pEdit.get());
  return m_ctrl;
}

// Null when the view has no document or one of another class, so callers test the result as
// ShowDocumentText does.
CRichEditDoc* CRichEditView::GetDocument() const { return dynamic_cast<CRichEditDoc*>(m_pDocument); }

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CView::PreCreateWindow(cs)) return FALSE;
  // Only a missing or generic class name is replaced. A derived view that sets a class of its own
  // before calling this method keeps it.
  if (!cs.lpszClass || std::strcmp(cs.lpszClass, ZEN_WC_GENERIC) == 0) cs.lpszClass = ZEN_WC_EDITVIEW;
  cs.style |= WS_VSCROLL | WS_HSCROLL;
  return TRUE;
}

// The peer gets a plain pointer while the view keeps ownership. m_pEdit is made in the
// constructor, so it exists before any window does, and the destructor ends the window before
// m_pEdit goes.
void CRichEditView::PreCreatePeer(zen::toolkit::PeerInit& init) { init.surface = m_pEdit.get(); }

LRESULT CRichEditView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // When Handle returns true the message is finished and result is its answer; the base class sees
  // only what the control leaves. A command that a derived view wants to treat differently must
  // therefore be caught in a message map, which runs before this.
  if (m_pEdit->Handle(message, wParam, lParam, result)) return result;
  return CView::DefWindowProc(message, wParam, lParam);
}

int CRichEditView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  // The read-only state is taken from the window style once, here. Later checks ask the model, so
  // changing ES_READONLY on the window afterwards does not by itself reach them.
  m_pEdit->Model().SetReadOnly((GetStyle() & ES_READONLY) != 0);
  GetRichEditCtrl();
  // Applies the m_nWordWrap that was set before the window existed. The control is attached first
  // because WrapChanged is virtual and an override may use it.
  WrapChanged();
  return 0;
}

void CRichEditView::OnInitialUpdate() {
  // The text is attached before the base class runs, so whatever the base's initial update
  // triggers finds the document's text in the control and not an empty model.
  ShowDocumentText();
  CView::OnInitialUpdate();
}

void CRichEditView::ShowDocumentText() {
  if (CRichEditDoc* document = GetDocument()) m_pEdit->Model().AttachDocument(document->GetSharedText());
}

// Nothing is drawn here, since the peer paints through the surface set in PreCreatePeer.
void CRichEditView::OnDraw(CDC*) {}

void CRichEditView::WrapChanged() {
  // Both wrapping modes become 1: m_nWordWrap = 2 (WrapToTargetDevice) wraps on screen just as
  // WrapToWindow does, and only WrapNone gives 0.
  m_pEdit->SetWordWrap(m_nWordWrap == WrapNone ? 0 : 1, 0);
  Invalidate(TRUE);
}

// ---- Search ----

// The texts searched for and put in are the program's (the dialogs' edits, the search state):
// each goes into this view's document by its rule, and a character the document cannot hold
// matches nothing here.
BOOL CRichEditView::FindText(LPCTSTR lpszFind, BOOL bCase, BOOL bWord) {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  const std::optional<CString> find = ctrl.SearchTextFor(lpszFind);
  // An empty optional ends the search before it is dereferenced, and the selection stays where it
  // was.
  return find && ctrl.FindAndSelect(find->c_str(), bCase, bWord) ? TRUE : FALSE;
}

void CRichEditView::OnReplaceAll(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase, BOOL bWord) {
  // Tested before LastFind is written, so a refused replace leaves the search that F3 repeats as
  // it was.
  if (RefuseReplace()) return;
  zen::edit::FindState& last = zen::edit::LastFind();
  last.strFind = lpszFind;
  last.strReplace = lpszReplace;
  last.bCase = bCase;
  last.bWord = bWord;
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  const std::optional<CString> find = ctrl.SearchTextFor(lpszFind);
  // The replacement comes into the document (taking codes of its table, or "?") only when
  // there is something to replace.
  zen::encoding::CodeTable* codes = ctrl.GetModel().Document().Codes();
  // Lives outside the lambda because its count of replaced characters is needed after ReplaceAll
  // returns. It stays empty when the lambda is not called.
  zen::encoding::Converted replace;
  const auto replacement = [&] {
    replace = zen::encoding::InsertBytesIn(lpszReplace ? lpszReplace : "", codes);
    return replace.bytes;
  };
  // An empty search text or a missing window counts as 0 replacements, and the && keeps find from
  // being dereferenced when it is empty.
  const int replaced = find && ::IsWindow(m_hWnd)
                           ? ctrl.GetModel().ReplaceAll(find->view(), replacement, bCase != FALSE, bWord != FALSE,
                                                        m_pReplaceAllReport)
                           : 0;
  if (replaced == 0) {
    OnTextNotFound(lpszFind);
    return;
  }
  // The count in `replace` is for one copy of the replacement, so it is multiplied by the copies
  // put in: 2 characters turned into "?" and 5 occurrences make 10.
  zen::edit::NoteQuestionMarks(replace.replaced * static_cast<std::size_t>(replaced), codes == nullptr);
}

void CRichEditView::OnFindNext(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord) {
  zen::edit::FindState& last = zen::edit::LastFind();
  last.strFind = lpszFind;
  last.bCase = bCase;
  last.bWord = bWord;
  last.bNext = bNext;
  // Without this, F3 after a plain search that followed a regular expression would go through
  // OnFindNextRegex.
  last.bRegex = FALSE;
  if (!FindText(lpszFind, bCase, bWord)) OnTextNotFound(lpszFind);
}

void CRichEditView::OnReplaceSel(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord, LPCTSTR lpszReplace) {
  if (RefuseReplace()) return;
  zen::edit::FindState& last = zen::edit::LastFind();
  last.strFind = lpszFind;
  last.strReplace = lpszReplace;
  last.bCase = bCase;
  last.bWord = bWord;
  last.bNext = bNext;
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  // The selection is replaced when it is an occurrence of the text searched for; then the
  // search goes on after the replacement.
  long start = 0, end = 0;
  ctrl.GetSel(start, end);
  if (start != end && lpszFind && *lpszFind) {
    // To learn whether the selection is an occurrence, the caret is put at its start and the
    // normal search runs from there, so case and whole-word rules apply unchanged. In "xabab" with
    // "ab" searched for, a selection of 1 to 3 is found again as 1 to 3 and is replaced; a
    // selection of 1 to 5 also finds 1 to 3, differs, and is left alone.
    ctrl.SetSel(start, start);
    long foundStart = -1, foundEnd = -1;
    if (FindText(lpszFind, bCase, bWord)) ctrl.GetSel(foundStart, foundEnd);
    // The test search moved the selection, so it is put back: ReplaceSel acts on it, and without a
    // replacement the search below must start from what the user had selected.
    ctrl.SetSel(start, end);
    // foundStart and foundEnd stay at -1 when nothing was found, which equals no real selection.
    // TRUE makes the replacement undoable.
    if (foundStart == start && foundEnd == end) ctrl.ReplaceSel(ctrl.InsertTextFor(lpszReplace), TRUE);
  }
  if (!FindText(lpszFind, bCase, bWord)) OnTextNotFound(lpszFind);
}

// ---- Search by regular expression ----

namespace {

// The matcher for a search of the control's document, or nothing for a bad pattern (after a
// message box). A character of the pattern that the document cannot hold matches nothing
// there; the rest of the pattern matches as it would.
std::optional<zen::edit::RegexMatcher> CompileForSearch(const CRichEditCtrl& ctrl, LPCTSTR lpszFind, BOOL bCase) {
  const zen::encoding::PatternBytes pattern = ctrl.PatternTextFor(lpszFind);
  zen::edit::RegexMatcher matcher(pattern.bytes, bCase != FALSE, pattern.lacking);
  if (matcher.IsValid()) return matcher;
  AfxMessageBox(zen::res::FormatString(AFX_IDP_REGEX_INVALID, {CString(matcher.Error())}), MB_OK | MB_ICONEXCLAMATION);
  return std::nullopt;
}

// FALSE, after a message box, when the search ran into a limit of the pattern.
bool RanItsCourse(const zen::edit::RegexOutcome& outcome) {
  if (outcome.stopped.empty()) return true;
  AfxMessageBox(zen::res::FormatString(AFX_IDP_REGEX_LIMIT, {CString(outcome.stopped)}), MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// Direction is fixed to forward because the regular expression search takes none. bWord is left
// alone, since OnEditRepeat does not pass it on for such a search.
void KeepRegexSearch(LPCTSTR lpszFind, BOOL bCase) {
  zen::edit::FindState& last = zen::edit::LastFind();
  last.strFind = lpszFind;
  last.bCase = bCase;
  last.bNext = TRUE;
  last.bRegex = TRUE;
}

}  // namespace

// The pattern and the replacement are program text, each put into the document by its rule
// (see FindText).
std::optional<zen::edit::RegexMatcher> CRichEditView::StartRegexSearch(LPCTSTR lpszFind, BOOL bCase) {
  // Stored before the pattern is compiled, so F3 after a bad pattern reports that pattern again
  // and does not run an older search.
  KeepRegexSearch(lpszFind, bCase);
  return CompileForSearch(GetRichEditCtrl(), lpszFind, bCase);
}

void CRichEditView::OnFindNextRegex(LPCTSTR lpszFind, BOOL bCase) {
  const std::optional<zen::edit::RegexMatcher> matcher = StartRegexSearch(lpszFind, bCase);
  if (!matcher) return;
  const zen::edit::RegexOutcome found = GetRichEditCtrl().FindRegex(*matcher);
  // RanItsCourse comes first: a search stopped by a limit has already shown its message box and
  // must not also be reported as not found, since its count of 0 proves nothing.
  if (RanItsCourse(found) && found.count == 0) OnTextNotFound(lpszFind);
}

void CRichEditView::OnReplaceSelRegex(LPCTSTR lpszFind, BOOL bCase, LPCTSTR lpszReplace) {
  if (RefuseReplace()) return;
  const std::optional<zen::edit::RegexMatcher> matcher = StartRegexSearch(lpszFind, bCase);
  // Set before the matcher is tested, so a bad pattern still leaves the pattern and its
  // replacement stored together.
  zen::edit::LastFind().strReplace = lpszReplace;
  if (!matcher) return;
  // The count of this step is not looked at, as a selection that is no match is simply passed over
  // and the search goes on. A limit ends the method here, which avoids a second message box from
  // the search below.
  if (!RanItsCourse(GetRichEditCtrl().ReplaceSelRegex(*matcher, lpszReplace))) return;
  const zen::edit::RegexOutcome found = GetRichEditCtrl().FindRegex(*matcher);
  if (RanItsCourse(found) && found.count == 0) OnTextNotFound(lpszFind);
}

void CRichEditView::OnReplaceAllRegex(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase) {
  if (RefuseReplace()) return;
  const std::optional<zen::edit::RegexMatcher> matcher = StartRegexSearch(lpszFind, bCase);
  zen::edit::LastFind().strReplace = lpszReplace;
  if (!matcher) return;
  const zen::edit::RegexOutcome done = GetRichEditCtrl().ReplaceAllRegex(*matcher, lpszReplace);
  if (RanItsCourse(done) && done.count == 0) OnTextNotFound(lpszFind);
}

BOOL CRichEditView::RefuseReplace() {
  // The notice is given here, so callers only return when they get TRUE. Each replace method calls
  // this itself, because derived views and other code can call them without the dialog or the menu
  // state.
  if (!m_pEdit->Model().IsReadOnly()) return FALSE;
  AfxBeepNotice(MB_ICONHAND, zen::res::FormatString(AFX_IDS_READ_ONLY_NO_REPLACE));
  return TRUE;
}

void CRichEditView::OnTextNotFound(LPCTSTR lpszFind) {
  // The program's text as the status bar shows it: in CP932, "?" for what CP932 lacks.
  const CString shown(zen::encoding::InsertBytesIn(lpszFind ? lpszFind : "", nullptr).bytes);
  AfxBeepNotice(MB_ICONHAND, zen::res::FormatString(AFX_IDS_TEXT_NOT_FOUND, {shown}));
}

void CRichEditView::SetCharFormat(CHARFORMAT cf) { GetRichEditCtrl().SetSelectionCharFormat(cf); }

CHARFORMAT& CRichEditView::GetCharFormatSelection() {
  // The result is a reference to m_charformat, which the next call overwrites. A caller that needs
  // two formats at once must copy the first.
  GetRichEditCtrl().GetSelectionCharFormat(m_charformat);
  return m_charformat;
}

// Answers for the control alone; OnUpdateEditPaste adds the read-only test.
BOOL CRichEditView::CanPaste() const { return GetRichEditCtrl().CanPaste(); }

// ---- Commands ----

void CRichEditView::OnEditCut() { GetRichEditCtrl().Cut(); }
void CRichEditView::OnEditCopy() { GetRichEditCtrl().Copy(); }
void CRichEditView::OnEditPaste() { GetRichEditCtrl().Paste(); }
void CRichEditView::OnEditClear() { GetRichEditCtrl().Clear(); }
void CRichEditView::OnEditUndo() { GetRichEditCtrl().Undo(); }
// From 0 to -1 is the edit control's way of saying the whole text.
void CRichEditView::OnEditSelectAll() { GetRichEditCtrl().SetSel(0, -1); }
void CRichEditView::OnEditFind() { OpenFindReplace(false); }
void CRichEditView::OnEditReplace() { OpenFindReplace(true); }

void CRichEditView::OnEditRepeat() {
  const zen::edit::FindState& last = zen::edit::LastFind();
  // With nothing searched for yet, the find dialog opens to ask for a text. The stored state is
  // not a member of the view, so the search repeated here may have been started from another one.
  if (last.strFind.IsEmpty()) {
    OnEditFind();
    return;
  }
  if (last.bRegex) {
    OnFindNextRegex(last.strFind, last.bCase);
    return;
  }
  OnFindNext(last.strFind, last.bNext, last.bCase, last.bWord);
}

void CRichEditView::OnEditProperties() {}  // no embedded objects

// A read-only control offers copying and searching only.
void CRichEditView::OnUpdateEditCut(CCmdUI* pCmdUI) {
  long start = 0, end = 0;
  GetRichEditCtrl().GetSel(start, end);
  pCmdUI->Enable(start != end && !m_pEdit->Model().IsReadOnly() ? TRUE : FALSE);
}

void CRichEditView::OnUpdateEditCopy(CCmdUI* pCmdUI) {
  long start = 0, end = 0;
  GetRichEditCtrl().GetSel(start, end);
  pCmdUI->Enable(start != end ? TRUE : FALSE);
}

void CRichEditView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanPaste() && !m_pEdit->Model().IsReadOnly() ? TRUE : FALSE);
}
void CRichEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetRichEditCtrl().CanUndo() && !m_pEdit->Model().IsReadOnly() ? TRUE : FALSE);
}
// Replace needs text to search and the right to change it, whereas Find, served by
// OnUpdateNeedText, needs only the text.
void CRichEditView::OnUpdateEditReplace(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetRichEditCtrl().GetTextLength() > 0 && !m_pEdit->Model().IsReadOnly() ? TRUE : FALSE);
}
void CRichEditView::OnUpdateNeedText(CCmdUI* pCmdUI) { pCmdUI->Enable(GetRichEditCtrl().GetTextLength() > 0 ? TRUE : FALSE); }

// Greys the command while no search is stored. The fallback to the dialog in OnEditRepeat
// therefore matters to callers that run the handler without this check.
void CRichEditView::OnUpdateNeedFind(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetRichEditCtrl().GetTextLength() > 0 && !zen::edit::LastFind().strFind.IsEmpty() ? TRUE : FALSE);
}

void CRichEditView::OnUpdateEditProperties(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// The first argument of Open is TRUE for the find dialog, the reverse of `replace`.
void CRichEditView::OpenFindReplace(bool replace) { CFindReplaceDialog::Open(replace ? FALSE : TRUE, *this); }

LRESULT CRichEditView::OnFindReplaceCmd(WPARAM, LPARAM lParam) {
  const auto* request = reinterpret_cast<const FINDREPLACE*>(lParam);
  // 0 says that nothing was handled. With a request the answer is 1, even if its search finds
  // nothing or its replace is refused.
  if (!request) return 0;
  const BOOL bNext = (request->Flags & FR_DOWN) ? TRUE : FALSE;
  const BOOL bCase = (request->Flags & FR_MATCHCASE) ? TRUE : FALSE;
  const BOOL bWord = (request->Flags & FR_WHOLEWORD) ? TRUE : FALSE;
  // The flags are tested in a fixed order, so a request with several actions gets the first of
  // find, replace and replace all. Direction and whole word are dropped here, as the regular
  // expression methods have no parameters for them.
  if (request->Flags & FR_REGEX) {
    if (request->Flags & FR_FINDNEXT) {
      OnFindNextRegex(request->strFindWhat, bCase);
    } else if (request->Flags & FR_REPLACE) {
      OnReplaceSelRegex(request->strFindWhat, bCase, request->strReplaceWith);
    } else if (request->Flags & FR_REPLACEALL) {
      if (RefuseReplace()) return 1;
      // The replace-all methods start at the selection, so with the caret at 500 the occurrences
      // before it would stay. The read-only test comes earlier so that a refused request does not
      // move the caret.
      GetRichEditCtrl().SetSel(0, 0);
      OnReplaceAllRegex(request->strFindWhat, request->strReplaceWith, bCase);
    }
    return 1;
  }
  if (request->Flags & FR_FINDNEXT) {
    OnFindNext(request->strFindWhat, bNext, bCase, bWord);
  } else if (request->Flags & FR_REPLACE) {
    OnReplaceSel(request->strFindWhat, bNext, bCase, bWord, request->strReplaceWith);
  } else if (request->Flags & FR_REPLACEALL) {
    if (RefuseReplace()) return 1;
    // As above: the dialog's replace all covers the whole text, while a direct call of
    // OnReplaceAll starts at the current selection.
    GetRichEditCtrl().SetSel(0, 0);
    OnReplaceAll(request->strFindWhat, request->strReplaceWith, bCase, bWord);
  }
  return 1;
}
