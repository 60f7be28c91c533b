// CRichEditDoc: the document owns the one text that all of its views' edit controls show.
#include "framework/richedit/RichEditDoc.h"

#include <algorithm>
#include <cstdint>

#include "framework/base/CFile.h"

#include "framework/editmodel/TextDocument.h"
#include "framework/richedit/RichEditView.h"

IMPLEMENT_SERIAL(CRichEditCntrItem, CCmdTarget, 0)
IMPLEMENT_DYNAMIC(CRichEditDoc, COleDocument)

CRichEditCntrItem::CRichEditCntrItem(REOBJECT* preo, CRichEditDoc* pContainer)
    : m_pDocument(pContainer), m_cp(preo ? preo->cp : 0) {}
CRichEditCntrItem::~CRichEditCntrItem() = default;
void CRichEditCntrItem::Serialize(CArchive&) {}

CRichEditDoc::CRichEditDoc() : m_pText(std::make_shared<zen::edit::TextDocument>()) {}
CRichEditDoc::~CRichEditDoc() = default;

CRichEditView* CRichEditDoc::GetView() const {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    if (auto* view = dynamic_cast<CRichEditView*>(GetNextView(pos))) return view;
  }
  return nullptr;
}

void CRichEditDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    if (CFile* file = ar.GetFile()) {
      // Straight from the file into the text's storage, without a copy in between.
      const std::uint64_t length = file->GetLength();
      const std::uint64_t at = file->GetPosition();
      m_pText->Load(zen::edit::ReadNormalized(
          [&ar](char* buffer, std::size_t capacity) {
            return std::size_t{ar.Read(buffer, static_cast<UINT>(std::min<std::size_t>(capacity, 1u << 30)))};
          },
          static_cast<std::size_t>(length > at ? length - at : 0)));
    } else {
      m_pText->Load(zen::edit::NormalizeFile(ar.Remaining()));
    }
  } else {
    m_pText->Save([&ar](std::string_view piece) { ar.Write(piece); });
  }
}

BOOL CRichEditDoc::IsModified() { return m_pText->IsModified() ? TRUE : FALSE; }

void CRichEditDoc::SetModifiedFlag(BOOL bModified) {
  m_pText->SetModified(bModified != FALSE);
  COleDocument::SetModifiedFlag(bModified);
}

void CRichEditDoc::DeleteContents() {
  m_pText->Load(zen::edit::NormalizeFile(""));
  COleDocument::DeleteContents();
}

BOOL CRichEditDoc::OnNewDocument() { return COleDocument::OnNewDocument(); }
