// File names as a Japanese user meets them: the file system's own bytes to open and save,
// CP932 text to show in titles, the Window menu, the recent files and messages; a name that
// CP932 cannot hold still opens, saves and is remembered, shown with the replacement glyph.
#include <fstream>
#include <sstream>

#include "app/ProgramFixture.h"
#include "framework/base/Constants.h"
#include "framework/base/Cp932.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/docview/Document.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

class FileNamesTest : public ProgramFixture {
 protected:
  void AnswerSaveAs(const std::string& path) { tk->AnswerFileDialog(toolkit::FileDialogResult{path, 0, false}); }
  std::string MenuText(UINT id) {
    const auto item = tk->MenuItemAsShown(MainHwnd(), id);
    return item ? item->text : "";
  }
  std::string Profile() const {
    std::ifstream in(configDir.File("Zendrile/profile.ini"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// "日本語名.txt" opened and saved, "新規メモ" saved as, "😀メモ.txt" opened: each name as the
// file system spells it (UTF-8) on disk, as CP932 on screen.
TEST_F(FileNamesTest, JapaneseNamesOpenSaveAndShowAsCp932Everywhere) {
  ASSERT_TRUE(Start());
  const std::string japanese = DataFile("日本語名.txt");
  WriteBytes(japanese, "\x93\xfa\x96\x7b");
  OpenThroughDialog(japanese);
  EXPECT_EQ(Title(ActiveChild()), Sj("日本語名.txt"));
  EXPECT_EQ(MenuText(AFX_IDM_FIRST_MDICHILD + 1), "&2 " + Sj("日本語名.txt")) << "the Window menu";
  Type("x");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(japanese), "x\x93\xfa\x96\x7b");

  const std::string memo = DataFile("新規メモ.txt");
  AnswerSaveAs(DataFile("新規メモ"));
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_EQ(ReadBytes(memo), "x\x93\xfa\x96\x7b") << "saved under the UTF-8 name with the default extension";
  EXPECT_EQ(Title(ActiveChild()), Sj("新規メモ.txt"));

  const std::string smile = DataFile("😀メモ.txt");
  WriteBytes(smile, "s");
  OpenThroughDialog(smile);
  const std::string shown = std::string(cp932::kUnmappedPair) + Sj("メモ.txt");
  EXPECT_EQ(Title(ActiveChild()), shown) << "the replacement glyph for what CP932 cannot hold";
  Type("t");
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(smile), "ts");

  // The recent files: shown as CP932, kept as the file system's bytes.
  EXPECT_NE(MenuText(ID_FILE_MRU_FILE1).find(shown), std::string::npos) << MenuText(ID_FILE_MRU_FILE1);
  EXPECT_NE(MenuText(ID_FILE_MRU_FILE1 + 1).find(Sj("新規メモ.txt")), std::string::npos);
  EXPECT_NE(MenuText(ID_FILE_MRU_FILE1 + 2).find(Sj("日本語名.txt")), std::string::npos);
  ASSERT_TRUE(Command(ID_FILE_MRU_FILE1 + 2));
  EXPECT_EQ(Title(ActiveChild()), Sj("日本語名.txt")) << "a recent file opens from its bytes";
}

TEST_F(FileNamesTest, ANewDocumentsTitleIsOfferedAsAFileSystemName) {
  ASSERT_TRUE(Start());
  Type("a");
  AnswerSaveAs(DataFile("a.txt"));
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  ASSERT_EQ(tk->fileDialogs.size(), 1u);
  EXPECT_EQ(tk->fileDialogs.front().initialName, "Zendri1.txt");
}

TEST_F(FileNamesTest, TheSavePromptNamesTheFileInCp932) {
  ASSERT_TRUE(Start());
  const std::string path = DataFile("日本語名.txt");
  WriteBytes(path, "a");
  OpenThroughDialog(path);
  Type("b");
  tk->AnswerMessageBox(IDNO);
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_NE(tk->messageBoxes.front().text.find(Sj("日本語名.txt")), std::string::npos);
}

TEST_F(FileNamesTest, TheRecentFilesLiveInTheProgramsOwnConfigurationFolder) {
  ASSERT_TRUE(Start());
  const std::string path = DataFile("日本語名.txt");
  WriteBytes(path, "a");
  OpenThroughDialog(path);
  EXPECT_NE(Profile().find("File1=" + path + "\n"), std::string::npos) << Profile();
  EXPECT_FALSE(std::ifstream(configDir.File("Local AppWizard-Generated Applications/Zendrile.ini")).good());
}

}  // namespace
}  // namespace zen::test
