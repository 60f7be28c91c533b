/*
 * Sets the stage for dialog tests and records what happens on it. SetUp installs a resource table,
 * then creates a frame with two child views, and the views, frame and test dialog write what they
 * handle into one shared log. Buttons of the test dialog become WM_COMMAND messages, sent or
 * posted, which the frame offers to its active view before its own map. The order of log entries
 * therefore shows both who handled a command and when.
 */
#include "DialogFixture.h"

#include <memory>

#include "framework/base/Constants.h"
#include "framework/resource/Resources.h"
#include "framework/window/Keys.h"
#include "res/ZendrileResources.h"

namespace dlgtest {

using zen::res::ControlClass;
using zen::res::Dialog;

// Lives for the whole process, so entries outlast the test that wrote them until SetUp clears
// them.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}
void Record(std::string entry) { Log().push_back(std::move(entry)); }

BEGIN_MESSAGE_MAP(StandInView, CWnd)
  ON_COMMAND(ID_SENT, OnSent)
  ON_COMMAND(ID_POSTED, OnPosted)
  ON_COMMAND(ID_EDIT_PASTE, OnPaste)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(StandInFrame, CWnd)
  ON_COMMAND(ID_AT_FRAME, OnAtFrame)
END_MESSAGE_MAP()

BOOL StandInFrame::PreTranslateMessage(MSG* pMsg) {
  // Without a loaded table this yields FALSE and the message goes on to normal dispatch.
  return m_hAccel && TranslateAccelerator(m_hWnd, m_hAccel, pMsg);
}

BOOL StandInFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // TRUE from the view ends the search, so the frame's map sees only what the view declined.
  // ID_AT_FRAME, absent from the view's map, falls through to OnAtFrame.
  if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
  ON_EN_UPDATE(IDC_TEXT, OnTextUpdate)
  ON_BN_CLICKED(IDC_GO, OnGo)
  ON_BN_CLICKED(IDC_POST, OnPost)
  ON_BN_CLICKED(IDC_CHECK, OnCheck)
  ON_BN_CLICKED(IDC_OTHER, OnOther)
END_MESSAGE_MAP()

BOOL TestDialog::OnInitDialog() {
  Record("init");
  if (m_initText) SetDlgItemText(IDC_TEXT, m_initText);
  // TRUE leaves the initial focus to the dialog's default choice; FALSE reports that the focus was
  // set here, so that choice must not override it.
  if (m_initFocus == 0) return TRUE;
  GotoDlgCtrl(GetDlgItem(m_initFocus));
  return FALSE;
}

// A modeless dialog has no modal loop to end, so cancelling destroys the window. The entry is
// recorded first because the dialog may be released with its window.
void TestDialog::OnCancel() {
  Record("cancel");
  DestroyWindow();
}

void TestDialog::OnTextUpdate() {
  CString text;
  GetDlgItemText(IDC_TEXT, text);
  Record("update:" + text.str());
  // Go starts disabled in the template and follows the edit: "a" enables it, clearing the text
  // disables it again.
  GetDlgItem(IDC_GO)->EnableWindow(text.IsEmpty() ? FALSE : TRUE);
}

void TestDialog::OnGo() {
  Record("go");
  // SendMessage returns after the handler has run, so with viewA active the log reads "go",
  // "viewA:sent", "go returned".
  SendMessage(WM_COMMAND, ID_SENT);
  Record("go returned");
}

void TestDialog::OnPost() {
  Record("post");
  // The message is only queued here, so "post returned" precedes "viewA:posted", and the view
  // active on delivery takes it.
  PostMessage(WM_COMMAND, ID_POSTED);
  Record("post returned");
}

// An automatic check box has already toggled when its click is reported: the first click logs
// "check:1", the second "check:0".
void TestDialog::OnCheck() { Record("check:" + std::to_string(IsDlgButtonChecked(IDC_CHECK))); }

void TestDialog::OnOther() {
  SendMessage(WM_COMMAND, ID_AT_FRAME);
  SendMessage(WM_COMMAND, ID_NOBODY);
}

BEGIN_MESSAGE_MAP(ModalDialog, CDialog)
  ON_BN_CLICKED(IDC_ANSWER, OnAnswer)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
// Leaves out WS_VISIBLE: the two modeless templates add it, while IDD_MODAL stays hidden at
// creation.
constexpr DWORD kBox = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kLabel = kControl | SS_LEFT | WS_GROUP;
constexpr DWORD kEdit = kControl | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

const zen::res::Table& TestResources() {
  static const std::vector<Dialog> dialogs = [] {
    std::vector<Dialog> d{
        {IDD_TEST,
         kBox | WS_VISIBLE,
         0,
         0,
         200,
         100,
         "Test",
         9,
         "ＭＳ Ｐゴシック",
         {
             {ControlClass::Static, -1, "&Text:", kControl | SS_LEFT | WS_GROUP, 5, 5, 40, 10},
             {ControlClass::Edit, IDC_TEXT, "", kControl | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 5, 95, 12},
             {ControlClass::Button, IDC_GO, "&Go", kControl | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED, 150, 5,
              40, 14},
             {ControlClass::Button, IDC_POST, "&Post", kControl | BS_PUSHBUTTON | WS_TABSTOP, 150, 25, 40, 14},
             {ControlClass::Button, IDC_CHECK, "&Check", kControl | BS_AUTOCHECKBOX | WS_TABSTOP, 5, 25, 80, 10},
             {ControlClass::Button, IDCANCEL, "Cancel", kControl | BS_PUSHBUTTON | WS_TABSTOP, 150, 45, 40, 14},
             {ControlClass::Button, IDC_OTHER, "&Other", kControl | BS_PUSHBUTTON | WS_TABSTOP, 150, 65, 40, 14},
         }},
        {IDD_MODAL,
         kBox,
         0,
         0,
         120,
         60,
         "Modal",
         9,
         "ＭＳ Ｐゴシック",
         {
             {ControlClass::Edit, IDC_TEXT, "", kControl | WS_BORDER | WS_TABSTOP, 5, 5, 60, 12},
             {ControlClass::Button, IDOK, "OK", kControl | BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 5, 40, 14},
             {ControlClass::Button, IDCANCEL, "Cancel", kControl | BS_PUSHBUTTON | WS_TABSTOP, 70, 22, 40, 14},
             {ControlClass::Button, IDC_ANSWER, "&Answer", kControl | BS_PUSHBUTTON | WS_TABSTOP, 70, 39, 40, 14},
         }},
        {IDD_LABELS,
         kBox | WS_VISIBLE,
         0,
         0,
         200,
         110,
         "Labels",
         9,
         "ＭＳ Ｐゴシック",
         {
             // Both labels of the first row come before both edits, as in the Grep dialog.
             {ControlClass::Static, -1, "&Name:", kLabel, 5, 6, 30, 10},
             {ControlClass::Static, -1, "A&ge", kLabel, 100, 6, 20, 10},
             {ControlClass::Edit, IDC_NAME, "", kEdit, 40, 5, 55, 12},
             {ControlClass::Edit, IDC_AGE, "", kEdit, 125, 5, 30, 12},
             {ControlClass::Static, -1, "&Below:", kLabel, 5, 22, 40, 10},
             {ControlClass::Edit, IDC_BELOW, "", kEdit, 5, 34, 60, 12},
             {ControlClass::Static, -1, "メモ && 備考(&M)：", kLabel, 5, 52, 60, 10},
             {ControlClass::Edit, IDC_NOTES, "", kEdit, 70, 51, 60, 12},
             {ControlClass::Static, -1, "R&D:", kLabel | SS_NOPREFIX, 5, 68, 30, 10},
             {ControlClass::Edit, IDC_RANDD, "", kEdit, 40, 67, 60, 12},
             {ControlClass::Edit, IDC_BARE, "", kEdit, 40, 84, 60, 12},
             {ControlClass::Button, IDCANCEL, "Cancel", kControl | BS_PUSHBUTTON | WS_TABSTOP, 150, 84, 40, 14},
         }},
    };
    // Appending the program's dialogs lets one installed table serve both the test templates and
    // the real ones.
    const auto& program = ZendrileResources().dialogs;
    d.insert(d.end(), program.begin(), program.end());
    return d;
  }();
  static const zen::res::Table table = [] {
    zen::res::Table t = ZendrileResources();
    t.dialogs = dialogs;
    return t;
  }();
  return table;
}

}  // namespace

