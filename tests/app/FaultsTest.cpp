// Bad input and faults through the program's own start-up and commands: files too large for
// the edit control, FIFOs and devices as documents, settings and profile, failed starts,
// the command line, a file-size limit while saving, sizes from the settings file and memory
// running out on the threads that read and lay out large texts.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "framework/docview/WinApp.h"
#include "framework/editmodel/Parallel.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"
#include "support/FailingAllocations.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

// Tests that start the program several times in one body build a new application object and call
// ResetAppGlobals before each Start, because global state outlives the object.
class FaultsTest : public ProgramFixture {
 protected:
  // A file of `size` bytes that takes no room on the disk.
  std::string SparseFile(std::string_view name, long long size) {
    const std::string path = DataFile(name);
    WriteBytes(path, "");
    // Growing an empty file leaves a hole that reads as zero bytes, so the reported size is real
    // though no data was written. EXPECT stands here because ASSERT can only leave a function that
    // returns void.
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
  }
  std::string Fifo(std::string_view name) {
    const std::string path = DataFile(name);
    // Nothing opens the other end, so a plain blocking open for reading would wait for ever.
    // mkfifo fails on a name that exists, hence a fresh name for each call.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  bool LastMessageSays(std::string_view utf8) const {
    // Message texts are CP932, so the UTF-8 needle is converted before the byte search. The
    // emptiness check comes first because back() on an empty vector is undefined.
    return !tk->messageBoxes.empty() && tk->messageBoxes.back().text.find(Sj(utf8)) != std::string::npos;
  }
  // Files in a directory whose names begin with a dot: temporary files left behind.
  static int HiddenFilesIn(const fs::path& dir) {
    int count = 0;
    // The iterator leaves out "." and "..", so each name that starts with a dot is a real entry,
    // and the comparison adds 1 for it.
    for (const auto& entry : fs::directory_iterator(dir)) count += entry.path().filename().string().front() == '.';
    return count;
  }
};

TEST_F(FaultsTest, FilesTooLargeForTheControlAreRefusedWithAMessageAndTheOthersOpen) {
  // 3 << 30 turns negative in a signed 32-bit integer, and (4 << 30) + 7 cut to 32 bits is 7,
  // which would pass for a tiny file. 2147000000 still fits below 2147483647 and has to be refused
  // all the same.
  struct Case {
    const char* name;
    long long size;
  } cases[] = {
      {"three gigabytes", 3LL << 30},
      {"just under two gigabytes", 2147000000LL},
      {"past four gigabytes", (4LL << 30) + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string small = DataFile("small.txt");
    WriteBytes(small, "small");
    const std::string big = SparseFile("big.txt", c.size);
    tk->messageBoxes.clear();
    // The answer is set up before Start because the message is raised while Start runs.
    tk->AnswerMessageBox(IDOK);
    app = std::make_unique<CZendrileApp>();
    ResetAppGlobals();
    // The refused file goes first, so the small one opens only if the start carries on after a
    // refusal.
    ASSERT_TRUE(Start({big, small}));
    ASSERT_EQ(tk->messageBoxes.size(), 1u);
    EXPECT_TRUE(LastMessageSays("big.txt は大きすぎるため開けません。"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"small.txt"}));
    EXPECT_EQ(Text(), "small");
    // Destroying the application here matters for the next turn: the assignment alone would
    // construct the new object while the old one was still alive.
    app.reset();
  }
}

TEST_F(FaultsTest, ATooLargeFileOpenedLaterLeavesTheUnsavedWorkAsItWas) {
  ASSERT_TRUE(Start());
  Type("unsaved work");
  const std::string big = SparseFile("huge.txt", 3LL << 30);
  tk->AnswerMessageBox(IDOK);
  OpenThroughDialog(big);
  EXPECT_TRUE(LastMessageSays("huge.txt は大きすぎるため開けません。"));
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Text(), "unsaved work");
  EXPECT_TRUE(ActiveDocument()->IsModified());
  // A modified document asks on closing whether to save. Clearing the flag keeps that question,
  // for which no answer is prepared, from coming up afterwards.
  ActiveDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FaultsTest, AnEditThatWouldOutgrowTheControlIsReportedAndTheWorkCanStillBeSaved) {
  const std::string path = DataFile("many.txt");
  // 1,048,576 matches times 3,000 bytes make 3,145,728,000, well past 2,147,483,647.
  const std::string text(1 << 20, 'a');
  WriteBytes(path, text);
  ASSERT_TRUE(Start({path}));
  // The words go in at the start of the text and hold no "a", so they add no match. They also make
  // the document differ from the file, which gives the save at the end something to prove.
  Type("typed ");
  // Every "a" of a megabyte becomes 3,000 bytes: about 3 GB.
  Press('H', false, true);  // Ctrl+H: the replace dialog
  CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
  ASSERT_NE(dialog, nullptr);
  tk->TypeIn(dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd, "a");
  tk->TypeIn(dialog->GetDlgItem(AFX_IDC_REPLACE_WITH)->m_hWnd, std::string(3000, 'b'));
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_REPLACE_ALL));
  EXPECT_TRUE(LastMessageSays("テキストが大きすぎるため、操作を完了できませんでした。"));
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, IDCANCEL));
  // Replace all is all or nothing: a run of "b" left in the text would show that the refusal came
  // after part of the work was done.
  EXPECT_EQ(Text(), "typed " + text);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), "typed " + text);
}

