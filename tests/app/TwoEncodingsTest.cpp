// Two documents side by side, as a user has them open: a UTF-8 file holding 😀, é, 〜 and
// U+E000, whose table gives them the codes F040-F043 in that order (so that 😀 has the bytes a
// CP932 file uses for U+E000), and a CP932 file holding a real F040 (U+E000) and a pair of
// bytes that is no character. Wherever text leaves one of them (copy and paste, the search
// and replacement texts, printing) it goes as its characters and comes into the other by that
// document's rule; undo and the special undo give each document back its own bytes; a killed
// run gives each back in its own encoding with its codes; each saves in every encoding as
// Python writes the text there.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/RecoveryFixture.h"
#include "editor/ZendrileView.h"
#include "framework/docview/Document.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Encoding.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "grep/GrepDlg.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

// The UTF-8 file, and the document's bytes for it (CR LF as every document has them).
constexpr const char* kUtf8File = "😀é〜\uE000 end 😀\n";
const std::string kUtf8Bytes = "\xF0\x40\xF0\x41\xF0\x42\xF0\x43 end \xF0\x40\r\n";
// The CP932 file, and its document's bytes: F040 is U+E000 there; 85 40 is no character.
const std::string kCp932Bytes = "\xF0\x40 end \x85\x40\r\n";
const std::string kFixtures = std::string(ZEN_ENCODING_FIXTURES) + "/edits/";
constexpr const char* kCp932Notice = "CP932 で表せない文字を ? に置き換えました (%d 文字)";

std::string Notice(int count) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, kCp932Notice, count);
  return Sj(buffer);
}

enum Window { kUtf8, kCp932 };

class TwoEncodingsTest : public RecoveryFixture {
 protected:
  void SetUp() override {
    edit::LastFind() = {};
    ASSERT_TRUE(Start(WriteFiles()));
    ASSERT_NO_FATAL_FAILURE(FindWindows());
    ASSERT_EQ(Bytes(kUtf8), kUtf8Bytes);
    ASSERT_EQ(TableSize(kUtf8), 4u);
    ASSERT_EQ(Bytes(kCp932), kCp932Bytes);
    Reset();
  }

  // The two files written afresh; the arguments that open them, the UTF-8 one last (active).
  std::vector<std::string> WriteFiles() {
    WriteBytes(Path(kCp932), kCp932Bytes);
    WriteBytes(Path(kUtf8), kUtf8File);
    return {Path(kCp932), Path(kUtf8)};
  }
  std::string Path(Window w) const { return DataFile(w == kUtf8 ? "utf8.txt" : "cp932.txt"); }
  // The two documents' windows, by their titles.
  void FindWindows() {
    m_windows[kUtf8] = m_windows[kCp932] = nullptr;
    for (CMDIChildWnd* child : Children()) {
      if (Title(child) == "utf8.txt") m_windows[kUtf8] = child;
      if (Title(child) == "cp932.txt") m_windows[kCp932] = child;
    }
    ASSERT_NE(m_windows[kUtf8], nullptr);
    ASSERT_NE(m_windows[kCp932], nullptr);
  }

  // Both documents as they were opened, the UTF-8 one active, and no search pending.
  void Reset() {
    Activate(kCp932);
    SetText(kCp932Bytes);
    Activate(kUtf8);
    SetUtf8File(kUtf8File);
    g_nUndoKind = 0;
    tk->beeps.clear();
  }

  void Activate(Window w) { tk->Activate(m_windows[w]->m_hWnd); }
  std::string EncodingOf(Window w) const {
    return std::string(encoding::StatusName(Model(w).Document().GetFileEncoding()));
  }
  CZendrileView& ViewOf(Window w) const { return *dynamic_cast<CZendrileView*>(m_windows[w]->GetActiveView()); }
  edit::EditModel& Model(Window w) const { return ViewOf(w).GetRichEditCtrl().GetModel(); }
  std::string Bytes(Window w) const { return Model(w).GetText(); }
  std::size_t TableSize(Window w) const {
    const encoding::CodeTable* codes = Model(w).Document().Codes();
    return codes ? codes->Size() : 0;
  }
  // What a document holds, as its characters.
  std::string CharactersOf(Window w) {
    Activate(w);
    return Characters();
  }
  std::pair<long, long> SelOf(Window w) {
    Activate(w);
    return Sel();
  }

