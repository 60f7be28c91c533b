// The Grep dialog as a user meets it: opened from the Edit menu or the toolbar on the
// selection, its edits mirrored into the shared search state as they are typed, the action
// buttons following the find text, the two boxes toggling shared flags, Enter, Esc and the
// close box, several dialogs at once, and a dialog that outlives its window.
#include "GrepFixture.h"

namespace zen::test {
namespace {

using Buttons = std::vector<bool>;
// In the order Actions() returns them: find next, replace next, replace all.
const Buttons kAllOn{true, true, true};
const Buttons kAllOff{false, false, false};

// The fixture has already started the program with one empty document, so each test begins by
// filling it. Checks compare what the dialog's controls show with the g_ variables the editing
// windows work from, since the two can differ when several dialogs are open.
class GrepDialogTest : public GrepTest {};

TEST_F(GrepDialogTest, OpensOnTheSelectionWithTheFindEditFocused) {
  SetText(Sj("検索する文字列のテスト"));
  // Positions count CP932 bytes: the two characters selected take two bytes each, hence 0 to 4.
  Select(0, 4);
  // A leftover value, so that the empty string expected below proves the dialog overwrote it.
  g_strReplace = "old";
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(DlgText(dlg, IDC_FIND_TEXT), Sj("検索"));
  EXPECT_EQ(DlgText(dlg, IDC_REPLACE_TEXT), "");
  EXPECT_EQ(g_strFind.str(), Sj("検索"));
  EXPECT_EQ(g_strReplace.str(), "") << "the empty replace edit is mirrored as the dialog starts";
  EXPECT_EQ(Actions(dlg), kAllOn);
  EXPECT_TRUE(Enabled(dlg, IDC_NEXT_WINDOW));
  EXPECT_TRUE(Enabled(dlg, IDCANCEL));
  EXPECT_EQ(CWnd::GetFocus(), dlg->GetDlgItem(IDC_FIND_TEXT));
  EXPECT_TRUE(tk->Peer(dlg->m_hWnd).visible);
  EXPECT_EQ(tk->Peer(dlg->m_hWnd).text, Sj("置換 ( GREP機能 )"));
  EXPECT_EQ(dlg->GetOwner(), &MainFrame()) << "owned by the main frame, above it";
  EXPECT_EQ(dlg->m_strFindText.str(), Sj("検索"));
}

TEST_F(GrepDialogTest, OpeningWithNothingSelectedEmptiesTheSearchText) {
  SetText("some text");
  Select(3, 3);
  // Also a leftover: opening with an empty selection must clear it instead of keeping the earlier
  // search.
  g_strFind = "earlier";
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(DlgText(dlg, IDC_FIND_TEXT), "");
  EXPECT_EQ(g_strFind.str(), "");
  EXPECT_EQ(Actions(dlg), kAllOff);
  // Next window needs no search text, so it stays enabled when the three action buttons are not.
  EXPECT_TRUE(Enabled(dlg, IDC_NEXT_WINDOW));
}

TEST_F(GrepDialogTest, ASelectionLongerThanAnyBufferIsTakenWhole) {
  std::string text;
  // Both characters end in byte 0x5C in CP932, the code of a backslash, so handling them byte by
  // byte as escapes would damage the text. The running number makes each line different, so a lost
  // or repeated piece would show up.
  for (int i = 0; text.size() < 5000; ++i) text += Sj("ソ表") + std::to_string(i) + "\r\n";
  SetText(text);
  Select(0, -1);
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(g_strFind.str(), text);
  EXPECT_EQ(DlgText(dlg, IDC_FIND_TEXT), text);
}

TEST_F(GrepDialogTest, TheCommandIsDisabledForAnEmptyDocumentInTheMenuAndOnTheToolbar) {
  const HWND toolbar = MainFrame().m_wndToolBar.m_hWnd;
  EXPECT_FALSE(Command(ID_EDIT_GREP));
  EXPECT_FALSE(tk->ClickToolButton(toolbar, ID_EDIT_GREP));
  // A refused command could still have opened something, so the active window is checked as well.
  EXPECT_EQ(dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow()), nullptr) << "no dialog opened";
  Type("x");
  auto item = tk->MenuItemAsShown(MainHwnd(), ID_EDIT_GREP);
  ASSERT_TRUE(item.has_value());
  EXPECT_FALSE(item->flags & (MF_GRAYED | MF_DISABLED));
  EXPECT_EQ(item->text, Sj("検索・置換( Grep機能 )"));
  ASSERT_TRUE(tk->ClickToolButton(toolbar, ID_EDIT_GREP));
  EXPECT_NE(dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow()), nullptr);
}