TEST_F(FaultsTest, MemoryRunningOutOnAThreadThatReadsALargeFileRefusesItWithAMessageAndTheWorkStays) {
  // With one worker no other thread reads the file, so no allocation could fail there and the
  // check on Failures() could not hold.
  if (zen::edit::Workers() < 2) GTEST_SKIP() << "large files are read on one thread here";
  ASSERT_TRUE(Start());
  Type("unsaved work");
  // Past the size from which a file is read in parts on several threads.
  const std::string big = SparseFile("big.txt", 40LL << 20);
  tk->AnswerMessageBox(IDOK);
  {
    // Allocations fail only while this object lives. The inner block ends it before the text and
    // the messages are examined.
    const WorkerAllocationsFail failing;
    OpenThroughDialog(big);
    // Shows that the fault really struck, so the refusal below is not owed to some other cause.
    EXPECT_GT(failing.Failures(), 0);
  }
  // Several threads may run out of memory in the same read, yet the user gets a single message.
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  // Searched in two pieces, so that whatever stands between them, such as the file's directory,
  // does not matter.
  EXPECT_TRUE(LastMessageSays("メモリが足りないため、") && LastMessageSays("big.txt を開けません。"));
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Text(), "unsaved work");
  EXPECT_TRUE(ActiveDocument()->IsModified());
  ActiveDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FaultsTest, MemoryRunningOutOnALayoutThreadIsReportedAndTheTextAndItsLinesStayWhole) {
  // Lines are laid out in parts on several threads from 8 MB on, when a line's number needs
  // all the text before it laid out.
  if (zen::edit::Workers() < 4) GTEST_SKIP() << "too few threads here to lay lines out in parts";
  // Six sentences of 69 bytes in CP932 and the line end make 416 bytes. The loop stops at the
  // first whole line past 24 MB, so the text is 60,495 equal paragraphs and the division below has
  // no remainder.
  std::string line;
  for (int i = 0; i < 6; ++i) line += Sj("日本語の文章と English words が並ぶ、窓の幅で折り返される長い行です。");
  line += "\r\n";
  std::string text;
  while (text.size() < (std::size_t{24} << 20)) text += line;
  const std::string path = DataFile("large.txt");
  WriteBytes(path, text);
  // Word wrap is a toggle, and each case switches it on itself. Every run therefore has to begin
  // from a fresh start with wrap off, or the command would turn it off instead.
  const auto restart = [&] {
    app.reset();
    app = std::make_unique<CZendrileApp>();
    ResetAppGlobals();
    tk->messageBoxes.clear();
    return Start({path});
  };
  // The lines as laid out when nothing fails.
  ASSERT_TRUE(Start({path}));
  ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
  const int lines = View().GetRichEditCtrl().GetLineCount();
  ASSERT_GT(lines, 2 * static_cast<int>(text.size() / line.size()));  // each paragraph wraps

  // The cases write their count here through the reference capture. An ASSERT that fails inside a
  // lambda leaves only the lambda, so the count stays 0 and the check in the loop fails as well.
  int failures = 0;
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      // Auto-indent asks for the caret's line.
      {"word wrap on and Enter at the text's end",
       [&] {
         ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
         Press(VK_END, false, true);
         // Declared after the wrap command and the caret move, so those run with memory and only
         // the layout that Enter asks for meets the failures. The count is read before the object
         // goes out of scope.
         const WorkerAllocationsFail failing;
         Press(VK_RETURN);
         failures = failing.Failures();
       }},
      // Its last line is looked for at once, on the threads.
      {"word wrap on and at once the whole text indented",
       [&] {
         // Declared first and so destroyed last: allocations work again by the time the batch
         // ends.
         ScriptedToolkit::Batch quick(*tk);
         ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
         Press('A', false, true);
         const WorkerAllocationsFail failing;
         Press(VK_TAB);
         failures = failing.Failures();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(restart());
    tk->AnswerMessageBox(IDOK);
    failures = 0;
    c.act();
    EXPECT_GT(failures, 0);
    ASSERT_EQ(tk->messageBoxes.size(), 1u);
    EXPECT_TRUE(LastMessageSays("メモリが足りないため、操作を完了できませんでした。"));
    EXPECT_EQ(Text(), text);
    // Neither the line break nor the indent may leave a trace, not even in the modified flag.
    EXPECT_FALSE(ActiveDocument()->IsModified());
    // Lets layout still pending finish with memory available. The count must then equal the
    // undisturbed one, which shows that no part was lost or laid out twice.
    tk->RunUntilIdle();
    EXPECT_EQ(View().GetRichEditCtrl().GetLineCount(), lines);
  }
}

TEST_F(FaultsTest, DevicesAndFifosAreNoDocumentsAndNeverBlock) {
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"a FIFO without a writer", Fifo("pipe")},
      {"an endless device", "/dev/zero"},
      {"a device that ends at once", "/dev/null"},
  };
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A system may lack one of the devices. The check only looks the name up and does not open it,
    // so it cannot block on the FIFO.
    if (!fs::exists(c.path)) continue;
    tk->AnswerMessageBox(IDOK);
    // Messages pile up over the cases here, so each case is measured against the count before it.
    const std::size_t before = tk->messageBoxes.size();
    EXPECT_EQ(app->OpenDocumentFile(c.path.c_str()), nullptr);
    EXPECT_EQ(tk->messageBoxes.size(), before + 1);
    EXPECT_TRUE(LastMessageSays("は通常のファイルではない"));
    EXPECT_EQ(Children().size(), 1u);
  }
}

