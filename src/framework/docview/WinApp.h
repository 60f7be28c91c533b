// CWinApp: the application object. Exactly one exists, constructed before the program starts;
// AfxWinMain runs its InitInstance and then its message loop. It holds the document
// templates, the per-user profile with the recent-file list, and carries out the command line.
// Commands reach it last on their route.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/base/CString.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/Position.h"
#include "framework/docview/RecentFileList.h"
#include "framework/toolkit/Session.h"
#include "framework/window/CmdTarget.h"
#include "framework/window/Message.h"
#include "framework/window/DesktopEvents.h"

class CWnd;
class CDocument;
class CWinApp;

namespace zen::dialogs {
struct Choice;
}

// The command line, as ParseCommandLine understands it.
class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
  // Also for the Linux options: --help and --version print and end the program, and so does
  // --detect-encoding with the encoding of each file named; an unknown option is an error.
  enum { AppHelp = 100, AppVersion, AppBadOption, AppDetectEncoding };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // One argument: a flag (bFlag, without its "-", "--" or "/") or a parameter (a file).
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  int m_nShellCommand = FileNew;
  // The first file named, and every file named, in order.
  CString m_strFileName;
  std::vector<CString> m_files;
  CString m_strBadOption;
  // With AppBadOption: what is wrong, said in place of "unrecognized option" when not empty
  // (a program's own option given wrongly).
  CString m_strError;
  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  // --new-instance: a program of its own, even where one runs in the session already.
  BOOL m_bNewInstance = FALSE;
};

class CWinApp : public CCmdTarget, private zen::window::DesktopEvents {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // ---- Start-up and the run loop ----
  // Before InitInstance: the title (string AFX_IDS_APP_TITLE when none was given) and the
  // application's pre-translation and idle hooks.
  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  // The message loop; returns the exit code once the main window has gone.
  virtual int Run();
  virtual int ExitInstance();
  // Idle work: command updating of the bars. Return TRUE for more idle calls.
  virtual BOOL OnIdle(LONG lCount);
  // Pre-translation after the window chain (the application's own keys).
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Closes every document without asking and destroys the main window: after a failed start
  // and at the very end, while the toolkit that shows them is still installed. The run's
  // recovery lock goes with them.
  void CloseWindowsAndDocuments();

  // The arguments the program was started with (argv[0] first).
  void SetCommandLine(int argc, char** argv);
  const std::vector<std::string>& GetArguments() const { return m_args; }
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // The command line's reader the program uses, for the reading that decides whether a
  // screen is needed (a program with options of its own gives its own kind).
  virtual std::unique_ptr<CCommandLineInfo> NewCommandLineInfo() const { return std::make_unique<CCommandLineInfo>(); }
  // Carries out the command line: no file, a new document; files, each opened; --help and
  // --version print to standard output. FALSE ends the program (see m_nExitCode).
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // Stand-ins for the start-up calls of a desktop program; they succeed.
  BOOL Enable3dControls() { return TRUE; }
  BOOL Enable3dControlsStatic() { return TRUE; }

