// Which label names which edit of a dialog, whatever the template's order: the label on the
// edit's row, to its left (the nearer one where a row holds two pairs). Its access key
// focuses that edit and the edit is named after it for a screen reader, without the key's
// marker and the colon. A label above its edit names nothing; its key goes to the next tab
// stop, as before.
#include "DialogFixture.h"

namespace dlgtest {
namespace {

using zen::toolkit::sink::Modifiers;

class DialogLabels : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(dialog.Create(IDD_LABELS, &viewA));
    dialog.GetDlgItem(IDCANCEL)->SetFocus();
  }
  void TearDown() override {
    dialog.DestroyWindow();
    DialogTest::TearDown();
  }
  CDialog dialog;
};

struct LabelCase {
  int field;
  const char* label;  // the label's text as shown, null for none (UTF-8)
  const char* name;   // what a screen reader says (UTF-8)
};

TEST_F(DialogLabels, EachEditIsNamedAfterTheLabelOnItsRow) {
  for (const LabelCase& c : {LabelCase{IDC_NAME, "&Name:", "Name"}, LabelCase{IDC_AGE, "A&ge", "Age"},
                             LabelCase{IDC_NOTES, "メモ && 備考(&M)：", "メモ & 備考"},
                             LabelCase{IDC_RANDD, "R&D:", "R&D"}, LabelCase{IDC_BELOW, nullptr, ""},
                             LabelCase{IDC_BARE, nullptr, ""}}) {
    SCOPED_TRACE(c.field);
    const zen::test::ScriptedPeer& edit = PeerOf(&dialog, c.field);
    EXPECT_EQ(edit.accessibleName, CString::FromUtf8(c.name).str());
    if (c.label) {
      ASSERT_NE(edit.label, nullptr);
      EXPECT_EQ(edit.label->text, CString::FromUtf8(c.label).str());
    } else {
      EXPECT_EQ(edit.label, nullptr);
    }
  }
}

TEST_F(DialogLabels, EachLabelsAccessKeyFocusesItsEdit) {
  struct KeyCase {
    UINT key;
    int focused;
  };
  // Below's edit is the next tab stop after it; A&ge's is not (the Name edit is).
  for (const KeyCase& c : {KeyCase{'G', IDC_AGE}, KeyCase{'N', IDC_NAME}, KeyCase{'B', IDC_BELOW},
                           KeyCase{'M', IDC_NOTES}}) {
    SCOPED_TRACE(static_cast<char>(c.key));
    dialog.GetDlgItem(IDCANCEL)->SetFocus();
    EXPECT_EQ(tk.PressKey(c.key, Modifiers{.alt = true}), zen::toolkit::sink::KeyResult::Consumed);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(c.focused));
    EXPECT_EQ(PeerOf(&dialog, c.focused).editSelection, std::make_pair(0, -1));
  }
}

TEST_F(DialogLabels, AnSsNoPrefixLabelHasNoAccessKeyAndADisabledEditTakesNone) {
  tk.PressKey('D', Modifiers{.alt = true});
  EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDCANCEL)) << "R&D: shows its ampersand";
  dialog.GetDlgItem(IDC_AGE)->EnableWindow(FALSE);
  tk.PressKey('G', Modifiers{.alt = true});
  EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDCANCEL));
}

}  // namespace
}  // namespace dlgtest
