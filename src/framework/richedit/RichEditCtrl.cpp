// CRichEditCtrl: the control's operations as messages to its window.
#include "framework/richedit/RichEditCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/editmodel/EditModel.h"
#include "framework/encoding/ProgramText.h"
#include "framework/richedit/EditWindow.h"
#include "framework/toolkit/Toolkit.h"

// Carries out the control's operations on a text held by an EditWindow, mostly as messages to
// m_hWnd and otherwise by direct calls on the edit model. The object works in one of two ways:
// with a window and an EditWindow of its own, or standing in for a view whose window and
// EditWindow it borrows between AttachToView and DetachFromView. m_pEdit points to the EditWindow
// in use in both cases. Messages reaching the control's own window pass its message map first and
// then, in DefWindowProc, the EditWindow.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

CRichEditCtrl::CRichEditCtrl() = default;

CRichEditCtrl::~CRichEditCtrl() {
  if (m_bStandIn) {
    DetachFromView();  // the view's window is not this object's to destroy
  } else if (m_hWnd && ::IsWindow(m_hWnd)) {
    DestroyWindow();  // while the model still exists
  }
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (m_bStandIn) return FALSE;
  // An EditWindow that GetModel made earlier is kept, so text loaded before the window exists
  // appears in it.
  if (!m_pOwnEdit) m_pOwnEdit = std::make_unique<zen::edit::EditWindow>(*this);
  // Set before CreateEx, because PreCreatePeer hands m_pEdit over as the surface of the new
  // window.
  m_pEdit = m_pOwnEdit.get();
  if (!CreateEx(0, ZEN_WC_EDITVIEW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  m_pEdit->Model().SetReadOnly((dwStyle & ES_READONLY) != 0);
  return TRUE;
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) { return Send(EM_SETREADONLY, bReadOnly ? TRUE : FALSE) ? TRUE : FALSE; }

// Borrows both pointers without owning them: the view must detach before its window or EditWindow
// goes away. An EditWindow of the control's own is left as it is.
void CRichEditCtrl::AttachToView(HWND hWnd, zen::edit::EditWindow* pEdit) {
  m_hWnd = hWnd;
  m_pEdit = pEdit;
  m_bStandIn = true;
}

// Forgets the view without destroying anything. GetModel called after this returns the control's
// own model, not the view's.
void CRichEditCtrl::DetachFromView() {
  m_hWnd = nullptr;
  m_pEdit = nullptr;
  m_bStandIn = false;
}

// Makes the control's own EditWindow on first use, hence the const_cast, so the model can be used
// before there is a window. Methods that should not bring a model into being check the window or
// m_pEdit first.
zen::edit::EditModel& CRichEditCtrl::GetModel() const {
  if (!m_pEdit) {
    auto* self = const_cast<CRichEditCtrl*>(this);
    if (!self->m_pOwnEdit) self->m_pOwnEdit = std::make_unique<zen::edit::EditWindow>(*self);
    self->m_pEdit = self->m_pOwnEdit.get();
  }
  return m_pEdit->Model();
}

LRESULT CRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Standing for a view, the view's window procedure (its message map first) takes it.
  if (m_bStandIn) return ::SendMessage(m_hWnd, message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The edit window gets the message first; only what it declines goes on to the default handling,
  // and its result is final when it accepts.
  if (m_pEdit && m_pEdit->Handle(message, wParam, lParam, result)) return result;
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CRichEditCtrl::PreCreatePeer(zen::toolkit::PeerInit& init) { init.surface = m_pEdit; }

// Goes through the window procedure, so a handler in the message map of the control, or of the
// view it stands for, can see or change the operation. Direct calls on the model bypass those
// handlers.
LRESULT CRichEditCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

// ---- Selection and lines ----

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  CHARRANGE range;
  Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  nStartChar = range.cpMin;
  nEndChar = range.cpMax;
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const { Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  CHARRANGE range{static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
  Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::SetSel(CHARRANGE& cr) { Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }

long CRichEditCtrl::LineFromChar(long nIndex) const {
  return static_cast<long>(Send(EM_EXLINEFROMCHAR, 0, static_cast<LPARAM>(nIndex)));
}

int CRichEditCtrl::LineIndex(int nLine) const { return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(nLine))); }

int CRichEditCtrl::LineLength(int nLine) const {
  return static_cast<int>(Send(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}

int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  if (!lpszBuffer || nMaxLength <= 0) return 0;
  // EM_GETLINE takes the buffer's size from its first WORD, which caps it at 65535: a buffer of
  // 70000 bytes is announced as 65535. The size is put there with memcpy since a char buffer need
  // not be aligned for a WORD.
  const WORD limit = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
  if (nMaxLength >= static_cast<int>(sizeof(WORD))) {
    std::memcpy(lpszBuffer, &limit, sizeof limit);
    return static_cast<int>(Send(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
  }
  // Too small to carry the limit: read through a scratch buffer.
  char scratch[sizeof(WORD)];
  std::memcpy(scratch, &limit, sizeof limit);
  const int copied = static_cast<int>(Send(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(scratch)));
  // Only a one-byte buffer gets here. The line's first byte, if there is one, is copied out, and
  // the second scratch byte never reaches the caller.
  std::memcpy(lpszBuffer, scratch, static_cast<std::size_t>(std::min(copied, nMaxLength)));
  return std::min(copied, nMaxLength);
}

// The window is tested first, so asking a control without one answers FALSE and makes no model.
BOOL CRichEditCtrl::HasText() const { return ::IsWindow(m_hWnd) && GetModel().Document().Length() > 0 ? TRUE : FALSE; }

int CRichEditCtrl::GetLineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
long CRichEditCtrl::GetTextLength() const { return static_cast<long>(Send(WM_GETTEXTLENGTH)); }

// ---- Editing ----

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
  // A null text is sent as an empty one, which deletes the selection.
  Send(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}

// Hands the model the text with its length, so a zero byte inside it does not end it, as it would
// in a plain string pointer. Nothing happens without a window.
void CRichEditCtrl::ReplaceSel(const CString& strNewText, BOOL bCanUndo) {
  if (::IsWindow(m_hWnd)) GetModel().ReplaceSel(strNewText.view(), bCanUndo != FALSE);
}

void CRichEditCtrl::Clear() { Send(WM_CLEAR); }
void CRichEditCtrl::Copy() { Send(WM_COPY); }
void CRichEditCtrl::Cut() { Send(WM_CUT); }
void CRichEditCtrl::Paste() { Send(WM_PASTE); }

BOOL CRichEditCtrl::CanPaste(UINT) const {
  // The clipboard belongs to the EditWindow, so there is nothing to paste into before one exists.
  // The format argument is ignored: only text counts.
  if (!m_pEdit) return FALSE;
  return m_pEdit->GetClipboard().HasText() ? TRUE : FALSE;
}

BOOL CRichEditCtrl::Undo() { return Send(EM_UNDO) ? TRUE : FALSE; }
BOOL CRichEditCtrl::CanUndo() const { return Send(EM_CANUNDO) ? TRUE : FALSE; }
BOOL CRichEditCtrl::Redo() { return Send(EM_REDO) ? TRUE : FALSE; }
BOOL CRichEditCtrl::CanRedo() const { return Send(EM_CANREDO) ? TRUE : FALSE; }
void CRichEditCtrl::EmptyUndoBuffer() { Send(EM_EMPTYUNDOBUFFER); }
// Without a window the id is 0, for undo and redo alike.
std::uint64_t CRichEditCtrl::GetUndoStepId() const { return ::IsWindow(m_hWnd) ? GetModel().UndoStepId() : 0; }
std::uint64_t CRichEditCtrl::GetRedoStepId() const { return ::IsWindow(m_hWnd) ? GetModel().RedoStepId() : 0; }

CString CRichEditCtrl::GetSelText() const {
  long start = 0, end = 0;
  GetSel(start, end);
  if (end < start) std::swap(start, end);
  // One byte more than the selection, for the terminating zero: a selection from 3 to 8 gets 6
  // bytes. The string is then built from the returned count rather than up to the first zero.
  std::vector<char> buffer(static_cast<std::size_t>(end - start) + 1, '\0');
  const long n = GetSelText(buffer.data(), static_cast<long>(buffer.size()));
  return CString(buffer.data(), static_cast<int>(n));
}

long CRichEditCtrl::GetSelText(LPTSTR lpBuf, long nCapacity) const {
  // The buffer's capacity travels in wParam, so the handler can be told how much fits.
  return static_cast<long>(Send(EM_GETSELTEXT, static_cast<WPARAM>(nCapacity), reinterpret_cast<LPARAM>(lpBuf)));
}

BOOL CRichEditCtrl::FindAndSelect(LPCTSTR lpszFind, BOOL bCase, BOOL bWord) {
  // Null or empty search text finds nothing and leaves the selection alone.
  if (!lpszFind || !*lpszFind || !::IsWindow(m_hWnd)) return FALSE;
  return GetModel().FindText(lpszFind, bCase != FALSE, bWord != FALSE) ? TRUE : FALSE;
}

zen::edit::RegexOutcome CRichEditCtrl::FindRegex(const zen::edit::RegexMatcher& matcher) {
  if (!::IsWindow(m_hWnd)) return {};
  return GetModel().FindRegex(matcher);
}

// The replacement is program text, put into the document only when something is replaced.
zen::edit::RegexOutcome CRichEditCtrl::ReplaceSelRegex(const zen::edit::RegexMatcher& matcher, LPCTSTR lpszReplace) {
  if (!::IsWindow(m_hWnd)) return {};
  // The conversion is passed as a callback since InsertTextFor has effects of its own: it works on
  // the document's code table and notes replaced characters. A search that replaces nothing should
  // cause neither.
  return GetModel().ReplaceSelRegex(matcher, [&] { return InsertTextFor(lpszReplace).str(); });
}

zen::edit::RegexOutcome CRichEditCtrl::ReplaceAllRegex(const zen::edit::RegexMatcher& matcher, LPCTSTR lpszReplace) {
  if (!::IsWindow(m_hWnd)) return {};
  return GetModel().ReplaceAllRegex(matcher, [&] { return InsertTextFor(lpszReplace).str(); });
}

int CRichEditCtrl::ReplaceAll(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase, BOOL bWord,
                              zen::edit::BulkReplacement* pDone) {
  if (!lpszFind || !*lpszFind || !::IsWindow(m_hWnd)) return 0;
  // Unlike the regex versions, this passes both strings on unconverted, so they must already be in
  // the document's bytes, as SearchTextFor and InsertTextFor return them. A null replacement
  // deletes the matches.
  return GetModel().ReplaceAll(lpszFind, lpszReplace ? lpszReplace : "", bCase != FALSE, bWord != FALSE, pDone);
}

CString CRichEditCtrl::ToProgramText(const CString& strText) const {
  return CString(zen::encoding::ProgramTextOf(strText.view(), GetModel().Document().Codes()));
}

std::optional<CString> CRichEditCtrl::SearchTextFor(LPCTSTR lpszText) const {
  std::optional<std::string> bytes = zen::encoding::SearchBytesIn(lpszText ? lpszText : "", GetModel().Document().Codes());
  // No value is distinct from an empty string, so callers must test for it before searching.
  if (!bytes) return std::nullopt;
  return CString(*bytes);
}

zen::encoding::PatternBytes CRichEditCtrl::PatternTextFor(LPCTSTR lpszText) const {
  return zen::encoding::PatternBytesIn(lpszText ? lpszText : "", GetModel().Document().Codes());
}

CString CRichEditCtrl::InsertTextFor(LPCTSTR lpszText) {
  // The table may be null, for a document without one; the note below is told which case it was,
  // along with the count of characters replaced.
  zen::encoding::CodeTable* codes = GetModel().Document().Codes();
  zen::encoding::Converted bytes = zen::encoding::InsertBytesIn(lpszText ? lpszText : "", codes);
  zen::edit::NoteQuestionMarks(bytes.replaced, codes == nullptr);
  return CString(bytes.bytes);
}

BOOL CRichEditCtrl::UndoReplaceAll(const zen::edit::BulkReplacement& done) {
  // A control without a window reports FALSE and leaves the record unused.
  return ::IsWindow(m_hWnd) && GetModel().UndoReplaceAll(done) ? TRUE : FALSE;
}

BOOL CRichEditCtrl::RedoReplaceAll(const zen::edit::BulkReplacement& done) {
  return ::IsWindow(m_hWnd) && GetModel().RedoReplaceAll(done) ? TRUE : FALSE;
}

long long CRichEditCtrl::GetTextRevision() const { return GetModel().Document().Revision(); }

// ---- Appearance ----

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  return static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), static_cast<LPARAM>(cr)));
}

BOOL CRichEditCtrl::GetModify() const { return Send(EM_GETMODIFY) ? TRUE : FALSE; }
void CRichEditCtrl::SetModify(BOOL bModified) { Send(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
  return static_cast<DWORD>(Send(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
  return Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)) ? TRUE : FALSE;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const {
  return static_cast<DWORD>(Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) {
  return Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)) ? TRUE : FALSE;
}

void CRichEditCtrl::SetWordWrap(int nMode, int nWidth) {
  // Does nothing until an EditWindow exists, so Create, AttachToView or a first GetModel must come
  // before it.
  if (m_pEdit) m_pEdit->SetWordWrap(nMode, nWidth);
}

// ---- Files ----

void CRichEditCtrl::LoadBytes(std::string_view bytes) { GetModel().Load(bytes); }
// Like LoadBytes, works on the model directly and needs no window; a control never loaded gives
// the bytes of a new model.
std::string CRichEditCtrl::SaveBytes() const { return GetModel().SaveBytes(); }
