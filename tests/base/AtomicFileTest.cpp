/*
 * Checks that saving a file replaces its whole content or leaves the old content whole, with no
 * temporary file behind. A test builds a situation in its own TempDir, saves through
 * WriteFileAtomically or through AtomicFileWriter's Open, Write and Commit, then looks at the
 * result on disk: bytes, mode, owner, inode and the number of directory entries. Most situations
 * are about which of two routes the save must take, a new file put in the old one's place or a
 * rewrite of the old file itself. The umask, the XDG_STATE_HOME variable and the mount namespace
 * belong to the whole process, so tests restore them or change them in a child.
 */
#include "framework/base/AtomicFile.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "OtherUser.h"
#include "TempDir.h"
#include "framework/base/CFile.h"
#include "framework/base/FileWrites.h"

namespace {

namespace fs = std::filesystem;

// The program whose writes these are: its state folder keeps the copies that cannot stay beside a file.
constexpr std::string_view kProgram = "Zendrile";

// Permission bits with setuid, setgid and sticky, without the file type; -1 when stat fails, which
// equals no real mode. Symbolic links are followed.
int Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Names in the directory other than the ones given: leftovers of a write.
int Leftovers(const TempDir& dir, std::size_t expected) {
  // Counts entries of the top level only, subfolders included, and subtracts the expected number.
  // With keep.txt and sub present and 2 expected the result is 0; one stray temporary makes it 1,
  // and a vanished file makes it -1, so comparing with 0 catches both.
  return static_cast<int>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{})) -
         static_cast<int>(expected);
}

TEST(AtomicFile, CreatesAndReplacesWholeFiles) {
  TempDir dir;
  const std::string path = dir.File("doc.txt");
  // A new file's mode depends on the umask: 0666 under 022 gives the 0644 expected below. The old
  // mask is put back because it holds for the whole process.
  const mode_t mask = ::umask(022);
  // The explicit length 6 keeps the trailing NUL, which a plain literal would lose; the text must
  // be written by length and not up to a NUL.
  EXPECT_TRUE(WriteFileAtomically(path, std::string("first\0", 6), kProgram));
  ::umask(mask);
  EXPECT_EQ(ReadBytes(path), std::string("first\0", 6));
  EXPECT_EQ(Mode(path), 0644);
  // 0640 differs from the 0644 of a fresh file, so finding it after the second save shows that the
  // mode was carried over from the old file.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const AtomicWriteResult r = WriteFileAtomically(path, "second", kProgram);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.cause, CFileException::none);
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(Mode(path), 0640);  // permission bits kept
  EXPECT_TRUE(WriteFileAtomically(path, "", kProgram));
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(Leftovers(dir, 1), 0);
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
  TempDir dir;
  const std::string real = dir.File("real.txt");
  const std::string link = dir.File("link.txt");
  WriteBytes(real, "old");
  fs::create_symlink(real, link);
  EXPECT_TRUE(WriteFileAtomically(link, "new", kProgram));
  // A rename onto the link's own name would turn it into a regular file and leave real.txt with
  // the old text.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new");
}

TEST(AtomicFile, FailuresLeaveTheOldFileWholeAndNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.File("keep.txt");
  WriteBytes(path, "precious");
  fs::create_directory(dir.File("sub"));
  struct Case {
    const char* name;
    std::string target;
    // The expected cause in CFile's terms. The system's error number is only required to be set,
    // since it differs from row to row.
    int cause;
  };
  const Case cases[] = {
      {"missing directory", dir.File("nowhere/keep.txt"), CFileException::fileNotFound},
      {"target is a directory", dir.File("sub"), CFileException::accessDenied},
      {"empty path", "", CFileException::fileNotFound},
  };
  for (const Case& c : cases) {
    const AtomicWriteResult r = WriteFileAtomically(c.target, "replacement", kProgram);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.cause, c.cause) << c.name;
    EXPECT_GT(r.osError, 0) << c.name;
    EXPECT_FALSE(r.message.IsEmpty()) << c.name;
  }
  {
    // The disk fills up in the middle of the write.
    FileSizeLimit limit(4);
    // The text is 20 bytes and the limit 4, so the write breaks off after it has begun; the old
    // file must not have been touched by then.
    const AtomicWriteResult r = WriteFileAtomically(path, "a longer replacement", kProgram);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.cause, CFileException::diskFull);
    EXPECT_EQ(r.message, CString::FromUtf8("ディスクがいっぱいのため、" + path + " に書き込めません。"));
  }
  EXPECT_EQ(ReadBytes(path), "precious");
  // The two expected entries are keep.txt and the folder sub.
  EXPECT_EQ(Leftovers(dir, 2), 0);
}

