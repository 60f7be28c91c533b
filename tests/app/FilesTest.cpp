// Documents through the user's commands: new, open, modify, save, Save As, close with the
// save prompt, exit with modified documents, a failed save, the caption that never changes,
// and g_nChildCount through open, new window and close.
#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

// Dialog and message box answers are queued on the toolkit first and taken up when a command shows
// the dialog, so each helper or test sets its answer before the command that needs it.
class FilesTest : public ProgramFixture {
 protected:
  // Opens a file holding `bytes`, through the open dialog.
  std::string OpenWith(std::string_view name, std::string_view bytes) {
    const std::string path = DataFile(name);
    WriteBytes(path, bytes);
    OpenThroughDialog(path);
    return path;
  }
  void AnswerSaveAs(const std::string& path) { tk->AnswerFileDialog(toolkit::FileDialogResult{path, 0, false}); }
  const std::string& Caption() const { return MainPeer().text; }
};

// The start-up document has no path yet, so the plain save command has to ask for one. Once saved,
// the child window takes the file's name as its title, while the main caption stays fixed.
TEST_F(FilesTest, NewDocumentTypedAndSavedGoesThroughSaveAs) {
  ASSERT_TRUE(Start());
  Type("abc");
  EXPECT_TRUE(ActiveDocument()->IsModified());
  const std::string path = DataFile("typed.txt");
  AnswerSaveAs(path);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  ASSERT_EQ(tk->fileDialogs.size(), 1u);
  // No open dialog came earlier in this test, so the front record is the one shown by the save
  // command.
  EXPECT_FALSE(tk->fileDialogs.front().open);
  EXPECT_EQ(tk->fileDialogs.front().defaultExt, "txt");
  ASSERT_FALSE(tk->fileDialogs.front().filters.empty());
  EXPECT_EQ(tk->fileDialogs.front().filters.front().name, Sj("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"));
  EXPECT_EQ(ReadBytes(path), "abc");
  EXPECT_FALSE(ActiveDocument()->IsModified());
  EXPECT_EQ(Title(ActiveChild()), "typed.txt");
  EXPECT_EQ(Caption(), "Zendrile Version 1.77");
}

TEST_F(FilesTest, OpenModifySaveWritesTheTextBackByteForByte) {
  ASSERT_TRUE(Start());
  // Bytes that are not valid CP932 and a trail byte 0x5C stay as they are.
  const std::string original = Sj("ソ表\r\n") + std::string("\x80\xff\r\nend");
  const std::string path = OpenWith("old.txt", original);
  EXPECT_EQ(Text(), original);
  // Saving right after opening, with nothing typed, checks that loading and writing back alone
  // change no byte.
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_TRUE(tk->fileDialogs.size() == 1u);  // only the open dialog

  // Puts the caret before the first byte, so the typed letter must land ahead of the untouched
  // original.
  Select(0, 0);
  Type("x");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), "x" + original);
  EXPECT_EQ(Caption(), "Zendrile Version 1.77");
}

// The edit is made in the window only: the caret after the three bytes of "old" turns the text
// into "older". The old file must still read "old", as the typed text goes to the new path alone.
TEST_F(FilesTest, SaveAsWritesTheNewFileAndLeavesTheOldOne) {
  ASSERT_TRUE(Start());
  const std::string oldPath = OpenWith("old.txt", "old");
  Select(3, 3);
  Type("er");
  const std::string newPath = DataFile("new.txt");
  AnswerSaveAs(newPath);
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_EQ(ReadBytes(newPath), "older");
  EXPECT_EQ(ReadBytes(oldPath), "old");
  EXPECT_EQ(Title(ActiveChild()), "new.txt");
  EXPECT_EQ(Caption(), "Zendrile Version 1.77");
}

// One answer to the save prompt with what must follow: whether the document closes, and the bytes
// on disk right after the close command.
struct CloseCase {
  int answer;
  bool closed;
  const char* fileAfter;
};

class CloseWithPromptTest : public FilesTest, public ::testing::WithParamInterface<CloseCase> {};

