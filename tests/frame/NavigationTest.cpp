// Moving between document windows: forward, backward, previous and next child, with the
// memory of the window last left, the beeps when there is nothing to do, and the enabling of
// the commands by the number of open windows.
#include "app/ProgramFixture.h"
#include "frame/MainFrm.h"
#include "framework/docview/MDIFrameWnd.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

// Drives the window navigation commands and checks the stacking order, the remembered window in
// g_pLastChild, the first-use flag g_bNavFirst and the beeps the toolkit recorded. Command() goes
// through the menu's enabling, whereas calling a handler on MainFrame() reaches it even when no
// menu offers the command. Forward, backward and previous update the memory, but next child leaves
// it alone, so the tests use next child to switch windows without disturbing that state.
class NavigationTest : public ProgramFixture {
 protected:
  // Three new documents; W1 is active, then W2, then W3 in the stacking order.
  void StartWithThree() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Command(ID_FILE_NEW));
    ASSERT_TRUE(Command(ID_FILE_NEW));
    // New windows open on top, so the numbering runs against the titles: w1 is Zendri3, the
    // newest, and w3 is Zendri1, the one opened at start.
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Zendri3", "Zendri2", "Zendri1"}));
    w1 = Children()[0];
    w2 = Children()[1];
    w3 = Children()[2];
  }
  std::vector<CMDIChildWnd*> Order() const { return Children(); }
  using Order3 = std::vector<CMDIChildWnd*>;

  // Null until StartWithThree() has run. The names keep to the same frames while the stacking
  // order changes around them.
  CMDIChildWnd* w1 = nullptr;
  CMDIChildWnd* w2 = nullptr;
  CMDIChildWnd* w3 = nullptr;
};

TEST_F(NavigationTest, ForwardThenPreviousTogglesBetweenTwoWindows) {
  StartWithThree();
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD));
  // Forward sends the active window to the bottom, so w1, w2, w3 becomes w2, w3, w1.
  EXPECT_EQ(Order(), (Order3{w2, w3, w1}));
  EXPECT_EQ(ActiveChild(), w2);
  EXPECT_EQ(g_pLastChild, w1);
  EXPECT_EQ(g_bNavFirst, 0);

  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  // Previous raises the remembered w1 and leaves the others in their order. The window just left,
  // w2, is remembered in its place, which is why repeating the command alternates between the two.
  EXPECT_EQ(Order(), (Order3{w1, w2, w3}));
  EXPECT_EQ(g_pLastChild, w2);

  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(Order(), (Order3{w2, w1, w3}));
  EXPECT_EQ(ActiveChild(), w2);
  EXPECT_EQ(g_pLastChild, w1);
  EXPECT_TRUE(tk->beeps.empty());
}

TEST_F(NavigationTest, BackwardBringsTheBottomWindowToTheTop) {
  StartWithThree();
  ASSERT_TRUE(Command(ID_WINDOW_BACKWARD));
  // Only the bottom window moves: w1, w2, w3 becomes w3, w1, w2.
  EXPECT_EQ(Order(), (Order3{w3, w1, w2}));
  EXPECT_EQ(ActiveChild(), w3);
  EXPECT_EQ(g_pLastChild, w1);
  EXPECT_EQ(g_bNavFirst, 0);
  // Previous goes back to the window backward left.
  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(ActiveChild(), w1);
  EXPECT_EQ(g_pLastChild, w3);
  EXPECT_TRUE(tk->beeps.empty());
}

TEST_F(NavigationTest, FirstPreviousOnlyRemembersTheSecondBringsTheSameWindowBack) {
  StartWithThree();
  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(Order(), (Order3{w1, w2, w3}));
  // While g_bNavFirst is still set, previous records the active window itself and moves nothing.
  // The second call then finds w1 remembered and already on top, so the order stays the same and
  // nothing beeps.
  EXPECT_EQ(g_pLastChild, w1);
  EXPECT_EQ(g_bNavFirst, 0);
  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(Order(), (Order3{w1, w2, w3}));
  EXPECT_EQ(g_pLastChild, w1);
  EXPECT_TRUE(tk->beeps.empty());
}

TEST_F(NavigationTest, ARememberedWindowThatWasClosedCountsAsNothingRemembered) {
  StartWithThree();
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD));  // remembers w1, w2 active
  ASSERT_EQ(g_pLastChild, w1);
  tk->ClickClose(w1->m_hWnd);
  ASSERT_EQ(Children().size(), 2u);
  // The order is read after the close, so the checks do not depend on how closing rearranges the
  // stack.
  const Order3 before = Order();

  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(tk->beeps, (std::vector<UINT>{MB_OK}));
  // The stale pointer is dropped along with the beep, and the first-use flag plays no part because
  // forward has already cleared it.
  EXPECT_EQ(g_pLastChild, nullptr);
  EXPECT_EQ(Order(), before);

  // Later navigation remembers afresh.
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD));
  EXPECT_EQ(g_pLastChild, before[0]);
  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(ActiveChild(), before[0]);
  // Still the one beep from the failed previous; the two later commands found a window.
  EXPECT_EQ(tk->beeps.size(), 1u);
}

