// The recent-file list: the most recently opened or saved files, newest first, shown in the
// File menu in place of its first recent-file item (ID_FILE_MRU_FILE1) and kept between runs
// in the application's profile.
#pragma once

#include <string>
#include <vector>

#include "framework/base/CString.h"
#include "framework/window/CmdTarget.h"

class CRecentFileList {
 public:
  // nSize files at most; they are kept in the profile section lpszSection as entries
  // lpszEntryFormat with the number 1, 2... ("File%d").
  CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

  int GetSize() const { return m_nSize; }
  int GetCount() const { return static_cast<int>(m_files.size()); }
  const CString& operator[](int nIndex) const { return m_files.at(static_cast<std::size_t>(nIndex)); }

  // Puts the path at the top; a path already in the list moves there.
  void Add(LPCTSTR lpszPathName);
  void Remove(int nIndex);

  // Replaces the items from the update's position on with the list ("&1 path"...), or with
  // the grayed original item while the list is empty.
  void UpdateMenu(CCmdUI* pCmdUI);

  void ReadList();
  void WriteList() const;

 private:
  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;
  int m_nSize;
  std::vector<CString> m_files;
  CString m_strOriginal;  // the text of the item the list replaces
};
