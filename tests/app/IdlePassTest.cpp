// The idle pass after each way a user changes the text: keys in the text and in the dialogs
// (the Replace dialog's and the Grep dialog's access keys), clicks on their buttons, the menu
// bar, the context menu. Whichever it was, once the program waits for more input the recovery
// journal holds what the window shows and the toolbar's Undo button is up to date; then no
// further idle pass runs until the next input.
#include <fstream>
#include <functional>
#include <iterator>

#include "app/RecoveryFixture.h"
#include "frame/MainFrm.h"
#include "grep/GrepDlg.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

const std::string kOriginal = "one cat\r\ntwo cat\r\n";

class IdlePassTest : public RecoveryFixture {
 protected:
  void SetUp() override {
    path = DataFile("memo.txt");
    WriteBytes(path, kOriginal);
  }

  // The text the only recovery journal stands for; nothing without exactly one.
  std::optional<std::string> JournalText() const {
    const std::vector<std::filesystem::path> found = Journals();
    if (found.size() != 1) return std::nullopt;
    std::ifstream in(found.front(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::optional<recovery::ParsedJournal> journal = recovery::ReadJournal(kProgramName, bytes);
    if (!journal) return std::nullopt;
    return recovery::RecoveredText(*journal, kOriginal);
  }
  bool UndoButtonEnabled() const {
    for (const auto& button : tk->Peer(MainFrame().m_wndToolBar.m_hWnd).toolButtons) {
      if (button.id == ID_EDIT_UNDO) return button.enabled;
    }
    ADD_FAILURE() << "no Undo button";
    return false;
  }

  // Alt with a letter in a dialog's edit, as the user presses it.
  void AltKeyIn(CWnd* edit, UINT letter) {
    toolkit::sink::Modifiers alt;
    alt.alt = true;
    tk->PressKeyIn(edit->m_hWnd, letter, alt);
  }
  // Deletes what a dialog's edit holds (a dialog may open with the last texts) and types text.
  void Fill(CWnd* edit, std::string_view text) {
    while (!tk->Peer(edit->m_hWnd).text.empty()) tk->PressKeyIn(edit->m_hWnd, VK_BACK);
    tk->TypeIn(edit->m_hWnd, text);
  }
  // The Replace dialog (Ctrl+H) with "cat" to find and "dog" to put in its place.
  CFindReplaceDialog& ReplaceDialog() {
    Press('H', false, true);
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
    if (!dialog) throw ScriptError("no Replace dialog");
    Fill(dialog->GetDlgItem(AFX_IDC_FIND_WHAT), "cat");
    Fill(dialog->GetDlgItem(AFX_IDC_REPLACE_WITH), "dog");
    return *dialog;
  }
  // The Grep dialog from the Edit menu with the same texts.
  CGrepDlg& GrepDialog() {
    Command(ID_EDIT_GREP);
    auto* dialog = dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow());
    if (!dialog) throw ScriptError("no Grep dialog");
    Fill(dialog->GetDlgItem(IDC_FIND_TEXT), "cat");
    Fill(dialog->GetDlgItem(IDC_REPLACE_TEXT), "dog");
    return *dialog;
  }

  std::string path;
};

struct WayIn {
  const char* name;
  std::function<void()> prepare;  // what comes before (its own idle passes run)
  std::function<void()> act;      // the one input that changes the text
};

TEST_F(IdlePassTest, EveryWayOfChangingTheTextEndsInAnIdlePassThatRecordsItAndUpdatesTheToolbar) {
  CFindReplaceDialog* replace = nullptr;
  CGrepDlg* grep = nullptr;
  const auto inReplace = [&](UINT letter) { AltKeyIn(replace->GetDlgItem(AFX_IDC_REPLACE_WITH), letter); };
  const auto inGrep = [&](UINT letter) { AltKeyIn(grep->GetDlgItem(IDC_REPLACE_TEXT), letter); };
  ASSERT_TRUE(Start({path}));
  const WayIn cases[] = {
      {"a key in the text", nullptr, [&] { Type("x"); }},
      {"Alt+A in the Replace dialog", [&] { replace = &ReplaceDialog(); }, [&] { inReplace('A'); }},
      {"Alt+R in the Replace dialog",
       [&] {
         replace = &ReplaceDialog();
         inReplace('F');  // finds the first "cat"
       },
       [&] { inReplace('R'); }},
      {"a click on the Replace dialog's replace-all button", [&] { replace = &ReplaceDialog(); },
       [&] { tk->ClickDlgButton(replace->m_hWnd, AFX_IDC_REPLACE_ALL); }},
      {"Alt+R in the Grep dialog",
       [&] {
         grep = &GrepDialog();
         inGrep('F');
       },
       [&] { inGrep('R'); }},
      {"Alt+A in the Grep dialog", [&] { grep = &GrepDialog(); }, [&] { inGrep('A'); }},
      {"the menu bar's Paste", [&] { tk->clipboard = "pasted "; }, [&] { Command(ID_EDIT_PASTE); }},
      {"the context menu's Paste",
       [&] {
         tk->clipboard = "pasted ";
         tk->AnswerPopupMenu(ID_EDIT_PASTE);
       },
       [&] { tk->Click(View().m_hWnd, {20, 4}, WM_RBUTTONDOWN); }},
  };
  for (const WayIn& way : cases) {
    SCOPED_TRACE(way.name);
    if (way.prepare) way.prepare();
    ASSERT_EQ(JournalText(), std::nullopt);  // nothing changed yet
    ASSERT_FALSE(UndoButtonEnabled());
    way.act();
    ASSERT_NE(Text(), kOriginal);
    EXPECT_EQ(JournalText(), std::optional(Text()));
    EXPECT_TRUE(UndoButtonEnabled());
    // Left alone, the program does no more idle work.
    const int passes = tk->idlePasses;
    tk->RunUntilWaiting();
    EXPECT_EQ(tk->idlePasses, passes);

    // Back to the file's text for the next case: its dialogs closed, the document reopened.
    for (CWnd* dialog : {static_cast<CWnd*>(replace), static_cast<CWnd*>(grep)}) {
      if (dialog && ::IsWindow(dialog->m_hWnd)) tk->ClickClose(dialog->m_hWnd);
    }
    replace = nullptr;
    grep = nullptr;
    tk->AnswerMessageBox(IDNO);
    ASSERT_TRUE(Command(ID_FILE_CLOSE));
    ASSERT_TRUE(Children().empty());
    OpenThroughDialog(path);
    ASSERT_EQ(Text(), kOriginal);
  }
}

TEST_F(IdlePassTest, AReplaceAllFromTheReplaceDialogsAccessKeyIsRestoredAfterAKill) {
  // Alt+A and nothing after it: the run is killed while it waits.
  ASSERT_EQ(RunThatDies({path}, [&] { AltKeyIn(ReplaceDialog().GetDlgItem(AFX_IDC_REPLACE_WITH), 'A'); }), SIGKILL);
  ASSERT_TRUE(Restart({IDYES}));
  EXPECT_EQ(Text(), "one dog\r\ntwo dog\r\n");
}

}  // namespace
}  // namespace zen::test