TEST_F(GrepDialogTest, TheContextMenuOpensADialogOnTheSelection) {
  SetText("one two");
  Select(4, 7);
  // The answer is set up before the right click, because the menu appears while that click is
  // being handled.
  tk->AnswerPopupMenu(ID_EDIT_GREP);
  tk->Click(View().m_hWnd, {5, 5}, WM_RBUTTONDOWN, MK_RBUTTON);
  auto* dlg = dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow());
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(DlgText(dlg, IDC_FIND_TEXT), "two");
  ASSERT_FALSE(tk->popups.empty());
  // Stays false if the item is missing from the popup as well as when it is greyed.
  bool offered = false;
  for (const auto& item : tk->popups.back().items) {
    if (item.id == ID_EDIT_GREP) offered = !(item.flags & (MF_GRAYED | MF_DISABLED));
  }
  EXPECT_TRUE(offered);
}

TEST_F(GrepDialogTest, TheActionButtonsFollowTheFindTextOnly) {
  SetText("abc");
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  // No click is needed first: the find edit has the focus when the dialog opens.
  tk->Type("a");
  EXPECT_EQ(Actions(dlg), kAllOn);
  EXPECT_EQ(g_strFind.str(), "a");
  tk->PressKey(VK_BACK);
  EXPECT_EQ(Actions(dlg), kAllOff);
  EXPECT_EQ(g_strFind.str(), "");
  // Only the replacement: the buttons stay as the (empty) find text says.
  tk->PressKey(VK_TAB);
  EXPECT_EQ(CWnd::GetFocus(), dlg->GetDlgItem(IDC_REPLACE_TEXT));
  tk->Type(Sj("置換"));
  EXPECT_EQ(Actions(dlg), kAllOff);
  EXPECT_EQ(g_strReplace.str(), Sj("置換"));
  // Ends in byte 0x5C as well, so the find text must arrive as one whole character.
  TypeInto(dlg, IDC_FIND_TEXT, Sj("ソ"));
  EXPECT_EQ(Actions(dlg), kAllOn);
  EXPECT_EQ(g_strFind.str(), Sj("ソ"));
  EXPECT_EQ(dlg->m_strReplaceText.str(), Sj("置換"));
}

TEST_F(GrepDialogTest, EveryOpenDialogShowsTheFlagsAsAClickInAnyOfThemSetsThem) {
  SetText("abc");
  g_nAllFiles = 1;
  g_nMatchCase = 0;
  CGrepDlg* first = OpenGrep();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Ticked(first, IDC_ALL_FILES));
  EXPECT_FALSE(Ticked(first, IDC_MATCH_CASE));
  ASSERT_TRUE(Click(first, IDC_ALL_FILES));
  ASSERT_TRUE(Click(first, IDC_MATCH_CASE));
  EXPECT_EQ(g_nAllFiles, 0);
  EXPECT_EQ(g_nMatchCase, 1);

  // A second dialog shows the flags as they are now.
  tk->Activate(MainHwnd());
  CGrepDlg* second = OpenGrep();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_FALSE(Ticked(second, IDC_ALL_FILES));
  EXPECT_TRUE(Ticked(second, IDC_MATCH_CASE));

  // A click in either toggles the one shared flag, and both show it.
  ASSERT_TRUE(Click(second, IDC_MATCH_CASE));
  EXPECT_EQ(g_nMatchCase, 0);
  EXPECT_FALSE(Ticked(first, IDC_MATCH_CASE));
  EXPECT_FALSE(Ticked(second, IDC_MATCH_CASE));
  ASSERT_TRUE(Click(first, IDC_ALL_FILES));
  EXPECT_EQ(g_nAllFiles, 1);
  EXPECT_TRUE(Ticked(first, IDC_ALL_FILES));
  EXPECT_TRUE(Ticked(second, IDC_ALL_FILES));
  // A closed dialog is left out; the one still open goes on showing the flags.
  ASSERT_TRUE(Click(first, IDCANCEL));
  ASSERT_TRUE(Click(second, IDC_ALL_FILES));
  EXPECT_EQ(g_nAllFiles, 0);
  EXPECT_FALSE(Ticked(second, IDC_ALL_FILES));
}

