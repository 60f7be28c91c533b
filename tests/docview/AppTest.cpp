// The application: the command line, --help and --version, and the recent-file list kept in
// the user's profile between runs.
#include "docview/TestProgram.h"
#include "framework/base/FileName.h"

namespace zen::test::docview {
namespace {

// Tests start the program in one of two ways. Start brings it up and leaves it running so that
// windows and menus can be driven; RunMain goes through AfxWinMain to the end and yields the exit
// code. Both leave the application object in app, where a test can look at it afterwards. Files
// and the profile live in the test's own folder.
class AppTest : public DocViewTest {
 protected:
  // Runs the whole program the way main() does; returns its exit code.
  int RunMain(std::vector<std::string> args) {
    // Replaces the application object with a fresh one; it stays alive after the run, so that
    // tests can still ask it for open documents and the main window.
    app = std::make_unique<CTestApp>();
    // Inserted before the pointers below are taken, since argv[0] must be the program's name and a
    // later insertion would move the strings they point into.
    args.insert(args.begin(), "/usr/bin/xapp");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return AfxWinMain(static_cast<int>(argv.size()), argv.data());
  }
  std::string ProfilePath() const { return dir.File("config/Xapp/profile.ini"); }
  std::string Made(std::string_view name) {
    const std::string path = Path(name);
    // The content is the file's own name, so files made this way differ from one another.
    WriteBytes(path, std::string(name));
    return path;
  }
};

TEST_F(AppTest, WithoutArgumentsANewDocumentOpens) {
  ASSERT_TRUE(Start());
  // An untitled document takes its title from a running number, starting with X1.
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X1"}));
  EXPECT_TRUE(tk.Peer(MainHwnd()).visible);
}

TEST_F(AppTest, WithAFileOnlyThatFileOpens) {
  const std::string a = Made("a.txt");
  ASSERT_TRUE(Start({a}));
  // A file on the command line replaces the blank document: there must be no X1 beside it.
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"a.txt"}));
}

TEST_F(AppTest, WithSeveralFilesEachOpensInItsOwnWindow) {
  const std::string a = Made("a.txt"), b = Made("b.txt"), c = Made("c.txt");
  ASSERT_TRUE(Start({a, b, c}));
  // The titles are listed from the top window down, so the file opened last comes first.
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
}

TEST_F(AppTest, AMissingFileAmongSeveralIsReportedAndTheOthersOpen) {
  const std::string a = Made("a.txt");
  tk.AnswerMessageBox(IDOK);
  // The missing file comes first on purpose: the failure must not stop the files after it from
  // opening.
  ASSERT_TRUE(Start({Path("gone.txt"), a}));
  EXPECT_EQ(tk.messageBoxes.size(), 1u);
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"a.txt"}));
}

TEST_F(AppTest, WithOnlyAMissingFileStartUpFails) {
  tk.AnswerMessageBox(IDOK);
  // Exit code 1 means that start-up failed. It differs from 0 after --help and from 2 for an
  // option that is not known.
  EXPECT_EQ(RunMain({Path("gone.txt")}), 1);
  EXPECT_EQ(tk.messageBoxes.size(), 1u);
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
}

TEST_F(AppTest, TwoDashesEndTheOptions) {
  const std::string odd = Made("--help");
  ASSERT_TRUE(Start({"--", odd}));
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"--help"}));
}

TEST_F(AppTest, HelpPrintsUsageAndEndsWithoutAWindow) {
  ::setenv("LANG", "C", 1);
  ::testing::internal::CaptureStdout();
  const int code = RunMain({"--help"});
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // rfind with position 0 can match just at the start, so this means "begins with".
  EXPECT_EQ(out.rfind("Usage: xapp [OPTION]... [FILE]...\n", 0), 0u) << out;
  EXPECT_NE(out.find("--version"), std::string::npos);
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
  // The main frame made before the command line was read is gone again, never shown.
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  // Printing the help must leave no window behind, not even a hidden one.
  EXPECT_TRUE(tk.Peers().empty());
}

TEST_F(AppTest, HelpIsInJapaneseForAJapaneseLocale) {
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMain({"--help"}), 0);
  // The output is taken and LANG put back before it is checked; the variable belongs to the whole
  // process and would otherwise change the language for later tests.
  const std::string out = ::testing::internal::GetCapturedStdout();
  ::setenv("LANG", "C", 1);
  EXPECT_EQ(out.rfind("使い方: xapp", 0), 0u) << out;
}

TEST_F(AppTest, VersionPrintsTheTitleAndVersion) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMain({"--version"}), 0);
  // Compared whole, so the version line is the entire output, with nothing before or after it.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Xapp 1.77\n");
}

TEST_F(AppTest, AnUnknownOptionIsAnError) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMain({"--frobnicate"}), 2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Looks for the message within the output, so whatever surrounds it is free to change.
  EXPECT_NE(err.find("unrecognized option '--frobnicate'"), std::string::npos) << err;
  EXPECT_EQ(app->GetOpenDocumentCount(), 0);
}

