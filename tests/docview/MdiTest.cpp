// The MDI main frame and its document windows: menus, activation, stacking order, the
// next-window step, the Window menu, new windows on a document, keys.
#include "docview/TestProgram.h"
#include "framework/docview/MDIClient.h"

namespace zen::test::docview {
namespace {

// Windows are compared by title from the top of the stack down, so one vector checks both the
// order and, at its front, the window expected to be active.
class MdiTest : public DocViewTest {
 protected:
  // Three windows X1, X2, X3; the newest (X3) is on top.
  void StartWithThree() {
    // Start already opens X1, so two more "new" commands make three windows. An ASSERT that fails
    // in this helper ends only the helper; the calling test runs on.
    ASSERT_TRUE(Start());
    Command(ID_FILE_NEW);
    Command(ID_FILE_NEW);
    ASSERT_EQ(TitlesByZ(), (std::vector<std::string>{"X3", "X2", "X1"}));
  }
  // The zero in wParam makes the active window the starting point. A nonzero previous turns the
  // step round.
  void Next(LPARAM previous = 0) {
    ::SendMessage(Main().m_hWndMDIClient, WM_MDINEXT, 0, previous);
    // Lets pending work finish, so the checks that follow see the settled stack.
    tk.RunUntilIdle();
  }
  // Gives an empty string when no window is active, so a comparison fails cleanly instead of
  // reading the title of a null window.
  std::string ActiveTitle() const { return Active() ? Title(Active()) : std::string(); }
};

// The bar with no document window open. It lacks the edit and window menus of the bar below, which
// is how the tests tell the two apart.
const std::vector<std::string> kMenu128{"ﾌｧｲﾙ(&F)", "表示(&V)"};
const std::vector<std::string> kMenu129{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ｳｨﾝﾄﾞｳ(&W)"};

// The literals here are UTF-8 while the menu bar reports its titles in code page 932, so each
// expected title is converted before comparing.
std::vector<std::string> InCp932(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const auto& text : utf8) out.push_back(J(text));
  return out;
}

TEST_F(MdiTest, StartsWithOneMaximizedActiveWindowAndTheDocumentMenu) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X1"}));
  ASSERT_NE(Active(), nullptr);
  EXPECT_TRUE(Active()->IsZoomed());
  EXPECT_EQ(MenuBarTitles(), InCp932(kMenu129));
  EXPECT_EQ(CWnd::GetFocus(), ActiveView()) << "typing goes to the new window's view";
  // The count is of living child windows: it rises with each new one and is back at 0 once all are
  // closed.
  EXPECT_EQ(CTestChild::Count(), 1);
}

// Goes from one window to none and back to one, so both changes of the menu bar are seen. The
// closed X1 does not give its number back.
TEST_F(MdiTest, TheMenuBarIsTheFramesWithoutWindowsAndTheTemplatesWithOne) {
  ASSERT_TRUE(Start());
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(TitlesByZ().size(), 0u);
  EXPECT_EQ(MenuBarTitles(), InCp932(kMenu128));
  Command(ID_FILE_NEW);
  EXPECT_EQ(MenuBarTitles(), InCp932(kMenu129));
  EXPECT_EQ(ActiveTitle(), "X2") << "untitled documents are numbered on";
}

TEST_F(MdiTest, ASecondWindowOnADocumentNumbersBothCaptions) {
  ASSERT_TRUE(Start());
  Command(ID_WINDOW_NEW);
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X1:2", "X1:1"}));
  EXPECT_EQ(CTestChild::Count(), 2);
  // The sibling after the active window is the one just below it, here X1:1. Equal document
  // pointers show that the second window shares the document rather than holding a copy.
  EXPECT_EQ(ActiveDoc(), dynamic_cast<CTestDoc*>(
                             dynamic_cast<CMDIChildWnd*>(Active()->GetWindow(GW_HWNDNEXT))->GetActiveDocument()));
  Command(ID_FILE_CLOSE);  // closes the document: both windows
  EXPECT_EQ(CTestChild::Count(), 0);
}

TEST_F(MdiTest, ClosingOneOfTwoWindowsOnADocumentLeavesTheOtherUnnumbered) {
  ASSERT_TRUE(Start());
  // The typing modifies the document, so closing its last window would bring a prompt. Without it
  // the check for no message box would prove nothing.
  tk.Type("text");
  Command(ID_WINDOW_NEW);
  tk.ClickClose(Active()->m_hWnd);  // no prompt: another window still shows the document
  EXPECT_TRUE(tk.messageBoxes.empty());
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X1"}));
  EXPECT_EQ(CTestChild::Count(), 1);
}

// Each step rotates the stack by one: X3 X2 X1 becomes X2 X1 X3, then X1 X3 X2, then X3 X2 X1
// again. Were the old window left just below the new one, repeated steps would only swap the top
// two.
TEST_F(MdiTest, NextWindowActivatesTheOneBelowAndSendsTheActiveOneToTheBottom) {
  StartWithThree();
  Next();
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X2", "X1", "X3"}));
  EXPECT_EQ(ActiveTitle(), "X2");
  Next();
  Next();
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X3", "X2", "X1"})) << "three steps visit every window once";
}

TEST_F(MdiTest, PreviousWindowBringsTheBottomOneToTheTop) {
  StartWithThree();
  // The rotation runs the other way: X1 comes up from the bottom and X3 and X2 keep their order
  // below it.
  Next(1);
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X1", "X3", "X2"}));
  EXPECT_EQ(ActiveTitle(), "X1");
}

TEST_F(MdiTest, BringingAWindowToTheTopActivatesIt) {
  StartWithThree();
  CWnd* client = CWnd::FromHandle(Main().m_hWndMDIClient);
  // GW_CHILD gives the topmost child and GW_HWNDLAST the lowest of its siblings, here X1.
  CWnd* bottom = client->GetWindow(GW_CHILD)->GetWindow(GW_HWNDLAST);
  bottom->BringWindowToTop();
  EXPECT_EQ(ActiveTitle(), "X1");
  EXPECT_EQ(CWnd::GetFocus(), ActiveView());
}

TEST_F(MdiTest, ClickingAWindowActivatesIt) {
  StartWithThree();
  CWnd* client = CWnd::FromHandle(Main().m_hWndMDIClient);
  tk.Activate(client->GetWindow(GW_CHILD)->GetWindow(GW_HWNDNEXT)->m_hWnd);
  EXPECT_EQ(ActiveTitle(), "X2");
  // Only the clicked window moves; X3 stays directly below it. The next-window step would have
  // sent X3 to the bottom instead.
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X2", "X3", "X1"}));
}

TEST_F(MdiTest, ClosingTheActiveWindowActivatesTheNextInTheStack) {
  StartWithThree();
  // One step first makes the stack differ from the order of opening. X1 is now next in the stack
  // while X3 is the newest, so the check below can tell the two rules apart.
  Next();  // X2, X1, X3
  tk.ClickClose(Active()->m_hWnd);
  EXPECT_EQ(ActiveTitle(), "X1");
  EXPECT_EQ(CWnd::GetFocus(), ActiveView());
  EXPECT_EQ(CTestChild::Count(), 2);
}

// One key pressed with Control held, with or without Shift, and the titles from the top down that
// it must leave.
struct KeyCase {
  UINT vk;
  bool shift;
  std::vector<std::string> after;
};

class MdiKeys : public MdiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MdiKeys, MoveBetweenOrCloseWindows) {
  StartWithThree();
  tk.PressKey(GetParam().vk, {.shift = GetParam().shift, .control = true});
  EXPECT_EQ(TitlesByZ(), GetParam().after);
}

