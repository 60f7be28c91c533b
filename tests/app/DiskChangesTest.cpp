// A document's file changed, deleted or moved away by another program while the program was
// behind other windows: asked about when it comes back to the front.
#include <cstdio>

#include "app/ProgramFixture.h"
#include "framework/docview/Document.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

class DiskChangesTest : public ProgramFixture {
 protected:
  // Another program writes the file anew, as editors and tools do (a new file renamed over it).
  void OtherProgramWrites(const std::string& path, std::string_view bytes) {
    // Written beside the target and then renamed over it, so the path names a different file
    // afterwards rather than the same one with new contents.
    WriteBytes(path + ".new", bytes);
    std::rename((path + ".new").c_str(), path.c_str());
  }
  std::size_t Questions(std::string_view utf8) const {
    std::size_t count = 0;
    // The recorded texts are CP932, so the phrase is converted before the search. Boxes are
    // counted, not occurrences, from the last time the record was emptied.
    for (const MessageBoxRecord& box : tk->messageBoxes) count += box.text.find(Sj(utf8)) != std::string::npos;
    return count;
  }
  std::string path = DataFile("memo.txt");
};

TEST_F(DiskChangesTest, AChangedFileIsOfferedToBeReadAgainWhenTheProgramComesToTheFront) {
  struct Case {
    const char* name;
    bool unsaved;
    int answer;
    const char* text;  // the text afterwards
    bool modified;
  };
  const Case cases[] = {
      {"Yes reads the file", false, IDYES, "theirs", false},
      {"No keeps the text", false, IDNO, "mine", false},
      {"with unsaved changes, No keeps them", true, IDNO, "edit mine", true},
      {"with unsaved changes, Yes reads the file after saying they go", true, IDYES, "theirs", false},
  };
  for (const Case& c : cases) {
    // The box count below is expected to be exactly 1, so no case may see the boxes of the one
    // before.
    NewRun();
    WriteBytes(path, "mine");
    ASSERT_TRUE(Start({path})) << c.name;
    // Typed at the caret, which stands at the start of the text: "mine" becomes "edit mine".
    if (c.unsaved) Type("edit ");
    OtherProgramWrites(path, "theirs");
    tk->AnswerMessageBox(c.answer);
    tk->ActivateApp();
    ASSERT_EQ(tk->messageBoxes.size(), 1u) << c.name;
    const MessageBoxRecord& box = tk->messageBoxes[0];
    EXPECT_NE(box.text.find(Sj("memo.txt は、他のプログラムによって変更されています。")), std::string::npos) << c.name;
    // Compares two truths: the warning about lost changes has to appear with unsaved changes and
    // be absent without them.
    EXPECT_EQ(box.text.find(Sj("保存していない変更は失われます")) != std::string::npos, c.unsaved) << c.name;
    // The low four bits of a message box type hold its set of buttons; the default button is a
    // flag above them, tested on its own below.
    EXPECT_EQ(box.type & 0xF, MB_YESNO) << c.name;
    EXPECT_EQ((box.type & MB_DEFBUTTON2) != 0, c.unsaved) << "unsaved changes: No is the default, " << c.name;
    EXPECT_EQ(Text(), c.text) << c.name;
    EXPECT_EQ(ActiveDocument()->IsModified() == TRUE, c.modified) << c.name;
  }
}

// Answering No settles the question for that version of the file only. The document still differs
// from the disk, which is why a later save has to ask before it overwrites.
TEST_F(DiskChangesTest, AfterNoTheSameVersionIsNotAskedAboutAgainAndSavingAsksBeforeOverwriting) {
  WriteBytes(path, "mine");
  ASSERT_TRUE(Start({path}));
  OtherProgramWrites(path, "theirs");
  tk->AnswerMessageBox(IDNO);
  tk->ActivateApp();
  // No answer is queued for this second activation, as no box is expected.
  tk->ActivateApp();
  EXPECT_EQ(Questions("他のプログラムによって変更されています"), 1u);

  OtherProgramWrites(path, "theirs again");
  tk->AnswerMessageBox(IDNO);
  tk->ActivateApp();
  // The count runs on from the first question, so 2 means one new box.
  EXPECT_EQ(Questions("他のプログラムによって変更されています"), 2u) << "a further change is asked about";

  Type("x");
  tk->AnswerMessageBox(IDYES);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(Questions("上書きしますか"), 1u);
  // The x typed before the "mine" that was kept; "theirs again" is gone from the disk.
  EXPECT_EQ(ReadBytes(path), "xmine");
  // Emptied so that the check below sees only what the activation after the save brings up.
  tk->messageBoxes.clear();
  tk->ActivateApp();
  EXPECT_TRUE(tk->messageBoxes.empty()) << "the file is what the document saved";
}

