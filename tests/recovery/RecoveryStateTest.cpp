// Whose journals are whose, and the folder they are kept in: runs are told apart by an id of
// their own, also where every start has the same PID; a run's lock goes when it ends, and the
// locks of runs that ended without removing theirs go at the next start; nothing another user
// planted in the state folder is followed, and folders made for it are the user's alone.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>

#include <fstream>

#include "app/RecoveryFixture.h"
#include "base/OtherUser.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

using RecoveryStateTest = RecoveryFixture;

mode_t ModeOf(const fs::path& path) { return StatOf(path.string()).st_mode & 07777; }

TEST_F(RecoveryStateTest, ARunsLockGoesWhenItEndsAndTheLocksOfRunsThatEndedGoAtTheNextStart) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  ASSERT_TRUE(Start({path}));
  Type("a");
  EXPECT_EQ(Locks().size(), 1u);
  tk->AnswerMessageBox(IDNO);
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  FreshApp();  // the program ends
  EXPECT_TRUE(Locks().empty());
  EXPECT_TRUE(Journals().empty());

  // Killed runs: one with unsaved work, one that had saved it.
  ASSERT_EQ(RunThatDies({path}, [&] { Type("b"); }), SIGKILL);
  FreshApp();
  ASSERT_EQ(RunThatDies({path}, [&] {
              Type("c");
              Command(ID_FILE_SAVE);
            }, SIGKILL, {IDCANCEL}),
            SIGKILL);
  EXPECT_EQ(Locks().size(), 1u) << "the first killed run's lock went when the second started";
  EXPECT_EQ(Journals().size(), 1u);
  ASSERT_TRUE(Restart({IDCANCEL}));
  EXPECT_TRUE(Locks().empty());
  EXPECT_EQ(Journals().size(), 1u) << "the record is kept for the next start, as asked";
}

// Runs a part of the test as the first process of a PID namespace of its own, as in a
// container: its PID is 1 whichever run it is. Its exit status; 77 when no namespace could be
// made.
int InPidNamespace(const std::function<int()>& run) {
  const pid_t helper = ::fork();
  if (helper == 0) {
    if (::unshare(CLONE_NEWPID) != 0) ::_exit(77);
    const pid_t first = ::fork();
    if (first == 0) ::_exit(::getpid() == 1 ? run() : 76);
    int status = 0;
    ::waitpid(first, &status, 0);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 75);
  }
  int status = 0;
  ::waitpid(helper, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RecoveryStateTest, RunsThatAllHaveTheSamePidAreToldApart) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  const int first = InPidNamespace([&] {
    if (!Start({path})) return 1;
    Type("typed ");
    ::_exit(0);  // the end of a killed run: no clean-up at all
  });
  if (first == 77) GTEST_SKIP() << "no PID namespace can be made here: unshare(CLONE_NEWPID) was refused";
  ASSERT_EQ(first, 0);
  ASSERT_EQ(Journals().size(), 1u);
  const int second = InPidNamespace([&] {
    tk->AnswerMessageBox(IDYES);
    if (!Start()) return 1;
    return Offers() == 1 && Text() == "typed text" ? 0 : 2;
  });
  EXPECT_EQ(second, 0) << "the second run, with the same PID, offers what the first left";
}

TEST_F(RecoveryStateTest, AStateFolderThatIsASymlinkIsNeverUsedAndItsTargetIsLeftAlone) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  const std::string target = DataFile("elsewhere");
  struct Case {
    const char* name;
    bool asOtherUser;
  } cases[] = {{"planted by the user", false}, {"planted by another user", true}};
  for (const Case& c : cases) {
    if (c.asOtherUser && !CanRunAsOtherUser()) {
      std::cout << "skipped: " << c.name << " (needs root, to plant as another user)\n";
      continue;
    }
    FreshApp();
    fs::remove_all(Folder());
    fs::remove_all(target);
    const auto plant = [&] {
      return ::mkdir(target.c_str(), 0755) == 0 && ::chmod(target.c_str(), 0755) == 0 &&
             ::symlink(target.c_str(), Folder().c_str()) == 0;
    };
    if (c.asOtherUser) {
      ::chmod(dataDir.path().c_str(), 0777);
      ::chmod(stateDir.path().c_str(), 0777);
      ASSERT_TRUE(RunAsOtherUser(plant)) << c.name;
    } else {
      ASSERT_TRUE(plant()) << c.name;
    }
    tk->AnswerMessageBox(IDOK);
    ASSERT_TRUE(Start({path})) << c.name;
    Type("abc");
    EXPECT_EQ(NoticesOfWorkNotKept(), 1u) << c.name;
    EXPECT_EQ(ModeOf(target), 0755u) << c.name;
    EXPECT_TRUE(fs::is_empty(target)) << c.name;
    EXPECT_TRUE(fs::is_symlink(Folder())) << c.name;
  }
}