// F6 and Tab do the same: forward without Shift, backward with it. Control+F4 closes X3, so two
// titles remain.
INSTANTIATE_TEST_SUITE_P(Keys, MdiKeys,
                         ::testing::Values(KeyCase{VK_F6, false, {"X2", "X1", "X3"}},
                                           KeyCase{VK_TAB, false, {"X2", "X1", "X3"}},
                                           KeyCase{VK_F6, true, {"X1", "X3", "X2"}},
                                           KeyCase{VK_TAB, true, {"X1", "X3", "X2"}},
                                           KeyCase{VK_F4, false, {"X2", "X1"}}));

TEST_F(MdiTest, TheWindowMenuListsTheWindowsInOpeningOrderWithTheActiveOneChecked) {
  StartWithThree();
  for (UINT i = 0; i < 3; ++i) {
    // The ids of the window entries run on from the first one in order of opening, while the stack
    // is X3, X2, X1. Entry i is therefore X(i+1), and the check mark belongs to i == 2.
    const auto item = Item(AFX_IDM_FIRST_MDICHILD + i);
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(item->text, "&" + std::to_string(i + 1) + " X" + std::to_string(i + 1));
    EXPECT_EQ((item->flags & MF_CHECKED) != 0, i == 2) << i;
  }
  EXPECT_FALSE(Item(AFX_IDM_FIRST_MDICHILD + 3));
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), AFX_IDM_FIRST_MDICHILD));
  EXPECT_EQ(ActiveTitle(), "X1");
  // The choice moves the check mark but not the entry: X1 keeps the first id.
  EXPECT_TRUE(Item(AFX_IDM_FIRST_MDICHILD)->flags & MF_CHECKED);
}

