// CZendrileApp: start-up, the document template, open and about.
#include "app/ZendrileApp.h"

#include <memory>

#include "app/AboutDlg.h"
#include "editor/ZendrileDoc.h"
#include "editor/ZendrileView.h"
#include "frame/ChildFrm.h"
#include "frame/MainFrm.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/richedit/EncodingChoice.h"
#include "res/Resource.h"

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

}  // namespace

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

  auto docTemplate = std::make_unique<CMultiDocTemplate>(IDR_ZENDRITYPE, RUNTIME_CLASS(CZendrileDoc),
                                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CZendrileView));
  docTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
  AddDocTemplate(std::move(docTemplate));

  auto mainFrame = std::make_unique<CMainFrame>();
  if (!mainFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle)) return FALSE;
  SetMainWnd(std::move(mainFrame));

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;

  m_pMainWnd->SetWindowText(kZendrileCaption);
  m_pMainWnd->CenterWindow();
  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

void CZendrileApp::OnFileOpen() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kOpenFlags, g_szOpenFilter, m_pMainWnd);
  // Beyond the file types: the encoding to read the file in, detected unless one is chosen.
  dlg.m_choice = zen::richedit::ReadChoice();
  CString path;
  if (dlg.DoModal() == IDOK) path = dlg.GetPathName();
  if (path.IsEmpty()) return;
  const CRichEditDoc::CReadAs readAs(zen::richedit::ReadEncodingOf(dlg.m_choice.selected));
  OpenDocumentFile(path);
}

void CZendrileApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