  // The Grep dialog with the texts typed into its edits (UTF-8, as the input method gives them).
  CGrepDlg* OpenGrepWith(std::string_view find, std::string_view replace) {
    Select(0, 0);
    if (!Command(ID_EDIT_GREP)) return nullptr;
    auto* dlg = dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow());
    if (!dlg) return nullptr;
    tk->TypeUtf8In(dlg->GetDlgItem(IDC_FIND_TEXT)->m_hWnd, find);
    tk->TypeUtf8In(dlg->GetDlgItem(IDC_REPLACE_TEXT)->m_hWnd, replace);
    return dlg;
  }

  // The find dialog (Ctrl+F) on the active window: the text typed into its emptied edit, then
  // "next"; the dialog is closed again.
  void FindInDialog(std::string_view utf8) {
    Press('F', false, true);
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
    ASSERT_NE(dialog, nullptr);
    const HWND findWhat = dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd;
    while (!tk->Peer(findWhat).text.empty()) tk->PressKeyIn(findWhat, VK_BACK);
    tk->TypeUtf8In(findWhat, utf8);
    EXPECT_EQ(tk->Peer(findWhat).text, utf8) << "the edit takes every character";
    ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, IDOK));
    dialog->DestroyWindow();
  }

  // Ctrl+F (find next) or Ctrl+H (replace all) on the active window with the regular-expression
  // box ticked, the pattern typed into its emptied edit; the dialog is closed again.
  void RegexInDialog(bool replace, std::string_view pattern, std::string_view replacement = {}) {
    Press(replace ? 'H' : 'F', false, true);
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
    ASSERT_NE(dialog, nullptr);
    const auto typeInto = [&](int id, std::string_view utf8) {
      const HWND edit = dialog->GetDlgItem(id)->m_hWnd;
      while (!tk->Peer(edit).text.empty()) tk->PressKeyIn(edit, VK_BACK);
      tk->TypeUtf8In(edit, utf8);
    };
    typeInto(AFX_IDC_FIND_WHAT, pattern);
    if (replace) typeInto(AFX_IDC_REPLACE_WITH, replacement);
    if (!dialog->IsDlgButtonChecked(AFX_IDC_REGEX)) {
      ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_REGEX));
    }
    ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, replace ? AFX_IDC_REPLACE_ALL : IDOK));
    dialog->DestroyWindow();
  }

  CMDIChildWnd* m_windows[2] = {};
};

// ---- Copy and paste ----

struct PasteRow {
  const char* name;
  // What is copied (a selection of a window), or what another program or Zendrile process
  // put on the clipboard.
  std::optional<Window> from;
  std::pair<long, long> selection;
  const char* otherText;                  // UTF-8
  std::optional<std::string> otherBytes;  // Zendrile's format from a CP932 document elsewhere
  // What the clipboard then holds.
  const char* clipboard;
  std::optional<std::string> clipboardCp932;
  // Pasted at a position of a window: its bytes and characters afterwards, the status bar.
  Window to;
  long at;
  std::string bytes;
  const char* characters;
  int questionMarks;
};

