/*
 * Passes construction on to the rich-edit base and registers the class for serialization with
 * schema 0.
 */
#include "editor/CntrItem.h"

#include "editor/ZendrileDoc.h"

IMPLEMENT_SERIAL(CZendrileCntrItem, CRichEditCntrItem, 0)

CZendrileCntrItem::CZendrileCntrItem(REOBJECT* preo, CZendrileDoc* pContainer) : CRichEditCntrItem(preo, pContainer) {}

CZendrileCntrItem::~CZendrileCntrItem() = default;
