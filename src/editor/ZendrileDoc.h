// CZendrileDoc: one open text file. The rich-edit document set to plain text, so that the
// file holds exactly the characters of the text and nothing of its formatting.
#pragma once

#include <memory>

#include "framework/richedit/RichEditDoc.h"

class CZendrileDoc : public CRichEditDoc {
  DECLARE_DYNCREATE(CZendrileDoc)
 public:
  CZendrileDoc();
  ~CZendrileDoc() override;

  void Serialize(CArchive& ar) override;
  BOOL OnNewDocument() override;
  std::unique_ptr<CRichEditCntrItem> CreateClientItem(REOBJECT* preo = nullptr) const override;

  // ---- Beyond the above: the file's encoding (DocEncoding.cpp) ----
  // The status bar's pane names it ("SJIS", "UTF-8", ...).
  void OnUpdateIndicatorEncoding(CCmdUI* pCmdUI);
  // Reads the file again in an encoding the user chooses (or detected), after asking whether
  // to give up the unsaved changes; for a document that has a file.
  void OnFileReopenEncoding();
  void OnUpdateFileReopenEncoding(CCmdUI* pCmdUI);

 protected:
  DECLARE_MESSAGE_MAP()
};
