// Saving over a file that others also have a say in: another program changed or replaced it
// while it was open, it belongs to another user, it has several names (hard links), it is
// reached through a symbolic link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/OtherUser.h"
#include "app/ProgramFixture.h"
#include "framework/docview/Document.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

// The tests drive the editor through its own commands and then look at the file on disk and at the
// message boxes the toolkit recorded.
class SaveSafetyTest : public ProgramFixture {
 protected:
  // The bytes are written before the program starts, so they are what the editor reads, and
  // whatever a test does to the path afterwards counts as an outside change. EXPECT is used
  // because the ASSERT macros cannot stand in a function that returns a value.
  std::string OpenFile(std::string_view name, std::string_view bytes) {
    const std::string path = DataFile(name);
    WriteBytes(path, bytes);
    EXPECT_TRUE(Start({path}));
    return path;
  }
  // Looks at the last box only. The low four bits of the type hold the button set, so icon and
  // default-button flags do not disturb the comparison.
  bool Asked() const {
    return !tk->messageBoxes.empty() &&
           tk->messageBoxes.back().text.find(Sj("は、開いた後に他のプログラムによって変更されています。")) !=
               std::string::npos &&
           (tk->messageBoxes.back().type & 0x0F) == MB_YESNO;
  }
};

// Ways another program changes the file behind the editor's back.
struct Change {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing.
  void (*apply)(const std::string& path);
};
const Change kChanges[] = {
    {"rewritten with other text", [](const std::string& path) { WriteBytes(path, "another program's text"); }},
    {"replaced by a new file of the same size and time",
     [](const std::string& path) {
       // Must be read before the rename, after which the path names the new file.
       const struct stat before = StatOf(path);
       const std::string fresh = path + ".new";
       // Eight bytes, like the "original" the test opened, so the size gives nothing away.
       WriteBytes(fresh, "ORIGINAL");
       timespec times[2] = {before.st_atim, before.st_mtim};
       ::utimensat(AT_FDCWD, fresh.c_str(), times, 0);
       // With size and times equal, the file's identity (its inode) still tells the two apart.
       fs::rename(fresh, path);
     }},
    {"touched", [](const std::string& path) {
       const struct stat before = StatOf(path);
       // Only the modification time moves, five seconds on. The bytes stay as they were, and the
       // question is still expected.
       timespec times[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, before.st_mtim.tv_nsec}};
       ::utimensat(AT_FDCWD, path.c_str(), times, 0);
     }},
};

TEST_F(SaveSafetyTest, AFileChangedOnDiskIsNotOverwrittenWithoutAskingAndNoKeepsTheirs) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    // Each pass starts a program of its own. The boxes are cleared too, or the question of the
    // previous pass would satisfy Asked().
    app = std::make_unique<CZendrileApp>();
    ResetAppGlobals();
    tk->messageBoxes.clear();
    const std::string path = OpenFile("shared.txt", "original");
    Type("mine ");
    change.apply(path);
    // Read after the change and before the save: "another program's text", "ORIGINAL" or, for the
    // touched file, "original".
    const std::string theirs = *ReadBytes(path);
    // The answer has to be waiting before the command runs, because the box comes up inside it.
    tk->AnswerMessageBox(IDNO);
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_TRUE(Asked());
    EXPECT_EQ(ReadBytes(path), theirs);
    EXPECT_TRUE(ActiveDocument()->IsModified());
    ActiveDocument()->SetModifiedFlag(FALSE);
    app.reset();
  }
}

TEST_F(SaveSafetyTest, YesOverwritesAndTheNextSaveAsksNoMore) {
  const std::string path = OpenFile("shared.txt", "original");
  Type("mine ");
  WriteBytes(path, "theirs");
  tk->AnswerMessageBox(IDYES);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_TRUE(Asked());
  EXPECT_EQ(ReadBytes(path), "mine original");
  EXPECT_FALSE(ActiveDocument()->IsModified());
  Type("again ");
  // The first box stays in the list, so the second save is judged by the count not growing.
  const std::size_t asked = tk->messageBoxes.size();
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(tk->messageBoxes.size(), asked);
  EXPECT_EQ(ReadBytes(path), "mine again original");
}

TEST_F(SaveSafetyTest, AnUnchangedFileOrOneRemovedMeanwhileIsSavedWithoutAQuestion) {
  const std::string path = OpenFile("mine.txt", "text");
  Type("1");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), "1text");
  Type("2");
  // A missing file holds nobody else's text, so the save creates it again instead of asking.
  fs::remove(path);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), "12text");
  EXPECT_TRUE(tk->messageBoxes.empty());
}

TEST_F(SaveSafetyTest, SavingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
  if (!CanRunAsOtherUser()) GTEST_SKIP() << "needs root to give the file to another user";
  const std::string path = DataFile("theirs.txt");
  WriteBytes(path, "their text");
  ASSERT_EQ(::chown(path.c_str(), kOtherUid, kOtherGid), 0);
  // Neither 0644 nor 0600, which a newly made file would commonly get, so the mode cannot match by
  // chance.
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  // Started directly, not with OpenFile, since owner and mode must be in place before the editor
  // opens the file.
  ASSERT_TRUE(Start({path}));
  Type("root's edit, ");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), "root's edit, their text");
  EXPECT_EQ(StatOf(path).st_uid, kOtherUid);
  EXPECT_EQ(StatOf(path).st_gid, kOtherGid);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0604u);
}

TEST_F(SaveSafetyTest, EveryNameOfAHardLinkedFileSeesTheSavedText) {
  const std::string path = OpenFile("linked.txt", "old");
  const std::string other = DataFile("second-name.txt");
  // Linking after the file was opened alters its link count but not its size or modification time,
  // and must not count as a change by another program.
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  Type("new ");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(other), "new old");
  // One inode for both names shows that the text went into the existing file. Renaming a new file
  // over one name would have left the other with "old".
  EXPECT_EQ(StatOf(path).st_ino, StatOf(other).st_ino);
  EXPECT_TRUE(tk->messageBoxes.empty());
}

TEST_F(SaveSafetyTest, AFileOpenedThroughASymbolicLinkIsSavedIntoItsTarget) {
  const std::string target = DataFile("real.txt");
  const std::string link = DataFile("link.txt");
  WriteBytes(target, "old");
  // A relative link is resolved from the folder it lies in, not from the working directory.
  fs::create_symlink("real.txt", link);
  ASSERT_TRUE(Start({link}));
  Type("new ");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  // Renaming a new file onto the link's own path would have turned the link into a plain file.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new old");
  // Save As onto a link whose file does not exist yet creates that file.
  const std::string dangling = DataFile("dangling.txt");
  fs::create_symlink("created.txt", dangling);
  tk->AnswerFileDialog(toolkit::FileDialogResult{dangling, 0, false});
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadBytes(DataFile("created.txt")), "new old");
  EXPECT_TRUE(tk->messageBoxes.empty());
}

}  // namespace
}  // namespace zen::test
