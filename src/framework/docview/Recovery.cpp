// Work left unsaved by a run that did not end cleanly: each recovery journal found at start is
// offered in turn, to be restored into a document (modified, as it was) or discarded.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/base/CTime.h"
#include "framework/base/FileName.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/Document.h"
#include "framework/docview/WinApp.h"
#include "framework/recovery/JournalFormat.h"
#include "framework/recovery/RecoveryStore.h"

namespace {

using zen::recovery::JournalHeader;
using zen::recovery::ParsedJournal;

CString Utf8(std::string_view text) { return CString::FromUtf8(text); }

// "%1" and "%2" of a message replaced.
CString Message(std::string_view utf8, const CString& first, const CString& second = {}) {
  // The template is converted before the replacement, so it is in the same encoding as the names
  // put into it.
  std::string text = Utf8(utf8).str();
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, first.str());
  if (const std::size_t at = text.find("%2"); at != std::string::npos) text.replace(at, 2, second.str());
  return CString(std::move(text));
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

CString NameOf(const JournalHeader& header) {
  // A document that was never saved has no path, so it goes by its recorded title.
  return header.path.empty() ? CString(header.title) : DisplayNameFromPath(header.path);
}

bool SameFile(const std::optional<FileIdentity>& identity, const JournalHeader& header) {
  // Device and inode tell that it is the same file, size and modification time that its content
  // has not moved on. A document without an identity never matches.
  return identity && identity->device == header.device && identity->inode == header.inode &&
         identity->size == header.size && identity->mtimeNanoseconds == header.mtimeNanoseconds;
}

}  // namespace

// Puts one journal's text back into a document; the reason in `why` when it cannot.
BOOL CWinApp::RestoreJournal(const ParsedJournal& journal, CString& why) {
  const JournalHeader& header = journal.header;
  const CString name = NameOf(header);
  // A snapshot holds the whole text, while a journal with a file base holds changes that make
  // sense only on top of that exact file.
  const bool fromFile = header.hasFileBase && !journal.snapshot;
  std::error_code error;
  const bool fileThere = !header.path.empty() && std::filesystem::exists(header.path, error);
  CDocument* document = nullptr;
  // An existing file is opened. If it is gone and the journal does not depend on it, a new
  // document from the first template takes the recorded path. If the journal does depend on it,
  // document stays null and the restore fails below.
  if (fileThere) {
    document = OpenDocumentFile(header.path.c_str());
  } else if (!fromFile && !m_templateList.empty()) {
    document = m_templateList.front()->OpenDocumentFile(nullptr);
    if (document && !header.path.empty()) document->SetPathName(header.path.c_str(), FALSE);
  }
  if (!document) {
    why = Message("%1 を開けないため、変更を復元できません。", name);
    return FALSE;
  }
  std::string base;
  if (fromFile) {
    // The changes apply to the content as it was on disk, so a document already modified is no
    // valid base even when the file itself matches.
    if (!SameFile(document->GetFileIdentity(), header) || document->IsModified()) {
      why = Message("%1 は、前回の編集の後に変更されているため、変更を復元できません。", name);
      return FALSE;
    }
    base = document->GetRecoveryText();
  }
  // Without a file base the base text is empty, so such a journal passes only with a recorded
  // length of 0. Snapshots need no base and skip the test.
  if (!journal.snapshot && static_cast<std::int64_t>(base.size()) != header.baseLength) {
    why = Message("%1 の記録が元の内容と合わないため、変更を復元できません。", name);
    return FALSE;
  }
  const std::optional<std::string> text = zen::recovery::RecoveredText(journal, base);
  // The text is applied to the document only once the journal has been replayed completely; either
  // step failing gives the same message.
  if (!text || !document->RestoreRecoveredText(*text, header.lineBreakStyle)) {
    why = Message("%1 の記録が壊れているため、変更を復元できません。", name);
    return FALSE;
  }
  return TRUE;
}

// Asks about the journals one at a time and returns how many were restored. A journal's file is
// deleted after a successful restore or a "no"; it stays for the next start after a cancel or a
// failed restore.
int CWinApp::RestoreLeftWork() {
  int restored = 0;
  for (const zen::recovery::LeftJournal& left : zen::recovery::FindLeftJournals(m_pszAppName.view())) {
    const std::optional<std::string> bytes = ReadWhole(left.path);
    const std::optional<ParsedJournal> journal = bytes ? zen::recovery::ReadJournal(*bytes) : std::nullopt;
    if (!journal) {
      std::filesystem::remove(left.path);  // not a journal, or one cut before its header
      continue;
    }
    const CString when(CTime(static_cast<std::time_t>(journal->header.savedAtSeconds)).Format("%Y/%m/%d %H:%M"));
    const CString prompt = Message(
        "前回 " + m_pszAppName.ToUtf8() +
            " が正しく終了しなかったため、%1 (%2 から) の保存されていない変更が残っています。\n"
            "復元しますか?\n\n"
            "[はい] 変更を復元して開きます。\n[いいえ] 変更を破棄します。\n[キャンセル] 次に起動したときにもう一度尋ねます。",
        NameOf(journal->header), when);
    const int answer = AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
      CString why;
      if (!RestoreJournal(*journal, why)) {
        AfxMessageBox(why + Utf8("\n記録は次に起動したときにもう一度示されます。"), MB_OK | MB_ICONEXCLAMATION);
        // Skips the removal at the end of the loop, which keeps the promise just made that the
        // record will be offered again.
        continue;
      }
      ++restored;
    } else if (answer != IDNO) {
      // Anything other than yes or no, such as cancel, leaves the journal in place.
      continue;
    }
    std::filesystem::remove(left.path);
  }
  return restored;
}
