// The program in the desktop session: one running program whose main window later starts hand
// their files to (--new-instance and the printing options never do), and the end of the
// session (logout) answered as the save questions are, or with the unsaved work kept for the
// next start when nobody can be asked.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/ProgramFixture.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

using SessionTest = ProgramFixture;

// Only a.txt is written, so the expected list also shows that b.txt is passed on by name without
// having to exist. The names keep the order of the command line.
TEST_F(SessionTest, AStartWhereTheProgramRunsHandsItsFilesOverAsFullPathsAndEnds) {
  tk->session.otherRunning = true;
  WriteBytes(DataFile("a.txt"), "a");
  const fs::path before = fs::current_path();
  // The relative a.txt has to become a full path inside Start, because the working directory is
  // put back right after it. That happens before the first ASSERT, which could otherwise leave the
  // test with the whole process in the wrong folder.
  fs::current_path(dataDir.path());
  const bool started = Start({"a.txt", DataFile("b.txt")});
  fs::current_path(before);

  // False from Start means only that this process has nothing to run. The exit code tells the
  // success of a handover, 0, from a start that failed.
  EXPECT_FALSE(started);
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(app->m_pMainWnd, nullptr) << "no window of its own, not even a hidden one";
  EXPECT_TRUE(tk->Peers().empty());
  ASSERT_EQ(tk->session.handedOver.size(), 1u);
  EXPECT_EQ(tk->session.handedOver[0].files, (std::vector<std::string>{DataFile("a.txt"), DataFile("b.txt")}));
}

// One handover with an empty list is the request for a new document. A start without files must
// still send it and not simply end.
TEST_F(SessionTest, AStartWithoutFilesAsksTheRunningProgramForANewDocument) {
  tk->session.otherRunning = true;
  EXPECT_FALSE(Start());
  EXPECT_EQ(ExitCode(), 0);
  ASSERT_EQ(tk->session.handedOver.size(), 1u);
  EXPECT_TRUE(tk->session.handedOver[0].files.empty());
}

TEST_F(SessionTest, StartsThatAreNeverHandedOver) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool bus;            // the session has a bus
    bool otherTakes;     // the running program takes the files
    bool asksSession;    // the start asks the session at all
    bool opensWindow;
  };
  // Only the last row reaches the running program, which then refuses, so that start opens a
  // window of its own. The row without a bus never asks, although the other program would have
  // taken the file.
  const Case cases[] = {
      {"--new-instance starts a program of its own", {"--new-instance"}, true, true, false, true},
      {"--new-instance with a file", {"--new-instance", "f.txt"}, true, true, false, true},
      {"--help only prints", {"--help"}, true, true, false, false},
      {"--version only prints", {"--version"}, true, true, false, false},
      {"--detect-encoding only prints", {"--detect-encoding", "f.txt"}, true, true, false, false},
      {"a bad option is an error here", {"--bogus", "f.txt"}, true, true, false, false},
      {"without a session bus, a program of its own", {"f.txt"}, false, true, false, true},
      {"a running program that does not take them", {"f.txt"}, true, false, true, true},
  };
  WriteBytes(DataFile("f.txt"), "f");
  for (const Case& c : cases) {
    NewRun(true);
    tk->session.otherRunning = true;
    tk->session.otherTakes = c.otherTakes;
    tk->sessionBus = c.bus;
    std::vector<std::string> args;
    // The table can't hold the path of the data folder, so f.txt stands for it and is replaced
    // here; options pass unchanged.
    for (const std::string& arg : c.args) args.push_back(arg == "f.txt" ? DataFile(arg) : arg);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool started = Start(args);
    // Fetching the text ends the capture, and the text itself is dropped. It comes before the
    // expectations so that their failure messages are not swallowed, and before the next case
    // starts a capture again.
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(tk->session.claims > 0, c.asksSession) << c.name;
    EXPECT_TRUE(tk->session.handedOver.empty()) << c.name;
    EXPECT_EQ(started, c.opensWindow) << c.name;
  }
}

TEST_F(SessionTest, TheRunningProgramOpensHandedOverFilesInItsMainWindowBroughtToTheFront) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(tk->session.owner) << "the first start is the session's running program";
  const std::string a = DataFile("a.txt");
  const std::string b = DataFile("b.txt");
  WriteBytes(a, "first");
  WriteBytes(b, "second");
  // Starting may already have activated the window, so the count is taken here and only its growth
  // is checked.
  const int activations = MainPeer().activations;

  tk->OpenFromAnotherStart({a, b});
  // Titles lists the front window first. The files open in the order given, so the last one,
  // b.txt, ends in front, and the empty Zendri1 is kept.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b.txt", "a.txt", "Zendri1"}));
  EXPECT_GT(MainPeer().activations, activations) << "the main window comes to the front";

  tk->OpenFromAnotherStart({a});
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a.txt", "b.txt", "Zendri1"})) << "an open file's window is activated";

  tk->OpenFromAnotherStart({});
  EXPECT_EQ(Titles().front(), "Zendri2") << "no files: a new document";
  // The four are Zendri2, a.txt, b.txt and Zendri1; opening a.txt a second time added none.
  EXPECT_EQ(Titles().size(), 4u);

  tk->messageBoxes.clear();
  tk->AnswerMessageBox(IDOK);
  tk->OpenFromAnotherStart({DataFile("missing.txt")});
  EXPECT_EQ(tk->messageBoxes.size(), 1u) << "a file that cannot be opened is said so, and the program goes on";
  EXPECT_TRUE(::IsWindow(MainHwnd()));
}