TEST_F(TwoEncodingsTest, CopyAndPasteCarryTheCharactersNotTheCodes) {
  const std::string ready = MessagePane();
  const PasteRow rows[] = {
      {"UTF-8 into CP932: 😀 and é become ?, 〜 CP932's own, U+E000 the real F040", kUtf8, {0, 8}, nullptr,
       std::nullopt, "😀é〜\uE000", std::nullopt, kCp932, 0,
       "??\x81\x60\xF0\x40" + kCp932Bytes, "??～\uE000\uE000 end \uFFFD\r\n", 2},
      {"CP932 into UTF-8: F040 is U+E000 there, its code F043 here (F040 here is 😀)", kCp932, {0, 2}, nullptr,
       std::nullopt, "\uE000", std::string("\xF0\x40"), kUtf8, 8,
       "\xF0\x40\xF0\x41\xF0\x42\xF0\x43\xF0\x43 end \xF0\x40\r\n", "😀é〜\uE000\uE000 end 😀\r\n", 0},
      {"UTF-8 within itself: the same code", kUtf8, {0, 2}, nullptr, std::nullopt, "😀", std::nullopt, kUtf8,
       8, "\xF0\x40\xF0\x41\xF0\x42\xF0\x43\xF0\x40 end \xF0\x40\r\n", "😀é〜\uE000😀 end 😀\r\n", 0},
      {"CP932 within itself: bytes that are no character, exactly", kCp932, {7, 9}, nullptr, std::nullopt,
       "\uFFFD", std::string("\x85\x40"), kCp932, 0, "\x85\x40" + kCp932Bytes,
       "\uFFFD\uE000 end \uFFFD\r\n", 0},
      {"CP932 into UTF-8: bytes that are no character come as U+FFFD", kCp932, {7, 9}, nullptr, std::nullopt,
       "\uFFFD", std::string("\x85\x40"), kUtf8, 0, "\xF0\x44" + kUtf8Bytes, "\uFFFD😀é〜\uE000 end 😀\r\n", 0},
      {"another program into UTF-8: new codes", std::nullopt, {}, "🎉ü", std::nullopt, "🎉ü", std::nullopt, kUtf8, 0,
       "\xF0\x44\xF0\x45" + kUtf8Bytes, "🎉ü😀é〜\uE000 end 😀\r\n", 0},
      {"another program into CP932", std::nullopt, {}, "🎉ü", std::nullopt, "🎉ü", std::nullopt, kCp932, 0,
       "??" + kCp932Bytes, "??\uE000 end \uFFFD\r\n", 2},
      {"another Zendrile's CP932 bytes into UTF-8: the characters", std::nullopt, {}, "[\uFFFD\uE000]",
       std::string("[\x85\x40\xF0\x40]"), "[\uFFFD\uE000]", std::string("[\x85\x40\xF0\x40]"), kUtf8, 0,
       "[\xF0\x44\xF0\x43]" + kUtf8Bytes, "[\uFFFD\uE000]😀é〜\uE000 end 😀\r\n", 0},
      {"another Zendrile's CP932 bytes into CP932: the bytes", std::nullopt, {}, "[\uFFFD\uE000]",
       std::string("[\x85\x40\xF0\x40]"), "[\uFFFD\uE000]", std::string("[\x85\x40\xF0\x40]"), kCp932, 0,
       "[\x85\x40\xF0\x40]" + kCp932Bytes, "[\uFFFD\uE000]\uE000 end \uFFFD\r\n", 0},
  };
  for (const PasteRow& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    if (row.from) {
      Activate(*row.from);
      Select(row.selection.first, row.selection.second);
      ASSERT_TRUE(Command(ID_EDIT_COPY));
    } else {
      tk->clipboard = row.otherText;
      tk->clipboardCp932 = row.otherBytes;
    }
    EXPECT_EQ(tk->clipboard, std::optional<std::string>(row.clipboard));
    EXPECT_EQ(tk->clipboardCp932, row.clipboardCp932);
    Activate(row.to);
    Select(row.at, row.at);
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_EQ(Bytes(row.to), row.bytes);
    EXPECT_EQ(CharactersOf(row.to), row.characters);
    EXPECT_EQ(MessagePane(), row.questionMarks ? Notice(row.questionMarks) : ready);
    EXPECT_TRUE(tk->beeps.empty());
    Press(VK_RIGHT);  // the notice gives way
  }
}

// ---- Grep: replace-all over both windows, and its special undo ----

struct ReplaceAllRow {
  const char* name;
  const char* find;  // UTF-8, typed into the dialog
  const char* replace;
  const char* utf8Characters;  // the UTF-8 document afterwards
  std::string cp932Bytes;      // the CP932 document afterwards
  int questionMarks;
};

