/*
 * Turns text changes into journal entries and keeps the journal in step with the document's state.
 * OnTextChanged opens a journal at the first edit after the base and appends small edits; for what
 * it can't note that way it only sets m_needsSnapshot. Update, called when idle, then writes the
 * snapshot and flushes, or drops the journal of an unmodified document. While a snapshot is due,
 * edits are not appended, as the snapshot will contain them.
 */
#include "framework/richedit/RecoveryRecorder.h"

#include <ctime>

#include "framework/docview/WinApp.h"
#include "framework/recovery/JournalFormat.h"
#include "framework/richedit/RichEditDoc.h"

namespace zen::edit {

namespace {

// An edit bringing more than this is kept as a snapshot instead of its bytes.
constexpr int kLargestEdit = 1 << 20;

std::string_view ProgramName() { return AfxGetApp() ? std::string_view(AfxGetAppName()) : std::string_view("Zendrile"); }

}  // namespace

// The document must outlive the recorder, whose destructor still uses it to stop listening.
RecoveryRecorder::RecoveryRecorder(CRichEditDoc& document) : m_document(document) {
  m_document.GetTextDocument().AddListener(this);
}

RecoveryRecorder::~RecoveryRecorder() {
  m_document.GetTextDocument().RemoveListener(this);
  if (m_journal) m_journal->Remove();
}

void RecoveryRecorder::Begin(bool withSnapshot, long long baseLength) {
  recovery::JournalHeader header;
  const TextDocument& text = m_document.GetTextDocument();
  header.path = m_document.GetPathName().str();
  header.title = m_document.GetTitle().str();
  header.lineBreakStyle = static_cast<std::uint8_t>(text.GetLineBreakStyle());
  header.savedAtSeconds = static_cast<std::int64_t>(std::time(nullptr));
  header.baseLength = withSnapshot ? 0 : baseLength;
  if (!withSnapshot && !header.path.empty()) {
    const std::optional<FileIdentity>& identity = m_document.GetFileIdentity();
    if (!identity) {
      withSnapshot = true;  // a base that cannot be told again later
    } else {
      header.hasFileBase = true;
      header.device = identity->device;
      header.inode = identity->inode;
      header.size = identity->size;
      header.mtimeNanoseconds = identity->mtimeNanoseconds;
    }
  }
  std::string start = recovery::EncodeJournalStart(header);
  if (withSnapshot) start += recovery::EncodeSnapshot(text.Text());
  // Create can leave this null, so callers test m_journal before they use it.
  m_journal = recovery::JournalFile::Create(ProgramName(), start);
  m_needsSnapshot = false;
}

void RecoveryRecorder::WriteSnapshot() {
  if (!m_journal) {
    Begin(true, 0);
    return;
  }
  recovery::JournalHeader header;
  header.path = m_document.GetPathName().str();
  header.title = m_document.GetTitle().str();
  header.lineBreakStyle = static_cast<std::uint8_t>(m_document.GetTextDocument().GetLineBreakStyle());
  header.savedAtSeconds = static_cast<std::int64_t>(std::time(nullptr));
  // No base fields are filled in, since the snapshot carries the whole text.
  m_journal->Rewrite(recovery::EncodeJournalStart(header) + recovery::EncodeSnapshot(m_document.GetTextDocument().Text()));
  m_needsSnapshot = false;
}

void RecoveryRecorder::OnTextChanged(const TextDocument& text, const DocumentChange& change) {
  if (m_readingFile) {
    // The file's text: the new base. A journal of the text before is of no use any more.
    if (m_journal) m_journal->Remove();
    m_journal.reset();
    m_atBase = true;
    return;
  }
  // Only inserted bytes count towards the limit: a removal is noted as a number, however long it
  // is.
  if (change.loaded || change.bulk || change.change.inserted > kLargestEdit) {
    m_atBase = false;
    m_needsSnapshot = true;
    return;
  }
  if (!m_journal) {
    // Changes since the base have gone unrecorded, so edits noted from here on could not be
    // replayed over it.
    if (!m_atBase) {
      m_needsSnapshot = true;
      return;
    }
    // The base as it was before this edit had this length.
    const long long baseLength =
        static_cast<long long>(text.Length()) - change.change.inserted + change.change.removed;
    // A text of 105 bytes after 8 were inserted and 3 removed had 100 before.
    Begin(false, baseLength);
    if (!m_journal) return;
  }
  m_atBase = false;
  if (m_needsSnapshot) return;
  const TextChange& c = change.change;
  // The store has already taken the edit, so the inserted bytes are read from it at the edit's
  // position.
  m_journal->Append(recovery::EncodeEdit(c.position, c.removed, text.Store().Text(c.position, c.inserted)));
}

void RecoveryRecorder::Update() {
  if (!m_document.IsModified()) {
    if (m_journal) m_journal->Remove();
    m_journal.reset();
    // The present text is the new base, and the next edit opens a fresh journal over it.
    m_atBase = true;
    m_needsSnapshot = false;
    return;
  }
  const TextDocument& text = m_document.GetTextDocument();
  // Compacted once it holds far more than the text would.
  if (m_journal && m_journal->Size() > 2 * static_cast<std::uint64_t>(text.Length()) + (1u << 20)) m_needsSnapshot = true;
  // For a text of 1,000,000 bytes the limit above is 3,048,576. A modified document without a
  // journal gets one here, starting from a snapshot.
  if (!m_journal || m_needsSnapshot) WriteSnapshot();
  if (m_journal) m_journal->Flush();
}

void RecoveryRecorder::Restored() {
  // The restored text is not the file's, so no journal may start from the file as its base.
  m_atBase = false;
  WriteSnapshot();
  if (m_journal) m_journal->Flush();
}

}  // namespace zen::edit