TEST_F(FaultsTest, AFifoAsTheOnlyFileOnTheCommandLineEndsTheStartWithAMessage) {
  tk->AnswerMessageBox(IDOK);
  EXPECT_FALSE(Start({Fifo("pipe.txt")}));
  EXPECT_TRUE(LastMessageSays("pipe.txt は通常のファイルではない"));
  EXPECT_EQ(ExitCode(), 1);
}

TEST_F(FaultsTest, AFifoOrDeviceAsSettingsOrProfileIsIgnored) {
  const std::string settings = ProgramFile("Zendrile.ini");
  const std::string profile = configDir.File("Local AppWizard-Generated Applications/Zendrile.ini");
  // The profile's folder has to exist before a FIFO or link can be put in it.
  fs::create_directories(fs::path(profile).parent_path());
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {{"settings", settings}, {"profile", profile}};
  for (const Case& c : cases) {
    for (const char* kind : {"fifo", "device"}) {
      SCOPED_TRACE(std::string(c.name) + " as " + kind);
      // remove takes away the link itself and never its target, so /dev/zero is untouched. A name
      // that does not exist is no error.
      fs::remove(c.path);
      if (std::string_view(kind) == "fifo") {
        ASSERT_EQ(::mkfifo(c.path.c_str(), 0600), 0);
      } else {
        fs::create_symlink("/dev/zero", c.path);
      }
      app = std::make_unique<CZendrileApp>();
      ResetAppGlobals();
      ASSERT_TRUE(Start());
      EXPECT_TRUE(tk->messageBoxes.empty());
      // The built-in size shows that nothing was taken from the FIFO or the device.
      EXPECT_EQ(g_nFontSize, 12);
      EXPECT_EQ(Children().size(), 1u);
      app.reset();
      fs::remove(c.path);
    }
  }
}

TEST_F(FaultsTest, FailedStartsCloseWhatTheyOpenedAndEndWithAnErrorStatus) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Status 2 stands for a command line that is not understood, 1 for a file that could not be
    // opened.
    int code;
    std::size_t messages;
  } cases[] = {
      {"an unknown option", {"--bogus"}, 2, 0},
      {"a Qt option is no option of ours", {"-stylesheet", "style.qss"}, 2, 0},
      {"a missing file", {"missing.txt"}, 1, 1},
      {"an empty name", {""}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tk->messageBoxes.clear();
    tk->AnswerMessageBox(IDOK);
    app = std::make_unique<CZendrileApp>();
    ResetAppGlobals();
    std::vector<std::string> args = c.args;
    // The bare name in the table is exchanged for a path in the test's own data directory, so the
    // result does not depend on the current directory.
    if (c.args == std::vector<std::string>{"missing.txt"}) args = {DataFile("missing.txt")};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Start(args));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ExitCode(), c.code);
    EXPECT_EQ(tk->messageBoxes.size(), c.messages);
    // Nothing is left for the application object's destructor to take down after main.
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_TRUE(tk->Peers().empty());
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
    app.reset();
  }
}

