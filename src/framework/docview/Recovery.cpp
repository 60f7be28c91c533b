// Work left unsaved by a run that did not end cleanly: each recovery journal found at start is
// offered in turn, newest first, to be restored into a document (modified, as it was) or
// discarded. A journal's text goes back into the document of its file only when that file is
// still the one the journal was kept for, the user can write it and no window has it open
// already (a newer journal of the same file restored first); otherwise into a new window, so
// that nothing is lost and nothing is written over. And while the program runs: telling the
// user, once, when unsaved work can no longer be kept.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "framework/base/AtomicFile.h"
#include "framework/base/CTime.h"
#include "framework/base/FileName.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/docview/Document.h"
#include "framework/docview/InterruptedSaves.h"
#include "framework/docview/WinApp.h"
#include "framework/recovery/JournalFormat.h"
#include "framework/recovery/RecoveryStore.h"
#include "framework/window/Wnd.h"

namespace {

using zen::recovery::JournalHeader;
using zen::recovery::LeftJournal;
using zen::recovery::ParsedJournal;

// Enough of a journal's start to hold its header.
constexpr std::uint64_t kHeaderBytes = 1 << 20;

CString NameOf(const JournalHeader& header) {
  return zen::docview::ShownInMessage(header.path.empty() ? std::string_view(header.title) : DisplayNameFromPath(header.path).view());
}

bool SameFile(const std::optional<FileIdentity>& identity, const JournalHeader& header) {
  return identity && header.hasFileBase && identity->device == header.device && identity->inode == header.inode &&
         identity->size == header.size && identity->mtimeNanoseconds == header.mtimeNanoseconds;
}

CDocTemplate* FirstTemplate(CWinApp& app) {
  POSITION pos = app.GetFirstDocTemplatePosition();
  return pos ? app.GetNextDocTemplate(pos) : nullptr;
}

bool OpenInAWindow(CWinApp& app, const std::string& path) {
  for (POSITION pos = app.GetFirstDocTemplatePosition(); pos;) {
    CDocument* open = nullptr;
    if (app.GetNextDocTemplate(pos)->MatchDocType(path.c_str(), open) == CDocTemplate::yesAlreadyOpen) return true;
  }
  return false;
}

// Where a journal's text goes, decided before it is offered.
struct Plan {
  bool intoItsFile = false;  // else into a new window
  bool possible = true;
  CString why;               // why not into its file, or why not at all
};

Plan PlanFor(CWinApp& app, const ParsedJournal& journal) {
  const JournalHeader& header = journal.header;
  const CString name = NameOf(header);
  const bool needsBase = header.hasFileBase && !journal.snapshot;
  if (header.path.empty()) return {};  // never saved: a new window as it was
  // A relative path names no file the user had: documents hold absolute ones.
  const std::optional<FileIdentity> now = header.path.front() == '/' ? FileIdentityOf(header.path) : std::nullopt;
  const bool exists = now.has_value();
  const bool unchanged = SameFile(now, header);
  if (needsBase && !unchanged) {
    return {false, false,
            zen::res::FormatString(exists ? AFX_IDP_RECOVERY_CHANGED : AFX_IDP_RECOVERY_CANNOT_OPEN, {name})};
  }
  UINT why = 0;
  if (!exists) {
    why = AFX_IDP_RECOVERY_NOT_FOUND;
  } else if (!unchanged) {
    why = AFX_IDP_RECOVERY_UNSURE;
  } else if (::faccessat(AT_FDCWD, header.path.c_str(), W_OK, AT_EACCESS) != 0) {
    why = AFX_IDP_RECOVERY_READ_ONLY;
  } else if (OpenInAWindow(app, header.path)) {
    why = AFX_IDP_RECOVERY_OPEN_ALREADY;
  }
  if (why == 0) return {true, true, {}};
  return {false, true, zen::res::FormatString(why, {name})};
}

// The file's text as a document reads it, when the file is still the one the journal's edits
// were made over: read in a window that is never shown.
std::optional<std::string> BaseFromFile(CDocTemplate& tmpl, const ParsedJournal& journal) {
  CDocument* reader = tmpl.OpenDocumentFile(journal.header.path.c_str(), FALSE);
  if (!reader) return std::nullopt;
  std::optional<std::string> base;
  if (SameFile(reader->GetFileIdentity(), journal.header) && reader->ReadAsRecorded(journal.codes)) {
    base = reader->GetRecoveryText();
  }
  reader->OnCloseDocument();
  return base;
}

// Puts one journal's text back where the plan says; the reason in `why` when it cannot. The
// journal file goes to the document, which keeps it until its own record is written.
bool Restore(CWinApp& app, const LeftJournal& left, const ParsedJournal& journal, const Plan& plan, CString& why) {
  const JournalHeader& header = journal.header;
  const CString name = NameOf(header);
  CDocTemplate* tmpl = FirstTemplate(app);
  const CString changed = zen::res::FormatString(AFX_IDP_RECOVERY_CHANGED, {name});
  if (!plan.possible) {
    why = plan.why;
    // The file as it is now, to compare with what the user remembers.
    if (!header.path.empty()) app.OpenDocumentFile(header.path.c_str());
    return false;
  }
  CDocument* document = plan.intoItsFile ? app.OpenDocumentFile(header.path.c_str()) : nullptr;
  if (plan.intoItsFile && document && (!SameFile(document->GetFileIdentity(), header) || document->IsModified())) {
    why = changed;
    return false;
  }
  std::string base;
  if (header.hasFileBase && !journal.snapshot) {
    std::optional<std::string> read;
    // The file read in the encoding the edits were made over.
    if (document) {
      if (document->ReadAsRecorded(journal.codes)) read = document->GetRecoveryText();
    } else if (tmpl) {
      read = BaseFromFile(*tmpl, journal);
    }
    if (!read) {
      why = changed;
      return false;
    }
    base = std::move(*read);
  }
  if (!journal.snapshot && static_cast<std::int64_t>(base.size()) != header.baseLength) {
    why = zen::res::FormatString(AFX_IDP_RECOVERY_BASE_MISMATCH, {name});
    return false;
  }
  const std::optional<std::string> text = zen::recovery::RecoveredText(journal, base);
  if (!text) {
    why = zen::res::FormatString(AFX_IDP_RECOVERY_BROKEN, {name});
    return false;
  }
  if (!plan.intoItsFile && tmpl) document = tmpl->OpenDocumentFile(nullptr);
  if (!document) {
    why = zen::res::FormatString(AFX_IDP_RECOVERY_CANNOT_OPEN, {name});
    return false;
  }
  if (!document->RestoreRecoveredText(*text, header.lineBreakStyle,
                                      zen::recovery::JournalFile::Adopt(app.m_pszAppName.view(), left), journal.codes)) {
    why = zen::res::FormatString(AFX_IDP_RECOVERY_BROKEN, {name});
    if (!plan.intoItsFile) document->OnCloseDocument();
    return false;
  }
  return true;
}

CString Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return CString(text);
}

}  // namespace

