/*
 * Runs the whole program in the test's process: the fixture's constructor prepares the program's
 * surroundings, a scripted toolkit and then the app, and Start enters AfxWinMain with made-up
 * arguments. Input goes in through the toolkit as keys, menu choices and dialog answers, or
 * straight to the main frame and the edit control. Queries walk from the app's main window to the
 * active child, its view and the control's model, so they need a run that Start has brought up.
 * The program's globals outlive an app object and are reset before each new one.
 */
#include "app/ProgramFixture.h"

#include <cstdlib>

#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "frame/RememberedChild.h"
#include "framework/docview/Document.h"
#include "framework/editmodel/EditModel.h"
#include "framework/encoding/Decode.h"
#include "framework/encoding/Unicode.h"
#include "framework/resource/Resources.h"
#include "res/ZendrileResources.h"
#include "state/AppGlobals.h"
#include "state/ModuleDir.h"

namespace zen::test {

// Gives the bytes the control holds for UTF-8 source text: "日本" is six bytes here and four in the
// result.
std::string Sj(std::string_view utf8) { return CString::FromUtf8(utf8).str(); }

// Without this a second run in the same process would begin with the first one's search text,
// colours and undo range. Both callers run it while no app exists, so the pointers cleared at the
// end belong to no living window.
void ResetAppGlobals() {
  g_nFontSize = 12;
  std::fill(std::begin(g_szFaceName), std::end(g_szFaceName), '\0');
  g_nBackBlue = g_nBackGreen = g_nBackRed = 255;
  g_nAllFiles = 1;
  g_nTextBlue = g_nTextGreen = g_nTextRed = 0;
  g_nAutoIndent = 1;
  g_strFind.Empty();
  g_strReplace.Empty();
  g_nMatchCase = 0;
  g_nChainIndex = 0;
  g_nChildCount = 0;
  g_nUndoKind = 0;
  g_nUndoStart = g_nUndoEnd = 0;
  g_nReplStart = g_nReplEnd = 0;
  g_bWasModified = 0;
  g_bNavFirst = 1;
  zen::frame::RememberChild(nullptr);
  g_pMainFrame = nullptr;
}

std::string ProgramFixture::MessagePane() const {
  return tk->Peer(MainFrame().m_wndStatusBar.m_hWnd).statusPanes.at(0).text;
}

ProgramFixture::ProgramFixture() {
  zen::res::SetTable(ZendrileResources());
  SetModuleDirOverride(CString(programDir.path().string()));
  ::setenv("XDG_CONFIG_HOME", configDir.path().c_str(), 1);
  ::setenv("XDG_STATE_HOME", stateDir.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", userDataDir.path().c_str(), 1);
  ResetAppGlobals();
  tk = std::make_unique<ScriptedToolkit>();  // each test starts a new run in a session of its own
  app = std::make_unique<CZendrileApp>();
}

// The app goes while its toolkit still exists.
ProgramFixture::~ProgramFixture() {
  app.reset();
  tk.reset();
  SetModuleDirOverride(CString());
}

// The fixture's directories stay, so the new run finds the files the last one left. With
// newToolkit false the same toolkit serves both runs and only its record of message boxes is
// emptied.
void ProgramFixture::NewRun(bool newToolkit) {
  app.reset();
  if (newToolkit) tk.reset();
  ResetAppGlobals();
  if (newToolkit) tk = std::make_unique<ScriptedToolkit>();
  tk->messageBoxes.clear();
  app = std::make_unique<CZendrileApp>();
}

bool ProgramFixture::Start(const std::vector<std::string>& args) {
  std::vector<std::string> storage{"zendrile"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into storage, which must not grow from here on. Start({path}) passes a
  // count of 2 and three entries, the last one null.
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  m_exitCode = AfxWinMain(static_cast<int>(storage.size()), argv.data());
  tk->RunUntilIdle();
  return app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd) && MainPeer().visible;
}

CMainFrame& ProgramFixture::MainFrame() const {
  auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
  if (!frame) throw ScriptError("no main frame");
  return *frame;
}

HWND ProgramFixture::MainHwnd() const { return MainFrame().m_hWnd; }

// Siblings that are not MDI children are skipped; without a client window the list is empty.
std::vector<CMDIChildWnd*> ProgramFixture::Children() const {
  std::vector<CMDIChildWnd*> children;
  CWnd* client = CWnd::FromHandle(MainFrame().m_hWndMDIClient);
  for (CWnd* w = client ? client->GetWindow(GW_CHILD) : nullptr; w; w = w->GetWindow(GW_HWNDNEXT)) {
    if (auto* child = dynamic_cast<CMDIChildWnd*>(w)) children.push_back(child);
  }
  return children;
}

CMDIChildWnd* ProgramFixture::ActiveChild() const { return MainFrame().MDIGetActive(); }

CZendrileView* ProgramFixture::ActiveView() const {
  CMDIChildWnd* child = ActiveChild();
  return child ? dynamic_cast<CZendrileView*>(child->GetActiveView()) : nullptr;
}

CZendrileView& ProgramFixture::View() const {
  CZendrileView* view = ActiveView();
  if (!view) throw ScriptError("no active view");
  return *view;
}

CDocument* ProgramFixture::ActiveDocument() const {
  CZendrileView* view = ActiveView();
  // The qualified call takes the base class's GetDocument, whatever the view declares under that
  // name.
  return view ? view->CView::GetDocument() : nullptr;
}

std::string ProgramFixture::Text() const {
  CString text;
  View().GetWindowText(text);
  return text.str();
}

std::string ProgramFixture::Title(CMDIChildWnd* child) const {
  CString text;
  child->GetWindowText(text);
  return text.str();
}

std::vector<std::string> ProgramFixture::Titles() const {
  std::vector<std::string> titles;
  for (CMDIChildWnd* child : Children()) titles.push_back(Title(child));
  return titles;
}

bool ProgramFixture::Command(UINT id) { return tk->ChooseMenuItem(MainHwnd(), id); }

// Goes past the menu, so the command is sent even where Command would find its item disabled.
void ProgramFixture::SendCommand(UINT id) {
  MainFrame().SendMessage(WM_COMMAND, id, 0);
  tk->RunUntilIdle();
}

void ProgramFixture::Press(UINT vk, bool shift, bool ctrl) {
  toolkit::sink::Modifiers modifiers;
  modifiers.shift = shift;
  modifiers.control = ctrl;
  tk->PressKey(vk, modifiers);
}

void ProgramFixture::SetText(std::string_view cp932) {
  View().SetWindowText(std::string(cp932).c_str());
  tk->RunUntilIdle();
}

// The text holds codes that only this table explains, so both must come from the same decoding;
// Characters reads them back through it.
void ProgramFixture::SetUtf8File(std::string_view fileBytes) {
  encoding::Decoded decoded = encoding::Decode(encoding::Encoding::Utf8, fileBytes);
  edit::EditModel& model = View().GetRichEditCtrl().GetModel();
  model.SetText(decoded.text);
  model.Document().SetEncoding(decoded.state.encoding, std::make_unique<encoding::CodeTable>(std::move(decoded.state.table)));
  tk->RunUntilIdle();
}

std::string ProgramFixture::Characters() const {
  const edit::EditModel& model = View().GetRichEditCtrl().GetModel();
  return encoding::ToUtf8(model.GetText(), model.Document().Codes());
}

void ProgramFixture::RetypeAll(std::string_view cp932) {
  Press('A', false, true);
  tk->Type(cp932);
}

// Offsets count bytes of the control's text, a line break being two. A start beyond the end puts
// the caret first: Select(18, 12) leaves it at 12.
void ProgramFixture::Select(long start, long end) { View().GetRichEditCtrl().SetSel(start, end); }

void ProgramFixture::GetSel(long& start, long& end) const { View().GetRichEditCtrl().GetSel(start, end); }

void ProgramFixture::OpenThroughDialog(const std::string& path) {
  // The answer is queued first because the dialog opens and closes within the command.
  tk->AnswerFileDialog(toolkit::FileDialogResult{path, 0, false});
  Command(ID_FILE_OPEN);
}

}  // namespace zen::test
