// CZendrileCntrItem: the item the rich-edit document makes for an embedded object. The editor
// never embeds any; the class only gives the document its factory.
#pragma once

#include "framework/richedit/RichEditDoc.h"

class CZendrileDoc;

class CZendrileCntrItem : public CRichEditCntrItem {
  DECLARE_SERIAL(CZendrileCntrItem)
 public:
  // Either may be null when the framework makes an item by itself.
  explicit CZendrileCntrItem(REOBJECT* preo = nullptr, CZendrileDoc* pContainer = nullptr);
  ~CZendrileCntrItem() override;
};
