// A modeless dialog: a top-level pop-up owned by its parent's top-level window, whose
// commands go on to that owner and from there to the view active at that moment.
#include "DialogFixture.h"

namespace dlgtest {
namespace {

using ::testing::ElementsAre;

// The parent passed in is a view, yet the owner must be the frame: a pop-up is owned by the
// top-level window above the given parent. The test checks this both through the framework's calls
// and on the peer.
TEST_F(DialogTest, CreatedWithTheViewAsParentItIsATopLevelWindowOwnedByTheFrame) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetOwner(), &frame);
  EXPECT_EQ(dlg->GetStyle() & WS_CHILD, 0u);
  EXPECT_EQ(dlg->GetParentOwner(), dlg) << "not a child of anything";
  EXPECT_TRUE(dlg->IsWindowVisible()) << "the template's visible style shows it at once";
  EXPECT_EQ(CWnd::GetActiveWindow(), dlg);
  EXPECT_EQ(CWnd::GetFocus(), dlg->GetDlgItem(IDC_TEXT)) << "OnInitDialog returned TRUE: the first tab stop";
  EXPECT_EQ(PeerOf(dlg).kind, zen::toolkit::PeerKind::Dialog);
  EXPECT_EQ(PeerOf(dlg).owner, &PeerOf(&frame));
}

TEST_F(DialogTest, SentCommandReachesTheViewActiveWhenItIsProcessed) {
  // The text "x" matters: the button IDC_GO is enabled by the edit's update handler and stays
  // disabled while the edit is empty.
  TestDialog* dlg = OpenTestDialog(&viewA, nullptr, "x");
  frame.m_pActiveView = &viewB;  // another window became active after the dialog opened
  // Drops what initialisation logged, so the list below holds the click's entries alone.
  Log().clear();
  ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_GO));
  // "viewB:sent" stands between the two entries of the click handler, so a sent command is
  // finished before the sender goes on. It reaches viewB, because the active view is looked up at
  // that moment and not remembered from creation.
  EXPECT_THAT(Log(), ElementsAre("go", "viewB:sent", "go returned"));
}

TEST_F(DialogTest, PostedCommandArrivesAfterTheClickHandlerReturned) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  Log().clear();
  {
    // The batch holds back waiting messages until its scope ends, which makes the moment between
    // the handler's return and the delivery visible.
    zen::test::ScriptedToolkit::Batch batch(tk);
    ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_POST));
    EXPECT_THAT(Log(), ElementsAre("post", "post returned"));
  }
  // Checked after the batch has closed, when the posted command has been delivered.
  EXPECT_THAT(Log(), ElementsAre("post", "post returned", "viewA:posted"));
}

// The posted command waits in the queue while the cancel destroys the window it was posted to, so
// it is dropped: "viewA:posted" must not appear. The dialog must not be touched after the batch,
// as its window is gone.
TEST_F(DialogTest, PostedCommandGoesWithTheDialogClosedBeforeDelivery) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  Log().clear();
  {
    zen::test::ScriptedToolkit::Batch batch(tk);  // the cancel is already waiting
    ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_POST));
    ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDCANCEL));
  }
  EXPECT_THAT(Log(), ElementsAre("post", "post returned", "cancel"));
}

// The command goes to the view first and then on to the frame, which logs "frame:next". An
// unhandled command leaves no entry and does no harm to the dialog.
TEST_F(DialogTest, CommandTheViewLacksIsHandledByTheFrameAndOneNobodyHandlesIsIgnored) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  Log().clear();
  ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_OTHER));
  EXPECT_THAT(Log(), ElementsAre("frame:next"));
  EXPECT_TRUE(IsWindow(dlg->m_hWnd));
}

// The click handlers run to their end as usual; just the view's entries are absent. A missing view
// must neither stop the route with an error nor bring back viewA.
TEST_F(DialogTest, WithNoActiveViewTheViewCommandsDoNothing) {
  TestDialog* dlg = OpenTestDialog(&viewA, nullptr, "x");
  frame.m_pActiveView = nullptr;
  Log().clear();
  ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_GO));
  ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_POST));
  EXPECT_THAT(Log(), ElementsAre("go", "go returned", "post", "post returned"));
}