TEST_F(TwoEncodingsTest, AReplaceAllOverBothWindowsReplacesEachDocumentsOwnCharacters) {
  const ReplaceAllRow rows[] = {
      {"U+E000: F043 here, the real F040 there; 😀 (F040 here) stays", "\uE000", "[X]", "😀é〜[X] end 😀\r\n",
       "[X] end \x85\x40\r\n", 0},
      {"😀: only where a document can hold it", "😀", "ok", "oké〜\uE000 end ok\r\n", kCp932Bytes, 0},
      {"〜: a code here, CP932's ～ there, which it lacks", "〜", "~", "😀é~\uE000 end 😀\r\n", kCp932Bytes, 0},
      {"a replacement with 😀: its code here, ? there", "end", "😀", "😀é〜\uE000 😀 😀\r\n",
       "\xF0\x40 ? \x85\x40\r\n", 1},
  };
  for (const ReplaceAllRow& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    CGrepDlg* dlg = OpenGrepWith(row.find, row.replace);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(tk->ClickDlgButton(dlg->m_hWnd, IDC_REPLACE_ALL));
    EXPECT_EQ(CharactersOf(kUtf8), row.utf8Characters);
    EXPECT_EQ(Bytes(kCp932), row.cp932Bytes);
    EXPECT_EQ(TableSize(kUtf8), 4u) << "the replacement took the codes the document has";
    if (row.questionMarks) {
      EXPECT_EQ(MessagePane(), Notice(row.questionMarks));
    } else {
      EXPECT_EQ(MessagePane().find(Sj("に置き換えました")), std::string::npos) << MessagePane();
    }
    EXPECT_EQ(g_nUndoKind, 4);
    dlg->DestroyWindow();

    // One Undo gives both documents back their bytes; the next makes the replacements again.
    Activate(kUtf8);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Bytes(kUtf8), kUtf8Bytes);
    EXPECT_EQ(Bytes(kCp932), kCp932Bytes);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(CharactersOf(kUtf8), row.utf8Characters);
    EXPECT_EQ(Bytes(kCp932), row.cp932Bytes);
  }
}

// ---- F3: the last search, in each window ----

TEST_F(TwoEncodingsTest, F3FindsTheSearchTextInEachDocumentAsItsCharacters) {
  // U+E000 from the find dialog: the UTF-8 document's F043, then the CP932 document's F040.
  FindInDialog("\uE000");
  EXPECT_EQ(SelOf(kUtf8), std::make_pair(6L, 8L));
  Activate(kCp932);
  Select(0, 0);
  Press(VK_F3);
  EXPECT_EQ(SelOf(kCp932), std::make_pair(0L, 2L));

  // 😀: the first and then the second one in the UTF-8 document, none in the CP932 one (not
  // its F040).
  Activate(kUtf8);
  Select(0, 0);
  FindInDialog("😀");
  EXPECT_EQ(SelOf(kUtf8), std::make_pair(0L, 2L));
  Press(VK_F3);
  EXPECT_EQ(SelOf(kUtf8), std::make_pair(13L, 15L));
  Activate(kCp932);
  Select(0, 0);
  tk->beeps.clear();
  Press(VK_F3);
  EXPECT_EQ(SelOf(kCp932), std::make_pair(0L, 0L));
  EXPECT_EQ(tk->beeps.size(), 1u);
  EXPECT_EQ(MessagePane(), Sj("「?」が見つかりません"));
}

// ---- Regular expressions: a character a document lacks matches nothing there ----

struct LackingRow {
  const char* name;
  Window window;
  const char* pattern;             // UTF-8, typed into the dialogs with the regular-expression box ticked
  std::pair<long, long> found;     // the selection after find next from the start ({0, 0}: not found)
  std::string replaced;            // the document's bytes after replace all with "#"
};

