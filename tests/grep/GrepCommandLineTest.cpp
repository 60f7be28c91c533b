// zendrile --grep TEXT [FOLDER] [--files PATTERNS] [--subfolders] [--regex] [--match-case]:
// how the program reads such a command line (a table), and a start with it, which opens that
// search's results window and no empty document.
#include <unistd.h>

#include <gmock/gmock.h>

#include "FileSearchFixture.h"
#include "framework/encoding/ProgramText.h"

namespace zen::test {
namespace {

// Checks the search command line first as parsing alone, then as whole program starts. Each
// LineCase goes through ParseArguments into a CZendrileCommandLineInfo, whose shell command, error
// or resulting query is compared with the row. The GrepStart tests go through Start instead: a
// program that runs the search itself, one that stops on a wrong line, one that hands the search
// to a running program, and that running program taking such requests. Relative folders depend on
// the process's current folder, so tests that need one switch it around Start and put it back.
struct LineCase {
  const char* name;
  std::vector<std::string> args;  // after the program's name
  int command;                    // CCommandLineInfo's shell command
  std::string text;               // CP932
  std::string folder;             // relative to the working folder "/work", or absolute
  std::string patterns;
  // Regex comes before match case here, while FileSearchTest::Search takes match case first.
  bool subfolders, regex, matchCase;
  std::vector<std::string> files;  // to open as well
  // Empty for a line that is accepted; it also decides which half of the test runs.
  std::string error;               // part of what is said on standard error
};

class GrepCommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(GrepCommandLines, AreReadAsTheSearchAndTheRestOfTheLine) {
  const LineCase& c = GetParam();
  std::vector<std::string> args{"zendrile"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  CZendrileCommandLineInfo info;
  ParseArguments(args, info);
  EXPECT_EQ(info.m_nShellCommand, c.command);
  // A refused line has no query to compare, so the remaining fields of such a row are left blank
  // and never looked at.
  if (!c.error.empty()) {
    EXPECT_THAT(info.m_strError.str(), ::testing::HasSubstr(c.error));
    return;
  }
  EXPECT_EQ(info.m_strError.str(), "");
  ASSERT_TRUE(info.m_grep.IsRequested());
  const CFileSearchQuery query = info.m_grep.Query("/work");
  EXPECT_EQ(query.strText.str(), c.text);
  // An absolute folder is expected unchanged and a relative one below the working folder: "src"
  // gives "/work/src". Rows that name no folder say "/work", which is the working folder itself.
  EXPECT_EQ(query.strFolder.str(), c.folder.starts_with('/') ? c.folder : "/work/" + c.folder);
  EXPECT_EQ(query.strPatterns.str(), c.patterns);
  // BOOL is an integer type, so the comparison with FALSE makes a bool of it before the two sides
  // are compared.
  EXPECT_EQ(query.bSubfolders != FALSE, c.subfolders);
  EXPECT_EQ(query.bRegex != FALSE, c.regex);
  EXPECT_EQ(query.bMatchCase != FALSE, c.matchCase);
  std::vector<std::string> files;
  for (const CString& file : info.m_files) files.push_back(file.str());
  EXPECT_EQ(files, c.files);
}

// A search alone gives FileNothing, so no document is asked for, and a file named beside it gives
// FileOpen.
constexpr int kNothing = CCommandLineInfo::FileNothing;
constexpr int kOpen = CCommandLineInfo::FileOpen;
constexpr int kBad = CCommandLineInfo::AppBadOption;

// The word after --grep is the text whatever it looks like, so "-v" and "--help" are searched for.
// The next free word is the folder and those after it are files to open: "foo dir notes.txt"
// searches dir and opens notes.txt. Values may follow an option as a word or after "=". Subfolders
// are off unless asked for, unlike the dialog, where the box starts ticked.
INSTANTIATE_TEST_SUITE_P(
    Lines, GrepCommandLines,
    ::testing::Values(
        LineCase{"TextAlone", {"--grep", "foo"}, kNothing, "foo", "/work", "*.*", false, false, false, {}, ""},
        LineCase{"EveryOption", {"--grep", "a.c", "src", "--files", "*.c;*.h", "--subfolders", "--regex", "--match-case"},
                 kNothing, "a.c", "src", "*.c;*.h", true, true, true, {}, ""},
        LineCase{"OptionsFirst", {"--regex", "--files=*.txt", "--grep=x+", "/abs"}, kNothing, "x+", "/abs", "*.txt", false,
                 true, false, {}, ""},
        LineCase{"ATextThatLooksLikeAnOption", {"--grep", "-v"}, kNothing, "-v", "/work", "*.*", false, false, false, {}, ""},
        LineCase{"ATextThatIsTheHelpOption", {"--grep", "--help"}, kNothing, "--help", "/work", "*.*", false, false, false,
                 {}, ""},
        LineCase{"JapaneseText", {"--grep", "日本語"}, kNothing, CString::FromUtf8("日本語").str(), "/work", "*.*", false,
                 false, false, {}, ""},
        LineCase{"AFileToOpenToo", {"--grep", "foo", "dir", "notes.txt"}, kOpen, "foo", "dir", "*.*", false, false, false,
                 {"notes.txt"}, ""},
        LineCase{"NoText", {"--grep"}, kBad, "", "", "", false, false, false, {}, "'--grep' requires"},
        LineCase{"NoPatterns", {"--grep", "a", "--files"}, kBad, "", "", "", false, false, false, {}, "'--files' requires"},
        LineCase{"AnOptionWithoutGrep", {"--regex", "notes.txt"}, kBad, "", "", "", false, false, false, {}, "go with --grep"},
        LineCase{"ATextShiftJisLacks", {"--grep", "\xf0\x9f\x98\x80"}, kNothing,
                 zen::encoding::ProgramTextFromUtf8("\xf0\x9f\x98\x80"), "/work", "*.*", false, false, false, {}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

// Help wins even over a --grep that lacks its text, which alone would be an error, and version
// wins over a complete search before it. This holds where the option stands by itself; directly
// after --grep it would be the text.
TEST(GrepCommandLine, HelpAndVersionComeFirst) {
  CZendrileCommandLineInfo help;
  ParseArguments({"zendrile", "--help", "--grep"}, help);
  EXPECT_EQ(help.m_nShellCommand, CCommandLineInfo::AppHelp);
  CZendrileCommandLineInfo version;
  ParseArguments({"zendrile", "--grep", "x", "--version"}, version);
  EXPECT_EQ(version.m_nShellCommand, CCommandLineInfo::AppVersion);
}

class GrepStart : public FileSearchTest {};

TEST_F(GrepStart, OpensTheResultsWindowOfTheSearchAndNoEmptyDocument) {
  Put("a.txt", "one foo\r\n");
  Put("b.c", "foo two\r\n");
  Put("sub/c.txt", "foo three\r\n");
  // The count passed below is 5, the words without the closing null pointer that an argv array
  // ends with.
  const char* argv[] = {"zendrile", "--grep", "foo", "--files", "*.txt", nullptr};
  EXPECT_TRUE(AfxCommandLineNeedsScreen(5, const_cast<char**>(argv)));
  const std::string working = std::filesystem::current_path().string();
  std::filesystem::current_path(tree.path());
  const bool started = Start({"--grep", "foo", "--files", "*.txt"});
  // Restored before the first ASSERT, since a failing one returns from the test and would leave
  // later tests in this process running in the wrong folder.
  std::filesystem::current_path(working);
  ASSERT_TRUE(started);
  // The count stays 0 although a results window is open, so g_nChildCount does not include results
  // windows.
  EXPECT_EQ(g_nChildCount, 0);
  CResultsDoc* results = ActiveResults();
  ASSERT_NE(results, nullptr);
  WaitForEnd(results);
  // Of the three files, b.c fails the pattern and sub/c.txt lies in a subfolder that was not asked
  // for. In "one foo" the match starts at column 5.
  EXPECT_EQ(ResultLines(*results), (std::vector<std::string>{tree.File("a.txt") + "(1,5): one foo"}))
      << "the working folder, without its subfolders";
  EXPECT_EQ(MainPeer().text, "Zendrile Version 1.77");
}

TEST_F(GrepStart, ATextThatIsNoUtf8IsSearchedForAsItsBytesInCp932Files) {
  // 82 A0 is no UTF-8, as a terminal in Shift_JIS gives あ: CP932's あ, not two "?" and not
  // the あ of a UTF-8 file.
  Put("a.txt", Sj("あいう") + "\r\n");
  Put("b.txt", "?? and ?\r\n");
  Put("c.txt", "\xE3\x81\x82 utf-8\r\n");
  ASSERT_TRUE(Start({"--grep", "\x82\xA0", tree.path().string()}));
  CResultsDoc* results = ActiveResults();
  ASSERT_NE(results, nullptr);
  WaitForEnd(results);
  EXPECT_EQ(ResultLines(*results), (std::vector<std::string>{tree.File("a.txt") + "(1,1): " + Sj("あいう")}));
}

TEST_F(GrepStart, AWrongSearchEndsTheStartWithStatusTwoAndNeedsNoScreen) {
  const char* argv[] = {"zendrile", "--grep", nullptr};
  // A line that is refused can be answered without a display, so the check has to come out false
  // before any window is made.
  EXPECT_FALSE(AfxCommandLineNeedsScreen(2, const_cast<char**>(argv)));
  EXPECT_FALSE(Start({"--grep"}));
  EXPECT_EQ(ExitCode(), 2);
}

TEST_F(GrepStart, WhereTheProgramRunsTheSearchIsHandedOverWithTheFolderItWasStartedIn) {
  // Set before Start, which is where the program finds out that another one is running.
  tk->session.otherRunning = true;
  const std::string working = std::filesystem::current_path().string();
  std::filesystem::current_path(tree.path());
  const bool started = Start({"--grep", "foo", "sub", "--subfolders"});
  std::filesystem::current_path(working);
  // False here means that this process has nothing to run, not that it failed; the exit code 0
  // tells it from the wrong command line above, which gives 2.
  EXPECT_FALSE(started);
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(app->m_pMainWnd, nullptr) << "no window of its own";
  ASSERT_EQ(tk->session.handedOver.size(), 1u);
  const toolkit::OpenRequest& request = tk->session.handedOver[0];
  EXPECT_TRUE(request.files.empty()) << "the folder is the search's, no file to open";
  // The words travel as typed, without the program's name and with "sub" still relative. The
  // receiver needs the folder sent beside them to resolve it, as its own current folder may be
  // another.
  EXPECT_EQ(request.arguments, (std::vector<std::string>{"--grep", "foo", "sub", "--subfolders"}));
  EXPECT_EQ(request.folder, tree.path().string());
}

TEST_F(GrepStart, TheRunningProgramShowsAHandedOverSearchInAResultsWindowOfItsOwn) {
  Put("sub/a.txt", "one foo\r\n");
  Put("sub/deeper/b.txt", "foo two\r\n");
  Put("c.txt", "a file to open\r\n");
  ASSERT_TRUE(Start());
  ASSERT_EQ(g_nChildCount, 1);
  // A search alone: its results window, and no new document.
  tk->RequestFromAnotherStart(toolkit::OpenRequest{{}, {"--grep", "foo", "sub", "--subfolders"}, tree.path().string()});
  CResultsDoc* results = ActiveResults();
  ASSERT_NE(results, nullptr);
  WaitForEnd(results);
  EXPECT_EQ(ResultLines(*results), (std::vector<std::string>{tree.File("sub/a.txt") + "(1,5): one foo",
                                                             tree.File("sub/deeper/b.txt") + "(1,1): foo two"}))
      << "FOLDER taken from the start's own folder";
  // Still the one document made by Start: the search added a results window, which is not counted.
  EXPECT_EQ(g_nChildCount, 1);
  // With a file too: the file, then the search's window on top.
  tk->RequestFromAnotherStart(toolkit::OpenRequest{{tree.File("c.txt")}, {"c.txt", "--grep", "file"}, tree.path().string()});
  // Fetched again, because the second request opens its own results window and the old pointer
  // belongs to the first search.
  results = ActiveResults();
  ASSERT_NE(results, nullptr);
  WaitForEnd(results);
  EXPECT_EQ(ResultLines(*results), (std::vector<std::string>{tree.File("c.txt") + "(1,3): a file to open"}));
  EXPECT_EQ(g_nChildCount, 2) << "the new document of the start and c.txt";
  // A command line with no search and no file still asks for a new document.
  tk->RequestFromAnotherStart(toolkit::OpenRequest{{}, {"--"}, tree.path().string()});
  // "--" names neither a file nor a search, so the count goes from 2 to 3. The new document's
  // window becomes the active one, which is why ActiveResults finds no results view.
  EXPECT_EQ(g_nChildCount, 3);
  EXPECT_EQ(ActiveResults(), nullptr);
}

}  // namespace
}  // namespace zen::test