TEST_F(GrepDialogTest, AFlagSetInADialogThatIsThenCancelledStaysSet) {
  SetText("abc");
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_MATCH_CASE));
  tk->PressKey(VK_ESCAPE);
  // The click wrote the flag at once, so Esc has nothing to roll back.
  EXPECT_EQ(g_nMatchCase, 1);
}

// Each new dialog opens down and right of the last one still open by that one's title bar
// (a line of the dialog's font where the window has no decorations), so that the title of the
// one under it shows; where that would leave the work area, at the work area's corner.
struct PlacementCase {
  const char* name;
  int titleBar;  // the window manager's, 0 for none
};

class DialogPlacement : public GrepDialogTest, public ::testing::WithParamInterface<PlacementCase> {
 protected:
  POINT TopLeft(CGrepDlg* dlg) const {
    RECT r{};
    dlg->GetWindowRect(&r);
    return POINT{r.left, r.top};
  }
  SIZE Size(CGrepDlg* dlg) const {
    RECT r{};
    dlg->GetWindowRect(&r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  CGrepDlg* OpenAnother() {
    tk->Activate(MainHwnd());
    return OpenGrep();
  }
};

TEST_P(DialogPlacement, EachNewDialogOpensBelowTheTitleOfTheLastOneStillOpen) {
  tk->titleBarHeight = GetParam().titleBar;
  const int step = GetParam().titleBar > 0 ? GetParam().titleBar : tk->lineHeight;
  SetText("abc");
  CGrepDlg* a = OpenGrep();
  ASSERT_NE(a, nullptr);
  const POINT origin = TopLeft(a);
  const auto at = [&](int steps) { return POINT{origin.x + steps * step, origin.y + steps * step}; };
  CGrepDlg* b = OpenAnother();
  CGrepDlg* c = OpenAnother();
  ASSERT_TRUE(b && c && b != a && c != b);
  EXPECT_EQ(TopLeft(b), at(1));
  EXPECT_EQ(TopLeft(c), at(2));
  EXPECT_EQ(Size(c), Size(a));
  // From the newest still open: with the middle one closed, from the last.
  ASSERT_TRUE(Click(b, IDCANCEL));
  CGrepDlg* d = OpenAnother();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(TopLeft(d), at(3));
  ASSERT_TRUE(Click(d, IDCANCEL));
  ASSERT_TRUE(Click(c, IDCANCEL));
  CGrepDlg* e = OpenAnother();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(TopLeft(e), at(1)) << "below the only one left";
  // One that would pass the work area's edge goes to its corner.
  RECT r{};
  e->GetWindowRect(&r);
  tk->workArea = RECT{10, 20, r.right + step - 1, r.bottom + 4 * step};
  CGrepDlg* f = OpenAnother();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(TopLeft(f), (POINT{10, 20}));
}

INSTANTIATE_TEST_SUITE_P(TitleBar, DialogPlacement,
                         ::testing::Values(PlacementCase{"Decorated", 22}, PlacementCase{"Undecorated", 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GrepDialogTest, TwoDialogsShareTheTextsLastTypedInEither) {
  SetText("one two one two");
  CGrepDlg* first = OpenGrepWith("one", "1");
  ASSERT_NE(first, nullptr);
  tk->Activate(MainHwnd());
  Select(4, 7);
  CGrepDlg* second = OpenGrep();
  ASSERT_NE(second, nullptr);
  // Opening the second dialog already replaced the shared texts with its selection and its empty
  // replace edit, before anything was typed there.
  EXPECT_EQ(g_strFind.str(), "two");
  EXPECT_EQ(g_strReplace.str(), "");
  // Find next in the first dialog uses the shared text, which the second dialog set.
  Select(0, 0);
  ASSERT_TRUE(Click(first, IDC_FIND_NEXT));
  // The first dialog's edit says "one", but the match is "two" at 4 to 7.
  EXPECT_EQ(Sel(), std::make_pair(4L, 7L));
  // Replace all re-reads its own dialog's edits first.
  ASSERT_TRUE(Click(first, IDC_REPLACE_ALL));
  // Had the shared texts been used, "two" would have been deleted; instead "one" became "1" in
  // both places.
  EXPECT_EQ(Text(), "1 two 1 two");
  EXPECT_EQ(g_strFind.str(), "one");
  EXPECT_EQ(g_strReplace.str(), "1");
}

TEST_F(GrepDialogTest, EnterIsFindNextWhenItIsEnabled) {
  SetText("xa ya za");
  // An empty selection leaves the find edit empty, so Enter is first tried with the button
  // disabled.
  Select(0, 0);
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  tk->PressKey(VK_RETURN);
  EXPECT_EQ(Sel(), std::make_pair(0L, 0L)) << "find next is disabled: Enter does nothing";
  EXPECT_EQ(Text(), "xa ya za");
  tk->Type("a");
  tk->PressKey(VK_RETURN);
  EXPECT_EQ(Sel(), std::make_pair(1L, 2L));
  tk->PressKey(VK_RETURN);
  // Each search continues after the last match, from the "a" at 1 to the one at 4.
  EXPECT_EQ(Sel(), std::make_pair(4L, 5L));
  EXPECT_EQ(ColorAt(4), kRed);
  // Enter is the usual way to confirm and close a dialog; here it must leave it open for the next
  // search.
  EXPECT_TRUE(::IsWindow(dlg->m_hWnd));
}

TEST_F(GrepDialogTest, CancelEscAndTheCloseBoxEachCloseTheDialog) {
  SetText("abc");
  Select(0, 1);
  // Each entry closes the dialog by a different route: the button, the key pressed while an edit
  // has the focus, and the title bar.
  const std::vector<std::function<void(CGrepDlg*)>> ways{
      [this](CGrepDlg* dlg) { Click(dlg, IDCANCEL); },
      [this](CGrepDlg* dlg) { tk->PressKeyIn(dlg->GetDlgItem(IDC_REPLACE_TEXT)->m_hWnd, VK_ESCAPE); },
      [this](CGrepDlg* dlg) { tk->ClickClose(dlg->m_hWnd); },
  };
  for (std::size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE("way " + std::to_string(i));
    tk->Activate(MainHwnd());
    CGrepDlg* dlg = OpenGrep();
    ASSERT_NE(dlg, nullptr);
    // The handle is copied first, so the checks after closing do not go through the dialog
    // pointer.
    const HWND hwnd = dlg->m_hWnd;
    ways[i](dlg);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(tk->PeerOf(hwnd), nullptr);
  }
  EXPECT_EQ(g_strFind.str(), "a") << "the search state outlives the dialog";
}

TEST_F(GrepDialogTest, NextWindowActivatesTheFollowingDocumentWindow) {
  ASSERT_TRUE(Command(ID_FILE_NEW));
  SetText("second");
  const std::vector<CMDIChildWnd*> before = Children();
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_NEXT_WINDOW));
  EXPECT_EQ(ActiveChild(), before[1]);
  // With two windows, activating the second simply swaps them.
  EXPECT_EQ(Children(), (std::vector<CMDIChildWnd*>{before[1], before[0]}));
}

TEST_F(GrepDialogTest, TheDialogOutlivesItsWindowAndActsOnTheActiveOne) {
  SetText("abc");
  Select(0, 1);
  CZendrileView* first = &View();
  ASSERT_TRUE(Command(ID_FILE_NEW));
  SetText("cab");
  // Opened from the second window, which then closes.
  CGrepDlg* dlg = OpenGrepWith("a", "A");
  ASSERT_NE(dlg, nullptr);
  tk->Activate(MainHwnd());
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  // The remaining window must be active, as the buttons act on whichever view is active when
  // clicked and not on the one the dialog was opened from.
  ASSERT_EQ(ActiveView(), first);
  ASSERT_TRUE(::IsWindow(dlg->m_hWnd));
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));
  EXPECT_EQ(Sel(), std::make_pair(0L, 1L));
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
  EXPECT_EQ(Text(), "Abc");
}

