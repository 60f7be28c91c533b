#include "framework/richedit/RecoveryRecorder.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "framework/richedit/RichEditDoc.h"

namespace zen::edit {

namespace {

// An edit bringing more than this is kept as a snapshot instead of its bytes.
constexpr int kLargestEdit = 1 << 20;
// While writes keep failing, the idle times let pass between tries double up to this.
constexpr int kLongestPutOff = 63;

// Removes the journal's file, if there is one.
void Drop(std::unique_ptr<recovery::JournalFile>& journal) {
  if (journal) journal->Remove();
  journal.reset();
}

}  // namespace

RecoveryRecorder::RecoveryRecorder(CRichEditDoc& document, std::string_view programName)
    : m_document(document), m_programName(programName) {
  m_document.GetTextDocument().AddListener(this);
}

RecoveryRecorder::~RecoveryRecorder() {
  m_document.GetTextDocument().RemoveListener(this);
  Drop(m_journal);
  Drop(m_restoredFrom);
}

recovery::JournalHeader RecoveryRecorder::Header() const {
  recovery::JournalHeader header;
  const TextDocument& text = m_document.GetTextDocument();
  header.path = m_document.GetPathName().str();
  header.title = m_document.GetTitle().str();
  header.lineBreakStyle = static_cast<std::uint8_t>(text.GetLineBreakStyle());
  header.savedAtSeconds = static_cast<std::int64_t>(std::time(nullptr));
  // The file the document holds, so that the text goes back to that file only.
  if (const std::optional<FileIdentity>& identity = m_document.GetFileIdentity(); identity && !header.path.empty()) {
    header.hasFileBase = true;
    header.device = identity->device;
    header.inode = identity->inode;
    header.size = identity->size;
    header.mtimeNanoseconds = identity->mtimeNanoseconds;
  }
  return header;
}

void RecoveryRecorder::Begin(long long baseLength) {
  recovery::JournalHeader header = Header();
  // Edits over a file that cannot be told again later, or over a text not empty without a
  // file, would apply to an unknown base.
  if (header.path.empty() ? baseLength != 0 : !header.hasFileBase) return;
  header.baseLength = baseLength;
  m_journal =
      recovery::JournalFile::Create(m_programName, recovery::EncodeJournalStart(m_programName, header) + CodesRecord(true));
}

std::string RecoveryRecorder::CodesRecord(bool fresh) {
  const TextDocument& text = m_document.GetTextDocument();
  const CodesMark now{text.GetFileEncoding(), text.Codes() ? text.Codes()->Size() : 0};
  const CodesMark before = std::exchange(m_codesRecorded, now);
  if (fresh ? now == CodesMark{} : now == before) return {};
  const encoding::CodeState* state = text.GetCodeState();
  return recovery::EncodeCodes(recovery::EncodeCodeState(state ? *state : encoding::CodeState{}));
}

bool RecoveryRecorder::WriteSnapshot() {
  // The text goes to the disk from its own storage, without a copy beside it.
  const TextDocument& text = m_document.GetTextDocument();
  text.MakeWhole();
  const std::string_view halves[] = {text.Store().Front(), text.Store().Back()};
  const recovery::RecordFrame snapshot = recovery::EncodeSnapshotAround(halves);
  const std::string head = recovery::EncodeJournalStart(m_programName, Header()) + CodesRecord(true) + snapshot.before;
  const std::string_view start[] = {head, halves[0], halves[1], snapshot.after};
  if (m_journal && !m_journal->Failed()) {
    if (!m_journal->Rewrite(start)) return false;
  } else {
    // The journal that failed stays until the new one is there: the record of an earlier
    // text is better than none.
    std::unique_ptr<recovery::JournalFile> fresh = recovery::JournalFile::Create(m_programName, start);
    if (!fresh) return false;
    Drop(m_journal);
    m_journal = std::move(fresh);
  }
  m_needsSnapshot = false;
  Drop(m_restoredFrom);
  return true;
}

void RecoveryRecorder::OnTextChanged(const TextDocument& text, const DocumentChange& change) {
  if (m_readingFile) {
    // The file's text: the new base. A journal of the text before is of no use any more.
    Drop(m_journal);
    Drop(m_restoredFrom);
    m_atBase = true;
    m_needsSnapshot = false;
    return;
  }
  const bool atBase = std::exchange(m_atBase, false);
  if (change.loaded || change.bulk || change.change.inserted > kLargestEdit) {
    m_needsSnapshot = true;
    return;
  }
  if (!m_journal && atBase) {
    // The base as it was before this edit had this length.
    Begin(static_cast<long long>(text.Length()) - change.change.inserted + change.change.removed);
  }
  if (!m_journal || m_journal->Failed()) m_needsSnapshot = true;
  if (m_needsSnapshot) return;
  const TextChange& c = change.change;
  // Codes the edit brought are recorded before it.
  m_journal->Append(CodesRecord(false) + recovery::EncodeEdit(c.position, c.removed, text.Store().Text(c.position, c.inserted)));
}

bool RecoveryRecorder::Failed() {
  m_putOff = std::min((1 << std::min(m_failures, 6)) - 1, kLongestPutOff);
  ++m_failures;
  return false;
}

bool RecoveryRecorder::Update() {
  if (!m_document.IsModified()) {
    Drop(m_journal);
    Drop(m_restoredFrom);
    m_atBase = true;
    m_needsSnapshot = false;
    m_failures = m_putOff = 0;
    return true;
  }
  const TextDocument& text = m_document.GetTextDocument();
  // Compacted once it holds far more than the text would.
  if (m_journal && m_journal->Size() > 2 * static_cast<std::uint64_t>(text.Length()) + (1u << 20)) m_needsSnapshot = true;
  if (!m_journal || m_journal->Failed()) m_needsSnapshot = true;
  if (m_needsSnapshot) {
    if (m_putOff > 0) {
      --m_putOff;
      return false;
    }
    // Edits collected before the change that asked for the snapshot are written first, so
    // that the journal stays as recent as it can if the snapshot fails.
    if (m_journal) m_journal->Flush();
    if (!WriteSnapshot()) return Failed();
  }
  if (!m_journal->Flush()) return Failed();
  m_failures = 0;
  return true;
}

void RecoveryRecorder::Restored(std::unique_ptr<recovery::JournalFile> from) {
  Drop(m_restoredFrom);
  m_restoredFrom = std::move(from);
  m_atBase = false;
  m_needsSnapshot = true;
  m_putOff = 0;
  Update();
}

}  // namespace zen::edit