TEST_F(AppTest, OpenedFilesGoToTheTopOfTheRecentFileListInTheFileMenu) {
  const std::string a = Made("a.txt"), b = Made("b.txt");
  ASSERT_TRUE(Start({a, b}));
  const auto first = Item(ID_FILE_MRU_FILE1);
  ASSERT_TRUE(first);
  // The newest file is number 1. The "&" makes the digit the key that chooses the entry.
  EXPECT_EQ(first->text, "&1 " + DisplayNameFromPath(b).str());
  EXPECT_FALSE(first->flags & MF_GRAYED);
  EXPECT_EQ(Item(ID_FILE_MRU_FILE1 + 1)->text, "&2 " + DisplayNameFromPath(a).str());
  EXPECT_FALSE(Item(ID_FILE_MRU_FILE1 + 2));
  // b closed, a still open: choosing a activates its window, choosing b opens it again.
  Command(ID_FILE_CLOSE);
  ASSERT_EQ(TitlesByZ(), (std::vector<std::string>{"a.txt"}));
  Command(ID_FILE_NEW);
  // The second entry is a, whose window lies under the new X1. It comes to the top and the number
  // of windows stays at two.
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), ID_FILE_MRU_FILE1 + 1));
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"a.txt", "X1"}));
  // The first entry is still b: activating the open a did not move it up the list. As b was
  // closed, it now opens again in a new window.
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), ID_FILE_MRU_FILE1));
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"b.txt", "a.txt", "X1"}));
  EXPECT_EQ(Item(ID_FILE_MRU_FILE1)->text, "&1 " + DisplayNameFromPath(b).str());
  EXPECT_EQ(Item(ID_FILE_MRU_FILE1 + 1)->text, "&2 " + DisplayNameFromPath(a).str());
}

TEST_F(AppTest, TheRecentFileListIsKeptInTheProfileBetweenRuns) {
  const std::string a = Made("a.txt"), b = Made("b.txt");
  ASSERT_TRUE(Start({a, b}));
  // Read while the program is still running, so the list must be written when files are opened and
  // not wait for the exit.
  const auto profile = ReadBytes(ProfilePath());
  ASSERT_TRUE(profile) << ProfilePath();
  EXPECT_EQ(*profile, "[Recent File List]\nFile1=" + b + "\nFile2=" + a + "\n");
  // The first application is destroyed before the next starts, so the second can know the files
  // from the profile alone.
  app.reset();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Item(ID_FILE_MRU_FILE1)->text, "&1 " + DisplayNameFromPath(b).str());
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), ID_FILE_MRU_FILE1 + 1));
  EXPECT_EQ(Title(Active()), "a.txt");
}

// Before any file has been opened, a grayed entry holds the place. After six files, f0 to f5, the
// list keeps f5 down to f1 and drops the oldest, f0.
TEST_F(AppTest, TheListHoldsFiveFilesAndStartsAsTheGrayedPlaceholder) {
  ASSERT_TRUE(Start());
  const auto placeholder = Item(ID_FILE_MRU_FILE1);
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->text, J("最近使ったﾌｧｲﾙ"));
  EXPECT_TRUE(placeholder->flags & MF_GRAYED);
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) files.push_back(Made("f" + std::to_string(i) + ".txt"));
  for (const auto& file : files) app->OpenDocumentFile(file.c_str());
  // The files were opened by direct calls, so the loop is run until idle before the menu is looked
  // at.
  tk.RunUntilIdle();
  EXPECT_EQ(Item(ID_FILE_MRU_FILE1)->text, "&1 " + DisplayNameFromPath(files[5]).str());
  EXPECT_EQ(Item(ID_FILE_MRU_FILE1 + 4)->text, "&5 " + DisplayNameFromPath(files[1]).str());
  EXPECT_FALSE(Item(ID_FILE_MRU_FILE1 + 5));
}

TEST_F(AppTest, ARecentFileThatIsGoneLeavesTheList) {
  const std::string a = Made("a.txt");
  ASSERT_TRUE(Start({a}));
  // Closed first, as choosing an open document would just activate its window and not touch the
  // missing file.
  Command(ID_FILE_CLOSE);
  std::filesystem::remove(a);
  tk.AnswerMessageBox(IDOK);
  ASSERT_TRUE(tk.ChooseMenuItem(MainHwnd(), ID_FILE_MRU_FILE1));
  EXPECT_EQ(tk.messageBoxes.size(), 1u);
  // The failed open removes the entry, and with the list empty the grayed placeholder takes its
  // place again.
  EXPECT_TRUE(Item(ID_FILE_MRU_FILE1)->flags & MF_GRAYED);
  EXPECT_EQ(ReadBytes(ProfilePath()), "");
}

TEST_F(AppTest, FileOpenUsesTheTemplatesFilterAndCancelOpensNothing) {
  ASSERT_TRUE(Start());
  // No value stands for a cancelled dialog.
  tk.AnswerFileDialog(std::nullopt);
  Command(ID_FILE_OPEN);
  ASSERT_EQ(tk.fileDialogs.size(), 1u);
  EXPECT_TRUE(tk.fileDialogs.front().open);
  EXPECT_TRUE(tk.fileDialogs.front().flags & OFN_FILEMUSTEXIST);
  EXPECT_EQ(tk.fileDialogs.front().filters.front().pattern, "*.txt");
  // The one document is the X1 from start-up; the cancel has neither added nor replaced any.
  EXPECT_EQ(app->GetOpenDocumentCount(), 1);
}

}  // namespace
}  // namespace zen::test::docview
