// CWinApp: the application object, its templates, documents, profile and standard commands.
#include "framework/print/PrintSequence.h"
#include "framework/docview/WinApp.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "framework/base/FileName.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/Document.h"
#include "framework/docview/FrameWnd.h"
#include "framework/docview/Profile.h"
#include "framework/docview/View.h"
#include "framework/recovery/RecoveryStore.h"
#include "framework/resource/Resources.h"
#include "framework/shell/RecentFiles.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"

// Ties the application's global registration, profile settings, document templates and standard
// commands together. An open request, from the file dialog or the recent-file menu, ends in
// OpenDocumentFile, which asks the templates how well they match the name and lets the best one
// open it. Settings go through a profile file that is created on first use. The recent-file lists
// change in memory at once, while their writing is put off until the windows are shown or the
// program closes. Closing walks the templates, so CloseWindowsAndDocuments has to run before they
// are released.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
  AFX_MSGMAP_ENTRY{WM_COMMAND, CN_COMMAND, ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST,
                   &::zen::msgmap::CommandEx<&ThisClass::OnOpenRecentFile>},
END_MESSAGE_MAP()

namespace {

// Not an owner: the constructor sets it, and the destructor clears it if it still points to that
// object.
CWinApp* g_app = nullptr;

constexpr const char* kRecentSection = "Recent File List";
constexpr const char* kRecentEntry = "File%d";

}  // namespace

// Defined ahead of the constructor and destructor because the unique_ptr member needs the complete
// type there; the header gets by with a declaration.
class CWinApp::Profile {
 public:
  Profile(std::string path, std::string_view programName) : file(std::move(path), programName) {}
  zen::docview::ProfileFile file;
};

CWinApp* AfxGetApp() { return g_app; }
// The pointer leads into the application's own string, so it is good only until the title changes
// or the object goes.
LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName.c_str() : ""; }
BOOL AfxOleInit() { return TRUE; }
void AfxEnableControlContainer() {}

// A null name leaves the title empty at this stage.
CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (lpszAppName) m_pszAppName = lpszAppName;
  g_app = this;
  AfxSetAppTarget(this);
  zen::window::SetDesktopEvents(this);
}

// Closing comes first because it still needs the template list. Called from here, the virtual
// CloseAllDocuments is CWinApp's own, not a derived class's override. The global registrations are
// withdrawn only where they still name this object, so another one registered later keeps its
// place.
CWinApp::~CWinApp() {
  CloseWindowsAndDocuments();
  m_templateList.clear();
  if (AfxGetAppTarget() == this) {
    AfxSetAppTarget(nullptr);
    zen::window::SetPreTranslateHook(nullptr);
    zen::window::SetIdleHook(nullptr);
  }
  if (g_app == this) {
    g_app = nullptr;
    zen::window::SetDesktopEvents(nullptr);
  }
}

// ---- Start-up and run ----

void CWinApp::CloseWindowsAndDocuments() {
  // Also withdraws the write still waiting for the windows to be shown, which would otherwise call
  // back into this object.
  WriteRecentFiles();
  // Windows still open at the end go before the documents they show.
  CloseAllDocuments(TRUE);
  // The window may be gone already, hence the IsWindow test. It is destroyed while its C++ object
  // still exists, and the owner is released after that. A repeated call finds m_pMainWnd null and
  // skips this step.
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->DestroyWindow();
  m_pMainWndOwner.reset();
  m_pMainWnd = nullptr;
  zen::recovery::EndRun();
}

BOOL CWinApp::InitInstance() { return TRUE; }

// The loop's code is stored before ExitInstance runs, because the default ExitInstance returns
// that member; an override can return another code.
int CWinApp::Run() {
  m_nExitCode = zen::window::RunMessageLoop();
  return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nExitCode; }

BOOL CWinApp::OnIdle(LONG) {
  zen::window::IdleUpdateCmdUI();
  // What the session asked for while a modal dialog was open.
  DoSessionWork();
  UpdateRecoveryRecords();
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

// Ownership stays in m_pMainWndOwner; m_pMainWnd and the framework's global get the plain pointer,
// which must not be deleted by those who read it.
CWnd* CWinApp::SetMainWnd(std::unique_ptr<CWnd> pMainWnd) {
  m_pMainWndOwner = std::move(pMainWnd);
  m_pMainWnd = m_pMainWndOwner.get();
  AfxSetMainWnd(m_pMainWnd);
  return m_pMainWnd;
}

// ---- Profile ----

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  m_pszRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
  if (m_pszProfileName.IsEmpty()) m_pszProfileName = m_pszAppName;
  // The profile name, and with it the path, may just have changed; the next access builds the
  // profile afresh.
  m_pProfile.reset();
}