// Written piece by piece: the old file stays whole until the commit, a writer given up (or a
// disk that fills in the middle) leaves it so and no temporary file behind.
TEST(AtomicFile, AWriterInPiecesReplacesTheFileOnlyWhenCommitted) {
  TempDir dir;
  const std::string path = dir.File("doc.txt");
  WriteBytes(path, "old text");
  {
    AtomicFileWriter writer(kProgram);
    ASSERT_TRUE(writer.Open(path));
    EXPECT_TRUE(writer.Write("new "));
    // Five bytes with a NUL in the middle; with the four of the first piece they make the nine
    // compared after the commit.
    EXPECT_TRUE(writer.Write(std::string("te\0xt", 5)));
    EXPECT_EQ(ReadBytes(path), "old text") << "nothing replaced before the commit";
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(ReadBytes(path), std::string("new te\0xt", 9));
  {
    AtomicFileWriter writer(kProgram);
    ASSERT_TRUE(writer.Open(path));
    // There is no Commit here: the writer's destructor at the end of the block has to drop the
    // temporary file.
    writer.Write("abandoned");
  }
  EXPECT_EQ(ReadBytes(path), std::string("new te\0xt", 9));
  {
    FileSizeLimit limit(4);
    AtomicFileWriter writer(kProgram);
    ASSERT_TRUE(writer.Open(path));
    // Three bytes fit under the limit of four; the next five would reach eight and fail.
    EXPECT_TRUE(writer.Write("abc"));
    EXPECT_FALSE(writer.Write("defgh"));
    EXPECT_FALSE(writer.Write("ij")) << "nothing more after a failed write";
    // Commit after a failed Write reports that earlier failure and leaves the file alone, so a
    // caller may ignore the results of Write and check only this one.
    const AtomicWriteResult r = writer.Commit();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.cause, CFileException::diskFull);
  }
  EXPECT_EQ(ReadBytes(path), std::string("new te\0xt", 9));
  EXPECT_EQ(Leftovers(dir, 1), 0);
  AtomicFileWriter missing(kProgram);
  EXPECT_EQ(missing.Open(dir.File("nowhere/doc.txt")).cause, CFileException::fileNotFound);
}

TEST(AtomicFile, RefusesAFileItsUserMayNotWrite) {
  // Permission bits do not hold root back, so the refusal could not be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  TempDir dir;
  const std::string path = dir.File("ro.txt");
  WriteBytes(path, "read only");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // The folder is writable, so a rename over the file would succeed despite its 0444 mode. The
  // refusal has to come from looking at the file's own permissions.
  const AtomicWriteResult r = WriteFileAtomically(path, "changed", kProgram);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.cause, CFileException::accessDenied);
  EXPECT_EQ(ReadBytes(path), "read only");
}

TEST(AtomicFile, HardLinksStayOneFileWithTheNewText) {
  TempDir dir;
  const std::string path = dir.File("doc.txt");
  const std::string other = dir.File("other-name.txt");
  WriteBytes(path, "old text");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  // The inode tells the routes apart: a renamed new file would have another one, and
  // other-name.txt would keep the old text.
  const ino_t inode = StatOf(path).st_ino;
  ASSERT_TRUE(WriteFileAtomically(path, "new, longer text", kProgram));
  EXPECT_EQ(ReadBytes(path), "new, longer text");
  EXPECT_EQ(ReadBytes(other), "new, longer text");
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_nlink, 2u);
  // Five bytes over sixteen: unless the file is cut to the new length, the tail of the longer text
  // would remain. Saving by the second name must reach the first as well.
  ASSERT_TRUE(WriteFileAtomically(other, "short", kProgram));
  EXPECT_EQ(ReadBytes(path), "short");
  EXPECT_EQ(Leftovers(dir, 2), 0);  // the copy of the old text is gone again
}