void DialogTest::SetUp() {
  // Must come before LoadAccelerators below, which looks up table 128 in the installed resources.
  zen::res::SetTable(TestResources());
  Log().clear();
  ASSERT_TRUE(frame.CreateEx(0, ZEN_WC_GENERIC, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                             nullptr));
  ASSERT_TRUE(viewA.CreateEx(0, ZEN_WC_GENERIC, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 600}, &frame, 1));
  ASSERT_TRUE(viewB.CreateEx(0, ZEN_WC_GENERIC, "", WS_CHILD | WS_VISIBLE, RECT{400, 0, 800, 600}, &frame, 2));
  frame.m_pActiveView = &viewA;
  frame.m_hAccel = LoadAccelerators(128);
  AfxSetMainWnd(&frame);
}

void DialogTest::TearDown() {
  // Destroying the frame takes its child views along. The main window pointer is then cleared
  // because the frame object dies with the fixture.
  frame.DestroyWindow();
  AfxSetMainWnd(nullptr);
}

TestDialog* DialogTest::OpenTestDialog(CWnd* parent, bool* released, const char* initText) {
  auto dialog = std::make_unique<TestDialog>(released);
  // Set before Create, since OnInitDialog runs inside it and reads the pointer.
  dialog->m_initText = initText;
  // On failure the unique_ptr deletes the dialog, which also sets *released. On success ownership
  // is handed over, and the returned pointer is good only while the window exists.
  if (!dialog->Create(IDD_TEST, parent)) return nullptr;
  return static_cast<TestDialog*>(zen::window::OwnUntilDestroyed(std::move(dialog)));
}

}  // namespace dlgtest
