// CDocument: its file changed, replaced, deleted or moved by another program while it was open.
#include "framework/base/FileName.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/docview/Document.h"

using zen::docview::WithName;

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
    AfxMessageBox(WithName("%1 は、他のプログラムによって削除されたか、移動されています。\n"
                           "保存すると、もう一度作成されます。",
                           name),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_bToldGone = false;
  if (m_declinedIdentity && *now == *m_declinedIdentity) return;
  // Unsaved changes are never thrown away without the question saying so; No is then the
  // default answer.
  const bool unsaved = IsModified() == TRUE;
  const CString prompt =
      unsaved ? WithName("%1 は、他のプログラムによって変更されています。\n"
                         "読み込み直すと、保存していない変更は失われます。読み込み直しますか?",
                         name)
              : WithName("%1 は、他のプログラムによって変更されています。\n読み込み直しますか?", name);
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