int CWinApp::RestoreLeftWork() {
  // A file half-written by a save cut short gets its old contents back first: the base that
  // its record of unsaved work applies to.
  zen::docview::OfferInterruptedSaves();
  const std::string_view program = m_pszAppName.view();
  int restored = 0;
  for (const LeftJournal& left : zen::recovery::FindLeftJournals(program)) {
    if (left.size > zen::recovery::kMaxJournalBytes) {
      // Larger than any journal the program writes: refused before it is read, and removed,
      // since it would only be refused again at every start.
      const std::optional<std::string> start = zen::recovery::ReadLeftJournal(program, left, kHeaderBytes);
      const std::optional<ParsedJournal> header = start ? zen::recovery::ReadJournal(program, *start) : std::nullopt;
      const CString name = header ? NameOf(header->header) : zen::docview::ShownInMessage(DisplayNameFromPath(left.path).view());
      AfxMessageBox(zen::res::FormatString(AFX_IDP_RECOVERY_TOO_LARGE, {name, Megabytes(left.size)}),
                    MB_OK | MB_ICONEXCLAMATION);
      zen::recovery::RemoveLeftJournal(program, left);
      continue;
    }
    std::optional<ParsedJournal> journal;
    if (const std::optional<std::string> bytes = zen::recovery::ReadLeftJournal(program, left, zen::recovery::kMaxJournalBytes)) {
      journal = zen::recovery::ReadJournal(program, *bytes);
      if (!journal) {
        zen::recovery::RemoveLeftJournal(program, left);  // not a journal, or one cut before its header
        continue;
      }
    } else {
      continue;
    }
    const Plan plan = PlanFor(*this, *journal);
    const CString when(CTime(static_cast<std::time_t>(journal->header.savedAtSeconds)).Format("%Y/%m/%d %H:%M"));
    // Where the text will go, when not into its file; a journal that cannot be restored at
    // all is still offered, and says why once the user tries.
    const CString where = plan.possible && !plan.why.IsEmpty() ? plan.why + "\n" : CString();
    const bool opens = plan.intoItsFile || !plan.possible || journal->header.path.empty();
    const CString prompt =
        zen::res::FormatString(AFX_IDP_RECOVERY_LEFT, {m_pszAppName, NameOf(journal->header), when}) + where +
        zen::res::FormatString(opens ? AFX_IDP_RECOVERY_ASK_OPEN : AFX_IDP_RECOVERY_ASK_NEW_WINDOW);
    const int answer = AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
      CString why;
      if (!Restore(*this, left, *journal, plan, why)) {
        AfxMessageBox(zen::res::FormatString(AFX_IDP_RECOVERY_ASK_AGAIN, {why}), MB_OK | MB_ICONEXCLAMATION);
        continue;
      }
      ++restored;
    } else if (answer != IDNO) {
      continue;
    }
    zen::recovery::RemoveLeftJournal(program, left);  // unless a restored document took it
  }
  return restored;
}

// ---- While the program runs ----

void CWinApp::UpdateRecoveryRecords() {
  CDocument* unkept = nullptr;
  for (POSITION tpos = GetFirstDocTemplatePosition(); tpos;) {
    CDocTemplate* tmpl = GetNextDocTemplate(tpos);
    for (POSITION pos = tmpl->GetFirstDocPosition(); pos;) {
      CDocument* document = tmpl->GetNextDoc(pos);
      if (!document->UpdateRecoveryRecord() && !unkept) unkept = document;
    }
  }
  if (!unkept || m_bToldWorkNotKept) return;
  // Told once a run, from the queue rather than from inside the idle work. The journals are
  // tried again all the same, each time with a snapshot of the whole text.
  m_bToldWorkNotKept = true;
  const CString name = zen::docview::ShownInMessage(unkept->GetPathName().IsEmpty() ? unkept->GetTitle().view()
                                                              : DisplayNameFromPath(unkept->GetPathName().view()).view());
  const CString folder =
      zen::docview::ShownInMessage(DisplayNameFromPath(zen::recovery::RecoveryDirectory(m_pszAppName.view())).view());
  m_strWorkNotKept = zen::res::FormatString(AFX_IDP_RECOVERY_NOT_KEPT, {name, folder, m_pszAppName});
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->PostMessage(WM_RECOVERYNOTKEPT);
}

void CWinApp::TellWorkNotKept() {
  if (m_strWorkNotKept.IsEmpty()) return;
  const CString text = m_strWorkNotKept;
  m_strWorkNotKept.Empty();
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
