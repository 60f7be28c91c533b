// CRichEditDoc: the document of a rich-edit view. It owns the text (a zen::edit::TextDocument)
// that the edit controls of all its views show and edit, each with its own selection, scroll,
// word wrap, formats and undo; Serialize moves it between the text and the file. With m_bRTF FALSE the file holds
// exactly the characters of the text (CP932, the file's own kind of line breaks kept); no
// formatting and no embedded objects are read or written. Rich text files are not supported:
// m_bRTF TRUE is read and written as plain text too.
//
// CRichEditCntrItem: an object embedded in the text. The document makes them through
// CreateClientItem, which every concrete document provides; the editor never embeds any.
#pragma once

#include <memory>

#include "framework/docview/Archive.h"
#include "framework/docview/OleDocument.h"

class CRichEditView;
class CRichEditDoc;

namespace zen::edit {
class TextDocument;
class RecoveryRecorder;
}

// The description of an embedded object.
struct REOBJECT {
  DWORD cbStruct = sizeof(REOBJECT);
  LONG cp = 0;  // its position in the text
  DWORD dwFlags = 0;
};

class CRichEditCntrItem : public CCmdTarget {
  DECLARE_SERIAL(CRichEditCntrItem)
 public:
  // Either may be null when the framework makes an item by itself.
  explicit CRichEditCntrItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr);
  ~CRichEditCntrItem() override;

  CRichEditDoc* GetDocument() const { return m_pDocument; }
  virtual void Serialize(CArchive& ar);

 protected:
  CRichEditDoc* m_pDocument = nullptr;
  LONG m_cp = 0;
};

class CRichEditDoc : public COleDocument {
  DECLARE_DYNAMIC(CRichEditDoc)
 public:
  CRichEditDoc();
  ~CRichEditDoc() override;

  // FALSE: plain text in and out.
  BOOL m_bRTF = TRUE;

  // A new item for an embedded object described by preo.
  virtual std::unique_ptr<CRichEditCntrItem> CreateClientItem(REOBJECT* preo = nullptr) const = 0;

  // The first view; every view holds the document's text.
  CRichEditView* GetView() const;

  // Loading puts the file's bytes into the text; storing writes them from it.
  void Serialize(CArchive& ar) override;
  // The modified flag is the text's: every edit sets it, in whichever view.
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  // A journal of the unsaved changes (RecoveryRecorder.h), put back by the application after
  // a run that did not end cleanly.
  BOOL UpdateRecoveryRecord() override;
  std::string GetRecoveryText() override;
  BOOL RestoreRecoveredText(std::string_view text, int lineBreakStyle,
                            std::unique_ptr<zen::recovery::JournalFile> from = nullptr) override;

  // ---- The one text of every view ----
  // Listeners on it (TextDocument::AddListener) hear of every change, whatever window makes it.
  zen::edit::TextDocument& GetTextDocument() const { return *m_pText; }
  const std::shared_ptr<zen::edit::TextDocument>& GetSharedText() const { return m_pText; }

 private:
  std::shared_ptr<zen::edit::TextDocument> m_pText;
  std::unique_ptr<zen::edit::RecoveryRecorder> m_pRecorder;
};