  // ---- Main window ----
  // The main frame: the program creates it and hands it over; the application keeps the
  // object to the end of the run.
  CWnd* m_pMainWnd = nullptr;
  CWnd* SetMainWnd(std::unique_ptr<CWnd> pMainWnd);
  template <class TFrame>
  TFrame* SetMainWnd(std::unique_ptr<TFrame> pMainWnd) {
    TFrame* raw = pMainWnd.get();
    SetMainWnd(std::unique_ptr<CWnd>(std::move(pMainWnd)));
    return raw;
  }
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }
  // How the main window is first shown (SW_*).
  int m_nCmdShow = SW_SHOWNORMAL;

  // ---- Names ----
  // The title (string AFX_IDS_APP_TITLE unless given), the executable's name, the profile's
  // key and name.
  CString m_pszAppName;
  CString m_pszExeName;
  CString m_pszRegistryKey;
  CString m_pszProfileName;
  // What AfxWinMain returns: 1 when InitInstance fails (0 after --help or --version, 2 after
  // a bad option), else the message loop's code.
  int m_nExitCode = 1;

  // ---- Profile ----
  // The profile is an INI-style file, "profile.ini", in a folder named after the profile name
  // in the user's configuration directory ($XDG_CONFIG_HOME, else ~/.config):
  // "~/.config/<profile name>/profile.ini". The registry key is kept but names no folder.
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  CString GetProfilePath() const;
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  // Replaces a whole section with the entries, in one write.
  BOOL WriteProfileSection(LPCTSTR lpszSection, const std::vector<std::pair<CString, CString>>& entries);
  // Reads the recent-file list of up to nMaxMRU files from the profile.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  // The file goes to the top of the program's recent-file list and on the desktop's; both
  // lists are written to the disk once the windows are on the screen (WriteRecentFiles).
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);
  // Writes what the recent-file lists gained since they were last written.
  void WriteRecentFiles();
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

  // ---- Documents ----
  void AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  // Opens the file in a new document window, or activates the window that has it open
  // already. Null when it cannot be opened (reported to the user).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  // The file dialog for open (bOpenFileDialog) or save, with the template's filter; TRUE and
  // the chosen path in fileName after OK. A choice with entries is offered beside the file,
  // and holds the entry chosen after OK.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate, zen::dialogs::Choice* pChoice = nullptr);
  virtual BOOL SaveAllModified();
  // Offers, one by one, the unsaved work that a run which did not end cleanly left in
  // recovery journals: restored into a modified document, discarded, or kept for the next
  // start. Returns the number of documents restored. ProcessShellCommand calls it first.
  int RestoreLeftWork();
  // Idle: every document's recovery record brought up to date; the first time in a run that
  // one cannot be kept, WM_RECOVERYNOTKEPT is posted to the main window, whose handler calls
  // TellWorkNotKept to say so.
  void UpdateRecoveryRecords();
  void TellWorkNotKept();
  // The copies of old contents left by saves cut short that the user chose to keep for now:
  // not offered again in this run (InterruptedSaves.h).
  std::set<std::string>& KeptSaveCopies() { return m_keptSaveCopies; }
  virtual void CloseAllDocuments(BOOL bEndSession);
  int GetOpenDocumentCount() const;

  // ---- The desktop session ----
  // Before start-up: a start that would open files or a new document (or windows of the
  // program's own options: FileNothing), where the program runs in the session already, hands
  // its command line to that program and ends (TRUE, exit code 0).
  // --new-instance, the options that only print, a bad option and a session without a bus
  // start as a program of their own (FALSE); so does one whose files were not taken. The
  // first start becomes the session's running program.
  BOOL HandOverToRunningProgram();
  // Start-up is done: files handed over meanwhile are opened now.
  void OnStartupDone();
  // A command line that a later start handed over, read by the program's own reader, once
  // its files are open: what its own options ask for (names relative to `folder`, the
  // start's working folder). Nothing here.
  virtual void OnCommandLineOfAnotherStart(const CCommandLineInfo& rCmdInfo, std::string_view folder) {
    (void)rCmdInfo;
    (void)folder;
  }
  // Asks, for each open document, about its file changed, deleted or moved away by another
  // program (CDocument::CheckFileOnDisk). Runs when the program comes to the front.
  virtual void CheckFilesOnDisk();

  // ---- Standard command handlers, public so that derived maps can name them ----
  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();
  void OnAppExit();
  BOOL OnOpenRecentFile(UINT nID);
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  class Profile;
  Profile& GetProfile();
  // --help: the program's usage from its string table (AFX_IDS_USAGE, in Japanese
  // AFX_IDS_USAGE_JAPANESE where the locale is); --version: the title and the version.
  void PrintUsage() const;
  void PrintVersion() const;
  // Prints "FILE: NAME" for each file, NAME as the status bar names its encoding; returns the
  // exit status (1 when a file could not be read, 2 for no file at all).
  int DetectEncodings(const std::vector<CString>& files) const;
  // The command's name as started, else the title.
  std::string ExeName() const;

  std::vector<std::unique_ptr<CDocTemplate>> m_templateList;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  std::unique_ptr<CWnd> m_pMainWndOwner;
  std::unique_ptr<Profile> m_pProfile;
  std::vector<std::string> m_args;
  bool m_bToldWorkNotKept = false;
  CString m_strWorkNotKept;
  std::set<std::string> m_keptSaveCopies;
  std::vector<std::string> m_desktopRecentToAdd;  // files not yet on the desktop's list
  bool m_bRecentListToWrite = false;              // the program's own list changed since written

  // zen::window::DesktopEvents
  void OnOpenFromAnotherStart(const zen::toolkit::OpenRequest& request) override;
  void OnAppActivate(bool active) override;
  bool OnQueryEndSession(bool interactive) override;
  void OnEndSession() override;
  // Posts the carrying out of what the session asked for, once the program may act (started,
  // no modal dialog over the main window); OnSessionMessage carries it out.
  void DoSessionWork();
  BOOL OnSessionMessage(MSG& msg);

  // What later starts asked, waiting to be carried out.
  std::vector<zen::toolkit::OpenRequest> m_pendingOpen;
  // One of them: its files or a new document, then what the command line's own options ask.
  void CarryOut(const zen::toolkit::OpenRequest& request);
  bool m_bStarted = false;
  bool m_bCheckFiles = false;
  bool m_bCheckingFiles = false;
  bool m_bSessionWorkPosted = false;
  // What the session's question before its end came to: only with every question answered
  // does the end close the documents; otherwise what is unsaved stays in the recovery
  // journals for the next start.
  enum class SessionEnd { NotAsked, Answered, Cancelled, KeepWork };
  SessionEnd m_sessionEnd = SessionEnd::NotAsked;
};

// Posted to the main window when unsaved work stops being kept (CWinApp::UpdateRecoveryRecords).
inline constexpr UINT WM_RECOVERYNOTKEPT = 0x037E;

// The application object (null before it is constructed).
CWinApp* AfxGetApp();
// Its title.
LPCTSTR AfxGetAppName();

// Start-up calls of a desktop program: stand-ins that succeed.
BOOL AfxOleInit();
void AfxEnableControlContainer();

// Runs the application: InitInstance, then the message loop; returns the exit code. The
// toolkit must be installed and the resources registered before. A start that fails closes
// what it had opened before returning. A write past the file-size limit (ulimit -f) is an
// error of that write from here on, not the end of the program.
int AfxWinMain(int argc, char** argv);
// The program's own reading of its arguments (argv[0] first): "--" ends the options, "--name"
// and "-name" are options, anything else a file.
void ParseArguments(const std::vector<std::string>& args, CCommandLineInfo& rCmdInfo);
// FALSE when the command line only prints (--help, --version, --detect-encoding) or is wrong:
// the program ends without opening a window, so needs no display.
bool AfxCommandLineNeedsScreen(int argc, char** argv);
// After AfxWinMain, before the toolkit goes: closes what is still open.
void AfxWinTerm();
