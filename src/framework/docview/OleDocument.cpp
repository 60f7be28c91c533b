#include "framework/docview/OleDocument.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleDocument::COleDocument() = default;
COleDocument::~COleDocument() = default;

// There are no links: the command has nothing to show.
void COleDocument::OnEditLinks() {}
void COleDocument::OnUpdateEditLinksMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void COleDocument::OnUpdateObjectVerbMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void COleDocument::OnUpdatePasteMenu(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
