/*
 * Runs CFile against real files: reading, writing and seeking, the ways of opening, and how
 * failures reach the caller. Open reports a failure through its return value and an optional
 * exception object, while the constructor and the operations on a file throw CFileException. The
 * last tests cover the Japanese error texts and the conversion between file system names and the
 * CP932 text shown on screen.
 */
#include "framework/base/CFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "TempDir.h"
#include "framework/base/Cp932.h"
#include "framework/base/FileName.h"

namespace {

// Lets expected texts be written as UTF-8 in the source and compared in the program's own
// encoding.
CString Cp932(const char* utf8) { return CString::FromUtf8(utf8); }

TEST(CFile, WritesAndReadsBytesUnchanged) {
  TempDir dir;
  const std::string path = dir.File("a.txt");
  // Thirteen bytes that a text mode could spoil: a CR LF pair, a lone LF, a zero, and a
  // double-byte character whose second byte is a backslash. The length is given because of the
  // zero.
  const std::string bytes("\x83\x5C\r\nline\n\0end", 13);
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    f.Close();
  }
  CFile f;
  ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
  ASSERT_EQ(f.GetLength(), bytes.size());
  std::string back(64, '\0');
  // Asks for 64 bytes, gets 13, and shrinks the buffer to what was read.
  back.resize(f.Read(back.data(), 64));  // fewer than asked only at the end
  EXPECT_EQ(back, bytes);
  // At the end of the file a read returns 0 and does not throw.
  EXPECT_EQ(f.Read(back.data(), 1), 0u);
  // Seek returns the new position from the start: 13 - 3 = 10.
  EXPECT_EQ(f.Seek(-3, CFile::end), bytes.size() - 3);
  char tail[3];
  EXPECT_EQ(f.Read(tail, 3), 3u);
  EXPECT_EQ(std::string(tail, 3), "end");
  f.SeekToBegin();
  EXPECT_EQ(f.GetPosition(), 0u);
}

TEST(CFile, ReadAtReadsFromTheOffsetAndLeavesThePositionAlone) {
  TempDir dir;
  const std::string path = dir.File("a.txt");
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("0123456789", 10);
  }
  CFile f(path.c_str(), CFile::modeRead);
  char first[2];
  ASSERT_EQ(f.Read(first, 2), 2u);
  char piece[8];
  // From offset 6 of ten bytes only four are left; offset 10 gives none.
  EXPECT_EQ(f.ReadAt(6, piece, 8), 4u);  // fewer than asked only at the end
  EXPECT_EQ(std::string(piece, 4), "6789");
  EXPECT_EQ(f.ReadAt(10, piece, 8), 0u);
  // Still at 2 from the first Read, so the next one goes on with "234".
  EXPECT_EQ(f.GetPosition(), 2u);
  EXPECT_EQ(f.Read(piece, 3), 3u);
  EXPECT_EQ(std::string(piece, 3), "234");
}

TEST(CFile, CreateTruncatesUnlessToldNotTo) {
  TempDir dir;
  const std::string path = dir.File("t");
  WriteBytes(path, "0123456789");
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(f.GetLength(), 10u);
    // Without this the two bytes would land on "01" instead of after "9".
    f.SeekToEnd();
    f.Write("ab", 2);
  }
  EXPECT_EQ(ReadBytes(path), "0123456789ab");
  { CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone); }
  EXPECT_EQ(ReadBytes(path), "");
}

