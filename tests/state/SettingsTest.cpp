// The settings file through LoadSettings and WriteSettingsFile, with the program's directory
// pointed at a temporary one.
#include "state/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "OtherUser.h"
#include "TempDir.h"
#include "framework/resource/Resources.h"
#include "res/ZendrileResources.h"
#include "state/AppGlobals.h"
#include "state/ModuleDir.h"

namespace {

namespace fs = std::filesystem;

// Turns a UTF-8 literal into the bytes CString holds for it. A full-width character then counts as
// two bytes, so the byte limits tested below (31 for the face, 1000 for the file) depend on this
// form and not on the length of the literal in the source.
std::string Cp932(const char* utf8) { return CString::FromUtf8(utf8).str(); }

// The nine persisted globals.
struct Values {
  int size;
  std::string face;
  int backBlue, backGreen, backRed, allFiles, textBlue, textGreen, textRed;
  // Compares member by member, so one expectation covers the nine globals, and a global the reader
  // forgot to reset shows up as a difference.
  friend bool operator==(const Values&, const Values&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << v.size << ",[" << testing::PrintToString(v.face) << "]," << v.backBlue << ',' << v.backGreen << ','
              << v.backRed << ',' << v.allFiles << ',' << v.textBlue << ',' << v.textGreen << ',' << v.textRed;
  }
};

// strnlen bounds the read by the array, so a face left without its terminator is still read safely
// here. That also hides the missing terminator, which is why ReaderCases checks the last byte
// separately.
Values Current() {
  return {g_nFontSize, std::string(g_szFaceName, strnlen(g_szFaceName, sizeof g_szFaceName)),
          g_nBackBlue, g_nBackGreen, g_nBackRed, g_nAllFiles, g_nTextBlue, g_nTextGreen, g_nTextRed};
}

// Clears the whole face array first, so no tail of an earlier, longer name remains, and copies at
// most one byte less than the array holds, which keeps the terminator.
void Assign(const Values& v) {
  g_nFontSize = v.size;
  std::memset(g_szFaceName, 0, sizeof g_szFaceName);
  std::memcpy(g_szFaceName, v.face.data(), std::min(v.face.size(), sizeof g_szFaceName - 1));
  g_nBackBlue = v.backBlue;
  g_nBackGreen = v.backGreen;
  g_nBackRed = v.backRed;
  g_nAllFiles = v.allFiles;
  g_nTextBlue = v.textBlue;
  g_nTextGreen = v.textGreen;
  g_nTextRed = v.textRed;
}

// Values no file produces, to see that a failed read assigns nothing.
const Values kSentinel{77, "sentinel", 71, 72, 73, 74, 75, 76, 78};

// Gives a test its own program directory and user configuration directory, and starts it with the
// globals at kSentinel. The module directory override and the environment are process-wide, so
// TearDown must put both back.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's resources, as at its start: its title names its state folder.
    zen::res::SetTable(ZendrileResources());
    m_program = m_tmp.File("program");
    fs::create_directory(m_program);
    SetModuleDirOverride(CString(m_program));
    // Saved before the setenv below, or TearDown would restore the temporary path. HOME is saved
    // too because one test changes it.
    m_savedXdg = Env("XDG_CONFIG_HOME");
    m_savedHome = Env("HOME");
    ::setenv("XDG_CONFIG_HOME", m_tmp.File("config").c_str(), 1);
    Assign(kSentinel);
  }
  void TearDown() override {
    SetModuleDirOverride(CString());
    Restore("XDG_CONFIG_HOME", m_savedXdg);
    Restore("HOME", m_savedHome);
  }
  // Copies the value, since the pointer from getenv may not survive a later setenv. nullopt means
  // the variable was not set, which differs from set but empty.
  static std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1); else ::unsetenv(name);
  }
  std::string Beside() const { return m_program + "/Zendrile.ini"; }

  TempDir m_tmp;
  std::string m_program;
  std::optional<std::string> m_savedXdg, m_savedHome;
};

