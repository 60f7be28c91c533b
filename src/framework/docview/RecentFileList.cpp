/*
 * Keeps a bounded list of paths in memory, newest first, and copies it to and from the
 * application's profile and a menu. The list starts empty until ReadList fills it. Add and Remove
 * change memory alone, so the caller has to call WriteList for a change to last. UpdateMenu
 * rebuilds the menu items from the list on each update and gives them consecutive command ids.
 */
#include "framework/docview/RecentFileList.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/FileName.h"
#include "framework/docview/DocPaths.h"
#include "framework/docview/WinApp.h"
#include "framework/window/Menu.h"

namespace {

// Long paths are shown as their first folder, "...", and the file name.
constexpr int kMaxShownBytes = 48;

CString MenuTextOf(int index, const CString& path) {
  CString shown = DisplayNameFromPath(path.view());
  if (shown.GetLength() > kMaxShownBytes) {
    const std::string& s = shown.str();
    // The search starts at 1 to pass the leading slash. A long "/home/user/docs/a.txt" becomes
    // "/home/.../a.txt"; a path with no folder between the two slashes stays as it is, however
    // long.
    const std::size_t second = s.find('/', 1);
    const std::size_t last = s.find_last_of('/');
    if (second != std::string::npos && last != std::string::npos && second < last) {
      shown = CString(s.substr(0, second + 1) + "..." + s.substr(last));
    }
  }
  std::string escaped;
  for (char c : shown.view()) {
    escaped += c;
    // A single '&' in a menu text marks the shortcut letter, so "R&D" has to be written "R&&D" to
    // show as typed.
    if (c == '&') escaped += '&';
  }
  CString text;
  text.Format("&%d %s", index + 1, escaped.c_str());
  return text;
}

CString EntryName(const CString& format, int number) {
  std::string name = format.str();
  // "File%d" with 3 gives "File3". The number is put in by plain replacement, so other percent
  // signs in the format stay literal.
  if (const std::size_t at = name.find("%d"); at != std::string::npos) name.replace(at, 2, std::to_string(number));
  return CString(std::move(name));
}

}  // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize) {}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_nSize <= 0) return;
  const CString path = zen::docview::FullPath(lpszPathName);
  auto same = [&path](const CString& file) { return file == path || zen::docview::SamePath(file.view(), path.view()); };
  // Equal entries go before the insertion, so a known file moves to the top instead of appearing
  // twice, and the resize then drops the oldest.
  m_files.erase(std::remove_if(m_files.begin(), m_files.end(), same), m_files.end());
  m_files.insert(m_files.begin(), path);
  if (static_cast<int>(m_files.size()) > m_nSize) m_files.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_files.erase(m_files.begin() + nIndex);
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  CMenu* menu = pCmdUI->m_pMenu;
  if (!menu) {
    pCmdUI->Enable(m_files.empty() ? FALSE : TRUE);
    return;
  }
  const UINT first = pCmdUI->m_nID - m_nStart;  // ID_FILE_MRU_FILE1
  // The item's text is fetched once, before the deletion below removes the item; it is needed
  // again when the list becomes empty.
  if (m_strOriginal.IsEmpty()) menu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
  // Deletes by id over the full capacity, not the current count, because the list may have been
  // longer at the last update.
  for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(first + static_cast<UINT>(i), MF_BYCOMMAND);
  UINT index = pCmdUI->m_nIndex;
  if (m_files.empty()) {
    // The placeholder item comes back, grayed.
    menu->InsertMenu(index, MF_BYPOSITION | MF_STRING | MF_GRAYED, first, m_strOriginal);
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
    return;
  }
  for (int i = 0; i < GetCount(); ++i) {
    menu->InsertMenu(index++, MF_BYPOSITION | MF_STRING, first + static_cast<UINT>(i),
                     MenuTextOf(i, m_files[static_cast<std::size_t>(i)]));
  }
  // The menu's update loop goes on after the items put in.
  pCmdUI->m_nIndex = index - 1;
  pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
  pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
  m_files.clear();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    const CString path = app->GetProfileString(m_strSectionName, EntryName(m_strEntryFormat, i + 1), "");
    // Blank entries are skipped and the gap closes: with File1 and File3 present, they become
    // items 0 and 1.
    if (!path.IsEmpty()) m_files.push_back(path);
  }
}

void CRecentFileList::WriteList() const {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  std::vector<std::pair<CString, CString>> entries;
  for (int i = 0; i < GetCount(); ++i) entries.emplace_back(EntryName(m_strEntryFormat, i + 1), m_files[static_cast<std::size_t>(i)]);
  app->WriteProfileSection(m_strSectionName, entries);
}