TEST_F(RecoveryStateTest, ARewriteNeverWritesThroughASymlinkPlantedInItsTemporarysPlace) {
  const std::string path = DataFile("memo.txt");
  const std::string victim = DataFile("victim.txt");
  WriteBytes(path, "foo foo");
  WriteBytes(victim, "the victim's own text");
  ASSERT_TRUE(Start({path}));
  Type("a");
  const std::vector<fs::path> journals = Journals();
  ASSERT_EQ(journals.size(), 1u);
  ASSERT_EQ(::symlink(victim.c_str(), (journals.front().string() + ".new").c_str()), 0);
  ReplaceAll("foo", "bar");  // a snapshot, written as a new file renamed over the journal
  ASSERT_EQ(Text(), "abar bar");
  EXPECT_EQ(ReadBytes(victim), "the victim's own text");
  const std::optional<std::string> bytes = ReadBytes(journals.front().string());
  const std::optional<recovery::ParsedJournal> journal = bytes ? recovery::ReadJournal(kProgramName, *bytes) : std::nullopt;
  ASSERT_TRUE(journal);
  EXPECT_EQ(recovery::RecoveredText(*journal, ""), Text());
  EXPECT_EQ(NoticesOfWorkNotKept(), 0u);
}

TEST_F(RecoveryStateTest, AFolderLeftOpenToOthersIsClosedAndWhatOthersPlantedInItIsNotFollowed) {
  if (!CanRunAsOtherUser()) GTEST_SKIP() << "needs root, to plant as another user";
  const std::string victim = DataFile("victim.txt");
  WriteBytes(victim, "the victim's own text\r\n");
  // A folder an older version made under umask 000, and a journal of the other user's, planted
  // as symlinks beside a lock pointing at the victim.
  fs::create_directories(Folder());
  ::chmod(Folder().c_str(), 0777);
  ::chmod(stateDir.path().c_str(), 0755);
  ::chmod(dataDir.path().c_str(), 0777);
  const std::string planted = DataFile("planted.journal");
  ASSERT_TRUE(RunAsOtherUser([&] {
    recovery::JournalHeader header = HeaderFor(victim);
    std::ofstream(planted, std::ios::binary) << recovery::EncodeJournalStart(kProgramName, header) + recovery::EncodeSnapshot("planted\r\n");
    return ::symlink(planted.c_str(), (Folder() / "recovery-99999993-1.journal").c_str()) == 0 &&
           ::symlink(victim.c_str(), (Folder() / "recovery-99999993.lock").c_str()) == 0;
  }));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Offers(), 0u);
  EXPECT_EQ(ModeOf(Folder()), 0700u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Folder() / "recovery-99999993-1.journal")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(Folder() / "recovery-99999993.lock")));
  EXPECT_EQ(ReadBytes(victim), "the victim's own text\r\n");
  EXPECT_TRUE(fs::exists(planted));
}

TEST_F(RecoveryStateTest, FoldersMadeForTheJournalsAreTheUsersAloneWhateverTheUmask) {
  const fs::path home = stateDir.path() / "home";
  fs::create_directories(home);
  const char* savedHome = std::getenv("HOME");
  const std::string oldHome = savedHome ? savedHome : "";
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_STATE_HOME");
  const mode_t savedMask = ::umask(0);
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  const bool started = Start({path});
  if (started) Type("a");
  ::umask(savedMask);
  ::setenv("XDG_STATE_HOME", stateDir.path().c_str(), 1);
  ::setenv("HOME", oldHome.c_str(), 1);
  ASSERT_TRUE(started);
  for (const fs::path& folder : {home / ".local", home / ".local/state", home / ".local/state/Zendrile"}) {
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  EXPECT_EQ(ModeOf(home), 0755u & ModeOf(home)) << "a folder that was there is left as it was";
  std::size_t journals = 0;
  for (const auto& entry : fs::directory_iterator(home / ".local/state/Zendrile")) {
    if (entry.path().extension() == ".journal") {
      ++journals;
      EXPECT_EQ(ModeOf(entry.path()), 0600u);
    }
  }
  EXPECT_EQ(journals, 1u);
}

}  // namespace
}  // namespace zen::test
