// Keeps the recovery journal of one rich-edit document while it has unsaved changes: each
// edit of its text, whichever window makes it, is collected as it happens and written when
// the program is idle; a change too large to note as an edit (a load, a replace-all over the
// text) and a journal grown well past the text are written as one snapshot of the text
// instead. The journal goes as soon as the document is unmodified again (saved) and when the
// document closes.
#pragma once

#include <memory>
#include <string_view>

#include "framework/editmodel/TextDocument.h"
#include "framework/recovery/RecoveryStore.h"

class CRichEditDoc;

namespace zen::edit {

class RecoveryRecorder final : public TextListener {
 public:
  explicit RecoveryRecorder(CRichEditDoc& document);
  ~RecoveryRecorder() override;
  RecoveryRecorder(const RecoveryRecorder&) = delete;
  RecoveryRecorder& operator=(const RecoveryRecorder&) = delete;

  void OnTextChanged(const TextDocument& text, const DocumentChange& change) override;

  // The document's file is being read: the text it ends with is the file's, not a change.
  void SetReadingFile(bool reading) { m_readingFile = reading; }
  // Idle: writes what was collected, or drops the journal of a document that is unmodified.
  void Update();
  // The text was just put back from a journal: recorded whole at once.
  void Restored();

 private:
  // A new journal: over the base (which had baseLength bytes) or from a snapshot of the text.
  void Begin(bool withSnapshot, long long baseLength);
  void WriteSnapshot();

  CRichEditDoc& m_document;
  std::unique_ptr<recovery::JournalFile> m_journal;
  // The text before the next edit is the document's base: its file as last read or saved, or
  // the empty text of a document never saved.
  bool m_atBase = true;
  bool m_needsSnapshot = false;
  bool m_readingFile = false;
};

}  // namespace zen::edit