TEST_F(MdiTest, BeyondNineWindowsTheMenuEndsWithMoreWindowsAndItsListReachesEveryWindow) {
  ASSERT_TRUE(Start());
  // With X1 from Start this makes eleven windows, two more than the menu lists by name.
  for (int i = 2; i <= 11; ++i) Command(ID_FILE_NEW);
  ASSERT_EQ(ActiveTitle(), "X11");
  // Eight windows by age, then the active one in the ninth place, checked.
  for (UINT i = 0; i < 8; ++i) {
    EXPECT_EQ(Item(AFX_IDM_FIRST_MDICHILD + i)->text, "&" + std::to_string(i + 1) + " X" + std::to_string(i + 1));
    EXPECT_FALSE(Item(AFX_IDM_FIRST_MDICHILD + i)->flags & MF_CHECKED) << i;
  }
  // By age X9 would stand here. The active X11 takes its place, since it would otherwise be
  // missing from the menu.
  EXPECT_EQ(Item(AFX_IDM_FIRST_MDICHILD + 8)->text, "&9 X11");
  EXPECT_TRUE(Item(AFX_IDM_FIRST_MDICHILD + 8)->flags & MF_CHECKED);
  const auto more = Item(AFX_IDM_MORE_WINDOWS);
  ASSERT_TRUE(more);
  EXPECT_EQ(more->text, J("その他のｳｨﾝﾄﾞｳ(&M)..."));

  // The list has every window with the active one selected; the choice becomes active.
  tk.AnswerListDialog(9);
  // The answer has to be queued before the item is chosen, because the dialog is over when this
  // call returns. Index 9 counts from zero and means X10.
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), AFX_IDM_MORE_WINDOWS));
  ASSERT_EQ(tk.listDialogs.size(), 1u);
  const toolkit::ListDialogRequest& list = tk.listDialogs.front();
  EXPECT_EQ(list.title, J("ｳｨﾝﾄﾞｳの選択"));
  ASSERT_EQ(list.items.size(), 11u);
  EXPECT_EQ(list.items.front(), "X1");
  EXPECT_EQ(list.items.back(), "X11");
  EXPECT_EQ(list.selected, 10);
  EXPECT_EQ(ActiveTitle(), "X10");
  EXPECT_EQ(Item(AFX_IDM_FIRST_MDICHILD + 8)->text, "&9 X10") << "the active window takes the ninth place";
  // The ninth id stands for the window shown there, X10, and not for the ninth by age, X9.
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), AFX_IDM_FIRST_MDICHILD + 8));
  EXPECT_EQ(ActiveTitle(), "X10");

  // Cancelled, nothing changes; an active window among the first eight leaves the ninth as is.
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), AFX_IDM_MORE_WINDOWS));
  // No answer was queued for this second dialog, which counts as cancelling it.
  EXPECT_EQ(ActiveTitle(), "X10");
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), AFX_IDM_FIRST_MDICHILD + 2));
  EXPECT_EQ(ActiveTitle(), "X3");
  EXPECT_TRUE(Item(AFX_IDM_FIRST_MDICHILD + 2)->flags & MF_CHECKED);
  // The active X3 has its own entry, so the ninth place goes back to the ninth window by age.
  EXPECT_EQ(Item(AFX_IDM_FIRST_MDICHILD + 8)->text, "&9 X9");
  EXPECT_FALSE(Item(AFX_IDM_FIRST_MDICHILD + 8)->flags & MF_CHECKED);

  // Back to nine windows: no more "more windows".
  tk.ClickClose(Active()->m_hWnd);
  // The second close takes eleven windows down to nine, which fit in the menu without the list.
  tk.ClickClose(Active()->m_hWnd);
  EXPECT_FALSE(Item(AFX_IDM_MORE_WINDOWS));
}

