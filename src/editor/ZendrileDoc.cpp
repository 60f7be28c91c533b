#include "editor/ZendrileDoc.h"

#include "editor/CntrItem.h"
#include "res/Resource.h"

IMPLEMENT_DYNCREATE(CZendrileDoc, CRichEditDoc)

// The standard container entries, which no menu of the program offers; then the encoding's.
BEGIN_MESSAGE_MAP(CZendrileDoc, CRichEditDoc)
  ON_COMMAND(ID_OLE_EDIT_LINKS, COleDocument::OnEditLinks)
  ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_LINKS, COleDocument::OnUpdateEditLinksMenu)
  ON_UPDATE_COMMAND_UI_RANGE(ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST, COleDocument::OnUpdateObjectVerbMenu)
  // Beyond the entries above.
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_ENCODING, OnUpdateIndicatorEncoding)
  ON_COMMAND(ID_FILE_REOPEN_ENCODING, OnFileReopenEncoding)
  ON_UPDATE_COMMAND_UI(ID_FILE_REOPEN_ENCODING, OnUpdateFileReopenEncoding)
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
