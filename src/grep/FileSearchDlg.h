// CFileSearchDlg: the modal dialog of a search of a folder's files. It shows a query (the
// last one, with the active window's selection and folder put in by the caller), lets the
// user change it and browse for the folder, and ends with OK only for a query that can run:
// a text to find, a folder that exists, and a regular expression that is good (else a message
// box says what is wrong and the dialog stays).
#pragma once

#include "framework/dialogs/Dialog.h"
#include "grep/FileSearchQuery.h"

class CFileSearchDlg : public CDialog {
 public:
  explicit CFileSearchDlg(const CFileSearchQuery& query, CWnd* pParent = nullptr);
  ~CFileSearchDlg() override;

  // The query as the dialog was left with OK.
  CFileSearchQuery m_query;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnTextChanged();
  void OnBrowse();

  DECLARE_MESSAGE_MAP()

 private:
  // The folder as the file system spells it: the one given (or browsed to) while the edit
  // still shows it, else the edit's text as a name.
  CString FolderFromEdit() const;
  void ShowFolder(const CString& folder);

  CString m_strFolderShown;  // the folder's bytes behind the edit's text, as last put there
};