TEST_F(TwoEncodingsTest, ARegularExpressionsCharacterThatADocumentLacksMatchesNothingAndTheRestStillMatches) {
  const LackingRow rows[] = {
      {"an alternative CP932 lacks", kCp932, "(😀|end)", {3, 6}, "\xF0\x40 # \x85\x40\r\n"},
      {"the same where the document holds it", kUtf8, "(😀|end)", {0, 2}, "#\xF0\x41\xF0\x42\xF0\x43 # #\r\n"},
      {"a character no code of the UTF-8 document stands for", kUtf8, "(🎉|end)", {9, 12},
       "\xF0\x40\xF0\x41\xF0\x42\xF0\x43 # \xF0\x40\r\n"},
      {"a member of a class", kCp932, "[😀e]nd", {3, 6}, "\xF0\x40 # \x85\x40\r\n"},
      {"left out of a class: every character is none of it", kCp932, "[^😀 ]+", {0, 2}, "# # #\r\n"},
      {"escaped", kCp932, "\\😀|d", {5, 6}, "\xF0\x40 en# \x85\x40\r\n"},
      {"repeated", kCp932, "é+|nd", {4, 6}, "\xF0\x40 e# \x85\x40\r\n"},
      {"repeated where the document holds it", kUtf8, "é+|nd", {2, 4}, "\xF0\x40#\xF0\x42\xF0\x43 e# \xF0\x40\r\n"},
      {"the end of a class's range", kCp932, "[a-😀]|end", {3, 6}, "\xF0\x40 # \x85\x40\r\n"},
      {"with case folded by the pattern", kCp932, "(?i)(😀|END)", {3, 6}, "\xF0\x40 # \x85\x40\r\n"},
      {"nothing else to match", kCp932, "😀", {0, 0}, kCp932Bytes},
  };
  for (const LackingRow& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    Activate(row.window);
    const std::string before = Bytes(row.window);
    Select(0, 0);
    tk->beeps.clear();
    RegexInDialog(false, row.pattern);
    EXPECT_EQ(Sel(), row.found);
    const bool notFound = row.found == std::make_pair(0L, 0L);
    EXPECT_EQ(tk->beeps.size(), notFound ? 1u : 0u);
    if (notFound) {
      EXPECT_EQ(MessagePane(), Sj("「?」が見つかりません"));
    }
    Select(0, 0);
    RegexInDialog(true, row.pattern, "#");
    EXPECT_EQ(Bytes(row.window), row.replaced);
    EXPECT_TRUE(tk->messageBoxes.empty()) << tk->messageBoxes.back().text;
    if (row.replaced != before) {
      ASSERT_TRUE(Command(ID_EDIT_UNDO));
      EXPECT_EQ(Bytes(row.window), before) << "one undo";
    }
  }
}

// ---- Undo and the special undo: each document's own bytes ----

TEST_F(TwoEncodingsTest, UndoTakesAPasteBackAndTheCodesItTookStay) {
  tk->clipboard = "🎉";
  tk->clipboardCp932.reset();
  Select(0, 0);
  ASSERT_TRUE(Command(ID_EDIT_PASTE));
  EXPECT_EQ(Bytes(kUtf8), "\xF0\x44" + kUtf8Bytes);
  ASSERT_TRUE(Command(ID_EDIT_UNDO));
  EXPECT_EQ(Bytes(kUtf8), kUtf8Bytes);
  EXPECT_EQ(TableSize(kUtf8), 5u) << "a code means one character for the document's whole life";
  Select(2, 2);
  ASSERT_TRUE(Command(ID_EDIT_PASTE));
  EXPECT_EQ(Bytes(kUtf8), "\xF0\x40\xF0\x44\xF0\x41\xF0\x42\xF0\x43 end \xF0\x40\r\n");
  EXPECT_EQ(Characters(), "😀🎉é〜\uE000 end 😀\r\n");

  Activate(kCp932);
  Select(0, 0);
  ASSERT_TRUE(Command(ID_EDIT_PASTE));
  EXPECT_EQ(Bytes(kCp932), "?" + kCp932Bytes);
  ASSERT_TRUE(Command(ID_EDIT_UNDO));
  EXPECT_EQ(Bytes(kCp932), kCp932Bytes);
}

TEST_F(TwoEncodingsTest, TheSpecialUndoGivesAnIndentedBlockBackAsItsBytes) {
  for (const Window w : {kUtf8, kCp932}) {
    SCOPED_TRACE(w == kUtf8 ? "UTF-8" : "CP932");
    Reset();
    Activate(w);
    const std::string before = Bytes(w);
    Select(0, static_cast<long>(before.size()));
    Press(VK_TAB);
    EXPECT_EQ(Bytes(w), "\t" + before);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Bytes(w), before);
    EXPECT_EQ(Sel(), std::make_pair(0L, static_cast<long>(before.size())));
  }
}