// The folder name falls back from the profile name to the title and then to the executable's name.
// With no profile name and the title "Editor", the result ends in "/Editor/profile.ini".
CString CWinApp::GetProfilePath() const {
  CString name = m_pszProfileName.IsEmpty() ? m_pszAppName : m_pszProfileName;
  if (name.IsEmpty()) name = m_pszExeName;
  // The registry key names a company's folder on Windows; here the program's own folder in the
  // configuration directory holds the profile, in a file of its own beside whatever else the
  // program keeps there.
  return CString(UserConfigDirectory() + "/" + name.str() + "/profile.ini");
}

// The path is worked out once, at first use. A later change to m_pszProfileName alone has no
// effect until SetRegistryKey drops the cached object.
CWinApp::Profile& CWinApp::GetProfile() {
  if (!m_pProfile) m_pProfile = std::make_unique<Profile>(GetProfilePath().str(), m_pszAppName.view());
  return *m_pProfile;
}

// The default stands in for a null section or entry name and for an entry that is not found; an
// entry found with empty text comes back empty.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  if (!lpszSection || !lpszEntry) return CString(lpszDefault);
  auto value = GetProfile().file.Get(lpszSection, lpszEntry);
  return value ? CString(*value) : CString(lpszDefault);
}

// A null entry name removes the whole section. A null value is handed on as "no value", which Set
// can tell from an empty string.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (!lpszSection) return FALSE;
  if (!lpszEntry) return GetProfile().file.RemoveSection(lpszSection) ? TRUE : FALSE;
  std::optional<std::string_view> value;
  if (lpszValue) value = lpszValue;
  return GetProfile().file.Set(lpszSection, lpszEntry, value) ? TRUE : FALSE;
}

// A missing or empty entry gives the default. Otherwise strtol reads the leading number: "12px"
// gives 12 and "abc" gives 0. A stored "-1" comes back as the largest UINT, which cast to int is
// -1 again.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  const CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
  if (text.IsEmpty()) return static_cast<UINT>(nDefault);
  return static_cast<UINT>(std::strtol(text.c_str(), nullptr, 10));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  return WriteProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str());
}

BOOL CWinApp::WriteProfileSection(LPCTSTR lpszSection, const std::vector<std::pair<CString, CString>>& entries) {
  if (!lpszSection) return FALSE;
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& [entry, value] : entries) values.emplace_back(entry.str(), value.str());
  return GetProfile().file.SetSection(lpszSection, values) ? TRUE : FALSE;
}

// Zero turns the list off: the recent-file commands then find no list and are refused or disabled.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  if (nMaxMRU == 0) {
    m_pRecentFileList.reset();
    return;
  }
  // Each entry needs a command ID of its own, so the size is capped at the ID range, both ends
  // included. With 16 IDs, a request for 20 entries gives 16.
  const int size = static_cast<int>(std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1));
  m_pRecentFileList = std::make_unique<CRecentFileList>(0, kRecentSection, kRecentEntry, size);
  m_pRecentFileList->ReadList();
}

// Writes at once and leaves m_bRecentListToWrite as it is, so a pending WriteRecentFiles still
// writes the list again.
void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
  // Beside the program's own list, the desktop's, which other programs show. Each write waits
  // for the disk: not while the windows come up.
  if (lpszPathName && *lpszPathName) m_desktopRecentToAdd.emplace_back(lpszPathName);
  if (m_pRecentFileList) {
    m_pRecentFileList->Add(lpszPathName);
    m_bRecentListToWrite = true;
  }
  // Registered under this object, the key by which WriteRecentFiles can withdraw it.
  zen::window::RunWhenShown(this, [this] { WriteRecentFiles(); });
}

// May run from the callback or directly at closing. The queue and the flag are emptied as they are
// read, so a second call with nothing added in between writes neither list.
void CWinApp::WriteRecentFiles() {
  zen::window::ForgetWhenShown(this);
  const std::string program = ExeName();
  if (!m_desktopRecentToAdd.empty()) zen::shell::AddToDesktopRecentFiles(std::exchange(m_desktopRecentToAdd, {}), program);
  if (std::exchange(m_bRecentListToWrite, false) && m_pRecentFileList) m_pRecentFileList->WriteList();
}

// ---- Templates and documents ----

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate) {
  // Null is dropped here, which lets the loops over the list use each template without a test.
  if (pTemplate) m_templateList.push_back(std::move(pTemplate));
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  return m_templateList.empty() ? nullptr : zen::docview::PositionOf(0);
}

// Returns the template at pos and moves pos on, to null after the last. With two templates the
// calls give index 0, then index 1 with pos null. A null or outdated pos gives null.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  const std::size_t index = zen::docview::IndexOf(pos);
  if (!pos || index >= m_templateList.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = index + 1 < m_templateList.size() ? zen::docview::PositionOf(index + 1) : nullptr;
  return m_templateList[index].get();
}