TEST_F(MdiTest, TheDocumentWindowsSystemMenuIsTheFrameworksWithItsStatesAndCommands) {
  StartWithThree();
  CMDIChildWnd* x3 = Active();
  // This is a reference into the window's peer and is read again after the commands below, so X3
  // must stay open until then.
  const auto& menu = tk.Peer(x3->m_hWnd).systemMenu;
  ASSERT_TRUE(menu);
  // As the user sees it when it opens: the maximized window can be restored, not maximized.
  const std::vector<toolkit::MenuEntry> shown = toolkit::sink::UpdateMenuPopup(x3->m_hWnd, menu->popup);
  std::vector<std::pair<UINT, bool>> items;  // id, enabled
  // Either flag, grayed or disabled, makes an entry unavailable. The entries with id 0 are
  // separators.
  for (const auto& item : shown) items.emplace_back(item.id, !(item.flags & (MF_GRAYED | MF_DISABLED)));
  EXPECT_EQ(items, (std::vector<std::pair<UINT, bool>>{{SC_RESTORE, true}, {SC_MOVE, false}, {SC_SIZE, false},
                                                      {SC_MINIMIZE, true}, {SC_MAXIMIZE, false}, {0, true},
                                                      {SC_CLOSE, true}, {0, true}, {SC_NEXTWINDOW, true}}));
  EXPECT_EQ(shown[0].text, J("元のサイズに戻す(&R)"));
  EXPECT_EQ(shown[6].text, J("閉じる(&C)\tCtrl+F4"));
  // Its commands.
  toolkit::sink::SysCommand(x3->m_hWnd, SC_RESTORE);
  EXPECT_FALSE(x3->IsZoomed());
  // Entry 1 is SC_MOVE. MF_STRING is zero, so the comparison asks for no flag at all, neither
  // grayed nor disabled.
  EXPECT_TRUE(toolkit::sink::UpdateMenuPopup(x3->m_hWnd, menu->popup)[1].flags == MF_STRING) << "move, once restored";
  toolkit::sink::SysCommand(x3->m_hWnd, SC_MOVE);
  toolkit::sink::SysCommand(x3->m_hWnd, SC_SIZE);
  // One element is recorded per command, in order: false for the move, true for the size.
  EXPECT_EQ(tk.Peer(x3->m_hWnd).movesAndSizes, (std::vector<bool>{false, true}));
  toolkit::sink::SysCommand(x3->m_hWnd, SC_MAXIMIZE);
  EXPECT_TRUE(x3->IsZoomed());
  toolkit::sink::SysCommand(x3->m_hWnd, SC_NEXTWINDOW);
  EXPECT_NE(Active(), x3);
  // Sent to whichever window is active after the step, so X3 stays and two of the three are left.
  toolkit::sink::SysCommand(Active()->m_hWnd, SC_CLOSE);
  EXPECT_EQ(TitlesByZ().size(), 2u);
}

