// The folder search dialog as a user meets it: what it shows when Ctrl+G opens it (the
// selection, the active document's folder, the last search), its fields named after their
// labels and reached by their access keys, the folder chosen with the browse button, what it
// refuses (no text, no such folder, a bad pattern), and the last search kept in profile.ini
// and never in Zendrile.ini.
#include <gmock/gmock.h>

#include "FileSearchFixture.h"
#include "base/TempDir.h"

namespace zen::test {
namespace {

// Drives the folder search dialog through the scripted toolkit and compares its controls, the
// profile on disk and the query that comes out of it. SetUp starts the program; WithDialog then
// schedules the test's lambda, presses Ctrl+G and has the lambda run while the dialog is modal.
// The lambda itself has to end the dialog with a click on Cancel or OK, and checks of the results
// window come after WithDialog has returned.
class FileSearchDialog : public FileSearchTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  // Reads the file afresh at each call. A profile that does not exist yet counts as empty text,
  // which the cancel test accepts and the HasSubstr checks reject.
  std::string Profile() const { return ReadBytes(configDir.File("Zendrile/profile.ini")).value_or(""); }
};

TEST_F(FileSearchDialog, OpensOnTheSelectionAndTheActiveDocumentsFolder) {
  const std::string file = DataFile("notes.txt");
  WriteBytes(file, "find the needle here\r\n");
  OpenThroughDialog(file);
  // Offsets 9 to 15 are "needle": "find " takes 0 to 4 and "the " takes 5 to 8, and the end offset
  // is exclusive.
  Select(9, 15);
  bool shown = false;
  ASSERT_TRUE(WithDialog([&](CFileSearchDlg& dialog) {
    shown = true;
    EXPECT_EQ(tk->Peer(dialog.m_hWnd).text, Sj("ﾌｫﾙﾀﾞ内の検索 ( Grep )"));
    EXPECT_EQ(DlgText(dialog, IDC_SEARCH_TEXT), "needle");
    EXPECT_EQ(DlgText(dialog, IDC_SEARCH_FOLDER), dataDir.path().string());
    EXPECT_EQ(DlgText(dialog, IDC_SEARCH_PATTERNS), "*.*");
    EXPECT_TRUE(Ticked(dialog, IDC_SEARCH_SUBFOLDERS));
    EXPECT_FALSE(Ticked(dialog, IDC_SEARCH_MATCH_CASE));
    EXPECT_FALSE(Ticked(dialog, IDC_SEARCH_REGEX));
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_SEARCH_TEXT));
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    // TypeInto backspaces until the edit is empty and then types nothing, so OK has to be disabled
    // by the deletion alone.
    TypeInto(dialog, IDC_SEARCH_TEXT, "");
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing to search for";
    tk->ClickDlgButton(dialog.m_hWnd, IDCANCEL);
  }));
  EXPECT_TRUE(shown);
  EXPECT_EQ(Children().size(), 2u) << "the new document and notes.txt; cancelled: no results window";
  EXPECT_EQ(Profile().find("File Search"), std::string::npos) << "nothing kept after a cancel";
}