int CWinApp::GetOpenDocumentCount() const {
  int count = 0;
  for (const auto& tmpl : m_templateList) {
    for (POSITION pos = tmpl->GetFirstDocPosition(); pos;) {
      // Called just to move pos on; the document it returns is not needed for the count.
      tmpl->GetNextDoc(pos);
      ++count;
    }
  }
  return count;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  if (!lpszFileName || !*lpszFileName) return nullptr;
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  CDocument* open = nullptr;
  for (const auto& tmpl : m_templateList) {
    CDocument* match = nullptr;
    const CDocTemplate::Confidence confidence = tmpl->MatchDocType(lpszFileName, match);
    // Strictly greater, so among equal matches the template added first wins. The open document is
    // taken over together with its template, so the two stay a pair.
    if (confidence > bestMatch) {
      bestMatch = confidence;
      best = tmpl.get();
      open = match;
    }
    // No later template can improve on a document that is already open.
    if (confidence == CDocTemplate::yesAlreadyOpen) break;
  }
  if (open) {
    // Already open: its window comes to the front instead of a second copy.
    POSITION pos = open->GetFirstViewPosition();
    // A document without a view is still returned, with no window activated.
    if (CView* view = pos ? open->GetNextView(pos) : nullptr) {
      if (CFrameWnd* frame = view->GetParentFrame()) frame->ActivateFrame();
    }
    return open;
  }
  if (!best) {
    AfxMessageBox(zen::res::FormatString(AFX_IDP_NO_DOC_TEMPLATE), MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  return best->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate, zen::dialogs::Choice* pChoice) {
  CString filter;
  CString defaultExt;
  // Adds one "name|*ext|" pair, such as "Text|*.txt|" for the name "Text" and the extension
  // ".txt". A template lacking either part is left out. The first extension found also becomes the
  // default, without its dot: "txt".
  auto addTemplate = [&](CDocTemplate* tmpl) {
    CString name, ext;
    if (!tmpl->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty()) return;
    if (!tmpl->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty()) return;
    filter += name + "|*" + ext + "|";
    if (defaultExt.IsEmpty()) defaultExt = ext.GetAt(0) == '.' ? ext.Mid(1) : ext;
  };
  if (pTemplate) {
    addTemplate(pTemplate);
  } else {
    for (const auto& tmpl : m_templateList) addTemplate(tmpl.get());
  }
  filter += zen::res::FormatString(AFX_IDS_ALL_FILES_FILTER);
  CFileDialog dialog(bOpenFileDialog, bOpenFileDialog ? nullptr : defaultExt.c_str(),
                     fileName.IsEmpty() ? nullptr : fileName.c_str(), lFlags, filter, m_pMainWnd);
  CString title;
  if (nIDSTitle && zen::res::LoadString(nIDSTitle, title)) dialog.m_ofn.strTitle = title;
  // The dialog works on a copy, and just the selection is copied back after OK, so cancelling
  // leaves both fileName and the caller's choice as they were.
  if (pChoice) dialog.m_choice = *pChoice;
  if (dialog.DoModal() != IDOK) return FALSE;
  fileName = dialog.GetPathName();
  if (pChoice) pChoice->selected = dialog.m_choice.selected;
  return TRUE;
}

// Stops at the first template that reports FALSE; those after it are not asked.
BOOL CWinApp::SaveAllModified() {
  for (const auto& tmpl : m_templateList) {
    if (!tmpl->SaveAllModified()) return FALSE;
  }
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (const auto& tmpl : m_templateList) tmpl->CloseAllDocuments(bEndSession);
}

// ---- Standard commands ----

void CWinApp::OnFileNew() {
  // The first template added decides what a new document is; a null name asks it for one without a
  // file.
  if (m_templateList.empty()) return;
  m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CString path;
  if (!DoPromptFileName(path, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, TRUE, nullptr)) return;
  OpenDocumentFile(path);
}

// The printer and paper chosen stay for the run's next print jobs and previews; the page shows
// the margins the active view prints inside.
void CWinApp::OnFilePrintSetup() {
  // Stays empty unless the main window is a frame whose active view supplies margins; the setup
  // then runs without them.
  std::optional<RECT> margins;
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  CFrameWnd* active = frame ? frame->GetActiveFrame() : nullptr;
  CRect rect;
  if (CView* view = active ? active->GetActiveView() : nullptr; view && view->GetPrintMargins(&rect)) margins = rect;
  zen::print::RunPrinterSetup(m_pMainWnd, margins);
}

void CWinApp::OnAppExit() {
  // Sends the close message instead of destroying the window, so the window's own close handling
  // runs.
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return FALSE;
  // The distance from the first ID is the list index: ID_FILE_MRU_FILE1 + 2 means the third file.
  const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  if (index < 0 || index >= m_pRecentFileList->GetCount()) return FALSE;
  // A copy, because opening a file may reorder the list while the path is still in use.
  const CString path = (*m_pRecentFileList)[index];
  if (!OpenDocumentFile(path)) {
    // A file that cannot be opened any more leaves the list.
    m_pRecentFileList->Remove(index);
    // Written straight away, without waiting for WriteRecentFiles. The command counts as handled
    // even when the file did not open.
    m_pRecentFileList->WriteList();
  }
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!m_pRecentFileList) {
    pCmdUI->Enable(FALSE);
    return;
  }
  m_pRecentFileList->UpdateMenu(pCmdUI);
}