TEST(AtomicFile, AFailedWriteInPlacePutsTheOldTextBack) {
  TempDir dir;
  const std::string path = dir.File("doc.txt");
  const std::string other = dir.File("link.txt");
  WriteBytes(path, "precious");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  {
    // Twelve bytes leave room for a copy of the 8-byte old text but not for the 35-byte new one,
    // so the write fails after the copy exists and the old text must be restored from it.
    FileSizeLimit limit(12);
    const AtomicWriteResult r = WriteFileAtomically(path, "a replacement longer than the limit", kProgram);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.cause, CFileException::diskFull);
  }
  EXPECT_EQ(ReadBytes(path), "precious");
  EXPECT_EQ(ReadBytes(other), "precious");
  EXPECT_EQ(Leftovers(dir, 2), 0);
}

TEST(AtomicFile, SymbolicLinksAreWrittenThroughEvenWhenTheirFileIsMissing) {
  TempDir dir;
  fs::create_directory(dir.File("sub"));
  struct Case {
    const char* name;
    std::string link;
    std::string pointsTo;  // as the link holds it
    std::string target;    // the file that must receive the text
  } cases[] = {
      {"dangling, relative", dir.File("dangling.txt"), "new.txt", dir.File("new.txt")},
      {"dangling into a folder", dir.File("into-sub.txt"), "sub/made.txt", dir.File("sub/made.txt")},
      {"chain of two", dir.File("chain.txt"), "dangling.txt", dir.File("new.txt")},
  };
  // The order of the rows matters: the third link points to the first row's link, and new.txt
  // exists by then. The text written is the row's name, so new.txt must change from the first name
  // to the third.
  for (const Case& c : cases) {
    if (!fs::is_symlink(c.link)) fs::create_symlink(c.pointsTo, c.link);
    ASSERT_TRUE(WriteFileAtomically(c.link, c.name, kProgram)) << c.name;
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
    // The link must still hold its relative text, not a resolved path.
    EXPECT_EQ(fs::read_symlink(c.link), c.pointsTo) << c.name;
    EXPECT_EQ(ReadBytes(c.target), c.name) << c.name;
  }
}

TEST(AtomicFile, AnotherUsersFileKeepsItsOwnerGroupAndMode) {
  if (!CanRunAsOtherUser()) GTEST_SKIP() << "needs root to give a file to another user";
  TempDir dir;
  const std::string path = dir.File("theirs.txt");
  WriteBytes(path, "theirs");
  ASSERT_EQ(::chown(path.c_str(), kOtherUid, kOtherGid), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "saved by root", kProgram));
  EXPECT_EQ(ReadBytes(path), "saved by root");
  // A file newly made by root would belong to root, so the owner and group must be carried over or
  // the old file kept.
  EXPECT_EQ(StatOf(path).st_uid, kOtherUid);
  EXPECT_EQ(StatOf(path).st_gid, kOtherGid);
  EXPECT_EQ(Mode(path), 0640);
  EXPECT_EQ(Leftovers(dir, 1), 0);
}

