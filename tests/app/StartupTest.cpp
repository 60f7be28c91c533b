// Start-up as the user sees it: the main window, its bars, the first document window, the
// command line, and the application's own commands (open with its file types, about).
#include <algorithm>

#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

using StartupTest = ProgramFixture;

// Gives the first peer of that kind, or null when there is none; the callers assert on it before
// they read its panes or buttons.
ScriptedPeer* FindPeer(ScriptedToolkit& tk, toolkit::PeerKind kind) {
  for (ScriptedPeer* peer : tk.Peers()) {
    if (peer->kind == kind) return peer;
  }
  return nullptr;
}

TEST_F(StartupTest, WithoutArgumentsOneMaximizedNewDocumentInACentredMainWindow) {
  ASSERT_TRUE(Start());
  const ScriptedPeer& main = MainPeer();
  EXPECT_EQ(main.text, "Zendrile Version 1.77");
  EXPECT_TRUE(main.visible);
  const RECT& work = tk->workArea;
  // Integer halves may be off by one, hence the tolerance. On a work area from 0 to 1000 the
  // window is 1000 * 3 / 4 = 750 wide, and its centre may lie from 499 to 501.
  EXPECT_NEAR((main.rect.left + main.rect.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((main.rect.top + main.rect.bottom) / 2, (work.top + work.bottom) / 2, 1);
  EXPECT_EQ(main.rect.right - main.rect.left, (work.right - work.left) * 3 / 4) << "its size from the screen";
  EXPECT_EQ(main.rect.bottom - main.rect.top, (work.bottom - work.top) * 3 / 4);
  // Without this style the frame does not add the document's name to its caption, which is why the
  // title stays the same with a file open and maximized.
  EXPECT_FALSE(main.style & FWS_ADDTOTITLE);

  ASSERT_EQ(Children().size(), 1u);
  CMDIChildWnd* child = Children().front();
  EXPECT_EQ(Title(child), "Zendri1");
  EXPECT_TRUE(child->IsZoomed());
  EXPECT_TRUE(child->IsWindowVisible());
  // The whole value is compared, so a single style bit gained or lost fails the test.
  EXPECT_EQ(child->GetStyle(), 0x51CF8000u);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(g_nChildCount, 1);
  EXPECT_EQ(g_pMainFrame, &MainFrame());
}

TEST_F(StartupTest, WithAFileThatFileIsTheOnlyWindow) {
  const std::string path = DataFile("notes.txt");
  WriteBytes(path, Sj("一行目\r\n二行目\r\n"));
  ASSERT_TRUE(Start({path}));
  // The file takes the place of the empty Zendri1 that a start without arguments opens; the two
  // must not appear together.
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Title(Children().front()), "notes.txt");
  EXPECT_EQ(Text(), Sj("一行目\r\n二行目\r\n"));
  EXPECT_EQ(MainPeer().text, "Zendrile Version 1.77");
}

TEST_F(StartupTest, WithAMissingFileTheProgramEndsAfterSayingSo) {
  tk->AnswerMessageBox(IDOK);
  EXPECT_FALSE(Start({DataFile("missing.txt")}));
  EXPECT_EQ(tk->messageBoxes.size(), 1u);
  // Unlike a start that hands its files over, which also returns false but exits with 0, this one
  // has failed and its exit code must say so.
  EXPECT_NE(ExitCode(), 0);
  EXPECT_EQ(g_nChildCount, 0);
}

TEST_F(StartupTest, BarsPanesAndDroppedFiles) {
  ASSERT_TRUE(Start());
  const ScriptedPeer* status = FindPeer(*tk, toolkit::PeerKind::StatusBar);
  ASSERT_NE(status, nullptr);
  // The ids are gathered in the order shown, so the comparison covers order and number as well as
  // presence.
  std::vector<UINT> panes;
  for (const auto& pane : status->statusPanes) panes.push_back(pane.id);
  // The program's own encoding pane stands between the message pane and the indicators.
  EXPECT_EQ(panes, (std::vector<UINT>{ID_SEPARATOR, ID_INDICATOR_ENCODING, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
                                      ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));

  const ScriptedPeer* toolbar = FindPeer(*tk, toolkit::PeerKind::ToolBar);
  ASSERT_NE(toolbar, nullptr);
  std::vector<UINT> buttons;
  for (const auto& button : toolbar->toolButtons) buttons.push_back(button.id);
  EXPECT_EQ(buttons, (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_ALL, 0, ID_FILE_PRINT,
                                        ID_FILE_PRINT_PREVIEW, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                                        ID_EDIT_UNDO, ID_EDIT_GREP, 0, ID_WINDOW_FORWARD, ID_WINDOW_PREVIOUS, 0,
                                        ID_EDIT_INSERT_DATETIME, ID_HELP_OPEN}));
  EXPECT_TRUE(toolbar->visible);
  // Masked, because the control style may carry other bits that do not matter here.
  EXPECT_EQ(MainFrame().m_wndToolBar.GetControlStyle() & TBSTYLE_FLAT, TBSTYLE_FLAT);
  EXPECT_EQ(MainFrame().m_wndToolBar.GetDockingStyle(), CBRS_ALIGN_ANY);
  EXPECT_EQ(MainFrame().GetDockingSides(), CBRS_ALIGN_ANY);

  // A file dropped on the main window opens in a new document window.
  EXPECT_TRUE(MainPeer().acceptFiles);
  const std::string path = DataFile("dropped.txt");
  WriteBytes(path, "dropped");
  tk->DropFiles(MainHwnd(), {path});
  // The new document from the start stays open beside the dropped file: a drop adds a window and
  // replaces none.
  ASSERT_EQ(Children().size(), 2u);
  EXPECT_EQ(Title(ActiveChild()), "dropped.txt");
  EXPECT_EQ(Text(), "dropped");
}

TEST_F(StartupTest, TheOpenDialogOffersTheProgramsFileTypes) {
  ASSERT_TRUE(Start());
  // No value stands for Cancel. It is queued before the command, which shows the dialog and
  // returns only after it is answered.
  tk->AnswerFileDialog(std::nullopt);
  ASSERT_TRUE(Command(ID_FILE_OPEN));
  ASSERT_EQ(tk->fileDialogs.size(), 1u);
  const toolkit::FileDialogRequest& request = tk->fileDialogs.front();
  EXPECT_TRUE(request.open);
  EXPECT_EQ(request.owner, MainHwnd());
  EXPECT_EQ(request.flags, 0x1804u);
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_EQ(request.title, "");
  EXPECT_EQ(request.defaultExt, "");
  EXPECT_EQ(request.initialName, "");
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"ﾃｷｽﾄﾌｧｲﾙ(*.TXT)", "*.TXT"}, {"HTMLﾌｧｲﾙ(*.htm)", "*.htm"}, {"HTMLﾌｧｲﾙ(*.html)", "*.html"},
      {"ｿｰｽﾌｧｲﾙ(*.cpp)", "*.cpp"},  {"ﾍｯﾀﾞﾌｧｲﾙ(*.h)", "*.h"},     {"ﾘｿｰｽﾌｧｲﾙ(*.rc)", "*.rc"},
      {"全て(*.*)", "*.*"},
  };
  // An ASSERT, since the loop below indexes the request's filters by the length of the expected
  // list and would run past a shorter one.
  ASSERT_EQ(request.filters.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(request.filters[i].name, Sj(expected[i].first)) << i;
    EXPECT_EQ(request.filters[i].pattern, expected[i].second) << i;
  }
  // The same seven types as the program keeps them: one string with name and pattern in turn and a
  // bar after each. A change to the types has to be made in the string and in both expectations.
  EXPECT_EQ(std::string(g_szOpenFilter), Sj("ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT|HTMLﾌｧｲﾙ(*.htm)|*.htm|HTMLﾌｧｲﾙ(*.html)|*.html|"
                                           "ｿｰｽﾌｧｲﾙ(*.cpp)|*.cpp|ﾍｯﾀﾞﾌｧｲﾙ(*.h)|*.h|ﾘｿｰｽﾌｧｲﾙ(*.rc)|*.rc|"
                                           "全て(*.*)|*.*|"));

  // Cancel opens nothing and changes nothing.
  EXPECT_EQ(Children().size(), 1u);
  EXPECT_EQ(Title(ActiveChild()), "Zendri1");
  EXPECT_TRUE(tk->messageBoxes.empty());
}