TEST_F(GrepDialogTest, WithNoEditingWindowOpenTheButtonsDoNothing) {
  SetText("abc");
  CGrepDlg* dlg = OpenGrepWith("a", "b");
  ASSERT_NE(dlg, nullptr);
  tk->Activate(MainHwnd());
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  ASSERT_TRUE(Children().empty());
  // Cleared so that a command run by any view would leave a visible kind behind.
  g_nUndoKind = 0;
  for (int id : {IDC_FIND_NEXT, IDC_REPLACE_NEXT, IDC_REPLACE_ALL, IDC_NEXT_WINDOW}) {
    SCOPED_TRACE(id);
    // The click itself succeeds: the buttons follow the find text, which is still "a", and not the
    // presence of a window.
    EXPECT_TRUE(Click(dlg, id));
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));
  }
  EXPECT_EQ(g_nUndoKind, 0) << "no view ran a command";
  EXPECT_EQ(g_nChainIndex, 0);
  EXPECT_TRUE(Children().empty());
}

TEST_F(GrepDialogTest, AReplaceAllStillWaitingGoesWithTheDialogClosedBeforeIt) {
  SetText("aaa");
  CGrepDlg* dlg = OpenGrepWith("a", "b");
  ASSERT_NE(dlg, nullptr);
  // A nonzero start value shows that the click reset the counter even though the replacement never
  // ran.
  g_nChainIndex = 7;
  {
    // The batch holds back posted messages until its scope ends. By then the dialog is closed, so
    // the replace all it posted to itself is never carried out.
    ScriptedToolkit::Batch batch(*tk);  // the cancel is already in the queue
    ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
    ASSERT_TRUE(Click(dlg, IDCANCEL));
  }
  EXPECT_EQ(Text(), "aaa");
  // Kind 4 is what a replace all records once it has run.
  EXPECT_NE(g_nUndoKind, 4);
  EXPECT_EQ(g_nChainIndex, 0) << "the button had reset the counter";
  EXPECT_EQ(g_strFind.str(), "a");
  EXPECT_EQ(g_strReplace.str(), "b");
}

TEST_F(GrepDialogTest, TheReplaceAllButtonTakesBothTextsAndRunsAfterTheClick) {
  SetText("aXa");
  CGrepDlg* dlg = OpenGrepWith("a", "bb");
  ASSERT_NE(dlg, nullptr);
  g_strFind = "X";  // changed behind the dialog's back: the button re-reads its edits
  // Nonzero for the same reason as the changed search text: both must be reset within the click,
  // before the posted work starts.
  g_nChainIndex = 5;
  {
    ScriptedToolkit::Batch batch(*tk);
    ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
    EXPECT_EQ(Text(), "aXa") << "posted: nothing is replaced inside the click";
    EXPECT_EQ(g_nChainIndex, 0);
    EXPECT_EQ(g_strFind.str(), "a");
  }
  // Leaving the batch scope lets the posted replacement run. Searching for "X" instead would have
  // given "abba".
  EXPECT_EQ(Text(), "bbXbb");
}

}  // namespace
}  // namespace zen::test
