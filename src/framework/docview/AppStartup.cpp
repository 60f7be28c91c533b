// Start-up: the command line, --help, --version and --detect-encoding, and AfxWinMain.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/docview/BuildInfo.h"
#include "framework/docview/WinApp.h"
#include "framework/recovery/RecoveryStore.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Fault.h"
#include "framework/window/Wnd.h"

namespace {

// Help in Japanese where the user's locale is Japanese, else in English.
bool JapaneseLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=ja_JP.UTF-8
    // gives English, while an empty LC_ALL leaves the choice to the next one.
    if (value && *value) return std::strncmp(value, "ja", 2) == 0;
  }
  return false;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- CCommandLineInfo ----

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
  if (!pszParam) return;
  if (bFlag) {
    // The order of the options matters little, because the commands are ranked: help beats
    // everything, then whichever of version and a bad option came first, then detect-encoding. So
    // "--detect-encoding --foo" reports --foo, and "--version --foo" prints the version.
    if (m_nShellCommand == AppHelp) return;  // --help wins over anything else
    if (std::strcmp(pszParam, "help") == 0) {
      m_nShellCommand = AppHelp;
    } else if (std::strcmp(pszParam, "version") == 0) {
      if (m_nShellCommand != AppBadOption) m_nShellCommand = AppVersion;
    } else if (std::strcmp(pszParam, "detect-encoding") == 0) {
      if (m_nShellCommand != AppVersion && m_nShellCommand != AppBadOption) m_nShellCommand = AppDetectEncoding;
    } else if (std::strcmp(pszParam, "new-instance") == 0) {
      m_bNewInstance = TRUE;
    } else if (m_nShellCommand != AppVersion && m_nShellCommand != AppBadOption) {
      m_nShellCommand = AppBadOption;
      m_strBadOption = pszParam;
    }
    return;
  }
  m_files.emplace_back(pszParam);
  if (m_strFileName.IsEmpty()) m_strFileName = pszParam;
  // Only the plain new-document command turns into opening. After --detect-encoding the command
  // stays and the names just collect in m_files.
  if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
}

// ---- CWinApp ----

void CWinApp::SetCommandLine(int argc, char** argv) {
  m_args.clear();
  for (int i = 0; i < argc; ++i) m_args.emplace_back(argv[i] ? argv[i] : "");
  if (!m_args.empty()) m_pszExeName = CString(BaseName(m_args.front()));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { ParseArguments(m_args, rCmdInfo); }

// Starts at 1 because args[0] is the program's name. A lone "-" is a file name, and after the
// first "--" everything is, even a second "--".
void ParseArguments(const std::vector<std::string>& args, CCommandLineInfo& rCmdInfo) {
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool last = i + 1 == args.size();
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && arg.size() > 1 && arg[0] == '-') {
      // "--name" and "-name" are the option "name"; the text as typed is kept for errors.
      const std::size_t dashes = arg.compare(0, 2, "--") == 0 ? 2 : 1;
      const std::string name = arg.substr(dashes);
      const bool known = dashes == 2 && (name == "help" || name == "version" || name == "detect-encoding" ||
                                         name == "new-instance");
      // Only the four built-in names typed with two dashes arrive bare. Anything else keeps its
      // dashes, so "-help" matches none of the names in CCommandLineInfo::ParseParam and the error
      // message can quote it as typed.
      rCmdInfo.ParseParam(known ? name.c_str() : arg.c_str(), TRUE, last ? TRUE : FALSE);
      continue;
    }
    rCmdInfo.ParseParam(arg.c_str(), FALSE, last ? TRUE : FALSE);
  }
}

std::string CWinApp::ExeName() const { return m_pszExeName.IsEmpty() ? m_pszAppName.str() : m_pszExeName.str(); }

void CWinApp::PrintUsage() const {
  CString usage;
  // The Japanese text is tried only in a Japanese locale and falls back to the other one; with
  // neither string, nothing is printed.
  if (!(JapaneseLocale() && zen::res::LoadString(AFX_IDS_USAGE_JAPANESE, usage)) &&
      !zen::res::LoadString(AFX_IDS_USAGE, usage)) {
    return;
  }
  // In the terminal's UTF-8, with the command's name as it was typed.
  const std::string exe = ExeName();
  std::string text = usage.ToUtf8();
  // The search resumes behind the inserted name, so a program name that itself contains "%1" is
  // not replaced again without end.
  for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + exe.size())) {
    text.replace(at, 2, exe);
  }
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

void CWinApp::PrintVersion() const {
  const std::string name = m_pszAppName.IsEmpty() ? ExeName() : m_pszAppName.ToUtf8();
  std::printf("%s %s\n", name.c_str(), zen::docview::kProgramVersion);
  std::fflush(stdout);
}