TEST_F(StartupTest, OpenThroughTheDialogAndAnAlreadyOpenFileIsActivatedNotOpenedTwice) {
  ASSERT_TRUE(Start());
  const std::string first = DataFile("first.txt");
  const std::string second = DataFile("second.txt");
  WriteBytes(first, "one");
  WriteBytes(second, "two");
  OpenThroughDialog(first);
  OpenThroughDialog(second);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"second.txt", "first.txt", "Zendri1"}));
  // Opening first.txt again only brings its window forward: the two files swap places in the list
  // and the count stays at three, Zendri1 included.
  OpenThroughDialog(first);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"first.txt", "second.txt", "Zendri1"}));
  EXPECT_EQ(Text(), "one");
  EXPECT_EQ(g_nChildCount, 3);
}

TEST_F(StartupTest, AboutBoxRunsModallyAndCloses) {
  ASSERT_TRUE(Start());
  CString caption;
  bool mainDisabled = false;
  // Runs while the dialog is open. The caption and the state of the main window are copied out,
  // because after the command returns the dialog is closed and the main window enabled again.
  tk->Then([&] {
    CWnd* dialog = CWnd::GetActiveWindow();
    ASSERT_NE(dialog, nullptr);
    dialog->GetWindowText(caption);
    mainDisabled = !MainFrame().IsWindowEnabled();
    tk->ClickDlgButton(dialog->m_hWnd, IDOK);
  });
  ASSERT_TRUE(Command(ID_APP_ABOUT));
  EXPECT_EQ(caption.str(), Sj("Zendrileのﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_TRUE(mainDisabled);
  EXPECT_TRUE(MainFrame().IsWindowEnabled());
  EXPECT_EQ(CWnd::GetActiveWindow(), &MainFrame());
}

TEST_F(StartupTest, EscInAnEditingWindowDoesNothing) {
  ASSERT_TRUE(Start());
  SetText("abc");
  // A selection of just the "b" shows each possible side effect: deleting it would change the
  // text, and dropping or widening it would move one of the two ends.
  Select(1, 2);
  Press(VK_ESCAPE);
  EXPECT_EQ(Text(), "abc");
  long start = 0;
  long end = 0;
  GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 2);
  EXPECT_TRUE(tk->beeps.empty());
}

TEST_F(StartupTest, TheMenuBarFollowsWhetherADocumentWindowIsOpen) {
  ASSERT_TRUE(Start());
  // ID_WINDOW_NEW is in the menu only while a document window is open, whereas ID_FILE_NEW is
  // there without one too, so the presence of each tells which menu is shown.
  EXPECT_TRUE(tk->MenuItemAsShown(MainHwnd(), ID_WINDOW_NEW).has_value());
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_TRUE(Children().empty());
  EXPECT_FALSE(tk->MenuItemAsShown(MainHwnd(), ID_WINDOW_NEW).has_value());
  EXPECT_TRUE(tk->MenuItemAsShown(MainHwnd(), ID_FILE_NEW).has_value());
  ASSERT_TRUE(Command(ID_FILE_NEW));
  // Numbering goes on after the first document was closed; Zendri1 is not given out again.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Zendri2"}));
  EXPECT_EQ(MainPeer().text, "Zendrile Version 1.77");
}

// Two runs in one process (as every test of a suite is): the second knows nothing of the
// first one's windows or searches.
TEST_F(StartupTest, ANewRunStartsWithAnEmptyReplaceDialogWhatTheRunBeforeSearchedFor) {
  ASSERT_TRUE(Start());
  Type("xa");
  Press('H', false, true);
  CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
  ASSERT_NE(dialog, nullptr);
  tk->TypeIn(dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd, "a");
  tk->TypeIn(dialog->GetDlgItem(AFX_IDC_REPLACE_WITH)->m_hWnd, "bb");
  // Ticked so that all three things the dialog could carry over, both texts and this box, differ
  // from the empty state expected in the second run.
  tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_MATCH_CASE);
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_REPLACE_ALL));
  // One "a" becomes "bb", so "xa" turns into "xbb". This proves that the first run really searched
  // with these values, without which the empty fields below would show nothing.
  ASSERT_EQ(Text(), "xbb");
  ActiveDocument()->SetModifiedFlag(FALSE);

  // The order matters: the application goes before the toolkit its windows were made on, the
  // globals are reset when both are gone, and the new toolkit stands before the new application.
  // The dialog pointer of the first run is dead from here until it is fetched again.
  app.reset();
  tk.reset();
  ResetAppGlobals();
  tk = std::make_unique<ScriptedToolkit>();
  app = std::make_unique<CZendrileApp>();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Children().size(), 1u);
  Type("xa");
  Press('H', false, true);
  dialog = CFindReplaceDialog::GetOpen();
  ASSERT_NE(dialog, nullptr);
  CString find, replace;
  dialog->GetDlgItemText(AFX_IDC_FIND_WHAT, find);
  dialog->GetDlgItemText(AFX_IDC_REPLACE_WITH, replace);
  EXPECT_EQ(find, "");
  EXPECT_EQ(replace, "");
  EXPECT_EQ(dialog->IsDlgButtonChecked(AFX_IDC_MATCH_CASE), 0u);
}

}  // namespace
}  // namespace zen::test
