// CWinApp and the desktop session: one running program per session that later starts hand
// their files to, files changed on disk while the program was behind others, and the end of
// the session (logout).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "framework/docview/DocPaths.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/Document.h"
#include "framework/docview/WinApp.h"
#include "framework/recovery/RecoveryStore.h"
#include "framework/toolkit/Session.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"

namespace {

// Posted to the main window and taken by the application before the window sees it: the
// session's requests are carried out from the loop, never inside the toolkit's report.
constexpr UINT kSessionWork = 0x0379;

zen::toolkit::SessionInstance* SessionOfToolkit() {
  zen::toolkit::Toolkit* toolkit = zen::toolkit::Current();
  return toolkit ? toolkit->Instance() : nullptr;
}

}  // namespace

BOOL CWinApp::HandOverToRunningProgram() {
  const std::unique_ptr<CCommandLineInfo> info = NewCommandLineInfo();
  ParseCommandLine(*info);
  // Only a start that would open a window asks the session; one that prints (--help,
  // --version) or fails never does.
  const int command = info->m_nShellCommand;
  const bool opens = command == CCommandLineInfo::FileNew || command == CCommandLineInfo::FileOpen ||
                     command == CCommandLineInfo::FileNothing;
  if (!opens || info->m_bNewInstance) return FALSE;
  zen::toolkit::SessionInstance* session = SessionOfToolkit();
  if (!session || session->ClaimSession() != zen::toolkit::SessionInstance::Claim::Running) return FALSE;
  zen::toolkit::OpenRequest request;
  // The running program has a working directory of its own: names go as full paths, and the
  // command line goes with this start's folder.
  for (const CString& file : info->m_files) request.files.push_back(zen::docview::FullPath(file.view()).str());
  if (m_args.size() > 1) request.arguments.assign(m_args.begin() + 1, m_args.end());
  std::error_code error;
  request.folder = std::filesystem::current_path(error).string();
  if (!session->HandOver(request)) return FALSE;
  m_nExitCode = 0;
  return TRUE;
}

void CWinApp::OnStartupDone() {
  m_bStarted = true;
  DoSessionWork();
}

void CWinApp::OnOpenFromAnotherStart(const zen::toolkit::OpenRequest& request) {
  m_pendingOpen.push_back(request);
  DoSessionWork();
}

void CWinApp::CarryOut(const zen::toolkit::OpenRequest& request) {
  // Read as a start reads it; its files are the request's, made full already.
  const std::unique_ptr<CCommandLineInfo> info = NewCommandLineInfo();
  if (!request.arguments.empty()) {
    std::vector<std::string> args{m_args.empty() ? std::string() : m_args.front()};
    args.insert(args.end(), request.arguments.begin(), request.arguments.end());
    ParseArguments(args, *info);
  }
  if (request.files.empty() && info->m_nShellCommand != CCommandLineInfo::FileNothing &&
      !OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) {
    OnFileNew();
  }
  for (const std::string& file : request.files) OpenDocumentFile(CString(file));
  if (!request.arguments.empty()) OnCommandLineOfAnotherStart(*info, request.folder);
}

void CWinApp::OnAppActivate(bool active) {
  if (!active) return;
  m_bCheckFiles = true;
  DoSessionWork();
}

// Posts the work when the program may act: started, and no modal dialog over the main window
// (the work waits for the next idle pass after it closed).
void CWinApp::DoSessionWork() {
  if (m_pendingOpen.empty() && !m_bCheckFiles) return;
  if (!m_bStarted || m_bSessionWorkPosted || m_bCheckingFiles) return;
  if (!m_pMainWnd || !::IsWindow(m_pMainWnd->m_hWnd) || !m_pMainWnd->IsWindowEnabled()) return;
  m_bSessionWorkPosted = m_pMainWnd->PostMessage(kSessionWork) == TRUE;
}

BOOL CWinApp::OnSessionMessage(MSG& msg) {
  if (msg.message != kSessionWork || !m_pMainWnd || msg.hwnd != m_pMainWnd->m_hWnd) return FALSE;
  m_bSessionWorkPosted = false;
  if (!m_pMainWnd->IsWindowEnabled()) return TRUE;  // a modal dialog came first: at the next idle pass
  if (!m_pendingOpen.empty()) {
    // The main window comes to the front first, so that what opening says is seen there.
    if (m_pMainWnd->IsIconic()) m_pMainWnd->ShowWindow(SW_RESTORE);
    m_pMainWnd->SetForegroundWindow();
    const std::vector<zen::toolkit::OpenRequest> requests = std::move(m_pendingOpen);
    m_pendingOpen.clear();
    for (const zen::toolkit::OpenRequest& request : requests) CarryOut(request);
  }
  if (m_bCheckFiles) {
    m_bCheckFiles = false;
    CheckFilesOnDisk();
  }
  return TRUE;
}

void CWinApp::CheckFilesOnDisk() {
  // A question stays open while the program goes behind and comes back: asked once.
  if (m_bCheckingFiles) return;
  m_bCheckingFiles = true;
  std::vector<CDocument*> documents;
  for (const auto& tmpl : m_templateList) {
    for (POSITION pos = tmpl->GetFirstDocPosition(); pos;) documents.push_back(tmpl->GetNextDoc(pos));
  }
  for (CDocument* document : documents) {
    // One answered question may close documents (none today, but a program may make it so).
    bool open = false;
    for (const auto& tmpl : m_templateList) {
      for (POSITION pos = tmpl->GetFirstDocPosition(); pos && !open;) open = tmpl->GetNextDoc(pos) == document;
    }
    if (open) document->CheckFileOnDisk();
  }
  m_bCheckingFiles = false;
}

bool CWinApp::OnQueryEndSession(bool interactive) {
  if (interactive) {
    const bool ends = SaveAllModified() == TRUE;
    m_sessionEnd = ends ? SessionEnd::Answered : SessionEnd::Cancelled;
    return ends;
  }
  // Nobody can be asked: what is unsaved goes into the recovery journals, which the next
  // start offers back, and they are kept when the session ends.
  UpdateRecoveryRecords();
  zen::recovery::WriteJournalsBeforeExit();
  m_sessionEnd = SessionEnd::KeepWork;
  return true;
}

void CWinApp::OnEndSession() {
  if (m_sessionEnd != SessionEnd::Answered) {
    // Not asked, asked not to end, or nobody to ask: closing the documents would take their
    // journals with them, so the program ends as it is and the next start offers the work.
    UpdateRecoveryRecords();
    zen::recovery::WriteJournalsBeforeExit();
    std::fflush(nullptr);
    std::_Exit(0);
  }
  // The questions were answered when the session asked: nothing is asked again.
  CloseWindowsAndDocuments();
  PostQuitMessage(0);
}
