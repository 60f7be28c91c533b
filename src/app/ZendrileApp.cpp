// CZendrileApp: start-up, the document template, open and about.
#include "app/ZendrileApp.h"

#include <unistd.h>

#include <climits>
#include <memory>

#include "app/AboutDlg.h"
#include "editor/ZendrileDoc.h"
#include "editor/ZendrileView.h"
#include "frame/ChildFrm.h"
#include "frame/MainFrm.h"
#include "framework/base/StartupSteps.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/richedit/EncodingChoice.h"
#include "grep/SearchResults.h"
#include "res/Resource.h"

// The display names are CP932 bytes written as escapes: a half-width katakana takes one byte, each
// of the two characters in the last entry takes two. A hex escape swallows every hex digit after
// it, so text following one directly must not start with 0-9 or a-f; here "(" ends it.
const char g_szOpenFilter[] =
    "\xc3\xb7\xbd\xc4\xcc\xa7\xb2\xd9(*.TXT)|*.TXT|"           // ﾃｷｽﾄﾌｧｲﾙ(*.TXT)
    "HTML\xcc\xa7\xb2\xd9(*.htm)|*.htm|"                       // HTMLﾌｧｲﾙ(*.htm)
    "HTML\xcc\xa7\xb2\xd9(*.html)|*.html|"                     // HTMLﾌｧｲﾙ(*.html)
    "\xbf\xb0\xbd\xcc\xa7\xb2\xd9(*.cpp)|*.cpp|"               // ｿｰｽﾌｧｲﾙ(*.cpp)
    "\xcd\xaf\xc0\xde\xcc\xa7\xb2\xd9(*.h)|*.h|"               // ﾍｯﾀﾞﾌｧｲﾙ(*.h)
    "\xd8\xbf\xb0\xbd\xcc\xa7\xb2\xd9(*.rc)|*.rc|"             // ﾘｿｰｽﾌｧｲﾙ(*.rc)
    "\x91\x53\x82\xc4(*.*)|*.*|";                              // 全て(*.*)

namespace {

// OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY.
constexpr DWORD kOpenFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
static_assert(kOpenFlags == 0x1804);

// WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE; the frame takes FWS_ADDTOTITLE off again.
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
static_assert(kMainFrameStyle == 0x00CF8000);

// Falls back to "/" when getcwd fails, for instance because the folder was removed or its path
// does not fit the buffer, so the caller always gets a non-empty folder.
std::string WorkingFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

}  // namespace

void CZendrileCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (!m_grep.ParseParam(pszParam, bFlag)) {
    // The base class must see its own last command, not the FileNothing or AppBadOption that an
    // earlier parameter left in m_nShellCommand; its result is then kept apart again.
    m_nShellCommand = m_nFrameworkCommand;
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    m_nFrameworkCommand = m_nShellCommand;
  }
  // The outcome is worked out afresh after every parameter, so an error that m_grep reports after
  // one parameter and no longer after the next does not stick.
  m_nShellCommand = m_nFrameworkCommand;
  m_strError.Empty();
  switch (m_nFrameworkCommand) {
    case FileNew:
    case FileOpen:
      break;
    default:
      return;  // help, version, the framework's errors and --detect-encoding come first
  }
  // A wrong search option wins even when a file is named. FileNothing replaces only FileNew: a
  // search together with a file keeps FileOpen, and both are carried out.
  if (const CString error = m_grep.Error(); !error.IsEmpty()) {
    m_nShellCommand = AppBadOption;
    m_strError = error;
  } else if (m_grep.IsRequested() && m_nFrameworkCommand == FileNew) {
    m_nShellCommand = FileNothing;
  }
}

BEGIN_MESSAGE_MAP(CZendrileApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CZendrileApp::CZendrileApp() = default;

CZendrileApp::~CZendrileApp() = default;

BOOL CZendrileApp::InitInstance() {
  if (!AfxOleInit()) {
    AfxMessageBox(IDP_OLE_INIT_FAILED);
    return FALSE;
  }
  AfxEnableControlContainer();
  Enable3dControls();

  SetRegistryKey("Local AppWizard-Generated Applications");
  LoadStdProfileSettings(5);

  // Registered before the command line is processed, because new and opened documents are made
  // through this template.
  auto docTemplate = std::make_unique<CMultiDocTemplate>(IDR_ZENDRITYPE, RUNTIME_CLASS(CZendrileDoc),
                                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CZendrileView));
  docTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
  AddDocTemplate(std::move(docTemplate));

  auto mainFrame = std::make_unique<CMainFrame>();
  if (!mainFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle)) return FALSE;
  SetMainWnd(std::move(mainFrame));
  zen::startup::Note("main window made");

  CZendrileCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  // When a file was named too, ProcessShellCommand has already opened it, and the results window
  // comes in addition.
  if (cmdInfo.m_grep.IsRequested()) {
    // Work left by a run that did not end cleanly is offered as at any start.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNothing) RestoreLeftWork();
    OpenSearchResults(cmdInfo.m_grep.Query(WorkingFolder()));
  }
  zen::startup::Note("documents opened");

  // Set after the documents are opened, so it replaces any title the frame took on meanwhile, and
  // before the window is first shown.
  m_pMainWnd->SetWindowText(kZendrileCaption);
  m_pMainWnd->CenterWindow();
  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  zen::startup::Note("main window shown");
  return TRUE;
}

std::unique_ptr<CCommandLineInfo> CZendrileApp::NewCommandLineInfo() const {
  return std::make_unique<CZendrileCommandLineInfo>();
}

void CZendrileApp::OnCommandLineOfAnotherStart(const CCommandLineInfo& rCmdInfo, std::string_view folder) {
  // The cast succeeds for objects made by NewCommandLineInfo; any other type gives null and is
  // ignored, as is a command line without a search.
  const auto* info = dynamic_cast<const CZendrileCommandLineInfo*>(&rCmdInfo);
  if (info && info->m_grep.IsRequested()) OpenSearchResults(info->m_grep.Query(folder));
}

void CZendrileApp::OnFileOpen() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kOpenFlags, g_szOpenFilter, m_pMainWnd);
  // Beyond the file types: the encoding to read the file in, detected unless one is chosen.
  dlg.m_choice = zen::richedit::ReadChoice();
  // Stays empty when the dialog is cancelled, so the one test below covers that and an empty name.
  CString path;
  if (dlg.DoModal() == IDOK) path = dlg.GetPathName();
  if (path.IsEmpty()) return;
  // Not passed to OpenDocumentFile: the choice applies while this object lives, so it needs a
  // name. An unnamed temporary would be gone before the file is read.
  const CRichEditDoc::CReadAs readAs(zen::richedit::ReadEncodingOf(dlg.m_choice.selected));
  OpenDocumentFile(path);
}

void CZendrileApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
