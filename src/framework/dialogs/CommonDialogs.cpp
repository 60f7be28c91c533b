/*
 * Turns the members of the dialog classes into requests for the toolkit, runs them through its
 * Dialogs() and copies a confirmed answer back. A cancelled dialog leaves the members as they
 * were, so the same object can be run again from its last state. The owner window is looked up
 * when a dialog runs, not when its object is made. The file name getters work on the path that the
 * last confirmed run stored.
 */
#include <algorithm>
#include <optional>

#include "framework/dialogs/Choice.h"
#include "framework/dialogs/ColorDialog.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/FontDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"
#include "framework/window/Font.h"

namespace {

CString OrEmpty(LPCTSTR text) { return CString(text ? text : ""); }

// The result is a view into path, so the string behind path must outlive it.
std::string_view FileNameOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The window a dialog of pParentWnd belongs to: its top-level window, or the active window.
HWND OwnerHandleOf(CWnd* pParentWnd) {
  CWnd* owner = pParentWnd ? pParentWnd->GetParentOwner() : zen::dialogs::DefaultOwner();
  return owner ? owner->GetSafeHwnd() : nullptr;
}

// A choice as the toolkit's requests hold it (label, items and selected entry in CP932), with
// the entry selected kept within the list.
template <typename Request>
void CopyChoice(const zen::dialogs::Choice& choice, Request& out) {
  out.label = choice.label.str();
  for (const CString& item : choice.items) out.items.push_back(item.str());
  // The list must not be empty: the upper bound would be -1, below the lower one, which std::clamp
  // does not allow. Both callers check that first. With five entries, a selected of 9 becomes 4.
  out.selected = std::clamp(choice.selected, 0, static_cast<int>(choice.items.size()) - 1);
}

}  // namespace

HWND CCommonDialog::OwnerHandle() const { return OwnerHandleOf(m_pParentWnd); }

// ---- A choice from a list ----

std::optional<int> zen::dialogs::ChooseFromList(CWnd* pParentWnd, const CString& title, const Choice& choice) {
  zen::toolkit::Toolkit* toolkit = zen::toolkit::Current();
  if (!toolkit || choice.items.empty()) return std::nullopt;
  zen::toolkit::ListDialogRequest request;
  request.owner = OwnerHandleOf(pParentWnd);
  request.title = title.str();
  CopyChoice(choice, request);
  const std::optional<int> chosen = toolkit->Dialogs().ListDialog(request);
  // An answer outside the list counts as cancelled, so a caller can index items with the value it
  // gets.
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(choice.items.size())) return std::nullopt;
  return chosen;
}

// ---- File dialog ----

namespace zen::dialogs {

// Takes name and pattern in pairs: "Text|*.txt|All|*.*||" gives two entries, and the empty name
// before the final bar ends the list. The last pattern may lack its closing bar, but a name with
// no bar after it is dropped.
std::vector<FilterEntry> ParseFilter(std::string_view filter) {
  std::vector<FilterEntry> entries;
  while (!filter.empty()) {
    const auto bar = filter.find('|');
    const std::string_view name = filter.substr(0, bar);
    if (name.empty() || bar == std::string_view::npos) break;
    filter.remove_prefix(bar + 1);
    const auto end = filter.find('|');
    entries.push_back({CString(name), CString(filter.substr(0, end))});
    filter.remove_prefix(end == std::string_view::npos ? filter.size() : end + 1);
  }
  return entries;
}

}  // namespace zen::dialogs

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd),
      m_bOpen(bOpenFileDialog != FALSE),
      m_strDefExt(OrEmpty(lpszDefExt)),
      m_strInitialName(OrEmpty(lpszFileName)),
      m_strFilter(OrEmpty(lpszFilter)) {
  m_ofn.Flags = dwFlags;
  // DoModal puts the dot in itself, so ".txt" is kept as "txt".
  if (m_strDefExt.GetLength() > 0 && m_strDefExt[0] == '.') m_strDefExt = m_strDefExt.Mid(1);
}

int CFileDialog::DoModal() {
  zen::toolkit::Toolkit* toolkit = zen::toolkit::Current();
  zen::toolkit::FileDialogRequest request;
  request.open = m_bOpen;
  request.owner = OwnerHandle();
  request.title = m_ofn.strTitle.str();
  for (const auto& entry : zen::dialogs::ParseFilter(m_strFilter.view()))
    request.filters.push_back({entry.name.str(), entry.pattern.str()});
  const int lastFilter = std::max(0, static_cast<int>(request.filters.size()) - 1);
  // nFilterIndex counts from 1 and the request from 0. With two filters, 2 becomes 1, while 0 (not
  // set) becomes -1 and is raised to 0. The max above keeps the range valid when there are no
  // filters.
  request.filterIndex = std::clamp(static_cast<int>(m_ofn.nFilterIndex) - 1, 0, lastFilter);
  request.flags = m_ofn.Flags;
  request.defaultExt = m_strDefExt.str();
  request.initialName = m_strInitialName.str();
  if (!m_choice.items.empty()) CopyChoice(m_choice, request.choice);

  const std::optional<zen::toolkit::FileDialogResult> result = toolkit->Dialogs().FileDialog(request);
  if (!result || result->path.empty()) return IDCANCEL;
  m_strPath = CString(result->path);
  // Only a name to save gets the default extension, and only if it has no dot: "notes" becomes
  // "notes.txt", "notes.md" stays. Dots in folder names do not count.
  if (!m_bOpen && !m_strDefExt.IsEmpty() && FileNameOf(m_strPath.view()).find('.') == std::string_view::npos)
    m_strPath += "." + m_strDefExt;
  m_ofn.nFilterIndex = static_cast<DWORD>(result->filterIndex + 1);
  // A negative choice means that none was reported, and the earlier selection stays.
  if (!m_choice.items.empty() && result->choice >= 0) {
    m_choice.selected = std::min(result->choice, static_cast<int>(m_choice.items.size()) - 1);
  }
  m_bReadOnly = result->readOnly;
  return IDOK;
}