TEST_F(Settings, ReaderCases) {
  const std::string face15 = Cp932("ゴゴゴゴゴゴゴゴゴゴゴゴゴゴゴ");  // 30 bytes
  // The prefix "12,F,1,2,3,1,4,5," has 17 bytes. With 982 commas that makes 999, so a following 9
  // is byte 1000 and is still read, while one more comma pushes it to byte 1001, where it is lost
  // and the last number becomes 0.
  const std::string commas982(982, ',');
  const std::string lead = "\x83";  // first byte of "ゴ"
  // This is 999 bytes long: 2 digits, 994 blanks, a comma, "ab". Only one more byte fits under the
  // limit of 1000, so a double-byte character added here loses its second byte.
  const std::string nearEnd = "12" + std::string(994, ' ') + ",ab";  // the face starts at 997
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    Values expected;
  };
  // An empty file is a successful read that sets zeros, unlike a missing one, which leaves the
  // sentinel. The ninth field takes the rest of the line with its commas dropped: "6,7,8" reads as
  // 678, but "6,x,7" stops at the x and gives 6. A face is cut at 31 bytes without splitting a
  // character: "ab" and 15 double-byte characters make 32 bytes, and the cut at 31 would halve the
  // last one, so 30 remain.
  const Case cases[] = {
      {"missing file", std::nullopt, kSentinel},
      {"the example", Cp932("12,ＭＳ ゴシック,255,255,255,1,0,0,0"),
       {12, Cp932("ＭＳ ゴシック"), 255, 255, 255, 1, 0, 0, 0}},
      {"only a number", "14", {14, "", 0, 0, 0, 0, 0, 0, 0}},
      {"empty file", "", {0, "", 0, 0, 0, 0, 0, 0, 0}},
      {"empty face", "12,,1,2,3,1,4,5,6", {12, "", 1, 2, 3, 1, 4, 5, 6}},
      {"fewer fields", "10,F,1,2", {10, "F", 1, 2, 0, 0, 0, 0, 0}},
      {"line break after field 9", "12,F,1,2,3,1,4,5,6\r\n", {12, "F", 1, 2, 3, 1, 4, 5, 6}},
      {"extra commas, then text", "12,F,1,2,3,1,4,5,6,x,7", {12, "F", 1, 2, 3, 1, 4, 5, 6}},
      {"extra commas, then digits", "12,F,1,2,3,1,4,5,6,7,8", {12, "F", 1, 2, 3, 1, 4, 5, 678}},
      {"comma at the end", "12,F,1,2,3,1,4,5,", {12, "F", 1, 2, 3, 1, 4, 5, 0}},
      {"signs and blanks", "+12,F,-1,+2, -3,1,\t4,- 5,--6", {12, "F", -1, 2, -3, 1, 4, 0, 0}},
      {"junk after digits", "12pt,F,255x,0x10,1e3,2,,abc,7.9", {12, "F", 255, 0, 1, 2, 0, 0, 7}},
      {"no range check", "0,F,300,-7,256,5,999,1000,-1", {0, "F", 300, -7, 256, 5, 999, 1000, -1}},
      {"overflow stops at the int range", "99999999999999999999,F,-99999999999999999999,2147483648,-2147483648",
       {INT_MAX, "F", INT_MIN, INT_MAX, INT_MIN, 0, 0, 0, 0}},
      {"number field longer than 31", std::string(31, ' ') + "5,F", {0, "F", 0, 0, 0, 0, 0, 0, 0}},
      {"face longer than 31", "1," + std::string(40, 'n') + ",2", {1, std::string(31, 'n'), 2, 0, 0, 0, 0, 0, 0}},
      {"face of 31 bytes ending in a double-byte character", "1,a" + face15 + ",2",
       {1, "a" + face15, 2, 0, 0, 0, 0, 0, 0}},
      {"face cut before a double-byte character", "1,ab" + face15 + ",2",
       {1, "ab" + face15.substr(0, 28), 2, 0, 0, 0, 0, 0, 0}},
      {"face bytes copied unchanged", "1,\xFF\x80\x85\x40,2", {1, "\xFF\x80\x85\x40", 2, 0, 0, 0, 0, 0, 0}},
      {"1000 bytes read whole", "12,F,1,2,3,1,4,5," + commas982 + "9", {12, "F", 1, 2, 3, 1, 4, 5, 9}},
      {"bytes after 1000 dropped", "12,F,1,2,3,1,4,5," + commas982 + ",9", {12, "F", 1, 2, 3, 1, 4, 5, 0}},
      {"cut at 1000 inside the face's last character", nearEnd + Cp932("ゴ") + ",5", {12, "ab", 0, 0, 0, 0, 0, 0, 0}},
      {"lone lead byte at the real end of the face", nearEnd + lead, {12, "ab" + lead, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The file of the previous case must go, or a case without a file would read that one.
    fs::remove(Beside());
    if (c.file) WriteBytes(Beside(), *c.file);
    Assign(kSentinel);
    LoadSettings();
    EXPECT_EQ(Current(), c.expected) << c.name;
    EXPECT_EQ(g_szFaceName[31], '\0') << c.name;
  }
}

TEST_F(Settings, WriterCases) {
  struct Case {
    const char* name;
    Values globals;
    // The height in twips, twentieths of a point; the file gets it divided by 20.
    LONG heightTwips;
    std::string expected;
  };
  // Division goes toward zero: 399 / 20 gives 19, and -30 / 20 gives -1, not -2.
  const Case cases[] = {
      {"the example, 36 bytes", {12, Cp932("ＭＳ ゴシック"), 255, 255, 255, 1, 0, 0, 0}, 240,
       Cp932("12,ＭＳ ゴシック,255,255,255,1,0,0,0")},
      {"size from the view, not from g_nFontSize", {12, "F", 1, 2, 3, 1, 4, 5, 6}, 400, "20,F,1,2,3,1,4,5,6"},
      {"twips truncated toward zero", {12, "F", 1, 2, 3, 1, 4, 5, 6}, 399, "19,F,1,2,3,1,4,5,6"},
      {"empty face", {12, "", 255, 255, 255, 0, 0, 0, 0}, 240, "12,,255,255,255,0,0,0,0"},
      {"negative numbers", {12, "F", -1, -255, INT_MIN, -1, -7, 0, INT_MAX}, -30,
       "-1,F,-1,-255,-2147483648,-1,-7,0,2147483647"},
      {"31-byte face", {12, std::string(31, 'x'), 0, 0, 0, 0, 0, 0, 0}, 240,
       "12," + std::string(31, 'x') + ",0,0,0,0,0,0,0"},
  };
  for (const Case& c : cases) {
    Assign(c.globals);
    WriteSettingsFile(c.heightTwips);
    EXPECT_EQ(ReadBytes(Beside()), c.expected) << c.name;
    EXPECT_EQ(Current(), c.globals) << c.name << ": writing changes nothing in memory";
    // The second write finds a file already there and must replace it, not append to it.
    WriteSettingsFile(c.heightTwips);
    EXPECT_EQ(ReadBytes(Beside()), c.expected) << c.name << ": written twice";
    // What was written reads back, with the size the view showed.
    Assign(kSentinel);
    LoadSettings();
    Values back = c.globals;
    // The size read back comes from the height passed in, not from the global: in the second case
    // 400 / 20 = 20, although g_nFontSize was 12.
    back.size = c.heightTwips / 20;
    EXPECT_EQ(Current(), back) << c.name;
  }
  // Guards the test's own data: 3 bytes for "12,", 13 for the face and 20 for the rest. Left in
  // UTF-8, the six full-width characters would take three bytes apiece and the total would be 42.
  EXPECT_EQ(Cp932("12,ＭＳ ゴシック,255,255,255,1,0,0,0").size(), 36u);
}

TEST_F(Settings, FailedWriteLeavesThePreviousFileWhole) {
  Assign({12, "F", 1, 2, 3, 1, 4, 5, 6});
  WriteSettingsFile(240);
  const auto before = ReadBytes(Beside());
  // Without this, a first write that produced nothing would let the comparison below succeed with
  // two empty optionals.
  ASSERT_TRUE(before);
  Assign({20, "a much longer face name", 100, 200, 255, 0, 9, 9, 9});
  {
    // The new text is longer than 8 bytes, so the write cannot complete. The inner block ends the
    // limit before the file is checked.
    FileSizeLimit limit(8);  // the disk fills up during the write
    WriteSettingsFile(400);
  }
  EXPECT_EQ(ReadBytes(Beside()), before);
  // Only the settings file is in the directory: the failed write left no partial file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_program), fs::directory_iterator{}), 1);
}

TEST_F(Settings, UnreadableFileAssignsNothing) {
  fs::create_directory(Beside());  // a directory where the file should be
  // The globals still hold the sentinel from SetUp, so an assignment by the failed read would
  // show.
  LoadSettings();
  EXPECT_EQ(Current(), kSentinel);
  WriteSettingsFile(240);  // fails without a word
  EXPECT_TRUE(fs::is_directory(Beside()));
}

TEST_F(Settings, FallsBackToTheUserConfigDirectory) {
  SetModuleDirOverride(CString(m_tmp.File("absent")));  // a directory nobody can write
  const std::string fallback = m_tmp.File("config") + "/Zendrile/Zendrile.ini";
  EXPECT_EQ(GetSettingsPath(), CString(fallback));
  Assign({12, "F", 1, 2, 3, 1, 4, 5, 6});
  // The test never creates the folders of the fallback path, so the write has to make them. 280 /
  // 20 gives the 14 expected below.
  WriteSettingsFile(280);
  EXPECT_EQ(ReadBytes(fallback), "14,F,1,2,3,1,4,5,6");
  Assign(kSentinel);
  LoadSettings();
  EXPECT_EQ(Current(), (Values{14, "F", 1, 2, 3, 1, 4, 5, 6}));

  // Without an absolute XDG_CONFIG_HOME the directory is ~/.config.
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  ::setenv("HOME", m_tmp.File("home").c_str(), 1);
  EXPECT_EQ(GetSettingsPath(), CString(m_tmp.File("home") + "/.config/Zendrile/Zendrile.ini"));
  WriteSettingsFile(240);
  EXPECT_EQ(ReadBytes(m_tmp.File("home") + "/.config/Zendrile/Zendrile.ini"), "12,F,1,2,3,1,4,5,6");
}

TEST_F(Settings, AFileBesideTheProgramWinsEvenInAReadOnlyDirectory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every directory";
  WriteBytes(Beside(), "16,F,1,2,3,0,4,5,6");
  // Mode 0555 forbids creating or removing entries, but the file already inside stays readable and
  // keeps its own permissions.
  ASSERT_EQ(::chmod(m_program.c_str(), 0555), 0);
  EXPECT_EQ(GetSettingsPath(), CString(Beside()));
  LoadSettings();
  EXPECT_EQ(Current(), (Values{16, "F", 1, 2, 3, 0, 4, 5, 6}));
  // Without the file there, the same directory sends reading and writing elsewhere.
  ASSERT_EQ(::chmod(m_program.c_str(), 0755), 0);
  // Removing a file needs write permission on its directory, hence the change to 0755 before and
  // back to 0555 after.
  fs::remove(Beside());
  ASSERT_EQ(::chmod(m_program.c_str(), 0555), 0);
  EXPECT_EQ(GetSettingsPath(), CString(m_tmp.File("config") + "/Zendrile/Zendrile.ini"));
  ::chmod(m_program.c_str(), 0755);
}

TEST_F(Settings, AnInstalledProgramKeepsTheFileInTheUserConfigDirectory) {
  // <prefix>/bin holds the program and <prefix>/share/zendrile exists: an installed tree,
  // whose bin directory may be writable (root) but is never written.
  const std::string bin = m_tmp.File("prefix/bin");
  const std::string data = m_tmp.File("prefix/share/zendrile");
  const std::string user = m_tmp.File("config") + "/Zendrile/Zendrile.ini";
  fs::create_directories(bin);
  // This folder alone makes the tree count as installed; the bin directory stays writable, so a
  // lack of permission cannot explain the choice of the user's path.
  fs::create_directories(data);
  SetModuleDirOverride(CString(bin));
  EXPECT_EQ(GetSettingsPath(), CString(user));

  // Before the user has a file, the defaults shipped in the data directory are read.
  WriteBytes(data + "/Zendrile.ini", "10,Shipped,1,1,1,0,2,2,2");
  LoadSettings();
  EXPECT_EQ(Current(), (Values{10, "Shipped", 1, 1, 1, 0, 2, 2, 2}));
  // Reading and writing use different files here: the values came from the shipped defaults, but
  // the save goes to the user's file with 300 / 20 = 15 as its size, and the shipped file keeps
  // its 10.
  WriteSettingsFile(300);
  EXPECT_EQ(ReadBytes(user), "15,Shipped,1,1,1,0,2,2,2");
  EXPECT_EQ(ReadBytes(data + "/Zendrile.ini"), "10,Shipped,1,1,1,0,2,2,2");
  EXPECT_FALSE(fs::exists(bin + "/Zendrile.ini"));

  // From then on the user's own file is read.
  Assign(kSentinel);
  LoadSettings();
  EXPECT_EQ(Current(), (Values{15, "Shipped", 1, 1, 1, 0, 2, 2, 2}));

  // A file put beside the program still wins, for reading and writing.
  WriteBytes(bin + "/Zendrile.ini", "9,Beside,3,3,3,1,4,4,4");
  EXPECT_EQ(GetSettingsPath(), CString(bin + "/Zendrile.ini"));
  LoadSettings();
  EXPECT_EQ(Current(), (Values{9, "Beside", 3, 3, 3, 1, 4, 4, 4}));
}

TEST_F(Settings, AWritableFileInAReadOnlyProgramDirectoryIsSavedInPlace) {
  WriteBytes(Beside(), "16,F,1,2,3,0,4,5,6");
  Assign({16, "G", 7, 8, 9, 1, 10, 11, 12});
  // Saves and reports whether the file beside the program holds the new text. The size is 20 from
  // 400 twips, not the 16 in the globals.
  const auto save = [&] {
    WriteSettingsFile(400);
    return ReadBytes(Beside()) == "20,G,7,8,9,1,10,11,12";
  };
  if (CanRunAsOtherUser()) {
    // Root may write every directory: the file's owner, a second user, may not write this one.
    ASSERT_EQ(::chmod(m_tmp.path().c_str(), 0755), 0);
    // The second user owns the file and so may write it, but the directory stays with this
    // process's user and is closed to writing by the mode set next.
    ASSERT_EQ(::chown(Beside().c_str(), kOtherUid, kOtherGid), 0);
    ASSERT_EQ(::chmod(m_program.c_str(), 0555), 0);
    const std::string state = m_tmp.File("their-state");
    ASSERT_TRUE(MakeOtherUsersStateFolder(state));
    EXPECT_TRUE(RunAsOtherUser([&] { return ::setenv("XDG_STATE_HOME", state.c_str(), 1) == 0 && save(); }));
  } else {
    ASSERT_EQ(::chmod(m_program.c_str(), 0555), 0);
    EXPECT_TRUE(save());
  }
  EXPECT_EQ(ReadBytes(Beside()), "20,G,7,8,9,1,10,11,12");
  // A single entry shows that the save left no extra file in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_program), fs::directory_iterator{}), 1);
  ::chmod(m_program.c_str(), 0755);
}

}  // namespace