TEST_F(SessionTest, FilesHandedOverWhileAModalDialogIsOpenWaitUntilItCloses) {
  ASSERT_TRUE(Start());
  const std::string path = DataFile("later.txt");
  WriteBytes(path, "later");
  std::vector<std::string> titlesWhileOpen;
  // The step is queued first because the About command returns only when its dialog has closed.
  // The step runs while the dialog is open, notes the titles and then closes it.
  tk->Then([&] {
    tk->OpenFromAnotherStart({path});
    titlesWhileOpen = Titles();
    tk->ClickDlgButton(CWnd::GetActiveWindow()->m_hWnd, IDOK);
  });
  ASSERT_TRUE(Command(ID_APP_ABOUT));
  EXPECT_EQ(titlesWhileOpen, (std::vector<std::string>{"Zendri1"}));
  // The waiting file is due once the program has been idle again, not by the time the About
  // command returns.
  tk->RunUntilIdle();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"later.txt", "Zendri1"}));
}

// ---- The end of the session ----

class EndOfSessionTest : public ProgramFixture {
 protected:
  std::vector<fs::path> Journals() const {
    std::vector<fs::path> found;
    // With an error code the iterator of a missing folder is simply at its end, so a program that
    // has stored nothing yet gives an empty list and no exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(stateDir.path() / kProgramName, error)) {
      if (entry.path().extension() == ".journal") found.push_back(entry.path());
    }
    return found;
  }
};

TEST_F(EndOfSessionTest, WhereTheUserMayBeAskedTheSaveQuestionsDecide) {
  struct Case {
    const char* name;
    int answer;
    bool ends;
    const char* onDisk;
  };
  const Case cases[] = {
      {"Yes saves and lets the session end", IDYES, true, "edited old"},
      {"No discards and lets it end", IDNO, true, "old"},
      {"Cancel asks the session not to end", IDCANCEL, false, "old"},
  };
  for (const Case& c : cases) {
    NewRun();
    const std::string path = DataFile("memo.txt");
    // Written anew for each case, since the Yes case leaves "edited old" behind. Typing goes in
    // front of the text, which gives that result.
    WriteBytes(path, "old");
    ASSERT_TRUE(Start({path})) << c.name;
    Type("edited ");
    tk->messageBoxes.clear();
    tk->AnswerMessageBox(c.answer);
    EXPECT_EQ(tk->QueryEndSession(true), c.ends) << c.name;
    ASSERT_EQ(tk->messageBoxes.size(), 1u) << c.name;
    EXPECT_NE(tk->messageBoxes[0].text.find(Sj("への変更を保存しますか?")), std::string::npos) << c.name;
    EXPECT_EQ(ReadBytes(path), c.onDisk) << c.name;
    // Agreeing to the end closes nothing yet, not even after Yes or No. The windows go only with
    // EndSession, which the next test calls.
    EXPECT_TRUE(::IsWindow(MainHwnd())) << "the program runs until the session ends: " << c.name;
  }
}

TEST_F(EndOfSessionTest, OnceTheQuestionsAreAnsweredTheEndClosesEverythingWithoutAskingAgain) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "old");
  ASSERT_TRUE(Start({path}));
  Type("discarded ");
  tk->AnswerMessageBox(IDNO);
  ASSERT_TRUE(tk->QueryEndSession(true));
  // Cleared after the answered question, so that a box found below could only come from
  // EndSession.
  tk->messageBoxes.clear();
  tk->EndSession();
  EXPECT_TRUE(tk->messageBoxes.empty());
  EXPECT_TRUE(tk->QuitRequested());
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_TRUE(Journals().empty()) << "discarded as the user said";
}

TEST_F(EndOfSessionTest, WhereNobodyCanBeAskedTheUnsavedWorkIsKeptAndOfferedAtTheNextStart) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "old");
  // The run that ends with the session gets a process of its own, because its EndSession does not
  // return. The child leaves with _exit, so it never runs the fixture's clean-up, and the parent
  // finds the file and the journal in place. Status 3 means the start failed, 4 that the end was
  // refused or a question was asked, 5 that EndSession came back; 0 is the proper end.
  const pid_t child = ::fork();
  if (child == 0) {
    if (!Start({path})) ::_exit(3);
    Type("kept ");
    if (!tk->QueryEndSession(false) || !tk->messageBoxes.empty()) ::_exit(4);
    tk->EndSession();
    ::_exit(5);  // the end of the session ends the program before this
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(path), "old") << "nothing is saved without the user";
  ASSERT_EQ(Journals().size(), 1u);

  tk->AnswerMessageBox(IDYES);
  // Started without a file name, so the document and its text can only come from the journal. The
  // file on disk still says "old", hence the modified flag.
  ASSERT_TRUE(Start());
  EXPECT_EQ(Text(), "kept old");
  EXPECT_TRUE(ActiveDocument()->IsModified());
}

}  // namespace
}  // namespace zen::test
