// CZendrileDoc: the file's encoding in the status bar, and reading the file again in another.
#include "editor/ZendrileDoc.h"

#include "framework/base/FileName.h"
#include "framework/dialogs/Choice.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/richedit/EncodingChoice.h"

// Shows the text document's file encoding in the status bar and, for a document with a path, reads
// the file again in an encoding picked from a list that is built from that same value.
void CZendrileDoc::OnUpdateIndicatorEncoding(CCmdUI* pCmdUI) {
  pCmdUI->SetText(CString(zen::encoding::StatusName(GetTextDocument().GetFileEncoding())));
}

void CZendrileDoc::OnUpdateFileReopenEncoding(CCmdUI* pCmdUI) { pCmdUI->Enable(!GetPathName().IsEmpty()); }

void CZendrileDoc::OnFileReopenEncoding() {
  // Checked here too, so the command does not depend on its menu item being disabled.
  if (GetPathName().IsEmpty()) return;
  const zen::dialogs::Choice choice =
      zen::richedit::ReadChoice(zen::richedit::ReadChoiceOf(GetTextDocument().GetFileEncoding()));
  const std::optional<int> chosen =
      zen::dialogs::ChooseFromList(nullptr, CString::FromUtf8("文字コードを指定して開き直す"), choice);
  // This tests for presence, not value: a chosen 0 goes on, an empty result leaves the document as
  // it is.
  if (!chosen) return;
  // Comes after the choice, so a cancelled list never leads to the warning.
  if (IsModified()) {
    CString prompt = zen::docview::ShownInMessage(DisplayNameFromPath(GetPathName().view()).view());
    prompt += CString::FromUtf8(" を開き直すと、保存されていない変更は失われます。開き直しますか?");
    // Enter keeps the changes.
    if (AfxMessageBox(prompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) return;
  }
  ReadAgainAs(zen::richedit::ReadEncodingOf(*chosen));
}
