/*
 * Shows a folder search query in a dialog and gives back the edited one in m_query. Opening fills
 * the controls from the query, and OK stays disabled while the search text is empty. The folder is
 * kept twice, as a real path in m_strFolderShown and as its display name in the edit, and reading
 * it back has to choose between them. OK collects the controls into a local query and stores it
 * only after the checks pass, so a refused or cancelled dialog leaves m_query unchanged.
 */
#include "grep/FileSearchDlg.h"

#include <sys/stat.h>

#include "framework/base/FileName.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/encoding/ProgramText.h"
#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CFileSearchDlg, CDialog)
  ON_EN_CHANGE(IDC_SEARCH_TEXT, OnTextChanged)
  ON_BN_CLICKED(IDC_BROWSE_FOLDER, OnBrowse)
END_MESSAGE_MAP()

namespace {

bool IsFolder(const std::string& path) {
  struct stat info{};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void Complain(const char* utf8, const CString& detail = CString()) {
  AfxMessageBox(CString::FromUtf8(utf8) + detail, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CFileSearchDlg::CFileSearchDlg(const CFileSearchQuery& query, CWnd* pParent)
    : CDialog(IDD_FILE_SEARCH, pParent), m_query(query) {}

CFileSearchDlg::~CFileSearchDlg() = default;

BOOL CFileSearchDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_SEARCH_TEXT, m_query.strText);
  ShowFolder(m_query.strFolder);
  SetDlgItemText(IDC_SEARCH_PATTERNS, m_query.strPatterns);
  CheckDlgButton(IDC_SEARCH_SUBFOLDERS, m_query.bSubfolders ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SEARCH_MATCH_CASE, m_query.bMatchCase ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SEARCH_REGEX, m_query.bRegex ? BST_CHECKED : BST_UNCHECKED);
  OnTextChanged();
  return TRUE;  // the first tab stop, the text to find, takes the focus
}

void CFileSearchDlg::OnTextChanged() {
  CString text;
  GetDlgItemText(IDC_SEARCH_TEXT, text);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(text.IsEmpty() ? FALSE : TRUE);
}

void CFileSearchDlg::ShowFolder(const CString& folder) {
  m_strFolderShown = folder;
  SetDlgItemText(IDC_SEARCH_FOLDER, DisplayNameFromPath(folder.view()));
}

CString CFileSearchDlg::FolderFromEdit() const {
  CString shown;
  GetDlgItemText(IDC_SEARCH_FOLDER, shown);
  // An edit still showing the stored folder's name yields the stored path itself, so an untouched
  // path never has to be rebuilt from its display name. Other text counts as typed and is
  // converted to UTF-8.
  if (shown == DisplayNameFromPath(m_strFolderShown.view())) return m_strFolderShown;
  return CString(zen::encoding::ProgramTextToUtf8(shown.view()));
}

void CFileSearchDlg::OnBrowse() {
  CFolderPickerDialog picker(FolderFromEdit(), 0, this);
  if (picker.DoModal() == IDOK) ShowFolder(picker.GetFolderPath());
}

void CFileSearchDlg::OnOK() {
  CFileSearchQuery query;
  GetDlgItemText(IDC_SEARCH_TEXT, query.strText);
  query.strFolder = FolderFromEdit();
  GetDlgItemText(IDC_SEARCH_PATTERNS, query.strPatterns);
  query.bSubfolders = IsDlgButtonChecked(IDC_SEARCH_SUBFOLDERS) ? TRUE : FALSE;
  query.bMatchCase = IsDlgButtonChecked(IDC_SEARCH_MATCH_CASE) ? TRUE : FALSE;
  query.bRegex = IsDlgButtonChecked(IDC_SEARCH_REGEX) ? TRUE : FALSE;
  if (query.strText.IsEmpty()) return;
  if (!IsFolder(query.strFolder.str())) {
    Complain("フォルダが見つかりません: ", DisplayNameFromPath(query.strFolder.view()));
    GotoDlgCtrl(GetDlgItem(IDC_SEARCH_FOLDER));
    return;
  }
  // Runs after the folder check, so with both wrong the folder is reported first. Only BadPattern
  // stops the dialog here.
  if (std::string error; zen::filesearch::ProblemOf(EngineQuery(query), &error) == zen::filesearch::QueryProblem::BadPattern) {
    Complain("正規表現が正しくありません。\n", CString(error));
    GotoDlgCtrl(GetDlgItem(IDC_SEARCH_TEXT));
    return;
  }
  m_query = query;
  EndDialog(IDOK);
}
