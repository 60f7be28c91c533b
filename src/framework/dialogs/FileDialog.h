// CFileDialog: the open and save dialogs with a "|" filter list, flags, a default extension
// and the chosen full path.
#pragma once

#include <string_view>
#include <vector>

#include "framework/base/CString.h"
#include "framework/base/Constants.h"
#include "framework/dialogs/Choice.h"
#include "framework/dialogs/CommonDialog.h"

// The request and answer as the program sets and reads them.
struct OPENFILENAME {
  DWORD Flags = 0;         // OFN_*
  DWORD nFilterIndex = 1;  // one-based: the filter selected at start, then the one chosen
  CString strTitle;        // empty for the toolkit's default title
};

class CFileDialog : public CCommonDialog {
 public:
  // lpszFilter: pairs of display text and pattern, each followed by "|", e.g.
  // "Text (*.txt)|*.txt|All (*.*)|*.*||". lpszDefExt with or without its dot.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  int DoModal() override;

  // The chosen file after IDOK. A save without an extension gets the default one.
  CString GetPathName() const { return m_strPath; }
  CString GetFileName() const;   // the last path component
  CString GetFileExt() const;    // after the last dot of the file name, without it
  CString GetFileTitle() const;  // the file name without its extension
  BOOL GetReadOnlyPref() const { return m_bReadOnly ? TRUE : FALSE; }

  OPENFILENAME m_ofn;
  // A choice besides the file (the encoding to read or write it in), shown when it has
  // entries; its `selected` is the entry chosen after IDOK.
  zen::dialogs::Choice m_choice;

 private:
  bool m_bOpen;
  CString m_strDefExt;
  CString m_strInitialName;
  CString m_strFilter;
  CString m_strPath;
  bool m_bReadOnly = false;
};

// CFolderPickerDialog: the choice of an existing folder, starting in lpszFolder.
class CFolderPickerDialog : public CCommonDialog {
 public:
  explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

  int DoModal() override;
  // The chosen folder after IDOK, as the file system spells it.
  CString GetFolderPath() const { return m_strPath; }
  CString GetPathName() const { return m_strPath; }

  OPENFILENAME m_ofn;

 private:
  CString m_strFolder;
  CString m_strPath;
};

namespace zen::dialogs {

struct FilterEntry {
  CString name;
  CString pattern;
  friend bool operator==(const FilterEntry&, const FilterEntry&) = default;
};

// Splits a "|" filter list into its pairs; an empty display text ends the list.
std::vector<FilterEntry> ParseFilter(std::string_view filter);

}  // namespace zen::dialogs