TEST_F(NavigationTest, PreviousWithNothingRememberedBeepsAndChangesNothing) {
  // Forward with no window leaves the first use behind without remembering anything.
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  // Called directly because no document window is open. It beeps once and clears the flag, giving
  // the rare state of first use over with nothing remembered.
  MainFrame().OnWindowForward();
  ASSERT_EQ(g_bNavFirst, 0);
  ASSERT_TRUE(Command(ID_FILE_NEW));
  ASSERT_TRUE(Command(ID_FILE_NEW));
  SendCommand(ID_WINDOW_NEXT_CHILD);  // switching this way remembers nothing
  const Order3 before = Order();
  ASSERT_TRUE(Command(ID_WINDOW_PREVIOUS));
  // One beep is from the forward call above and one from this previous.
  EXPECT_EQ(tk->beeps, (std::vector<UINT>{MB_OK, MB_OK}));
  EXPECT_EQ(MessagePane(), Sj("切り替えるｳｨﾝﾄﾞｳがありません")) << "the beep is also read";
  EXPECT_EQ(g_pLastChild, nullptr);
  EXPECT_EQ(Order(), before);
}

TEST_F(NavigationTest, NextChildActivatesTheNextWindowAndLeavesTheMemoryAlone) {
  StartWithThree();
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD));
  ASSERT_EQ(Order(), (Order3{w2, w3, w1}));
  SendCommand(ID_WINDOW_NEXT_CHILD);
  EXPECT_EQ(Order(), (Order3{w3, w1, w2}));
  // The memory still names w1, the window forward left, and not w2, which next child has just
  // left.
  EXPECT_EQ(g_pLastChild, w1);
  EXPECT_EQ(g_bNavFirst, 0);
  EXPECT_TRUE(tk->beeps.empty());
}

TEST_F(NavigationTest, WithOneWindowForwardAndPreviousAreDisabledBackwardKeepsItOnTop) {
  ASSERT_TRUE(Start());
  for (UINT id : {ID_WINDOW_FORWARD, ID_WINDOW_PREVIOUS}) {
    const auto item = tk->MenuItemAsShown(MainHwnd(), id);
    ASSERT_TRUE(item.has_value()) << id;
    EXPECT_TRUE(item->flags & (MF_GRAYED | MF_DISABLED)) << id;
    // The command must be refused when sent, besides being greyed on the menu.
    EXPECT_FALSE(Command(id)) << id;
  }
  const auto backward = tk->MenuItemAsShown(MainHwnd(), ID_WINDOW_BACKWARD);
  ASSERT_TRUE(backward.has_value());
  EXPECT_FALSE(backward->flags & (MF_GRAYED | MF_DISABLED));
  CMDIChildWnd* only = ActiveChild();
  ASSERT_TRUE(Command(ID_WINDOW_BACKWARD));
  EXPECT_EQ(ActiveChild(), only);
  // With a single window the bottom one is also the top one, so backward remembers the very window
  // it activates.
  EXPECT_EQ(g_pLastChild, only);
  EXPECT_TRUE(tk->beeps.empty());

  // A second window enables them, on the menu and on the toolbar.
  ASSERT_TRUE(Command(ID_FILE_NEW));
  for (UINT id : {ID_WINDOW_FORWARD, ID_WINDOW_PREVIOUS}) {
    const auto item = tk->MenuItemAsShown(MainHwnd(), id);
    ASSERT_TRUE(item.has_value()) << id;
    EXPECT_FALSE(item->flags & (MF_GRAYED | MF_DISABLED)) << id;
    // Forward is clicked first, so previous already has a window to return to when its turn comes.
    EXPECT_TRUE(tk->ClickToolButton(MainFrame().m_wndToolBar.m_hWnd, id)) << id;
  }
}

TEST_F(NavigationTest, WithoutDocumentWindowsTheCommandsAreOutOfReachAndBeepAllTheSame) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  ASSERT_TRUE(Children().empty());
  // No value means the menu shown without documents lacks the item, unlike the single window case,
  // where it is present but greyed.
  EXPECT_FALSE(tk->MenuItemAsShown(MainHwnd(), ID_WINDOW_FORWARD).has_value());
  EXPECT_FALSE(tk->ClickToolButton(MainFrame().m_wndToolBar.m_hWnd, ID_WINDOW_FORWARD));
  EXPECT_FALSE(tk->ClickToolButton(MainFrame().m_wndToolBar.m_hWnd, ID_WINDOW_PREVIOUS));

  // The first previous with no window beeps and stays a first use.
  MainFrame().OnWindowPrevious();
  // Previous keeps the first use when it finds no window, while forward ends it even though it
  // also only beeps.
  EXPECT_EQ(g_bNavFirst, 1);
  MainFrame().OnWindowForward();
  EXPECT_EQ(g_bNavFirst, 0);
  MainFrame().OnWindowBackward();
  MainFrame().OnWindowPrevious();
  // One beep for each of the four direct calls: previous, forward, backward, previous.
  EXPECT_EQ(tk->beeps, (std::vector<UINT>{MB_OK, MB_OK, MB_OK, MB_OK}));
  EXPECT_EQ(g_pLastChild, nullptr);
  SendCommand(ID_WINDOW_NEXT_CHILD);  // nothing to activate, no beep
  EXPECT_EQ(tk->beeps.size(), 4u);
}

TEST_F(NavigationTest, ChildFramesAreCountedWhateverMakesOrClosesThem) {
  ASSERT_TRUE(Start());
  // The count is of frames, not documents: Start() opens one, and a second window on the same
  // document adds another just as a new document does.
  EXPECT_EQ(g_nChildCount, 1);
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  EXPECT_EQ(g_nChildCount, 2);
  ASSERT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(g_nChildCount, 3);
  tk->ClickClose(ActiveChild()->m_hWnd);
  EXPECT_EQ(g_nChildCount, 2);
  // ActiveChild() is evaluated again for each close, since the previous frame is gone by then.
  tk->ClickClose(ActiveChild()->m_hWnd);
  tk->ClickClose(ActiveChild()->m_hWnd);
  EXPECT_EQ(g_nChildCount, 0);
  EXPECT_TRUE(Children().empty());
}

}  // namespace
}  // namespace zen::test
