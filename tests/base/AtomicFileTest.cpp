#include "framework/base/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "framework/base/CFile.h"

namespace {

namespace fs = std::filesystem;

int Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Names in the directory other than the ones given: leftovers of a write.
int Leftovers(const TempDir& dir, std::size_t expected) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{})) -
         static_cast<int>(expected);
}

TEST(AtomicFile, CreatesAndReplacesWholeFiles) {
  TempDir dir;
  const std::string path = dir.File("doc.txt");
  const mode_t mask = ::umask(022);
  EXPECT_TRUE(WriteFileAtomically(path, std::string("first\0", 6)));
  ::umask(mask);
  EXPECT_EQ(ReadBytes(path), std::string("first\0", 6));
  EXPECT_EQ(Mode(path), 0644);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const AtomicWriteResult r = WriteFileAtomically(path, "second");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.cause, CFileException::none);
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(Mode(path), 0640);  // permission bits kept
  EXPECT_TRUE(WriteFileAtomically(path, ""));
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(Leftovers(dir, 1), 0);
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
  TempDir dir;
  const std::string real = dir.File("real.txt");
  const std::string link = dir.File("link.txt");
  WriteBytes(real, "old");
  fs::create_symlink(real, link);
  EXPECT_TRUE(WriteFileAtomically(link, "new"));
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
    int cause;
  };
  const Case cases[] = {
      {"missing directory", dir.File("nowhere/keep.txt"), CFileException::fileNotFound},
      {"target is a directory", dir.File("sub"), CFileException::accessDenied},
      {"empty path", "", CFileException::fileNotFound},
  };
  for (const Case& c : cases) {
    const AtomicWriteResult r = WriteFileAtomically(c.target, "replacement");
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.cause, c.cause) << c.name;
    EXPECT_GT(r.osError, 0) << c.name;
    EXPECT_FALSE(r.message.IsEmpty()) << c.name;
  }
  {
    // The disk fills up in the middle of the write.
    FileSizeLimit limit(4);
    const AtomicWriteResult r = WriteFileAtomically(path, "a longer replacement");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.cause, CFileException::diskFull);
    EXPECT_EQ(r.message, CString::FromUtf8("ディスクがいっぱいのため、" + path + " に書き込めません。"));
  }
  EXPECT_EQ(ReadBytes(path), "precious");
  EXPECT_EQ(Leftovers(dir, 2), 0);
}

// Written piece by piece: the old file stays whole until the commit, a writer given up (or a
// disk that fills in the middle) leaves it so and no temporary file behind.
TEST(AtomicFile, AWriterInPiecesReplacesTheFileOnlyWhenCommitted) {
  TempDir dir;
  const std::string path = dir.File("doc.txt");
  WriteBytes(path, "old text");
  {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    EXPECT_TRUE(writer.Write("new "));
    EXPECT_TRUE(writer.Write(std::string("te\0xt", 5)));
    EXPECT_EQ(ReadBytes(path), "old text") << "nothing replaced before the commit";
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(ReadBytes(path), std::string("new te\0xt", 9));
  {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    writer.Write("abandoned");
  }
  EXPECT_EQ(ReadBytes(path), std::string("new te\0xt", 9));
  {
    FileSizeLimit limit(4);
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    EXPECT_TRUE(writer.Write("abc"));
    EXPECT_FALSE(writer.Write("defgh"));
    EXPECT_FALSE(writer.Write("ij")) << "nothing more after a failed write";
    const AtomicWriteResult r = writer.Commit();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.cause, CFileException::diskFull);
  }
  EXPECT_EQ(ReadBytes(path), std::string("new te\0xt", 9));
  EXPECT_EQ(Leftovers(dir, 1), 0);
  AtomicFileWriter missing;
  EXPECT_EQ(missing.Open(dir.File("nowhere/doc.txt")).cause, CFileException::fileNotFound);
}

TEST(AtomicFile, RefusesAFileItsUserMayNotWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  TempDir dir;
  const std::string path = dir.File("ro.txt");
  WriteBytes(path, "read only");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const AtomicWriteResult r = WriteFileAtomically(path, "changed");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.cause, CFileException::accessDenied);
  EXPECT_EQ(ReadBytes(path), "read only");
}

}  // namespace
