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

 protected:
  DECLARE_MESSAGE_MAP()
};
