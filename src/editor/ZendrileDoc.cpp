#include "editor/ZendrileDoc.h"

#include "editor/CntrItem.h"

IMPLEMENT_DYNCREATE(CZendrileDoc, CRichEditDoc)

// Only the standard container entries; no menu of the program offers them.
BEGIN_MESSAGE_MAP(CZendrileDoc, CRichEditDoc)
  ON_COMMAND(ID_OLE_EDIT_LINKS, COleDocument::OnEditLinks)
  ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_LINKS, COleDocument::OnUpdateEditLinksMenu)
  ON_UPDATE_COMMAND_UI_RANGE(ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST, COleDocument::OnUpdateObjectVerbMenu)
END_MESSAGE_MAP()

// Plain text in and out: no formatting is read or written.
CZendrileDoc::CZendrileDoc() { m_bRTF = FALSE; }

CZendrileDoc::~CZendrileDoc() = default;

void CZendrileDoc::Serialize(CArchive& ar) { CRichEditDoc::Serialize(ar); }

BOOL CZendrileDoc::OnNewDocument() {
  if (!CRichEditDoc::OnNewDocument()) return FALSE;
  return TRUE;
}

std::unique_ptr<CRichEditCntrItem> CZendrileDoc::CreateClientItem(REOBJECT* preo) const {
  return std::make_unique<CZendrileCntrItem>(preo, const_cast<CZendrileDoc*>(this));
}