TEST_F(FileSearchDialog, TheLastSearchIsKeptInTheProfileAndShownNextTime) {
  Put("a.txt", "x\r\n");
  // "(none)" stands for a file that does not exist, so the comparison below also fails if the
  // search creates the file.
  const std::string settingsBefore = ReadBytes(ProgramFile("Zendrile.ini")).value_or("(none)");
  // The three flags are subfolders, match case and regex, set to the opposite of what the first
  // test finds on a fresh start. Values that merely fell back to the defaults would therefore fail
  // the checks at the second opening.
  CResultsDoc* results = Search(Sj("検索語"), tree.path().string(), "*.txt;*.c", false, true, true);
  ASSERT_NE(results, nullptr);
  EXPECT_THAT(Profile(), ::testing::HasSubstr("[File Search]\n"));
  EXPECT_THAT(Profile(), ::testing::HasSubstr("Folder=" + tree.path().string() + "\n"));
  EXPECT_THAT(Profile(), ::testing::HasSubstr("Text=検索語\n")) << "in UTF-8";
  EXPECT_THAT(Profile(), ::testing::HasSubstr("Files=*.txt;*.c\n"));
  EXPECT_EQ(ReadBytes(ProgramFile("Zendrile.ini")).value_or("(none)"), settingsBefore);

  // From a window with no selection and no file: the search as it was left.
  ASSERT_TRUE(Command(ID_FILE_NEW));
  ASSERT_TRUE(WithDialog([&](CFileSearchDlg& dialog) {
    EXPECT_EQ(DlgText(dialog, IDC_SEARCH_TEXT), Sj("検索語"));
    EXPECT_EQ(DlgText(dialog, IDC_SEARCH_FOLDER), tree.path().string());
    EXPECT_EQ(DlgText(dialog, IDC_SEARCH_PATTERNS), "*.txt;*.c");
    EXPECT_FALSE(Ticked(dialog, IDC_SEARCH_SUBFOLDERS));
    EXPECT_TRUE(Ticked(dialog, IDC_SEARCH_MATCH_CASE));
    EXPECT_TRUE(Ticked(dialog, IDC_SEARCH_REGEX));
    tk->ClickDlgButton(dialog.m_hWnd, IDCANCEL);
  }));
}

struct FieldCase {
  const char* name;
  int field;
  UINT key;
  const char* label;   // UTF-8
  const char* spoken;  // UTF-8
};

// Inherits SetUp, so the program is started anew for each row of the table.
class FileSearchFields : public FileSearchDialog, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FileSearchFields, EachEditIsNamedAfterTheLabelOnItsRowAndItsKeyFocusesIt) {
  const FieldCase& c = GetParam();
  ASSERT_TRUE(WithDialog([&](CFileSearchDlg& dialog) {
    const ScriptedPeer& edit = tk->Peer(dialog.GetDlgItem(c.field)->m_hWnd);
    EXPECT_EQ(edit.accessibleName, Sj(c.spoken));
    ASSERT_NE(edit.label, nullptr);
    EXPECT_EQ(edit.label->text, Sj(c.label));
    // The dialog opens with the focus on the text edit, so without this move the "Text" case would
    // pass even if Alt+N did nothing.
    dialog.GetDlgItem(IDCANCEL)->SetFocus();
    tk->PressKey(c.key, toolkit::sink::Modifiers{.alt = true});
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(c.field));
    tk->ClickDlgButton(dialog.m_hWnd, IDCANCEL);
  }));
}