CString CFileDialog::GetFileName() const { return CString(FileNameOf(m_strPath.view())); }

// Text after the last dot: "a.tar.gz" gives "gz", and a name without a dot gives an empty string.
CString CFileDialog::GetFileExt() const {
  const std::string_view name = FileNameOf(m_strPath.view());
  const auto dot = name.find_last_of('.');
  return dot == std::string_view::npos ? CString() : CString(name.substr(dot + 1));
}

CString CFileDialog::GetFileTitle() const {
  const std::string_view name = FileNameOf(m_strPath.view());
  // Without a dot, find_last_of gives npos and substr keeps the whole name; "a.tar.gz" gives
  // "a.tar".
  return CString(name.substr(0, name.find_last_of('.')));
}

// ---- Folder picker ----

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_strFolder(OrEmpty(lpszFolder)) {
  m_ofn.Flags = dwFlags;
}

int CFolderPickerDialog::DoModal() {
  zen::toolkit::FileDialogRequest request;
  request.folder = true;
  request.owner = OwnerHandle();
  request.title = m_ofn.strTitle.str();
  request.flags = m_ofn.Flags;
  request.initialName = m_strFolder.str();
  const std::optional<zen::toolkit::FileDialogResult> result = zen::toolkit::Current()->Dialogs().FileDialog(request);
  if (!result || result->path.empty()) return IDCANCEL;
  m_strPath = CString(result->path);
  return IDOK;
}

// ---- Colour dialog ----

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  m_cc.rgbResult = clrInit;
  // Black is 0, the same as the default argument, so the flag is not added for it; a caller has to
  // pass CC_RGBINIT itself.
  m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
}

int CColorDialog::DoModal() {
  zen::toolkit::Toolkit* toolkit = zen::toolkit::Current();
  const std::optional<COLORREF> chosen =
      toolkit->Dialogs().ColorDialog({.owner = OwnerHandle(), .initial = m_cc.rgbResult, .flags = m_cc.Flags});
  if (!chosen) return IDCANCEL;
  // Keeps the three colour bytes only, so that the result compares equal to a value made by RGB().
  m_cc.rgbResult = *chosen & 0x00FFFFFF;
  return IDOK;
}

// ---- Font dialog ----

CFontDialog::CFontDialog(LOGFONT* lplfInitial, DWORD dwFlags, CDC* /*pdcPrinter*/, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
  m_cf.Flags = dwFlags;
  // Points at the object's own member, which stays valid because common dialogs cannot be copied.
  // If the caller passes a LOGFONT, that one is used instead: DoModal reads it and writes the
  // chosen font into it, so it must outlive the dialog's run.
  m_cf.lpLogFont = &m_lf;
  if (lplfInitial) {
    m_cf.lpLogFont = lplfInitial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
}

int CFontDialog::DoModal() {
  zen::toolkit::Toolkit* toolkit = zen::toolkit::Current();
  zen::toolkit::FontDialogRequest request;
  request.owner = OwnerHandle();
  request.logFont = *m_cf.lpLogFont;
  // A LOGFONT height is in screen pixels (negative: the character height, positive: the cell).
  const LONG pixels = m_cf.lpLogFont->lfHeight < 0 ? -m_cf.lpLogFont->lfHeight : m_cf.lpLogFont->lfHeight;
  // There are 720 tenths of a point to an inch: 16 pixels at 96 dpi give 16 * 720 / 96 = 120, or
  // 12 points. A size already in iPointSize, such as the one an earlier run stored, wins over the
  // height.
  request.pointTenths = m_cf.iPointSize > 0 ? m_cf.iPointSize : pixels * 720 / zen::window::ScreenDpi();
  request.color = m_cf.rgbColors;
  request.flags = m_cf.Flags;

  const std::optional<zen::toolkit::FontDialogResult> result = toolkit->Dialogs().FontDialog(request);
  if (!result) return IDCANCEL;
  *m_cf.lpLogFont = result->logFont;
  m_cf.iPointSize = result->pointTenths;
  m_cf.rgbColors = result->color & 0x00FFFFFF;
  return IDOK;
}
