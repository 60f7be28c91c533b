// CDocument: its file changed, replaced, deleted or moved by another program while it was open.
#include "framework/base/FileName.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/Document.h"

void CDocument::CheckFileOnDisk() {
  if (!m_fileIdentity || m_strPathName.IsEmpty()) return;  // never read from a file or saved
  const std::optional<FileIdentity> now = FileIdentityOf(m_strPathName.view());
  if (now && *now == *m_fileIdentity) {
    // As this document left it (saved again, or put back): a later change is news again.
    m_declinedIdentity.reset();
    m_bToldGone = false;
    return;
  }
  const CString name = DisplayNameFromPath(m_strPathName.view());
  if (!now) {
    if (m_bToldGone) return;
    m_bToldGone = true;
    m_declinedIdentity.reset();
    SetModifiedFlag(TRUE);
    AfxMessageBox(zen::res::FormatString(AFX_IDP_FILE_GONE, {name}), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_bToldGone = false;
  if (m_declinedIdentity && *now == *m_declinedIdentity) return;
  // Unsaved changes are never thrown away without the question saying so; No is then the
  // default answer.
  const bool unsaved = IsModified() == TRUE;
  const CString prompt = zen::res::FormatString(unsaved ? AFX_IDP_FILE_CHANGED_UNSAVED : AFX_IDP_FILE_CHANGED, {name});
  const UINT type = MB_YESNO | MB_ICONEXCLAMATION | (unsaved ? MB_DEFBUTTON2 : 0);
  if (AfxMessageBox(prompt, type) != IDYES) {
    m_declinedIdentity = now;
    return;
  }
  m_declinedIdentity.reset();
  ReloadFromDisk();
}

BOOL CDocument::ReloadFromDisk() {
  const CString path = m_strPathName;
  if (!OnOpenDocument(path)) return FALSE;
  UpdateAllViews(nullptr);
  return TRUE;
}