// The unmodified start-up document stays open throughout, so two windows exist before the close.
// IDYES writes "edited" and leaves one window, IDNO leaves one window and the file at "original",
// and IDCANCEL leaves both windows and the file as they were.
TEST_P(CloseWithPromptTest, ClosingAModifiedDocumentAsksAndTheAnswerDecides) {
  const CloseCase& c = GetParam();
  ASSERT_TRUE(Start());
  const std::string path = OpenWith("doc.txt", "original");
  RetypeAll("edited");
  tk->AnswerMessageBox(c.answer);
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  // The low four bits of a message box type hold its button set; icon and default button flags sit
  // above them and are masked off, so 0x33 would compare as 3.
  EXPECT_EQ(tk->messageBoxes.front().type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_EQ(ReadBytes(path), c.fileAfter);
  const std::vector<std::string> titles =
      c.closed ? std::vector<std::string>{"Zendri1"} : std::vector<std::string>{"doc.txt", "Zendri1"};
  EXPECT_EQ(Titles(), titles);
  EXPECT_EQ(g_nChildCount, c.closed ? 1 : 2);
  if (!c.closed) ActiveDocument()->SetModifiedFlag(FALSE);  // leave without a prompt
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, CloseWithPromptTest,
                         ::testing::Values(CloseCase{IDYES, true, "edited"}, CloseCase{IDNO, true, "original"},
                                           CloseCase{IDCANCEL, false, "original"}));

// The answers are used in the order the prompts appear: whichever document is asked about first is
// saved, and the other is dropped. The unmodified start-up document must add no third prompt.
TEST_F(FilesTest, ExitWithTwoModifiedDocumentsAsksForEach) {
  ASSERT_TRUE(Start());
  const std::string first = OpenWith("first.txt", "1");
  RetypeAll("first edited");
  const std::string second = OpenWith("second.txt", "2");
  RetypeAll("second edited");
  tk->AnswerMessageBox(IDYES);
  tk->AnswerMessageBox(IDNO);
  // Taken before the exit, because MainHwnd() reaches the handle through the live main frame
  // object.
  const HWND main = MainHwnd();
  ASSERT_TRUE(Command(ID_APP_EXIT));
  EXPECT_EQ(tk->messageBoxes.size(), 2u);
  EXPECT_TRUE(tk->QuitRequested());
  EXPECT_FALSE(::IsWindow(main));
  EXPECT_EQ(g_nChildCount, 0);
  // One was saved, the other left as it was; which one was asked first is the framework's.
  const auto a = ReadBytes(first);
  const auto b = ReadBytes(second);
  EXPECT_TRUE((a == "first edited" && b == "2") || (a == "1" && b == "second edited"));
}

// A single Cancel has to stop the whole exit, so the unmodified start-up document must survive
// along with the edited one, giving a count of 2.
TEST_F(FilesTest, CancelAtExitKeepsEverythingOpen) {
  ASSERT_TRUE(Start());
  OpenWith("first.txt", "1");
  RetypeAll("edited");
  tk->AnswerMessageBox(IDCANCEL);
  ASSERT_TRUE(Command(ID_APP_EXIT));
  EXPECT_FALSE(tk->QuitRequested());
  EXPECT_TRUE(::IsWindow(MainHwnd()));
  EXPECT_EQ(g_nChildCount, 2);
  ActiveDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FilesTest, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
  ASSERT_TRUE(Start());
  const std::string original(200, 'o');
  const std::string path = OpenWith("big.txt", original);
  RetypeAll(std::string(400, 'n'));
  tk->AnswerMessageBox(IDOK);
  {
    // The limit of 100 is below the 400 bytes to be written, so the save cannot complete. The
    // block confines it to this one command.
    FileSizeLimit limit(100);
    // True here means only that the menu item could be chosen; the failure shows in the message
    // box, the unchanged file and the modified flag that stays set.
    ASSERT_TRUE(Command(ID_FILE_SAVE));
  }
  EXPECT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_TRUE(ActiveDocument()->IsModified());
  ActiveDocument()->SetModifiedFlag(FALSE);
}

// The count follows windows, not documents: a second window on a.txt raises it from 2 to 3, and
// closing that document lowers it by two at once.
TEST_F(FilesTest, ChildCountFollowsOpenNewWindowAndClose) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(g_nChildCount, 1);
  OpenWith("a.txt", "a");
  EXPECT_EQ(g_nChildCount, 2);
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  EXPECT_EQ(g_nChildCount, 3);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a.txt:2", "a.txt:1", "Zendri1"}));
  EXPECT_EQ(Caption(), "Zendrile Version 1.77");
  ASSERT_TRUE(Command(ID_FILE_CLOSE));  // closes the document with both its windows
  EXPECT_EQ(g_nChildCount, 1);
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_EQ(g_nChildCount, 0);
  EXPECT_TRUE(Children().empty());
  EXPECT_EQ(Caption(), "Zendrile Version 1.77");
}

// Unlike the close command, which ends the document with all its windows, the close button ends
// one window. The document lives on in the other, still modified, so there is nothing to ask. With
// one window left, its title loses the number suffix.
TEST_F(FilesTest, ClosingOneOfTwoWindowsOnADocumentNeedsNoPrompt) {
  ASSERT_TRUE(Start());
  RetypeAll("changed");
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  EXPECT_EQ(g_nChildCount, 2);
  tk->ClickClose(ActiveChild()->m_hWnd);
  EXPECT_TRUE(tk->messageBoxes.empty());
  EXPECT_EQ(g_nChildCount, 1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Zendri1"}));
  ActiveDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace zen::test