TEST(AtomicFile, AUserWhoCannotGiveTheFileItsOwnerRewritesItInPlace) {
  if (!CanRunAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  TempDir dir;
  // With the folder theirs, this user could make a temporary file and rename it, but the result
  // would belong to them, and only root can give a file away. Uid 0 afterwards shows that the file
  // itself was rewritten.
  ASSERT_EQ(::chown(dir.path().c_str(), kOtherUid, kOtherGid), 0);  // they may make files here
  const std::string path = dir.File("roots.txt");
  WriteBytes(path, "root's text");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  EXPECT_TRUE(RunAsOtherUser([&] { return WriteFileAtomically(path, "written by another user", kProgram).ok; }));
  EXPECT_EQ(ReadBytes(path), "written by another user");
  EXPECT_EQ(StatOf(path).st_uid, 0u);
  EXPECT_EQ(Mode(path), 0666);
  EXPECT_EQ(Leftovers(dir, 1), 0);
}

TEST(AtomicFile, AWritableFileInADirectoryWithoutWriteAccessIsRewrittenInPlace) {
  TempDir dir;
  const std::string folder = dir.File("program");
  fs::create_directory(folder);
  const std::string path = folder + "/Zendrile.ini";
  WriteBytes(path, "12,old");
  const auto write = [&] { return WriteFileAtomically(path, "20,new settings", kProgram).ok; };
  if (CanRunAsOtherUser()) {
    // Root may write any directory: the other user, who owns the file, may not write here.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(path.c_str(), kOtherUid, kOtherGid), 0);
    // Taken away last, after the file is in place: 0555 forbids making or renaming entries here,
    // while the file itself stays writable.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // No copy of the old text can be kept beside the file, so the other user needs a state folder
    // of their own to hold it.
    const std::string state = dir.File("their-state");
    ASSERT_TRUE(MakeOtherUsersStateFolder(state));
    EXPECT_TRUE(RunAsOtherUser([&] { return ::setenv("XDG_STATE_HOME", state.c_str(), 1) == 0 && write(); }));
  } else {
    // Without root, the current user owns both file and folder, and the mode alone is enough to
    // stop new entries.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_TRUE(write());
  }
  EXPECT_EQ(ReadBytes(path), "20,new settings");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

// A name of `length` bytes: Japanese (three bytes a character) with ASCII to make up the rest.
std::string NameOfLength(std::size_t length, bool japanese) {
  std::string name;
  while (japanese && name.size() + 3 + 4 <= length) name += "名";
  // Fills what the three-byte characters leave over, with four bytes reserved for ".txt". For 248
  // the loop stops at 243 bytes (81 characters), one 'n' follows and the suffix completes 248. The
  // length must be at least 4, or the unsigned subtraction wraps around.
  name += std::string(length - 4 - name.size(), 'n');
  return name + ".txt";
}

TEST(AtomicFile, NamesUpToTheLongestTheSystemTakesAreSaved) {
  // 255 bytes is the usual longest name on Linux. Near it, a temporary name made by adding a
  // suffix to the file's own name would be too long.
  for (std::size_t length = 247; length <= 255; ++length) {
    for (const bool japanese : {false, true}) {
      for (const bool linked : {false, true}) {
        SCOPED_TRACE(std::to_string(length) + (japanese ? " bytes, Japanese" : " bytes") + (linked ? ", hard-linked" : ""));
        TempDir dir;
        const std::string path = dir.File(NameOfLength(length, japanese));
        ASSERT_EQ(fs::path(path).filename().string().size(), length);
        ASSERT_TRUE(WriteFileAtomically(path, "first", kProgram)) << "a new file";
        if (linked) {
          // The second name forces the rewrite in place, so the name of the kept copy is tried at
          // these lengths too, not only that of the temporary file.
          ASSERT_EQ(::link(path.c_str(), dir.File("other").c_str()), 0);
        }
        const AtomicWriteResult r = WriteFileAtomically(path, "second, longer", kProgram);
        EXPECT_TRUE(r.ok) << r.osError;
        EXPECT_EQ(ReadBytes(path), "second, longer");
        EXPECT_EQ(Leftovers(dir, linked ? 2 : 1), 0);
      }
    }
  }
}

TEST(AtomicFile, ALoopOfSymbolicLinksIsRefusedAndStaysALoop) {
  TempDir dir;
  const std::string a = dir.File("a.txt");
  const std::string b = dir.File("b.txt");
  fs::create_symlink("b.txt", a);
  fs::create_symlink("a.txt", b);
  // The third path runs through the loop as if it were a folder, so the loop must also be noticed
  // in the directory part.
  for (const std::string& path : {a, b, dir.File("a.txt/inside.txt")}) {
    SCOPED_TRACE(path);
    const AtomicWriteResult r = WriteFileAtomically(path, "text", kProgram);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.osError, ELOOP);
    EXPECT_EQ(r.message, CString::FromUtf8("シンボリック リンクが循環しているため、" + path + " に書き込めません。"));
  }
  EXPECT_TRUE(fs::is_symlink(a));
  EXPECT_TRUE(fs::is_symlink(b));
  EXPECT_EQ(Leftovers(dir, 2), 0);
}

// Rewritten in place without room for a whole copy of the old text: refused, untouched.
TEST(AtomicFile, AFileThatMustBeRewrittenInPlaceIsLeftAloneWhenNoCopyOfItCanBeKept) {
  TempDir dir;
  TempDir state;
  const std::string path = dir.File("doc.txt");
  WriteBytes(path, "the precious old text");
  // The second name is what forces the rewrite in place.
  ASSERT_EQ(::link(path.c_str(), dir.File("other.txt").c_str()), 0);
  const char* saved = std::getenv("XDG_STATE_HOME");
  // Copied into a string because the setenv below may invalidate the pointer getenv returned.
  const std::string savedState = saved ? saved : "";
  ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  AtomicWriteResult r;
  {
    // Room for the new text, not for the old one.
    FileSizeLimit limit(8);
    // The new text's 5 bytes would fit under the limit of 8, but the copy of the 21-byte old text
    // fits neither beside the file nor in the state folder. The save must give up before it
    // touches the file.
    r = WriteFileAtomically(path, "short", kProgram);
  }
  ::setenv("XDG_STATE_HOME", savedState.c_str(), 1);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.cause, CFileException::diskFull);
  EXPECT_EQ(r.message, CString::FromUtf8("ディスクがいっぱいのため、" + path +
                                         " に書き込めません。\n元の内容のコピーを残せないため、書き込みませんでした。"
                                         "ファイルは元のままです。"));
  EXPECT_EQ(ReadBytes(path), "the precious old text");
  EXPECT_EQ(Leftovers(dir, 2), 0);
}