TEST(CFile, OpenFailuresReportCauseAndName) {
  TempDir dir;
  struct Case {
    std::string path;
    UINT flags;
    int cause;
  };
  WriteBytes(dir.File("plain"), "x");
  // Causes that are easily confused: a missing folder counts as not found, a plain file used as a
  // folder as a bad path, as does a name of 5000 bytes, which is longer than the system accepts.
  const Case cases[] = {
      {dir.File("missing"), CFile::modeRead, CFileException::fileNotFound},
      {dir.File("no/such/dir/f"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
      {dir.File("plain/below"), CFile::modeRead, CFileException::badPath},
      {dir.path().string(), CFile::modeRead, CFileException::accessDenied},  // a directory
      {std::string(5000, 'n'), CFile::modeRead, CFileException::badPath},
  };
  for (const Case& c : cases) {
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(c.path.c_str(), c.flags, &e)) << c.path;
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(e.m_cause, c.cause) << c.path;
    EXPECT_EQ(e.m_strFileName, CString(c.path));
    EXPECT_GT(e.m_lOsError, 0);
  }
  // A constructor has no return value to report with, so it throws.
  EXPECT_THROW(CFile(dir.File("missing").c_str(), CFile::modeRead), CFileException);
}

TEST(CFile, ErrorsOfReadAndWriteAreThrown) {
  TempDir dir;
  const std::string path = dir.File("r");
  WriteBytes(path, "abc");
  CFile reader(path.c_str(), CFile::modeRead);
  try {
    reader.Write("x", 1);
    FAIL() << "writing a file opened for reading succeeded";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    // The system refuses the write on a descriptor opened for reading only.
    EXPECT_EQ(e.m_lOsError, EBADF);
    EXPECT_EQ(e.m_strFileName, CString(path));
  }
  CFile full;
  // Every write to this Linux device fails with ENOSPC, which gives a full disk without filling
  // one.
  if (!full.Open("/dev/full", CFile::modeWrite)) GTEST_SKIP() << "no /dev/full";
  try {
    full.Write("x", 1);
    FAIL() << "writing /dev/full succeeded";
  } catch (const CException& e) {
    char text[256];
    EXPECT_TRUE(e.GetErrorMessage(text, sizeof text));
    EXPECT_EQ(CString(text), Cp932("ディスクがいっぱいのため、/dev/full に書き込めません。"));
  }
  CFile closed;
  // An object that was never opened must throw rather than report a length.
  EXPECT_THROW(closed.GetLength(), CFileException);
}

TEST(CFileException, MessagesAreJapaneseAndCutOnCharacters) {
  const CFileException e(CFileException::fileNotFound, ENOENT, "/tmp/\xE8\xA1\xA8.txt");  // "表" in UTF-8
  EXPECT_EQ(e.GetErrorMessage(), Cp932("ファイル /tmp/表.txt が見つかりません。"));
  // Five bytes for text and one for the terminator.
  char small[6];
  EXPECT_TRUE(e.GetErrorMessage(small, sizeof small));
  EXPECT_EQ(CString(small), Cp932("ファ"));  // 4 bytes: a fifth would split "イ"
  char tiny[1];
  // Room for the terminator alone still counts as success.
  EXPECT_TRUE(e.GetErrorMessage(tiny, 1));
  EXPECT_EQ(tiny[0], '\0');
  EXPECT_EQ(CFileException::OsErrorToException(ENOSPC), CFileException::diskFull);
  EXPECT_EQ(CFileException::OsErrorToException(EACCES), CFileException::accessDenied);
  // An error number without a mapping falls back to the generic cause.
  EXPECT_EQ(CFileException::OsErrorToException(12345), CFileException::genericException);
}

TEST(FileName, PathsKeepFileSystemBytesAndShowAsCp932) {
  TempDir dir;
  // A name that is neither UTF-8 nor CP932 still opens, byte for byte.
  const std::string odd = dir.File("bad\xFF\x80name");
  // The name must reach the system untouched; passing it through either encoding would lose its
  // two odd bytes.
  WriteBytes(odd, "z");
  CFile f;
  ASSERT_TRUE(f.Open(odd.c_str(), CFile::modeRead));
  EXPECT_EQ(f.GetFilePath(), CString(odd));
  // What CP932 cannot hold shows as the replacement glyph (U+FFFD), one per character.
  struct Case {
    std::string path;
    const char* shown;  // UTF-8 of the text on screen
  };
  // Two stray bytes give two glyphs, a four-byte emoji gives one. The second literal is split
  // because a hex escape would otherwise take the "b" as another digit.
  const Case cases[] = {
      {"/home/u/\xE6\x97\xA5\xE6\x9C\xAC.txt", "/home/u/日本.txt"},
      {"a\xFF\x80" "b", "a\uFFFD\uFFFDb"},
      {"smile\xF0\x9F\x98\x80.txt", "smile\uFFFD.txt"},
      {"caf\xC3\xA9", "caf\uFFFD"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cp932::ToUtf8(DisplayNameFromPath(c.path).view()), c.shown) << c.path;
  // A name the program made up (a new document's title) is saved under its UTF-8 form.
  EXPECT_EQ(PathFromDisplayName(Cp932("新規メモ.txt").view()), "新規メモ.txt");
}

}  // namespace
