// CRichEditDoc: the document owns the one text that all of its views' edit controls show.
#include "framework/richedit/RichEditDoc.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "framework/base/CFile.h"

#include "framework/editmodel/TextDocument.h"
#include "framework/editmodel/TextLimit.h"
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
      m_pRecorder(std::make_unique<zen::edit::RecoveryRecorder>(*this)) {}
CRichEditDoc::~CRichEditDoc() = default;

CRichEditView* CRichEditDoc::GetView() const {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    if (auto* view = dynamic_cast<CRichEditView*>(GetNextView(pos))) return view;
  }
  return nullptr;
}

void CRichEditDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    // What is read is the text's new base, not a change to record.
    struct Reading {
      zen::edit::RecoveryRecorder& recorder;
      explicit Reading(zen::edit::RecoveryRecorder& r) : recorder(r) { recorder.SetReadingFile(true); }
      ~Reading() { recorder.SetReadingFile(false); }
    } reading(*m_pRecorder);
    if (CFile* file = ar.GetFile()) {
      // Straight from the file into the text's storage, without a copy in between.
      const std::uint64_t length = file->GetLength();
      const std::uint64_t at = file->GetPosition();
      const std::uint64_t rest = length > at ? length - at : 0;
      // Refused before anything is allocated; a text that only outgrows the control while it
      // is read (lone line breaks become CR LF, a file still growing) is refused then.
      const auto tooLarge = [&ar] { return CFileException(CFileException::fileTooLarge, EFBIG, ar.GetFilePath()); };
      if (rest > static_cast<std::uint64_t>(zen::edit::kMaxTextLength)) throw tooLarge();
      try {
        if (rest > 0 && file->IsRegularFile()) {
          // Read at offsets, so that a large file is read in parts at once.
          m_pText->Load(zen::edit::ReadNormalizedAt(
              [file, at](char* buffer, std::size_t capacity, std::uint64_t offset) {
                return std::size_t{file->ReadAt(at + offset, buffer, static_cast<UINT>(std::min<std::size_t>(capacity, 1u << 30)))};
              },
              static_cast<std::size_t>(rest)));
        } else {
          m_pText->Load(zen::edit::ReadNormalized(
              [&ar](char* buffer, std::size_t capacity) {
                return std::size_t{ar.Read(buffer, static_cast<UINT>(std::min<std::size_t>(capacity, 1u << 30)))};
              },
              static_cast<std::size_t>(rest)));
        }
      } catch (const zen::edit::TextTooLarge&) {
        throw tooLarge();
      }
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

BOOL CRichEditDoc::UpdateRecoveryRecord() { return m_pRecorder->Update() ? TRUE : FALSE; }

std::string CRichEditDoc::GetRecoveryText() { return m_pText->Text(); }

BOOL CRichEditDoc::RestoreRecoveredText(std::string_view text, int lineBreakStyle,
                                        std::unique_ptr<zen::recovery::JournalFile> from) {
  m_pText->SetText(text);
  if (lineBreakStyle >= 0 && lineBreakStyle <= 2) m_pText->SetLineBreakStyle(static_cast<zen::edit::LineBreakStyle>(lineBreakStyle));
  SetModifiedFlag(TRUE);
  m_pRecorder->Restored(std::move(from));
  return TRUE;
}