TEST_F(TwoEncodingsTest, TheSpecialUndoOfAReplaceNextPutsTheDocumentsOwnBytesBack) {
  CGrepDlg* dlg = OpenGrepWith("😀", "x");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(tk->ClickDlgButton(dlg->m_hWnd, IDC_FIND_NEXT));
  ASSERT_TRUE(tk->ClickDlgButton(dlg->m_hWnd, IDC_REPLACE_NEXT));
  EXPECT_EQ(Bytes(kUtf8), "x\xF0\x41\xF0\x42\xF0\x43 end \xF0\x40\r\n");
  EXPECT_EQ(SelOf(kUtf8), std::make_pair(12L, 14L)) << "the next 😀 found";
  EXPECT_EQ(g_nUndoKind, 5);
  dlg->DestroyWindow();
  Activate(kUtf8);
  ASSERT_TRUE(Command(ID_EDIT_UNDO));
  EXPECT_EQ(Bytes(kUtf8), kUtf8Bytes);
}

// ---- Typing and an input method's text ----

struct TypingRow {
  const char* name;
  Window window;
  bool inOneGo;      // committed by an input method at once; else typed character by character
  const char* text;  // UTF-8
  std::string bytes;  // what goes in at the caret
  int questionMarks;  // told once for the whole text
};

TEST_F(TwoEncodingsTest, TypedAndInputMethodTextComesInByEachDocumentsRule) {
  const std::string ready = MessagePane();
  const TypingRow rows[] = {
      {"😀 into UTF-8: the code it has", kUtf8, true, "😀", "\xF0\x40", 0},
      {"🎉 into UTF-8: a new code", kUtf8, true, "🎉", "\xF0\x44", 0},
      {"é 〜 U+E000 typed into UTF-8: their codes", kUtf8, false, "é〜\uE000", "\xF0\x41\xF0\x42\xF0\x43", 0},
      {"what CP932 holds, into UTF-8: its bytes", kUtf8, true, "日ｱ～", "\x93\xFA\xB1\x81\x60", 0},
      {"日😀 into CP932", kCp932, true, "日😀", "\x93\xFA?", 1},
      {"😀😀é into CP932, told once", kCp932, true, "😀😀é", "???", 3},
      {"é typed into CP932", kCp932, false, "é", "?", 1},
      {"〜 and U+E000 into CP932: CP932's own", kCp932, true, "〜\uE000", "\x81\x60\xF0\x40", 0},
  };
  for (const TypingRow& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    Activate(row.window);
    const std::string before = Bytes(row.window);
    Select(0, 0);
    if (row.inOneGo) {
      tk->Commit(row.text);
    } else {
      tk->TypeUtf8(row.text);
    }
    EXPECT_EQ(Bytes(row.window), row.bytes + before);
    EXPECT_EQ(MessagePane(), row.questionMarks ? Notice(row.questionMarks) : ready);
    EXPECT_TRUE(tk->beeps.empty()) << "nothing is refused";
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Bytes(row.window), before);
    Press(VK_RIGHT);  // the notice gives way
  }
}

// ---- The dialogs' edits ----

