/*
 * Runs a small MDI program against a scripted toolkit and reads back what it shows. SetUp installs
 * the resources and clears the static state that outlives a test, and Start then builds the
 * application, whose InitInstance registers the document template and creates the main frame
 * before the command line is acted on. From there the fixture's lookups go from the main frame to
 * the active child, its view and its document. The probe handlers of these classes report to the
 * static sets in Probe: a test fills Handling first and reads Visits afterwards. Start has to run
 * before the lookups and Command, which go through app.
 */
#include "docview/TestProgram.h"

#include <cstdlib>

#include "framework/base/CString.h"
#include "framework/docview/MDIClient.h"
#include "framework/window/App.h"

namespace zen::test::docview {

std::string J(std::string_view utf8) { return CString::FromUtf8(utf8).str(); }

std::set<std::string>& Probe::Handling() {
  static std::set<std::string> handling;
  return handling;
}
std::vector<std::string>& Probe::Visits() {
  static std::vector<std::string> visits;
  return visits;
}
// The level is recorded before the answer is worked out, so one that declines still shows up in
// Visits. An ON_COMMAND_EX handler that returns FALSE lets the routing go on: with Handling
// holding just "doc", "view" declines and "doc" ends the search.
BOOL Probe::Visit(const char* level) {
  Visits().emplace_back(level);
  return Handling().contains(level) ? TRUE : FALSE;
}

// ---- The classes ----

class CTestItem : public CRichEditCntrItem {
  DECLARE_SERIAL(CTestItem)
 public:
  explicit CTestItem(REOBJECT* preo = nullptr, CTestDoc* pContainer = nullptr) : CRichEditCntrItem(preo, pContainer) {}
};
IMPLEMENT_SERIAL(CTestItem, CRichEditCntrItem, 0)

IMPLEMENT_DYNCREATE(CTestDoc, CRichEditDoc)
BEGIN_MESSAGE_MAP(CTestDoc, CRichEditDoc)
  ON_COMMAND_EX(ID_TEST_PROBE, OnProbe)
  ON_COMMAND(ID_OLE_EDIT_LINKS, COleDocument::OnEditLinks)
  ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_LINKS, COleDocument::OnUpdateEditLinksMenu)
END_MESSAGE_MAP()

std::unique_ptr<CRichEditCntrItem> CTestDoc::CreateClientItem(REOBJECT* preo) const {
  // The item's constructor takes a mutable container, while this override is const, hence the
  // cast.
  return std::make_unique<CTestItem>(preo, const_cast<CTestDoc*>(this));
}

IMPLEMENT_DYNCREATE(CTestView, CRichEditView)
CTestView*& CTestView::LastProbed() {
  static CTestView* view = nullptr;
  return view;
}
BEGIN_MESSAGE_MAP(CTestView, CRichEditView)
  ON_COMMAND_EX(ID_TEST_PROBE, OnProbe)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_COMMAND_EX(ID_TEST_PROBE, OnProbe)
END_MESSAGE_MAP()

int& CTestChild::Count() {
  static int count = 0;
  return count;
}

BOOL CTestChild::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // Assigns the whole style, so what the first base call chose is dropped; the second base call
  // then works on these bits. WS_MAXIMIZE makes the child open maximized.
  cs.style = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
  return CMDIChildWnd::PreCreateWindow(cs);
}

int CTestChild::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Pairs with the decrement in OnDestroy; TearDown expects the sum to come back to zero.
  ++Count();
  return 0;
}

void CTestChild::OnDestroy() {
  CMDIChildWnd::OnDestroy();
  --Count();
}

BEGIN_MESSAGE_MAP(CTestMain, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND_EX(ID_TEST_PROBE, OnProbe)
END_MESSAGE_MAP()

bool& CTestMain::AddToTitle() {
  static bool add = false;
  return add;
}

BOOL CTestMain::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
  // InitInstance passes FWS_ADDTOTITLE to LoadFrame, so the bit is taken out here, before the
  // second base call sees the style.
  if (!AddToTitle()) cs.style &= ~FWS_ADDTOTITLE;
  return CMDIFrameWnd::PreCreateWindow(cs);
}

