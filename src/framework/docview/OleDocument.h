// COleDocument: a document that may hold embedded objects. The program embeds none; the class
// carries the standard container commands so that derived documents can list them in their
// message maps: there are no links to edit and no object verbs, so these commands stay
// disabled.
#pragma once

#include "framework/docview/Document.h"

class COleDocument : public CDocument {
  DECLARE_DYNAMIC(COleDocument)
 public:
  COleDocument();
  ~COleDocument() override;

  // Embedded objects are neither read nor written: the document holds none.
  BOOL HasBlankItems() const { return FALSE; }

  // ID_OLE_EDIT_LINKS and the object verbs (ID_OLE_VERB_FIRST..ID_OLE_VERB_LAST).
  void OnEditLinks();
  void OnUpdateEditLinksMenu(CCmdUI* pCmdUI);
  void OnUpdateObjectVerbMenu(CCmdUI* pCmdUI);
  void OnUpdatePasteMenu(CCmdUI* pCmdUI);
};
