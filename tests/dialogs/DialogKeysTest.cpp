// The keyboard of a dialog: Enter on the default button (enabled or not), Esc and the close
// box, Tab order, access keys, and check boxes that tick themselves.
#include "DialogFixture.h"

namespace dlgtest {
namespace {

using ::testing::ElementsAre;
using zen::toolkit::sink::Modifiers;

TEST_F(DialogTest, EnterOnADisabledDefaultButtonDoesNothing) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  ASSERT_FALSE(dlg->GetDlgItem(IDC_GO)->IsWindowEnabled());
  // Opening the dialog has already logged "init", so the log is emptied to leave only what the key
  // causes.
  Log().clear();
  EXPECT_EQ(tk.PressKey(VK_RETURN), zen::toolkit::sink::KeyResult::Consumed);
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(IsWindow(dlg->m_hWnd));
  EXPECT_EQ(PeerOf(dlg, IDC_TEXT).text, "") << "the edit did not take the key either";
}

TEST_F(DialogTest, EnterRunsTheEnabledDefaultButton) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  tk.Type("x");  // the edit's update enables the default button
  Log().clear();
  tk.PressKey(VK_RETURN);
  // The command was sent, so the view's entry falls between the button's two entries.
  EXPECT_THAT(Log(), ElementsAre("go", "viewA:sent", "go returned"));
  EXPECT_EQ(CWnd::GetFocus(), dlg->GetDlgItem(IDC_TEXT)) << "the focus stays in the edit";
}

TEST_F(DialogTest, EnterOnAFocusedPushButtonPressesThatButton) {
  TestDialog* dlg = OpenTestDialog(&viewA, nullptr, "x");
  dlg->GetDlgItem(IDC_POST)->SetFocus();
  Log().clear();
  tk.PressKey(VK_RETURN);
  // Enter goes to the focused button and not to the default one, so "go" is missing. The posted
  // command runs after the click handler has returned.
  EXPECT_THAT(Log(), ElementsAre("post", "post returned", "viewA:posted"));
}

TEST_F(DialogTest, EscAndTheCloseBoxRunOnCancel) {
  // Only the window handle is kept, because the dialog object is gone once its window is
  // destroyed.
  const HWND byEsc = OpenTestDialog(&viewA)->m_hWnd;
  Log().clear();
  tk.PressKey(VK_ESCAPE);
  EXPECT_THAT(Log(), ElementsAre("cancel"));
  EXPECT_FALSE(IsWindow(byEsc));

  const HWND byClose = OpenTestDialog(&viewA)->m_hWnd;
  Log().clear();
  tk.ClickClose(byClose);
  EXPECT_THAT(Log(), ElementsAre("cancel"));
  EXPECT_FALSE(IsWindow(byClose));
}

TEST_F(DialogTest, DefaultCancelOfAModelessDialogHidesIt) {
  // A plain CDialog is used because TestDialog overrides OnCancel. The base version leaves the
  // window alive but hidden, and the toolkit's side must agree.
  CDialog dialog(IDD_TEST);
  ASSERT_TRUE(dialog.Create(&viewA));
  tk.PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_FALSE(PeerOf(&dialog).visible);
}

TEST_F(DialogTest, CheckBoxTicksItselfAndReportsTheClick) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  Log().clear();
  ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_CHECK));
  EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_CHECK), 1u);
  EXPECT_EQ(PeerOf(dlg, IDC_CHECK).check, 1);
  ASSERT_TRUE(tk.ClickDlgButton(dlg->m_hWnd, IDC_CHECK));
  EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_CHECK), 0u);
  dlg->GetDlgItem(IDC_CHECK)->SetFocus();
  // Space on the focused box counts as a click: the tick goes from 0 back to 1 and is reported a
  // third time.
  tk.PressKey(VK_SPACE);
  EXPECT_THAT(Log(), ElementsAre("check:1", "check:0", "check:1"));
}

TEST_F(DialogTest, CheckDlgButtonSetsTheTickWithoutAClick) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  Log().clear();
  // Setting the tick from code must not call the click handler, so the log stays empty.
  dlg->CheckDlgButton(IDC_CHECK, 1);
  EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_CHECK), 1u);
  EXPECT_EQ(PeerOf(dlg, IDC_CHECK).check, 1);
  EXPECT_TRUE(Log().empty());
}

TEST_F(DialogTest, TabMovesThroughEnabledTabStopsInTemplateOrder) {
  TestDialog* dlg = OpenTestDialog(&viewA);  // IDC_GO is disabled
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) {
    tk.PressKey(VK_TAB);
    order.push_back(CWnd::GetFocus()->GetDlgCtrlID());
  }
  // The focus starts in the edit. Five Tabs visit the other enabled stops and wrap round to the
  // edit, and the sixth begins again at IDC_POST, passing over the disabled IDC_GO.
  EXPECT_EQ(order, (std::vector<int>{IDC_POST, IDC_CHECK, IDCANCEL, IDC_OTHER, IDC_TEXT, IDC_POST}));
  // From IDC_POST the first step back lands on the edit, again skipping IDC_GO, and the second
  // wraps to the last stop.
  tk.PressKey(VK_TAB, Modifiers{.shift = true});
  tk.PressKey(VK_TAB, Modifiers{.shift = true});
  EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_OTHER) << "back across the start of the order";
  EXPECT_TRUE(PeerOf(dlg, IDC_OTHER).focused);
}

TEST_F(DialogTest, AccessKeysFocusTheControlAfterALabelAndPressButtons) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  // The focus is moved off the edit first, so that Alt+T has something to change.
  dlg->GetDlgItem(IDCANCEL)->SetFocus();
  tk.PressKey('T', Modifiers{.alt = true});
  EXPECT_EQ(CWnd::GetFocus(), dlg->GetDlgItem(IDC_TEXT));
  Log().clear();
  // Alt+C belongs to "&Check" alone, as the Cancel button's text marks no access key.
  tk.PressKey('C', Modifiers{.alt = true});
  tk.PressKey('G', Modifiers{.alt = true});  // disabled: nothing
  EXPECT_THAT(Log(), ElementsAre("check:1"));
}

TEST_F(DialogTest, KeysTheDialogLeavesAloneReachTheFocusedEdit) {
  TestDialog* dlg = OpenTestDialog(&viewA);
  // Native means the dialog did not use the key and left it to the edit. Without Shift it arrives
  // as a lower-case "q".
  EXPECT_EQ(tk.PressKey('Q'), zen::toolkit::sink::KeyResult::Native);
  EXPECT_EQ(PeerOf(dlg, IDC_TEXT).text, "q");
}

TEST_F(DialogTest, TheFramesAcceleratorsDoNotTakeTheDialogsKeys) {
  // This half shows that Ctrl+V does reach the view through the accelerator table. Without it, the
  // empty log at the end would prove nothing.
  viewA.SetFocus();
  tk.PressKey('V', Modifiers{.control = true});
  ASSERT_THAT(Log(), ElementsAre("viewA:paste")) << "the accelerator works in the view";

  OpenTestDialog(&viewA);
  Log().clear();
  EXPECT_EQ(tk.PressKey('V', Modifiers{.control = true}), zen::toolkit::sink::KeyResult::Native)
      << "Ctrl+V is left to the edit's own widget";
  EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace dlgtest