// Every path that returns FALSE sets m_nExitCode first: 0 after help or version, 2 for a bad
// option, 1 when nothing could be opened, or the result of DetectEncodings. The paths returning
// TRUE leave it alone.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::AppHelp:
      PrintUsage();
      m_nExitCode = 0;
      return FALSE;
    case CCommandLineInfo::AppVersion:
      PrintVersion();
      m_nExitCode = 0;
      return FALSE;
    case CCommandLineInfo::AppDetectEncoding:
      m_nExitCode = DetectEncodings(rCmdInfo.m_files);
      return FALSE;
    case CCommandLineInfo::AppBadOption: {
      const std::string exe = ExeName();
      // An error text already present in the command line info takes precedence over the
      // unrecognized option message.
      if (!rCmdInfo.m_strError.IsEmpty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", exe.c_str(), rCmdInfo.m_strError.c_str(),
                     exe.c_str());
      } else {
        std::fprintf(stderr, "%s: unrecognized option '%s'\nTry '%s --help' for more information.\n", exe.c_str(),
                     rCmdInfo.m_strBadOption.c_str(), exe.c_str());
      }
      m_nExitCode = 2;
      return FALSE;
    }
    case CCommandLineInfo::FileNew:
      // Work left by a run that did not end cleanly takes the place of the new document.
      if (RestoreLeftWork() > 0) return TRUE;
      // Through the command route, so that the program's own handler runs when it has one.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      // The outcome is judged by whether a main window exists now, since neither route's result
      // tells whether a document was created.
      if (!m_pMainWnd) {
        m_nExitCode = 1;
        return FALSE;
      }
      return TRUE;
    case CCommandLineInfo::FileOpen: {
      // Restored work counts as opened, so the program keeps running even if all the named files
      // fail. One file that opens out of several is enough too.
      int opened = RestoreLeftWork();
      for (const CString& file : rCmdInfo.m_files) {
        if (OpenDocumentFile(file)) ++opened;
      }
      if (opened == 0) {
        m_nExitCode = 1;
        return FALSE;
      }
      return TRUE;
    }
    case CCommandLineInfo::FileNothing:
      return TRUE;
    default:
      m_nExitCode = 1;
      return FALSE;
  }
}

// ---- The entry point ----

bool AfxCommandLineNeedsScreen(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  const CWinApp* app = AfxGetApp();
  // A trial parse into an object of its own, before the application has its arguments. The
  // application's own info class is used when there is one, so that options it adds are understood
  // here as well.
  const std::unique_ptr<CCommandLineInfo> info = app ? app->NewCommandLineInfo() : std::make_unique<CCommandLineInfo>();
  ParseArguments(args, *info);
  switch (info->m_nShellCommand) {
    case CCommandLineInfo::AppHelp:
    case CCommandLineInfo::AppVersion:
    case CCommandLineInfo::AppBadOption:
    case CCommandLineInfo::AppDetectEncoding:
      return false;
    default:
      return true;
  }
}

BOOL CWinApp::InitApplication() {
  if (m_pszAppName.IsEmpty()) {
    CString title;
    // The fallback is the name SetCommandLine took from the first argument, so that call has to
    // come first. The profile name below then copies whatever was settled here.
    m_pszAppName = zen::res::LoadString(AFX_IDS_APP_TITLE, title) ? title : m_pszExeName;
  }
  if (m_pszProfileName.IsEmpty()) m_pszProfileName = m_pszAppName;
  // Session work is looked at first, and a message it takes never reaches PreTranslateMessage.
  zen::window::SetPreTranslateHook([this](MSG& msg) { return OnSessionMessage(msg) || PreTranslateMessage(&msg); });
  zen::window::SetIdleHook([this] {
    // Calls OnIdle with 0, 1, 2 and so on until it returns FALSE; an override that always returns
    // TRUE would never let the loop go on.
    for (LONG count = 0; OnIdle(count); ++count) {
    }
  });
  return TRUE;
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  // With SIGXFSZ ignored, a write beyond the file size limit fails with an error the writer can
  // handle, instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGTERM and SIGHUP end the program from its own loop, after the unsaved work is written
  // out (main blocks them before any thread starts; a caller that did not, here). A run that
  // only prints has no work to keep: the signals end it as they end any command.
  if (AfxCommandLineNeedsScreen(argc, argv)) {
    zen::recovery::BlockTerminationSignals();
    if (const int fd = zen::recovery::TerminationSignalDescriptor(); fd >= 0) {
      zen::toolkit::Current()->Loop().WatchDescriptor(fd, [] { zen::recovery::TakeTerminationSignal(); });
    }
  }
  app->SetCommandLine(argc, argv);
  // Needs the arguments stored just above, and runs before any initialisation, so a start whose
  // files were handed over ends here with exit code 0 and never reaches InitInstance.
  if (zen::window::RunGuarded([&] { return app->HandOverToRunningProgram() == TRUE; }, false)) return app->m_nExitCode;
  bool started = false;
  // InitInstance runs only if InitApplication succeeded, and started stays false unless both did.
  zen::window::RunGuarded([&] { started = app->InitApplication() && app->InitInstance(); });
  // Run is not reached on this path, so ExitInstance and the closing of windows are called here.
  if (!started) {
    app->ExitInstance();
    app->CloseWindowsAndDocuments();
    return app->m_nExitCode;
  }
  // Until this call sets m_bStarted, DoSessionWork posts nothing; requests from other starts that
  // arrived during initialisation wait in m_pendingOpen and are posted now.
  app->OnStartupDone();
  return app->Run();
}

void AfxWinTerm() {
  if (CWinApp* app = AfxGetApp()) app->CloseWindowsAndDocuments();
}
