// Where an installed program finds the files it ships: beside itself first, then in
// <prefix>/share/zendrile/, with the program's directory pointed at a temporary tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "state/ModuleDir.h"

namespace {

namespace fs = std::filesystem;

class DataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_bin);
    SetModuleDirOverride(CString(m_bin));
  }
  // Lifts the override after each test, since m_bin lies in a temporary tree that goes away with
  // the fixture.
  void TearDown() override { SetModuleDirOverride(CString()); }

  // Must stay the first member: m_bin and m_data are initialised from it, and members are
  // initialised in order of declaration.
  TempDir m_tmp;
  std::string m_bin = m_tmp.File("prefix/bin");
  std::string m_data = m_tmp.File("prefix/share/zendrile");
};

TEST_F(DataDir, IsTheShareDirectoryBesideTheProgramsBin) {
  EXPECT_EQ(GetDataDir(), CString(m_data + "/"));
  // GetDataDir computes its path whether or not the directory exists; IsInstalled turns true once
  // it does.
  EXPECT_FALSE(IsInstalled());
  fs::create_directories(m_data);
  EXPECT_TRUE(IsInstalled());
  // Moving the tree moves the data directory with it.
  SetModuleDirOverride(CString(m_tmp.File("elsewhere/bin/")));
  // This override ended in a slash and the one from SetUp did not; both lead to the same form,
  // elsewhere/bin/ giving elsewhere/share/zendrile/.
  EXPECT_EQ(GetDataDir(), CString(m_tmp.File("elsewhere/share/zendrile/")));
  EXPECT_FALSE(IsInstalled());
}

TEST_F(DataDir, AFileIsFoundBesideTheProgramFirstThenInTheDataDirectory) {
  struct Case {
    const char* name;
    bool beside, installed;
    const std::string& expectedDir;
  };
  const Case cases[] = {
      {"only beside the program", true, false, m_bin},
      {"only in the data directory", false, true, m_data},
      {"in both: beside wins", true, true, m_bin},
      {"nowhere: the path beside the program", false, false, m_bin},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty tree. Otherwise the file left beside the program by the first
    // case would win in the second, which expects m_data.
    fs::remove_all(m_tmp.File("prefix"));
    fs::create_directories(m_bin);
    fs::create_directories(m_data);
    if (c.beside) WriteBytes(m_bin + "/Zendrile.chm", "beside");
    if (c.installed) WriteBytes(m_data + "/Zendrile.chm", "installed");
    EXPECT_EQ(FindProgramFile("Zendrile.chm"), CString(c.expectedDir + "/Zendrile.chm")) << c.name;
  }
}

TEST_F(DataDir, AFileNameWithSpacesAndJapaneseIsFoundAsGiven) {
  const std::string bin = m_tmp.File("Program Files 日本/bin");
  const std::string data = m_tmp.File("Program Files 日本/share/zendrile");
  fs::create_directories(bin);
  fs::create_directories(data);
  WriteBytes(data + "/Zendrile.chm", "x");
  SetModuleDirOverride(CString(bin));
  // The file exists in the data directory alone, so the lookup has to pass the missing one beside
  // the program and still keep the spaces and multibyte characters of the path.
  EXPECT_EQ(FindProgramFile("Zendrile.chm"), CString(data + "/Zendrile.chm"));
}

}  // namespace