TEST_F(MdiTest, TheWindowListFollowsClosingAndRenaming) {
  StartWithThree();
  tk.ClickClose(Active()->m_hWnd);  // X3
  EXPECT_EQ(Item(AFX_IDM_FIRST_MDICHILD + 1)->text, "&2 X2");
  EXPECT_FALSE(Item(AFX_IDM_FIRST_MDICHILD + 2));
  // Closing X3 made X2 active, so the new window is opened on X2's document. That renames the
  // entry of the old window and adds a third.
  Command(ID_WINDOW_NEW);  // a second window on X2
  EXPECT_EQ(Item(AFX_IDM_FIRST_MDICHILD + 1)->text, "&2 X2:1");
  EXPECT_EQ(Item(AFX_IDM_FIRST_MDICHILD + 2)->text, "&3 X2:2");
}

TEST_F(MdiTest, CascadeAndTileRestoreTheWindowsAndLayThemOut) {
  StartWithThree();
  Command(ID_WINDOW_CASCADE);
  RECT first{}, second{};
  CWnd* client = CWnd::FromHandle(Main().m_hWndMDIClient);
  // Walks all the children, because windows start maximized and a layout must restore each of
  // them, not just the active one.
  for (CWnd* child = client->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    EXPECT_FALSE(child->IsZoomed());
  }
  client->GetWindow(GW_CHILD)->GetWindowRect(&first);
  client->GetWindow(GW_CHILD)->GetWindow(GW_HWNDNEXT)->GetWindowRect(&second);
  EXPECT_GT(first.left, second.left) << "the active window lies on top of the cascade";
  Command(ID_WINDOW_TILE_HORZ);
  RECT clientRect;
  client->GetClientRect(&clientRect);
  client->GetWindow(GW_CHILD)->GetWindowRect(&first);
  EXPECT_EQ(first.right - first.left, clientRect.right);
  // Three windows share the height equally, rounded down by the integer division.
  EXPECT_EQ(first.bottom - first.top, clientRect.bottom / 3);
}

TEST_F(MdiTest, WindowCommandsNeedAWindow) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Item(ID_WINDOW_CASCADE)->flags & MF_GRAYED);
  Command(ID_FILE_CLOSE);
  EXPECT_FALSE(Item(ID_WINDOW_CASCADE)) << "the frame's own menu has no Window menu";
  ASSERT_EQ(CWnd::FromHandle(Main().m_hWndMDIClient)->GetWindow(GW_CHILD), nullptr);
  // The command is sent with no active window to take a document from; it must come back without
  // having made one.
  Command(ID_WINDOW_NEW);  // nothing to copy
  EXPECT_EQ(CTestChild::Count(), 0);
}

TEST_F(MdiTest, TheMainCaptionFollowsTheActiveDocumentOnlyWithAddToTitle) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Title(&Main()), "Xapp");
  Command(ID_FILE_NEW);
  EXPECT_EQ(Title(&Main()), "Xapp");
  // The first program ends before the setting changes, and the second starts after it, so even the
  // first caption is made with the new value. The new program numbers its documents from X1 again.
  app.reset();
  CTestMain::AddToTitle() = true;
  ASSERT_TRUE(Start());
  EXPECT_EQ(Title(&Main()), "Xapp - X1");
  Command(ID_FILE_NEW);
  EXPECT_EQ(Title(&Main()), "Xapp - X2");
}

}  // namespace
}  // namespace zen::test::docview