TEST_F(DialogTest, EnUpdateArrivesForTextSetByTheProgramDuringInitialisation) {
  TestDialog* dlg = OpenTestDialog(&viewA, nullptr, "abc");
  // The log is not cleared here, since initialisation is what is tested: the text set within it
  // raises the update at once, after "init".
  EXPECT_THAT(Log(), ElementsAre("init", "update:abc"));
  EXPECT_TRUE(dlg->GetDlgItem(IDC_GO)->IsWindowEnabled()) << "the handler enabled the button during init";
  EXPECT_TRUE(PeerOf(dlg, IDC_GO).enabled);
  EXPECT_EQ(PeerOf(dlg, IDC_TEXT).text, "abc");
}

TEST_F(DialogTest, EnUpdateArrivesForTypingAndForSetDlgItemText) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  Log().clear();
  tk.Type("ab");
  tk.PressKey(VK_BACK);
  dlg->SetDlgItemText(IDC_TEXT, "");
  // One entry per change: "a" and "ab" for the typing, "a" for the backspace, and an empty one for
  // the text set by the program. The last also disables the button again.
  EXPECT_THAT(Log(), ElementsAre("update:a", "update:ab", "update:a", "update:"));
  EXPECT_FALSE(dlg->GetDlgItem(IDC_GO)->IsWindowEnabled());
}

TEST_F(DialogTest, SelfOwningDialogIsReleasedWhenCancelDestroysItsWindow) {
  bool released = false;
  TestDialog* dlg = OpenTestDialog(&viewA, &released);
  // The handle is copied first, because the cancel frees the object and dlg may not be read
  // afterwards.
  const HWND hwnd = dlg->m_hWnd;
  EXPECT_FALSE(released);
  ASSERT_TRUE(tk.ClickDlgButton(hwnd, IDCANCEL));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(tk.PeerOf(hwnd), nullptr) << "its peer is gone from the screen";
  EXPECT_TRUE(released);
}

// The classic form: the object deletes itself once its window is gone.
class SelfDeletingDialog : public TestDialog {
 public:
  using TestDialog::TestDialog;
  // Runs as the last step of destroying the window. The object must come from new, and nothing may
  // use its members after this call.
  void PostNcDestroy() override { delete this; }
};

TEST_F(DialogTest, ADialogDeletingItselfInPostNcDestroyIsReleasedOnce) {
  bool released = false;
  // Created directly with new and given to no owner, so the delete in PostNcDestroy is what frees
  // it. A second release by the framework would free the same memory twice.
  auto* dlg = new SelfDeletingDialog(&released);
  ASSERT_TRUE(dlg->Create(IDD_TEST, &viewA));
  tk.PressKey(VK_ESCAPE);
  EXPECT_TRUE(released);
}

TEST_F(DialogTest, SelfOwningDialogGoesWithItsOwner) {
  bool released = false;
  TestDialog* dlg = OpenTestDialog(&viewA, &released);
  const HWND hwnd = dlg->m_hWnd;
  // The dialog gets no message of its own; destroying the owner takes the owned window along, and
  // the object goes with that window just as after a cancel.
  frame.DestroyWindow();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(released);
}

TEST_F(DialogTest, SeveralDialogsAtOnceEachReleasedOnItsOwn) {
  bool firstReleased = false, secondReleased = false;
  TestDialog* first = OpenTestDialog(&viewA, &firstReleased);
  TestDialog* second = OpenTestDialog(&viewB, &secondReleased);
  ASSERT_NE(first->m_hWnd, second->m_hWnd);
  tk.ClickClose(first->m_hWnd);
  EXPECT_TRUE(firstReleased);
  // The second dialog has its own flag and window, so releasing the first must leave both alone.
  EXPECT_FALSE(secondReleased);
  EXPECT_TRUE(IsWindow(second->m_hWnd));
  tk.ClickClose(second->m_hWnd);
  EXPECT_TRUE(secondReleased);
}

TEST_F(DialogTest, InitialisationReturningFalseKeepsTheFocusItChose) {
  auto dialog = std::make_unique<TestDialog>();
  // Makes the initialisation put the focus on this control itself. Creation must then leave it
  // there and not move it to the first tab stop, IDC_TEXT, as it does in the first test.
  dialog->m_initFocus = IDC_POST;
  ASSERT_TRUE(dialog->Create(IDD_TEST, &viewA));
  EXPECT_EQ(CWnd::GetFocus(), dialog->GetDlgItem(IDC_POST));
}

TEST_F(DialogTest, CreateFailsForAMissingTemplate) {
  CDialog dialog;
  EXPECT_FALSE(dialog.Create(9999, &viewA));
  // A failed Create must leave no half-made window behind, so the object still counts as having
  // none.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
}  // namespace dlgtest
