// CRichEditDoc: the document of a rich-edit view. It owns the text (a zen::edit::TextDocument)
// that the edit controls of all its views show and edit, each with its own selection, scroll,
// word wrap, formats and undo; Serialize moves it between the text and the file. With m_bRTF
// FALSE the file holds exactly the characters of the text (the file's own kind of line breaks
// kept); no formatting and no embedded objects are read or written. Rich text files are not
// supported: m_bRTF TRUE is read and written as plain text too.
//
// A file is read in the encoding its first bytes show (encoding/Detect.h) or one the user
// chose, and written back in it: a file in another encoding than CP932 is decoded into the
// text's CP932 bytes with codes of the text's own for what CP932 cannot hold, so that a file
// opened and saved unchanged is written back byte for byte whatever its encoding.
//
// CRichEditCntrItem: an object embedded in the text. The document makes them through
// CreateClientItem, which every concrete document provides; the editor never embeds any.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/docview/Archive.h"
#include "framework/docview/OleDocument.h"
#include "framework/encoding/Encoding.h"

class CRichEditView;
class CRichEditDoc;

namespace zen::edit {
class TextDocument;
class TextReading;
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
  // a run that did not end cleanly, with the text's encoding and codes.
  BOOL UpdateRecoveryRecord() override;
  std::string GetRecoveryText() override;
  std::string GetRecoveryCodes() override;
  BOOL ReadAsRecorded(std::string_view codes) override;
  BOOL RestoreRecoveredText(std::string_view text, int lineBreakStyle,
                            std::unique_ptr<zen::recovery::JournalFile> from = nullptr,
                            std::string_view codes = {}) override;

  // ---- The file's encoding (RichEditEncoding.cpp) ----
  // While one lives, files are read in this encoding rather than in the one their first bytes
  // show (none: detected, as without one).
  class CReadAs {
   public:
    explicit CReadAs(std::optional<zen::encoding::FileEncoding> encoding);
    ~CReadAs();
    CReadAs(const CReadAs&) = delete;
    CReadAs& operator=(const CReadAs&) = delete;

   private:
    std::optional<zen::encoding::FileEncoding> m_previous;
  };
  // The document's file read again in another encoding (none: the one detected); the text's
  // unsaved changes go. FALSE when the file cannot be read: the error is reported and, when
  // the text was already given up, the document closes (it is gone then).
  BOOL ReadAgainAs(std::optional<zen::encoding::FileEncoding> encoding);
  // Save As offers the encoding to write, the text's own first.
  zen::dialogs::Choice GetSaveAsChoice() const override;
  BOOL OnSaveAsChoice(int nChoice) override;
  // Writes the file in the text's encoding, or in the one Save As chose. When that encoding
  // cannot hold some characters, asks first (Yes saves them as "?"); after a save that wrote
  // something else than the text held (another encoding, "?"), the text is what was written.
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  // A file changed by another program is read again in the encoding the user chose for it
  // (in the Open dialog, the reopen command or Save As), or detected again.
  BOOL ReloadFromDisk() override;
  // For a document whose text the program writes itself and never needs recovered: from now
  // on no journal is kept of it.
  void KeepNoRecoveryRecord();

  // ---- The one text of every view ----
  // Listeners on it (TextDocument::AddListener) hear of every change, whatever window makes it.
  zen::edit::TextDocument& GetTextDocument() const { return *m_pText; }
  const std::shared_ptr<zen::edit::TextDocument>& GetSharedText() const { return m_pText; }

 private:
  // Reading: the file's text into the text document, decoded from its encoding.
  void ReadText(CArchive& ar);

  // ---- A large file read in the background (RichEditReading.cpp) ----
  // Its first lines (`start`, the file's first bytes) show at once; the rest is read on
  // threads of their own once the windows are on the screen, and the whole text takes their
  // place when it is there, or as soon as input or anything else needs it.
  void ReadInBackground(const CFile& file, std::uint64_t at, std::uint64_t rest, zen::encoding::FileEncoding encoding,
                        std::string_view start);
  void StartReading();
  // Puts the whole text in. A reading that failed leaves the text empty, and, where bSafe
  // says the document may go (from the run loop, before input), is reported and closes the
  // document; elsewhere that waits for the next such point.
  void FinishReading(bool bSafe);
  // A reading under way is dropped (the document reads another file, or closes).
  void StopReading();

  std::unique_ptr<zen::edit::TextReading> m_pReading;
  std::shared_ptr<std::atomic<bool>> m_pReadingStop;  // true: the text being read is not wanted
  bool m_bReadingWatched = false;
  CString m_strReading;                  // the file being read
  zen::encoding::FileEncoding m_readingAs;
  bool m_bTellRaw = false;               // the file was read as its raw bytes: to be told
  std::optional<CString> m_strUnread;    // why the file could not be read, to be told
  // After a save that wrote these bytes in this encoding: they are the text from now on.
  void TakeWritten(std::string_view bytes, zen::encoding::FileEncoding encoding);

  std::shared_ptr<zen::edit::TextDocument> m_pText;
  std::unique_ptr<zen::edit::RecoveryRecorder> m_pRecorder;
  std::optional<zen::encoding::FileEncoding> m_saveAs;  // chosen in Save As, for the save that follows
  std::optional<zen::encoding::FileEncoding> m_chosen;  // the text's encoding, when the user chose it
  const std::string* m_pWriting = nullptr;              // a save's bytes made beforehand
};