// The "&" in a label marks its access key, and the spoken name is the label without the key in
// parentheses and the colon: "フォルダ(&D):" is read as "フォルダ". The lambda turns the name field into
// the test's suffix, so names have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, FileSearchFields,
    ::testing::Values(FieldCase{"Text", IDC_SEARCH_TEXT, 'N', "検索する文字列(&N):", "検索する文字列"},
                      FieldCase{"Folder", IDC_SEARCH_FOLDER, 'D', "フォルダ(&D):", "フォルダ"},
                      FieldCase{"Patterns", IDC_SEARCH_PATTERNS, 'T', "ファイルの種類(&T):", "ファイルの種類"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FileSearchDialog, TheBrowseButtonChoosesAFolderEvenOneWhoseNameIsNoUtf8) {
  // A folder named in Shift_JIS bytes, as a Windows disk has them: not UTF-8.
  const std::string folder = tree.File("\x83\x5c\x83\x74\x83\x67");  // ソフト
  // The second byte, 5C, is a backslash, which is an ordinary character in a Linux file name. The
  // path is thus one folder with a six-byte name, and the "/" alone separates it from inside.txt.
  Put("\x83\x5c\x83\x74\x83\x67/inside.txt", "a match\r\n");
  // Set before the dialog opens, because the click on the browse button asks for the answer at
  // once.
  tk->AnswerFileDialog(toolkit::FileDialogResult{folder, 0, false});
  ASSERT_TRUE(WithDialog([&](CFileSearchDlg& dialog) {
    TypeInto(dialog, IDC_SEARCH_TEXT, "match");
    TypeInto(dialog, IDC_SEARCH_FOLDER, tree.path().string());
    ASSERT_TRUE(tk->ClickDlgButton(dialog.m_hWnd, IDC_BROWSE_FOLDER));
    ASSERT_EQ(tk->fileDialogs.size(), 1u);
    EXPECT_TRUE(tk->fileDialogs[0].folder) << "a folder is chosen, not a file";
    EXPECT_EQ(tk->fileDialogs[0].initialName, tree.path().string()) << "starting where the edit says";
    // Shown with a replacement character where its bytes are no text.
    EXPECT_EQ(DlgTextUtf8(dialog, IDC_SEARCH_FOLDER), tree.path().string() + "/\xEF\xBF\xBD\\\xEF\xBF\xBDt\xEF\xBF\xBDg");
    tk->ClickDlgButton(dialog.m_hWnd, IDOK);
  }));
  CResultsDoc* results = ActiveResults();
  ASSERT_NE(results, nullptr);
  WaitForEnd(results);
  // The edit cannot give these bytes back, since each 83 is shown as the same replacement
  // character. The chosen path has to reach the query by another way than the displayed text.
  EXPECT_EQ(results->GetQuery().strFolder.str(), folder) << "the folder's own bytes";
  // Shown with a replacement character for each byte that is no UTF-8.
  const std::string shown = tree.path().string() + "/\xEF\xBF\xBD\\\xEF\xBF\xBDt\xEF\xBF\xBDg/inside.txt(1,3): a match";
  // ResultLines returns program text, so the expected UTF-8 line is converted before the
  // comparison. The position (1,3) counts from 1: "a" is column 1, the space 2 and "match" starts
  // at 3.
  EXPECT_EQ(ResultLines(*results), (std::vector<std::string>{encoding::ProgramTextFromUtf8(shown)}));
}

// Both faults are typed at the start but come up one at a time. With regex off, "(unclosed" is
// valid text, so the first OK complains of the folder; with the folder corrected and regex ticked,
// the second complains of the pattern. The list of message boxes grows, hence the sizes 1 and 2,
// and each answer is set before the click that raises its box. The focus checks show that the user
// is sent to the field to correct.
TEST_F(FileSearchDialog, ANonexistentFolderOrABadPatternIsRefusedAndTheDialogStays) {
  ASSERT_TRUE(WithDialog([&](CFileSearchDlg& dialog) {
    TypeInto(dialog, IDC_SEARCH_TEXT, "(unclosed");
    TypeInto(dialog, IDC_SEARCH_FOLDER, tree.File("missing"));
    tk->AnswerMessageBox(IDOK);
    tk->ClickDlgButton(dialog.m_hWnd, IDOK);
    ASSERT_EQ(tk->messageBoxes.size(), 1u);
    EXPECT_THAT(tk->messageBoxes[0].text, ::testing::StartsWith(Sj("フォルダが見つかりません: ")));
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_SEARCH_FOLDER));

    TypeInto(dialog, IDC_SEARCH_FOLDER, tree.path().string());
    SetTicked(dialog, IDC_SEARCH_REGEX, true);
    tk->AnswerMessageBox(IDOK);
    tk->ClickDlgButton(dialog.m_hWnd, IDOK);
    ASSERT_EQ(tk->messageBoxes.size(), 2u);
    EXPECT_THAT(tk->messageBoxes[1].text, ::testing::StartsWith(Sj("正規表現が正しくありません。")));
    EXPECT_THAT(tk->messageBoxes[1].text, ::testing::HasSubstr("end pattern with unmatched parenthesis"));
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_SEARCH_TEXT));

    SetTicked(dialog, IDC_SEARCH_REGEX, false);  // as plain text it is fine
    tk->ClickDlgButton(dialog.m_hWnd, IDOK);
  }));
  ASSERT_NE(ActiveResults(), nullptr);
  EXPECT_EQ(ActiveResults()->GetQuery().strText.str(), "(unclosed");
}

}  // namespace
}  // namespace zen::test