// The text in the window may now be the only copy, so the document counts as modified although
// nothing was typed, and closing it offers to save.
TEST_F(DiskChangesTest, AFileDeletedOrMovedAwayIsSaidOnceAndClosingThenAsksToSave) {
  struct Case {
    const char* name;
    bool move;
  };
  for (const Case& c : {Case{"deleted", false}, Case{"moved away", true}}) {
    NewRun();
    WriteBytes(path, "text");
    ASSERT_TRUE(Start({path})) << c.name;
    if (c.move) {
      std::rename(path.c_str(), DataFile("elsewhere.txt").c_str());
    } else {
      std::remove(path.c_str());
    }
    tk->AnswerMessageBox(IDOK);
    tk->ActivateApp();
    // The second activation must add no box, or the count below would be 2.
    tk->ActivateApp();
    ASSERT_EQ(tk->messageBoxes.size(), 1u) << c.name;
    EXPECT_NE(tk->messageBoxes[0].text.find(Sj("memo.txt は、他のプログラムによって削除されたか、移動されています。")),
              std::string::npos)
        << c.name;
    EXPECT_EQ(Text(), "text") << c.name;
    EXPECT_TRUE(ActiveDocument()->IsModified()) << c.name;
    // Yes to the question on closing writes the file back under its old path, even where the moved
    // one still exists elsewhere.
    tk->AnswerMessageBox(IDYES);
    ASSERT_TRUE(Command(ID_FILE_CLOSE)) << c.name;
    EXPECT_EQ(Questions("への変更を保存しますか?"), 1u) << c.name;
    EXPECT_EQ(ReadBytes(path), "text") << "saved again where it was: " << c.name;
    // Removes the moved file; in the "deleted" case there is none and the failure is ignored.
    std::remove(DataFile("elsewhere.txt").c_str());
  }
}

// Covers an unchanged file, a document without a file, and a file the program has just written
// itself.
TEST_F(DiskChangesTest, NothingIsAskedWithoutAChangeOnDisk) {
  WriteBytes(path, "text");
  ASSERT_TRUE(Start({path}));
  ASSERT_TRUE(Command(ID_FILE_NEW));  // a document with no file at all
  tk->ActivateApp();
  Type("mine");
  // The new document has no name yet, so the plain save below asks for one through the dialog.
  tk->AnswerFileDialog(toolkit::FileDialogResult{DataFile("new.txt"), 0, false});
  ASSERT_TRUE(Command(ID_FILE_SAVE));  // the program's own save changes nothing for it
  tk->ActivateApp();
  EXPECT_TRUE(tk->messageBoxes.empty());
}

// The question belongs to the document, not to its windows: one Yes has to renew the text in both.
TEST_F(DiskChangesTest, ADocumentInTwoWindowsIsAskedAboutOnceAndBothShowTheFile) {
  WriteBytes(path, "mine");
  ASSERT_TRUE(Start({path}));
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  OtherProgramWrites(path, "theirs");
  tk->AnswerMessageBox(IDYES);
  tk->ActivateApp();
  EXPECT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_EQ(Text(), "theirs");
  // Moves from the window just checked to the document's other one, whose title ends in ":1".
  SendCommand(ID_WINDOW_NEXT_CHILD);
  EXPECT_EQ(Titles().front(), "memo.txt:1");
  EXPECT_EQ(Text(), "theirs");
}

}  // namespace
}  // namespace zen::test
