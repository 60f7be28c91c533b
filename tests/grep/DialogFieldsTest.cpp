// The fields of the program's dialogs as a keyboard or screen-reader user meets them: each
// label's access key focuses the edit on the label's row (in the Grep dialog both labels come
// before both edits in the template, so the control after the second label is the find edit),
// and each edit is named after that label.
#include "GrepFixture.h"
#include "framework/richedit/FindReplaceDialog.h"

namespace zen::test {
namespace {

struct FieldCase {
  const char* name;
  UINT command;          // what opens the dialog (a menu item or an accelerator)
  int field;             // the edit
  UINT key;              // the access key of its label
  const char* label;     // the label's text (UTF-8)
  const char* spoken;    // the edit's name for a screen reader (UTF-8)
};

class DialogFields : public GrepTest, public ::testing::WithParamInterface<FieldCase> {
 protected:
  // The dialog the command opens, with the focus on its cancel button, away from the edits.
  CDialog* Open(UINT command) {
    SetText("some text");
    Select(0, 4);
    SendCommand(command);
    auto* dialog = dynamic_cast<CDialog*>(CWnd::GetActiveWindow());
    if (dialog) dialog->GetDlgItem(IDCANCEL)->SetFocus();
    return dialog;
  }
};

TEST_P(DialogFields, TheLabelsAccessKeyFocusesItsEditWithTheTextSelected) {
  const FieldCase& c = GetParam();
  CDialog* dialog = Open(c.command);
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(CWnd::GetFocus(), dialog->GetDlgItem(c.field));
  EXPECT_EQ(tk->PressKey(c.key, toolkit::sink::Modifiers{.alt = true}), toolkit::sink::KeyResult::Consumed);
  EXPECT_EQ(CWnd::GetFocus(), dialog->GetDlgItem(c.field));
  EXPECT_EQ(tk->Peer(dialog->GetDlgItem(c.field)->m_hWnd).editSelection, std::make_pair(0, -1));
}

TEST_P(DialogFields, TheEditIsNamedAfterItsLabel) {
  const FieldCase& c = GetParam();
  CDialog* dialog = Open(c.command);
  ASSERT_NE(dialog, nullptr);
  const ScriptedPeer& edit = tk->Peer(dialog->GetDlgItem(c.field)->m_hWnd);
  EXPECT_EQ(edit.accessibleName, Sj(c.spoken));
  ASSERT_NE(edit.label, nullptr);
  EXPECT_EQ(edit.label->text, Sj(c.label));
  EXPECT_EQ(edit.label->kind, toolkit::PeerKind::Static);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFields,
    ::testing::Values(
        FieldCase{"GrepFind", ID_EDIT_GREP, IDC_FIND_TEXT, 'N', "検索する文字列(&N):", "検索する文字列"},
        FieldCase{"GrepReplace", ID_EDIT_GREP, IDC_REPLACE_TEXT, 'P', "置換後の文字列(&P):", "置換後の文字列"},
        FieldCase{"FindFind", ID_EDIT_FIND, AFX_IDC_FIND_WHAT, 'N', "検索する文字列(&N):", "検索する文字列"},
        FieldCase{"ReplaceFind", ID_EDIT_REPLACE, AFX_IDC_FIND_WHAT, 'N', "検索する文字列(&N):", "検索する文字列"},
        FieldCase{"ReplaceReplace", ID_EDIT_REPLACE, AFX_IDC_REPLACE_WITH, 'P', "置換後の文字列(&P):",
                  "置換後の文字列"}),
    [](const auto& test) { return std::string(test.param.name); });

class GrepKeys : public GrepTest {};

// Alt+P once focused the find edit, and what came next replaced the search text.
TEST_F(GrepKeys, WhatIsTypedAfterAltPBecomesTheReplacementText) {
  SetText("cat dog");
  Select(0, 3);
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  tk->PressKey('P', toolkit::sink::Modifiers{.alt = true});
  Type("bird");
  EXPECT_EQ(g_strFind.str(), "cat");
  EXPECT_EQ(g_strReplace.str(), "bird");
  EXPECT_EQ(DlgText(dlg, IDC_REPLACE_TEXT), "bird");
  tk->PressKey('N', toolkit::sink::Modifiers{.alt = true});
  EXPECT_EQ(CWnd::GetFocus(), dlg->GetDlgItem(IDC_FIND_TEXT)) << "and Alt+N goes back to the find text";
}

}  // namespace
}  // namespace zen::test