int CTestMain::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAIN)) {
    return -1;
  }
  // The leading ID_SEPARATOR makes pane 0 the message pane, which MessagePane reads. The count
  // passed to SetIndicators must follow the length of this array.
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                    ID_INDICATOR_SCRL};
  if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) || !m_wndStatusBar.SetIndicators(indicators, 5)) {
    return -1;
  }
  // Both the bar and the frame have to allow docking before the bar can be docked.
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  DragAcceptFiles(TRUE);
  return 0;
}

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
  ON_COMMAND_EX(ID_TEST_PROBE, OnProbe)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CTestApp::InitInstance() {
  SetRegistryKey("Test Key");
  LoadStdProfileSettings(5);
  auto tmpl = std::make_unique<CMultiDocTemplate>(IDR_XTYPE, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                                  RUNTIME_CLASS(CTestView));
  tmpl->SetContainerInfo(6);
  AddDocTemplate(std::move(tmpl));
  // Owned locally until the load succeeds: a failed LoadFrame destroys the frame on return,
  // otherwise ownership moves to the application.
  auto frame = std::make_unique<CTestMain>();
  if (!frame->LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
  SetMainWnd(std::move(frame));
  CCommandLineInfo info;
  ParseCommandLine(info);
  if (!ProcessShellCommand(info)) return FALSE;
  m_pMainWnd->CenterWindow();
  m_pMainWnd->ShowWindow(m_nCmdShow);
  return TRUE;
}

// ---- The fixture ----

void DocViewTest::SetUp() {
  zen::res::SetTable(TestResources());
  const std::string config = dir.File("config");
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ::setenv("XDG_STATE_HOME", stateDir.path().c_str(), 1);
  // These are statics, so without clearing them one test's probe set-up would leak into the next.
  Probe::Handling().clear();
  Probe::Visits().clear();
  CTestMain::AddToTitle() = false;
}

void DocViewTest::TearDown() {
  // The application goes first, so that the count below is taken after its windows are gone.
  // Setting the count to zero afterwards keeps one failure from spreading to later tests.
  app.reset();
  EXPECT_EQ(CTestChild::Count(), 0) << "every child frame went with the application";
  CTestChild::Count() = 0;
}

BOOL DocViewTest::Start(std::vector<std::string> args) {
  app = std::make_unique<CTestApp>();
  // Inserted before the pointers are taken, because an insertion moves the strings.
  // Start({"a.txt"}) gives argc 2, and the pointers hold only while args lives, that is, during
  // this call.
  args.insert(args.begin(), "xapp");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  app->SetCommandLine(static_cast<int>(argv.size()), argv.data());
  const BOOL ok = app->InitApplication() && app->InitInstance();
  tk.RunUntilIdle();
  return ok;
}

CTestMain& DocViewTest::Main() const {
  // A missing or different main window throws, which lets the callers use the reference unchecked.
  auto* main = dynamic_cast<CTestMain*>(app->m_pMainWnd);
  if (!main) throw zen::test::ScriptError("no main frame");
  return *main;
}

CMDIChildWnd* DocViewTest::Active() const { return Main().MDIGetActive(); }

CTestView* DocViewTest::ActiveView() const {
  CMDIChildWnd* child = Active();
  return child ? dynamic_cast<CTestView*>(child->GetActiveView()) : nullptr;
}

CTestDoc* DocViewTest::ActiveDoc() const {
  CTestView* view = ActiveView();
  return view ? dynamic_cast<CTestDoc*>(view->GetDocument()) : nullptr;
}

std::string DocViewTest::Title(const CWnd* wnd) const {
  CString text;
  wnd->GetWindowText(text);
  return text.str();
}

std::vector<std::string> DocViewTest::TitlesByZ() const {
  std::vector<std::string> titles;
  CWnd* client = CWnd::FromHandle(Main().m_hWndMDIClient);
  // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the first title is that
  // of the front window.
  for (CWnd* child = client->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    titles.push_back(Title(child));
  }
  return titles;
}

std::vector<std::string> DocViewTest::MenuBarTitles() const {
  std::vector<std::string> titles;
  const ScriptedPeer& peer = tk.Peer(MainHwnd());
  if (!peer.menuBar) return titles;
  for (const auto& entry : *peer.menuBar) titles.push_back(entry.text);
  return titles;
}

void DocViewTest::Command(UINT id) {
  toolkit::sink::Command(MainHwnd(), id);
  // Pending work is finished before returning, so a test can check the result at once.
  tk.RunUntilIdle();
}

}  // namespace zen::test::docview