TEST_F(TwoEncodingsTest, TheGrepDialogsEditTakesAnEmojiAndFindsItOnlyWhereADocumentHoldsIt) {
  CGrepDlg* dlg = OpenGrepWith("😀", "");
  ASSERT_NE(dlg, nullptr);
  const HWND findEdit = dlg->GetDlgItem(IDC_FIND_TEXT)->m_hWnd;
  EXPECT_EQ(tk->Peer(findEdit).text, "😀");
  EXPECT_TRUE(tk->beeps.empty());
  EXPECT_TRUE(tk->Peer(dlg->GetDlgItem(IDC_FIND_NEXT)->m_hWnd).enabled);
  ASSERT_TRUE(tk->ClickDlgButton(dlg->m_hWnd, IDC_FIND_NEXT));
  EXPECT_EQ(SelOf(kUtf8), std::make_pair(0L, 2L));
  Activate(kCp932);
  Select(0, 0);
  ASSERT_TRUE(tk->ClickDlgButton(dlg->m_hWnd, IDC_FIND_NEXT));
  EXPECT_EQ(SelOf(kCp932), std::make_pair(0L, 0L)) << "its F040 is U+E000, not 😀";
  dlg->DestroyWindow();

  // Opened on a selection of 😀, the dialog shows the character, not the document's code.
  Activate(kUtf8);
  Select(13, 15);
  ASSERT_TRUE(Command(ID_EDIT_GREP));
  dlg = dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow());
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(tk->Peer(dlg->GetDlgItem(IDC_FIND_TEXT)->m_hWnd).text, "😀");
  Activate(kCp932);
  Select(0, 0);
  ASSERT_TRUE(tk->ClickDlgButton(dlg->m_hWnd, IDC_FIND_NEXT));
  EXPECT_EQ(SelOf(kCp932), std::make_pair(0L, 0L));
  Activate(kUtf8);
  Select(0, 0);
  ASSERT_TRUE(tk->ClickDlgButton(dlg->m_hWnd, IDC_FIND_NEXT));
  EXPECT_EQ(SelOf(kUtf8), std::make_pair(0L, 2L));
}

// ---- Printing ----

TEST_F(TwoEncodingsTest, PrintingGivesThePageTheDocumentsCharacters) {
  struct Row {
    Window window;
    const char* printed;  // the page's text, as drawn (UTF-8)
  };
  for (const Row& row : {Row{kUtf8, "😀é〜\uE000 end 😀"}, Row{kCp932, "\uE000 end \uFFFD"}}) {
    SCOPED_TRACE(row.window == kUtf8 ? "UTF-8" : "CP932");
    Activate(row.window);
    toolkit::PrintDialogResult ok;
    ok.setup = tk->printing.defaultPrinter;
    tk->printing.AnswerPrintDialog(ok);
    tk->printing.jobs.clear();
    ASSERT_TRUE(Command(ID_FILE_PRINT));
    ASSERT_EQ(tk->printing.jobs.size(), 1u);
    ASSERT_FALSE(tk->printing.jobs[0].pages.empty());
    EXPECT_EQ(tk->printing.jobs[0].pages[0].Text(), row.printed);
  }
}

// ---- A killed run, and the recovery of both documents ----

struct KillRow {
  const char* name;
  bool replaceAll;  // a Grep replace-all over both windows as well: both kept whole
  std::string utf8Bytes;  // the UTF-8 document restored, its codes as the run had them
  const char* utf8File;   // and then saved
  std::string cp932Bytes;  // the CP932 document restored, and then saved
};

