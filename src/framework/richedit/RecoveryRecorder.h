// Keeps the recovery journal of one rich-edit document while it has unsaved changes: each
// edit of its text, whichever window makes it, is collected as it happens and written when
// the program is idle; a change too large to note as an edit (a load, a replace-all over the
// text) and a journal grown well past the text are written as one snapshot of the text
// instead. The journal goes as soon as the document is unmodified again (saved) and when the
// document closes.
//
// A journal that cannot be written (a full disk) is never carried on over the gap: it stays a
// record of the text as it last was written whole, and the next write is a new snapshot,
// tried again at the next idle time and then less and less often while it keeps failing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/editmodel/TextDocument.h"
#include "framework/recovery/JournalFormat.h"
#include "framework/recovery/RecoveryStore.h"

class CRichEditDoc;

namespace zen::edit {

class RecoveryRecorder final : public TextListener {
 public:
  // Journals in the program's private folder (RecoveryStore.h); a program without a name keeps
  // none.
  RecoveryRecorder(CRichEditDoc& document, std::string_view programName);
  ~RecoveryRecorder() override;
  RecoveryRecorder(const RecoveryRecorder&) = delete;
  RecoveryRecorder& operator=(const RecoveryRecorder&) = delete;

  void OnTextChanged(const TextDocument& text, const DocumentChange& change) override;

  // The document's file is being read: the text it ends with is the file's, not a change.
  void SetReadingFile(bool reading) { m_readingFile = reading; }
  // Reading the file while it lives (no recorder: a document that keeps no journal).
  class FileReading {
   public:
    explicit FileReading(RecoveryRecorder* recorder) : m_recorder(recorder) {
      if (m_recorder) m_recorder->SetReadingFile(true);
    }
    ~FileReading() {
      if (m_recorder) m_recorder->SetReadingFile(false);
    }
    FileReading(const FileReading&) = delete;
    FileReading& operator=(const FileReading&) = delete;

   private:
    RecoveryRecorder* m_recorder;
  };
  // Idle: writes what was collected, or drops the journal of a document that is unmodified.
  // False when the unsaved changes are not all kept in a journal now.
  bool Update();
  // The text was just put back from a journal: recorded whole at once. The journal it came
  // from goes once this one holds the text (or the document is saved or closed).
  void Restored(std::unique_ptr<recovery::JournalFile> from);

 private:
  recovery::JournalHeader Header() const;
  // A new journal over the base, which had baseLength bytes.
  void Begin(long long baseLength);
  // The whole text, into the journal or, when it has none or one that failed, a new one.
  bool WriteSnapshot();
  // Counts a failed write and puts the next try off; returns false.
  bool Failed();
  // The record of the text's encoding and codes when they are not the ones the journal last
  // recorded (always for a journal begun anew); nothing for a CP932 text never recorded
  // otherwise.
  std::string CodesRecord(bool fresh);

  CRichEditDoc& m_document;
  std::string m_programName;
  std::unique_ptr<recovery::JournalFile> m_journal;
  std::unique_ptr<recovery::JournalFile> m_restoredFrom;
  // The text before the next edit is the document's base: its file as last read or saved, or
  // the empty text of a document never saved.
  bool m_atBase = true;
  bool m_needsSnapshot = false;
  bool m_readingFile = false;
  int m_failures = 0;    // writes failed in a row
  int m_putOff = 0;      // idle times to let pass before the next try
  // What the journal's last codes record holds: the encoding and the table's size (a table
  // only grows), or CP932 when it has none.
  struct CodesMark {
    encoding::FileEncoding encoding;
    std::size_t codes = 0;
    friend bool operator==(const CodesMark&, const CodesMark&) = default;
  } m_codesRecorded;
};

}  // namespace zen::edit
