// Saving over a file that others also have a say in: another program changed or replaced it
// while it was open, it belongs to another user, it has several names (hard links), it is
// reached through a symbolic link, it lies in a folder its owner may not write, it has extended
// attributes and an ACL; and saves cut short while the file was rewritten in place, which the
// next start, open or save offers back.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/Attributes.h"
#include "base/OtherUser.h"
#include "app/ProgramFixture.h"
#include "app/RecoveryFixture.h"
#include "framework/base/AtomicFile.h"
#include "framework/base/FileWrites.h"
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

TEST_F(SaveSafetyTest, EnterAtTheQuestionKeepsTheOtherProgramsChange) {
  const std::string path = OpenFile("shared.txt", "original");
  Type("mine ");
  WriteBytes(path, "theirs");
  tk->PressEnterInMessageBox();
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_TRUE(Asked());
  EXPECT_EQ(ReadBytes(path), "theirs");
  EXPECT_TRUE(ActiveDocument()->IsModified());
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

// What the desktop and other programs noted on the file (a comment, the address it was
// downloaded from) and who else may read it stay with it when Ctrl+S replaces it.
TEST_F(SaveSafetyTest, CtrlSKeepsTheFilesExtendedAttributesAndAcl) {
  const std::string path = DataFile("noted.txt");
  WriteBytes(path, "old");
  if (const std::optional<std::string> why = WhyNoUserAttributes(dataDir.path())) GTEST_SKIP() << *why;
  if (const std::optional<std::string> why = WhyNoAcls(dataDir.path())) GTEST_SKIP() << *why;
  ASSERT_TRUE(SetUserAttribute(path, "user.xdg.comment", "会議のメモ"));
  ASSERT_TRUE(SetUserAttribute(path, "user.xdg.origin.url", "https://example.org/notes.txt"));
  ASSERT_TRUE(SetAcl("-m u:65534:rw", path));
  const std::map<std::string, std::string> attributes = UserAttributesOf(path);
  const std::string acl = AclOf(path);
  ASSERT_NE(acl.find("user:65534:rw-"), std::string::npos) << acl;
  const ino_t inode = StatOf(path).st_ino;
  ASSERT_TRUE(Start({path}));
  Type("new ");
  Press('S', false, true);
  EXPECT_EQ(ReadBytes(path), "new old");
  EXPECT_NE(StatOf(path).st_ino, inode) << "replaced by a new file, which took them over";
  EXPECT_EQ(UserAttributesOf(path), attributes);
  EXPECT_EQ(AclOf(path), acl);
  EXPECT_FALSE(ActiveDocument()->IsModified());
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

namespace zen::test {
namespace {

TEST_F(SaveSafetyTest, ALinkThatBecameALoopIsNotReplacedByAFile) {
  const std::string link = DataFile("link.txt");
  const std::string other = DataFile("other.txt");
  WriteBytes(DataFile("real.txt"), "text");
  fs::create_symlink("real.txt", link);
  ASSERT_TRUE(Start({link}));
  Type("mine ");
  fs::remove(link);
  fs::create_symlink("other.txt", link);
  fs::create_symlink("link.txt", other);
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_EQ(tk->messageBoxes[0].text, Sj("シンボリック リンクが循環しているため、" + link + " に書き込めません。"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "other.txt");
  EXPECT_TRUE(ActiveDocument()->IsModified());
}

TEST_F(SaveSafetyTest, TheLongestNamesAreSaved) {
  for (const std::size_t length : {248u, 251u, 255u}) {
    SCOPED_TRACE(length);
    app = std::make_unique<CZendrileApp>();
    ResetAppGlobals();
    const std::string path = OpenFile(std::string(length - 4, 'n') + ".txt", "text");
    Type("mine ");
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(ReadBytes(path), "mine text");
    EXPECT_FALSE(ActiveDocument()->IsModified());
    EXPECT_TRUE(tk->messageBoxes.empty());
    app.reset();
  }
}

// Its owner may write the file but not the folder (and is not root): saved in place, without
// a turn through Save As.
TEST_F(SaveSafetyTest, AnOwnWritableFileInAReadOnlyFolderIsSavedWhereItIs) {
  if (!CanRunAsOtherUser()) GTEST_SKIP() << "needs root to run the program as a user who is not root";
  const std::string folder = DataFile("read-only");
  fs::create_directory(folder);
  const std::string path = folder + "/theirs.txt";
  WriteBytes(path, "text");
  for (const std::string& dir : {programDir.path().string(), configDir.path().string(), stateDir.path().string(),
                                 dataDir.path().string(), folder}) {
    ASSERT_EQ(::chown(dir.c_str(), kOtherUid, kOtherGid), 0);
  }
  ASSERT_EQ(::chown(path.c_str(), kOtherUid, kOtherGid), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  EXPECT_TRUE(RunAsOtherUser([&] {
    if (!Start({path})) return false;
    Type("mine ");
    return Command(ID_FILE_SAVE) && tk->fileDialogs.empty() && tk->messageBoxes.empty() &&
           !ActiveDocument()->IsModified();
  }));
  EXPECT_EQ(ReadBytes(path), "mine text");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
  ::chmod(folder.c_str(), 0755);
}

// A file with a second name, so that it is rewritten in place, and a save of it killed in the
// middle of the rewrite.
class InterruptedSaveTest : public RecoveryFixture {
 protected:
  InterruptedSaveTest() {
    for (int i = 0; m_old.size() < 20000; ++i) m_old += "line " + std::to_string(i) + "\r\n";
    WriteBytes(m_path, m_old);
    ::link(m_path.c_str(), DataFile("second name.txt").c_str());
  }
  // A run of the program that opens the file, types and saves at once (Ctrl+S before it was
  // ever idle), and is killed while its save rewrites the file (past the copy of the old text
  // and its record, halfway through the new text).
  void RunKilledWhileSaving() {
    const pid_t child = ::fork();
    if (child == 0) {
      if (!Start({m_path})) ::_exit(3);
      ScriptedToolkit::Batch atOnce(*tk);
      Type("mine ");
      filewrites::SetStopPointForTesting(filewrites::StopPoint{30000, [] { ::kill(::getpid(), SIGKILL); }});
      Press('S', false, true);
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const std::string now = *ReadBytes(m_path);
    ASSERT_NE(now, m_old);
    ASSERT_NE(now, New());
    ASSERT_EQ(now.substr(0, 5), "mine ") << "half-written";
  }
  std::string New() const { return "mine " + m_old; }
  std::size_t CopyOffers() const {
    std::size_t count = 0;
    for (const MessageBoxRecord& box : tk->messageBoxes) {
      count += box.text.find(Sj("の保存が途中で中断されたため、ファイルが書きかけになっている可能性があります。")) != std::string::npos;
    }
    return count;
  }
  // Hidden files beside the file (its copy) and in the state folder (copies, records).
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir.path())) {
      if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(stateDir.path() / kProgramName, error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("backup-") || name.starts_with("save-")) names.push_back(name);
    }
    return names;
  }

  const std::string m_path = DataFile("doc.txt");
  std::string m_old;
};

TEST_F(InterruptedSaveTest, TheNextStartPutsTheOldTextBackAndThenTheUnsavedWork) {
  RunKilledWhileSaving();
  ASSERT_TRUE(Restart({IDYES, IDYES}));
  ASSERT_EQ(CopyOffers(), 1u);
  const std::string& offer = tk->messageBoxes[0].text;
  EXPECT_NE(offer.find(m_path), std::string::npos) << "names the file";
  EXPECT_NE(offer.find(dataDir.File(".doc.txt.zen-old-")), std::string::npos) << "and its copy";
  EXPECT_EQ(tk->messageBoxes[0].type & 0xFFF, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
  EXPECT_EQ(ReadBytes(DataFile("second name.txt")), ReadBytes(m_path));
  // The old text was the base of the record of unsaved work, which then applies.
  ASSERT_EQ(tk->messageBoxes.size(), 2u);
  EXPECT_NE(tk->messageBoxes[1].text.find(Sj("の保存されていない変更が残っています")), std::string::npos);
  EXPECT_EQ(Text(), New());
  EXPECT_TRUE(ActiveDocument()->IsModified());
  EXPECT_EQ(ReadBytes(m_path), m_old);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(m_path), New());
  EXPECT_EQ(ReadBytes(DataFile("second name.txt")), New());
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(InterruptedSaveTest, NoKeepsTheFileAsItIsAndCancelAsksAgainAtTheNextStart) {
  RunKilledWhileSaving();
  const std::string half = *ReadBytes(m_path);
  ASSERT_TRUE(Restart({IDCANCEL, IDCANCEL}));
  EXPECT_EQ(CopyOffers(), 1u);
  EXPECT_EQ(ReadBytes(m_path), half);
  EXPECT_EQ(Leftovers().size(), 2u) << "the copy and its record";
  ASSERT_TRUE(Restart({IDNO, IDNO}));
  EXPECT_EQ(CopyOffers(), 1u);
  EXPECT_EQ(ReadBytes(m_path), half);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  ASSERT_TRUE(Restart({}, {m_path}));
  EXPECT_EQ(CopyOffers(), 0u);
}

// Without its record (a state folder cleared meanwhile) the copy beside the file is found when
// the file is opened, before its text is read.
TEST_F(InterruptedSaveTest, TheCopyIsOfferedWhenTheFileIsOpened) {
  RunKilledWhileSaving();
  for (const auto& entry : fs::directory_iterator(stateDir.path() / kProgramName)) fs::remove(entry.path());
  ASSERT_TRUE(Restart({IDYES}, {m_path}));
  EXPECT_EQ(CopyOffers(), 1u);
  EXPECT_EQ(Text(), m_old);
  EXPECT_FALSE(ActiveDocument()->IsModified());
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// Another run of the program was killed while it saved the file this one has open: the save
// here offers the old text first, and then saves over it without a question.
TEST_F(InterruptedSaveTest, TheCopyIsOfferedWhenTheFileIsSaved) {
  ASSERT_TRUE(Start({m_path}));
  const pid_t child = ::fork();
  if (child == 0) {
    filewrites::SetStopPointForTesting(filewrites::StopPoint{30000, [] { ::_exit(0); }});
    WriteFileAtomically(m_path, "another run's text, longer than the old text " + m_old, kProgramName);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_NE(ReadBytes(m_path), m_old);
  Type("mine ");
  tk->AnswerMessageBox(IDYES);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(CopyOffers(), 1u);
  EXPECT_EQ(tk->messageBoxes.size(), 1u) << "the file is as this document read it again";
  EXPECT_EQ(ReadBytes(m_path), New());
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A long name is shown with its middle left out, so that the question fits on the screen.
TEST_F(InterruptedSaveTest, ALongNameIsShortenedInTheOffer) {
  const std::string path = DataFile(std::string(240, 'n') + ".txt");
  WriteBytes(path, m_old);
  ::link(path.c_str(), DataFile("long second name.txt").c_str());
  const pid_t child = ::fork();
  if (child == 0) {
    filewrites::SetStopPointForTesting(filewrites::StopPoint{30000, [] { ::_exit(0); }});
    WriteFileAtomically(path, New(), kProgramName);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(Restart({IDYES}));
  ASSERT_EQ(CopyOffers(), 1u);
  const std::string& offer = tk->messageBoxes[0].text;
  EXPECT_EQ(offer.find(std::string(240, 'n')), std::string::npos);
  EXPECT_NE(offer.find(Sj("…")), std::string::npos) << offer;
  EXPECT_NE(offer.find(std::string(60, 'n') + Sj(".txt の保存が途中で中断された")), std::string::npos) << offer;
  EXPECT_LT(offer.size(), 600u);
  EXPECT_EQ(ReadBytes(path), m_old);
}

}  // namespace
}  // namespace zen::test