TEST_F(FaultsTest, OnlyTheProgramsOwnOptionsAreOptionsAndTwoDashesEndThem) {
  struct Case {
    std::vector<std::string> args;
    // False where the arguments settle the run without a window, which includes a wrong option.
    // Options count after file names too, until "--" ends them; a lone "-" is no option.
    bool needsScreen;
  } cases[] = {
      {{}, true},
      {{"a.txt"}, true},
      {{"--help"}, false},
      {{"--version"}, false},
      {{"--bogus"}, false},
      {{"--detect-encoding", "a.txt"}, false},
      {{"a.txt", "--detect-encoding"}, false},
      {{"--", "--detect-encoding", "a.txt"}, true},
      {{"-platformpluginpath", "./plug"}, false},
      {{"--", "--help"}, true},
      {{"--", "-stylesheet", "a.txt"}, true},
      {{"--", "-platformpluginpath", "./plug", "-platform", "x"}, true},
      {{"-"}, true},
  };
  for (const Case& c : cases) {
    // All strings are in place before pointers to them are taken, since a vector that grows moves
    // its strings and would leave the pointers dangling.
    std::vector<std::string> storage{"zendrile"};
    storage.insert(storage.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    EXPECT_EQ(AfxCommandLineNeedsScreen(static_cast<int>(argv.size()), argv.data()), c.needsScreen)
        << testing::PrintToString(c.args);
  }
}

TEST_F(FaultsTest, NamesAfterTwoDashesAreFilesEvenWhenTheyLookLikeQtOptions) {
  const std::vector<std::string> names = {"-stylesheet", "-platformpluginpath", "-platform", "--help"};
  std::vector<std::string> args{"--"};
  for (const std::string& name : names) {
    // Each file holds its own name, so the text on view tells which document is active. The titles
    // come back in the reverse of the opening order, with the last file opened in front.
    WriteBytes(DataFile(name), name);
    args.push_back(DataFile(name));
  }
  ASSERT_TRUE(Start(args));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"--help", "-platform", "-platformpluginpath", "-stylesheet"}));
  EXPECT_EQ(Text(), "--help");
}

TEST_F(FaultsTest, AFileSizeLimitMakesTheSaveFailLikeAFullDiskAndTheProgramGoesOn) {
  // The program itself must stop the signal that the limit sends by default.
  std::signal(SIGXFSZ, SIG_DFL);
  const std::string path = DataFile("limited.txt");
  const std::string original(300, 'o');
  WriteBytes(path, original);
  ASSERT_TRUE(Start({path}));
  RetypeAll(std::string(20000, 'n'));
  tk->AnswerMessageBox(IDOK);
  // The limit holds for a whole process, so it is set in a child and the test runner's own writes
  // stay free of it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit small{};
    ::getrlimit(RLIMIT_FSIZE, &small);
    // Only the soft limit is lowered. The 20,000 new bytes cross 4,096 partway through the save,
    // whereas the old 300 would have fitted.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // True here does not mean that the file was written; the failure shows in the message and in
    // the modified flag.
    const bool saved = Command(ID_FILE_SAVE);
    // Failures noted in the child would never reach the parent, so the outcome travels as the exit
    // status. _exit skips destructors and exit handlers, which would otherwise clean up files the
    // parent still needs.
    const bool said = LastMessageSays("ディスクがいっぱいのため、") && LastMessageSays("limited.txt に書き込めません。");
    ::_exit(saved && said && ActiveDocument()->IsModified() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Comes before the status check because WEXITSTATUS has a meaning only for a process that exited
  // by itself.
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The old content must survive whole, so a failed save may not have cut or overwritten the file.
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(HiddenFilesIn(dataDir.path()), 0);
  // The child changed only its own copy of memory; the document here is still modified.
  ActiveDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FaultsTest, FontSizesFromTheSettingsFileAreKeptToWhatAFontCanHave) {
  // A point is 20 twips, so 20 gives 400 and the upper bound 1638 gives 32,760. Multiplied
  // unchecked in 32 bits, 214748365 would wrap round to 4 and 2147483647 to -20.
  struct Case {
    const char* size;
    LONG heightTwips;
  } cases[] = {
      {"214748365", 1638 * 20},
      {"2147483647", 1638 * 20},
      {"1638", 1638 * 20},
      {"20", 400},
      {"-2147483648", 0},  // no size: the control draws in its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The size is the first field. Others on the line hold the extremes of a 32-bit integer, so
    // the start has to cope with those too.
    WriteBytes(ProgramFile("Zendrile.ini"), std::string(c.size) + ",F,2147483647,-2147483648,9,1,2147483647,0,0");
    app = std::make_unique<CZendrileApp>();
    ResetAppGlobals();
    ASSERT_TRUE(Start());
    CHARFORMAT cf;
    View().GetRichEditCtrl().GetDefaultCharFormat(cf);
    EXPECT_EQ(cf.yHeight, c.heightTwips);
    app.reset();
  }
}

}  // namespace
}  // namespace zen::test
