// Command routing: a command reaching the main frame goes to the active view, its document,
// the active child frame, the main frame and the application; the first that handles it runs.
#include "docview/TestProgram.h"
#include "framework/dialogs/Dialog.h"
#include "framework/richedit/FindReplaceDialog.h"

namespace zen::test::docview {
namespace {

class RoutingTest : public DocViewTest {};

TEST_F(RoutingTest, OfferedAlongTheRouteInOrder) {
  ASSERT_TRUE(Start());
  Command(ID_TEST_PROBE);
  EXPECT_EQ(Probe::Visits(), (std::vector<std::string>{"view", "doc", "child", "main", "app"}));
}

struct FirstHandlerCase {
  std::set<std::string> handling;
  std::vector<std::string> visits;
};

class FirstHandlerWins : public RoutingTest, public ::testing::WithParamInterface<FirstHandlerCase> {};

TEST_P(FirstHandlerWins, AndNothingAfterItSeesTheCommand) {
  ASSERT_TRUE(Start());
  Probe::Handling() = GetParam().handling;
  Command(ID_TEST_PROBE);
  EXPECT_EQ(Probe::Visits(), GetParam().visits);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FirstHandlerWins,
    ::testing::Values(FirstHandlerCase{{"view", "app"}, {"view"}}, FirstHandlerCase{{"doc", "main"}, {"view", "doc"}},
                      FirstHandlerCase{{"child", "main"}, {"view", "doc", "child"}},
                      FirstHandlerCase{{"main", "app"}, {"view", "doc", "child", "main"}},
                      FirstHandlerCase{{"app"}, {"view", "doc", "child", "main", "app"}}));

TEST_F(RoutingTest, WithoutDocumentWindowsTheFrameAndTheApplicationRemain) {
  ASSERT_TRUE(Start());
  Command(ID_FILE_CLOSE);
  ASSERT_EQ(Active(), nullptr);
  Command(ID_TEST_PROBE);
  EXPECT_EQ(Probe::Visits(), (std::vector<std::string>{"main", "app"}));
}

TEST_F(RoutingTest, ACommandSentToAChildFrameEndsAtTheApplication) {
  ASSERT_TRUE(Start());
  Active()->SendMessage(WM_COMMAND, ID_TEST_PROBE);
  EXPECT_EQ(Probe::Visits(), (std::vector<std::string>{"view", "doc", "child", "app"}));
}

TEST_F(RoutingTest, MenuItemsWithoutAHandlerOnTheRouteAreDisabled) {
  ASSERT_TRUE(Start());
  // With a document window, the document's save is on the route.
  ASSERT_TRUE(Item(ID_FILE_SAVE));
  EXPECT_FALSE(Item(ID_FILE_SAVE)->flags & MF_GRAYED);
  // Nothing to copy in an empty document: the view's update handler says so.
  EXPECT_TRUE(Item(ID_EDIT_COPY)->flags & MF_GRAYED);
  tk.Type("abc");
  Command(ID_EDIT_SELECT_ALL);
  EXPECT_FALSE(Item(ID_EDIT_COPY)->flags & MF_GRAYED);
}

TEST_F(RoutingTest, AModelessDialogsCommandsReachTheViewThatIsActiveWhenTheyArrive) {
  ASSERT_TRUE(Start());
  CDialog dialog(AFX_IDD_FIND);
  ASSERT_TRUE(dialog.Create(ActiveView()));
  EXPECT_EQ(dialog.GetOwner(), &Main()) << "a pop-up made for a view belongs to its top-level window";
  Probe::Handling() = {"view"};
  dialog.SendMessage(WM_COMMAND, ID_TEST_PROBE);
  EXPECT_EQ(Probe::Visits(), (std::vector<std::string>{"view"}));
  EXPECT_EQ(CTestView::LastProbed(), ActiveView());
  // Posted while X1 is active, delivered after X2 has become active: X2's view takes it.
  Command(ID_FILE_NEW);
  CTestView* second = ActiveView();
  Probe::Visits().clear();
  {
    ScriptedToolkit::Batch batch(tk);
    dialog.PostMessage(WM_COMMAND, ID_TEST_PROBE);
    ::SendMessage(Main().m_hWndMDIClient, WM_MDINEXT, 0, 0);
  }
  EXPECT_EQ(Probe::Visits(), (std::vector<std::string>{"view"}));
  EXPECT_NE(ActiveView(), second);
  EXPECT_EQ(CTestView::LastProbed(), ActiveView()) << "the view active on arrival, not at posting";
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace zen::test::docview
