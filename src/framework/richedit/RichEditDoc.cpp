// CRichEditDoc: the document owns the one text that all of its views' edit controls show.
#include "framework/richedit/RichEditDoc.h"

#include "framework/docview/WinApp.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/editmodel/TextReading.h"
#include "framework/richedit/RecoveryRecorder.h"
#include "framework/richedit/RichEditView.h"

IMPLEMENT_SERIAL(CRichEditCntrItem, CCmdTarget, 0)
IMPLEMENT_DYNAMIC(CRichEditDoc, COleDocument)

CRichEditCntrItem::CRichEditCntrItem(REOBJECT* preo, CRichEditDoc* pContainer)
    : m_pDocument(pContainer), m_cp(preo ? preo->cp : 0) {}
CRichEditCntrItem::~CRichEditCntrItem() = default;
void CRichEditCntrItem::Serialize(CArchive&) {}

CRichEditDoc::CRichEditDoc()
    : m_pText(std::make_shared<zen::edit::TextDocument>()),
      m_pRecorder(std::make_unique<zen::edit::RecoveryRecorder>(*this, AfxGetAppName())) {}
// Runs while m_pText and the other members still exist: StopReading waits for the reading threads
// and takes back the callbacks registered for this document, which would otherwise be called on a
// destroyed object.
CRichEditDoc::~CRichEditDoc() { StopReading(); }

// Views of other classes are skipped; null when no rich-edit view is attached.
CRichEditView* CRichEditDoc::GetView() const {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    if (auto* view = dynamic_cast<CRichEditView*>(GetNextView(pos))) return view;
  }
  return nullptr;
}

void CRichEditDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    // What is read is the text's new base, not a change to record.
    const zen::edit::RecoveryRecorder::FileReading reading(m_pRecorder.get());
    ReadText(ar);
  } else if (m_pWriting) {
    // OnSaveDocument points m_pWriting at bytes converted beforehand, for the duration of one
    // save; they go out in place of the text.
    ar.Write(*m_pWriting);
  } else {
    m_pText->Save([&ar](std::string_view piece) { ar.Write(piece); });
  }
}

BOOL CRichEditDoc::IsModified() { return m_pText->IsModified() ? TRUE : FALSE; }

// Sets the base class's flag too, though IsModified reads the text's alone.
void CRichEditDoc::SetModifiedFlag(BOOL bModified) {
  m_pText->SetModified(bModified != FALSE);
  COleDocument::SetModifiedFlag(bModified);
}

void CRichEditDoc::DeleteContents() {
  // Comes first because changing the text while a reading is pending would wait for that whole
  // file, just to discard it.
  StopReading();
  m_pText->SetCodeState(nullptr);  // a new document is CP932
  m_pText->Load(zen::edit::NormalizeFile(""));
  COleDocument::DeleteContents();
}

BOOL CRichEditDoc::OnNewDocument() { return COleDocument::OnNewDocument(); }

// Without a recorder there is nothing to keep, which counts as success.
BOOL CRichEditDoc::UpdateRecoveryRecord() { return !m_pRecorder || m_pRecorder->Update() ? TRUE : FALSE; }

void CRichEditDoc::KeepNoRecoveryRecord() { m_pRecorder.reset(); }

std::string CRichEditDoc::GetRecoveryText() { return m_pText->Text(); }