TEST_F(TwoEncodingsTest, AKilledRunGivesBackEachDocumentInItsOwnEncodingWithItsCodes) {
  const KillRow rows[] = {
      {"pastes between the windows and from another program", false,
       "\xF0\x44" + kUtf8Bytes + "\xF0\x43", "🎉😀é〜\uE000 end 😀\n\uE000", "?" + kCp932Bytes},
      {"and a replace-all over both", true,
       "\xF0\x44\xF0\x40\xF0\x41\xF0\x42\xF0\x43 " + Sj("終") + " \xF0\x40\r\n\xF0\x43",
       "🎉😀é〜\uE000 終 😀\n\uE000", "?\xF0\x40 " + Sj("終") + " \x85\x40\r\n"},
  };
  for (const KillRow& row : rows) {
    SCOPED_TRACE(row.name);
    FreshApp();
    ASSERT_EQ(RunThatDies(WriteFiles(), [&] {
                FindWindows();
                Activate(kUtf8);
                Select(0, 0);
                tk->clipboard = "🎉";  // a code the file did not have
                tk->clipboardCp932.reset();
                Command(ID_EDIT_PASTE);
                Select(2, 4);  // 😀, into the CP932 document as "?"
                Command(ID_EDIT_COPY);
                Activate(kCp932);
                Select(0, 0);
                Command(ID_EDIT_PASTE);
                Select(1, 3);  // its U+E000, into the UTF-8 document as that one's code
                Command(ID_EDIT_COPY);
                Activate(kUtf8);
                const long end = static_cast<long>(Bytes(kUtf8).size());
                Select(end, end);
                Command(ID_EDIT_PASTE);
                if (row.replaceAll) {
                  if (CGrepDlg* dlg = OpenGrepWith("end", "終")) {
                    tk->ClickDlgButton(dlg->m_hWnd, IDC_REPLACE_ALL);
                    dlg->DestroyWindow();
                  }
                }
                tk->RunUntilIdle();
              }),
              SIGKILL);
    ASSERT_TRUE(Restart({IDYES, IDYES}));
    EXPECT_EQ(Offers(), 2u);
    ASSERT_NO_FATAL_FAILURE(FindWindows());
    EXPECT_EQ(EncodingOf(kUtf8), "UTF-8");
    EXPECT_EQ(EncodingOf(kCp932), "SJIS");
    EXPECT_EQ(Bytes(kUtf8), row.utf8Bytes);
    EXPECT_EQ(TableSize(kUtf8), 5u);
    EXPECT_EQ(Bytes(kCp932), row.cp932Bytes);
    tk->messageBoxes.clear();
    for (const Window w : {kUtf8, kCp932}) {
      Activate(w);
      EXPECT_TRUE(ActiveDocument()->IsModified());
      ASSERT_TRUE(Command(ID_FILE_SAVE));
    }
    EXPECT_TRUE(tk->messageBoxes.empty());
    EXPECT_EQ(ReadBytes(Path(kUtf8)), row.utf8File);
    EXPECT_EQ(ReadBytes(Path(kCp932)), row.cp932Bytes);
  }
}

// ---- Each document saved in each encoding ----

// What a line of edits/SAVES.txt writes for a window's line breaks.
std::string Unescaped(std::string text) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\\r", "\r"}, {"\\n", "\n"}}) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      text.replace(at, 2, to);
    }
  }
  return text;
}

// Save As in each encoding (edits/SAVES.txt lists the files Python wrote and how many
// characters become "?", which is asked first); the window then shows what was written.
TEST_F(TwoEncodingsTest, EachDocumentSavesInEveryEncodingAsPythonWritesItsText) {
  const std::map<std::string, std::pair<int, const char*>> targets = {
      {"sjis", {0, "SJIS"}},        {"utf8", {1, "UTF-8"}},       {"utf8bom", {2, "UTF-8 BOM"}},
      {"utf16le", {3, "UTF-16LE"}}, {"utf16be", {4, "UTF-16BE"}}, {"eucjp", {5, "EUC-JP"}},
      {"jis", {6, "JIS"}}};
  std::istringstream listing(ReadBytes(kFixtures + "SAVES.txt").value_or(""));
  std::string line;
  int rows = 0;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string doc, target, lost, shown;
    for (std::string* field : {&doc, &target, &lost, &shown}) std::getline(fields, *field, '\t');
    SCOPED_TRACE(doc + " as " + target);
    ++rows;
    FreshApp();
    ASSERT_TRUE(Start(WriteFiles()));
    ASSERT_NO_FATAL_FAILURE(FindWindows());
    const Window w = doc == "utf8" ? kUtf8 : kCp932;
    Activate(w);
    const std::string path = DataFile(doc + "-as-" + target + ".txt");
    toolkit::FileDialogResult answer{path, 0, false};
    answer.choice = targets.at(target).first;
    tk->AnswerFileDialog(answer);
    if (lost != "0") tk->AnswerMessageBox(IDYES);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFixtures + "saved-" + doc + "." + target));
    if (lost == "0") {
      EXPECT_TRUE(tk->messageBoxes.empty());
    } else {
      ASSERT_EQ(tk->messageBoxes.size(), 1u);
      EXPECT_NE(tk->messageBoxes[0].text.find(Sj(" " + lost + " 文字あります")), std::string::npos);
    }
    EXPECT_EQ(EncodingOf(w), targets.at(target).second);
    EXPECT_EQ(CharactersOf(w), Unescaped(shown));
    EXPECT_FALSE(ActiveDocument()->IsModified());
  }
  EXPECT_EQ(rows, 14);
}

}  // namespace
}  // namespace zen::test