// A file with another file mounted over it cannot be renamed over: it is rewritten in place.
TEST(AtomicFile, ABindMountedFileIsRewrittenInPlace) {
  TempDir dir;
  const std::string source = dir.File("source.txt");
  const std::string mounted = dir.File("mounted.txt");
  WriteBytes(source, "old text");
  WriteBytes(mounted, "hidden under the mount");
  // The mount is made in a child with its own mount namespace, so it disappears with the child and
  // is not seen by the test process.
  const pid_t child = ::fork();
  if (child == 0) {
    // Mounts are made private first; otherwise the bind mount could propagate back to the parent's
    // namespace. Exit code 77 tells the parent that the setup was not permitted, as opposed to 1
    // for a failed save.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(source.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      ::_exit(77);
    }
    const AtomicWriteResult r = WriteFileAtomically(mounted, "new text through the mount", kProgram);
    ::_exit(r.ok && ReadBytes(mounted) == "new text through the mount" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace may be made here (needs root or user namespaces)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The parent sees the two files without the mount: the text went to the source's inode, and the
  // file underneath was not changed.
  EXPECT_EQ(ReadBytes(source), "new text through the mount");
  EXPECT_EQ(ReadBytes(mounted), "hidden under the mount");
  EXPECT_EQ(Leftovers(dir, 2), 0);
}

// The temporary file of a save killed halfway goes at the next save of that file; the one of a
// save still running in another process stays.
TEST(AtomicFile, TheTemporaryOfAKilledSaveGoesAtTheNextSave) {
  TempDir dir;
  const std::string path = dir.File("doc.txt");
  WriteBytes(path, "old");
  const pid_t killed = ::fork();
  if (killed == 0) {
    // _exit at the stop point runs no destructors, so the temporary file stays behind as it would
    // after a kill.
    zen::filewrites::SetStopPointForTesting(zen::filewrites::StopPoint{3, [] { ::_exit(0); }});
    WriteFileAtomically(path, "new text", kProgram);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_EQ(Leftovers(dir, 1), 1) << "the killed save's temporary";
  // Two pipes keep the processes in step: "ready" says the child's temporary file exists, "go"
  // holds its commit back until the parent has finished its checks.
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t running = ::fork();
  if (running == 0) {
    AtomicFileWriter writer(kProgram);
    writer.Open(dir.File("other.txt"));
    writer.Write("half");
    char c = 0;
    (void)!::write(ready[1], "r", 1);
    (void)!::read(go[0], &c, 1);
    ::_exit(writer.Commit() ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  // Only doc.txt is expected, since other.txt does not exist before a commit; the two others are
  // the temporaries.
  EXPECT_EQ(Leftovers(dir, 1), 2) << "the killed save's and the running one's";
  ASSERT_TRUE(WriteFileAtomically(path, "saved again", kProgram));
  EXPECT_EQ(Leftovers(dir, 1), 1) << "the running save's temporary stays";
  ASSERT_TRUE(WriteFileAtomically(dir.File("other.txt"), "saved by this process", kProgram));
  // Now doc.txt and other.txt are expected, and the one entry more is the temporary of the child
  // still waiting.
  EXPECT_EQ(Leftovers(dir, 2), 1) << "even at a save of its own file";
  (void)!::write(go[1], "g", 1);
  ASSERT_EQ(::waitpid(running, &status, 0), running);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The child commits after this process saved the same file, and the later commit wins whole:
  // "half" replaces the text written here.
  EXPECT_EQ(ReadBytes(dir.File("other.txt")), "half");
  EXPECT_EQ(ReadBytes(path), "saved again");
  EXPECT_EQ(Leftovers(dir, 2), 0);
}

}  // namespace
