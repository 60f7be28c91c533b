// Recovery journals when their writes fail (a full state disk): whichever write fails, and
// whether the disk stays full or has room again, the text restored after a crash is always
// one the user really had; the user is told once that unsaved work is not being kept, and the
// whole text is kept again as soon as writes succeed.
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/RecoveryFixture.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFile = "foo foo\r\nfoo\r\n";

class RecoveryFaultsTest : public RecoveryFixture {
 protected:
  // A user's session, a step at a time, each followed by the program's idle time as when the
  // user pauses: edits, a replace-all that changes the text's length (a snapshot), more
  // edits. The texts the user had, the file's as opened first.
  std::vector<std::string> Session() {
    std::vector<std::string> texts{Text()};
    const auto step = [&](const std::function<void()>& act) {
      act();
      texts.push_back(Text());
    };
    step([&] { Type("a"); });
    step([&] { Type("b"); });
    step([&] { ReplaceAll("foo", "bar!"); });
    step([&] { Type("c"); });
    step([&] {
      Select(0, 3);
      Press(VK_DELETE);
    });
    step([&] { Type("d"); });
    tk->RunUntilIdle();  // one more idle time: the user pauses again
    return texts;
  }

  struct Outcome {
    std::vector<std::string> texts;
    std::size_t notices = 0;
    int failed = 0;  // journal operations that failed
  };
  // The session in a run whose nth journal operation fails (and every later one too, with
  // lasting), killed at its end.
  Outcome KilledSession(const std::string& path, int nth, bool lasting) {
    const std::string report = DataFile("report");
    fs::remove(report);
    FreshApp();
    WriteBytes(path, kFile);
    const pid_t child = ::fork();
    if (child == 0) {
      recovery::FailJournalOperations(nth, lasting);
      for (int i = 0; i < 3; ++i) tk->AnswerMessageBox(IDOK);
      if (!Start({path})) ::_exit(3);
      const std::vector<std::string> texts = Session();
      std::ofstream out(report, std::ios::binary);
      out << NoticesOfWorkNotKept() << " " << recovery::FailedJournalOperations() << "\n";
      for (const std::string& text : texts) out << text.size() << "\n" << text;
      out.close();
      ::kill(::getpid(), SIGKILL);
    }
    EXPECT_EQ(WaitFor(child), SIGKILL) << nth;
    Outcome outcome;
    std::istringstream in(ReadBytes(report).value_or(""));
    in >> outcome.notices >> outcome.failed;
    for (std::size_t length = 0; in >> length;) {
      in.get();
      std::string text(length, '\0');
      in.read(text.data(), static_cast<std::streamsize>(length));
      outcome.texts.push_back(std::move(text));
    }
    return outcome;
  }

  // The text that the one journal in the folder stands for.
  std::optional<std::string> JournalText(std::string_view base) const {
    const std::vector<fs::path> journals = Journals();
    if (journals.size() != 1) return std::nullopt;
    const std::optional<std::string> bytes = ReadBytes(journals.front().string());
    const std::optional<recovery::ParsedJournal> journal = bytes ? recovery::ReadJournal(kProgramName, *bytes) : std::nullopt;
    return journal ? recovery::RecoveredText(*journal, base) : std::nullopt;
  }
};

TEST_F(RecoveryFaultsTest, AWriteThatFailsOnceAtAnyStepIsToldAtMostOnceAndTheNextIdleTimeKeepsTheWholeText) {
  const std::string path = DataFile("memo.txt");
  std::size_t told = 0;
  for (int nth = 1;; ++nth) {
    ASSERT_LT(nth, 200) << "the session never ran out of journal operations";
    const Outcome run = KilledSession(path, nth, false);
    ASSERT_EQ(run.texts.size(), 7u) << nth;
    ASSERT_EQ(Journals().size(), 1u) << nth;
    ASSERT_TRUE(Restart({IDYES}));
    EXPECT_EQ(Offers(), 1u) << nth;
    EXPECT_EQ(Text(), run.texts.back()) << nth;
    if (run.failed == 0) break;  // there was no nth operation: every one has failed once
    EXPECT_EQ(run.failed, 1) << nth;
    // Told unless the same idle time made up for it at once (a journal made anew).
    EXPECT_LE(run.notices, 1u) << nth;
    told += run.notices;
  }
  EXPECT_GT(told, 0u);
}

TEST_F(RecoveryFaultsTest, WhileTheDiskStaysFullTheJournalStaysARecordOfATextTheUserHad) {
  const std::string path = DataFile("memo.txt");
  int offered = 0;
  for (int nth = 1;; ++nth) {
    ASSERT_LT(nth, 200) << "the session never ran out of journal operations";
    const Outcome run = KilledSession(path, nth, true);
    ASSERT_EQ(run.texts.size(), 7u) << nth;
    const std::size_t left = Journals().size();
    ASSERT_LE(left, 1u) << nth;
    ASSERT_TRUE(Restart(left == 1 ? std::vector<int>{IDYES} : std::vector<int>{}));
    EXPECT_EQ(Offers(), left) << nth;
    if (left == 1) {
      ++offered;
      EXPECT_NE(std::find(run.texts.begin(), run.texts.end(), Text()), run.texts.end())
          << "operation " << nth << ": restored a text the user never had:\n" << Text();
    }
    if (run.failed == 0) break;
    EXPECT_EQ(run.notices, 1u) << nth << ": told once, although every later write failed too";
  }
  EXPECT_GT(offered, 1);
}

TEST_F(RecoveryFaultsTest, TheUserIsToldOnceARunAndTheWholeTextIsKeptAgainOnceWritesSucceed) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, kFile);
  ASSERT_TRUE(Start({path}));
  Type("a");
  ASSERT_EQ(JournalText(kFile), Text());
  recovery::FailJournalOperations(1, true);
  tk->AnswerMessageBox(IDOK);
  Type("bcd");
  ASSERT_EQ(NoticesOfWorkNotKept(), 1u);
  const MessageBoxRecord& notice = tk->messageBoxes.back();
  EXPECT_NE(notice.text.find(path), std::string::npos);
  EXPECT_NE(notice.text.find(Folder().string()), std::string::npos);
  EXPECT_EQ(notice.type & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
  ReplaceAll("foo", "bar!");
  Type(std::string(40, 'e'));
  EXPECT_EQ(NoticesOfWorkNotKept(), 1u);
  EXPECT_EQ(JournalText(kFile), "a" + std::string(kFile)) << "the journal still holds the text as last written whole";

  // Room again: at some idle time soon after, a snapshot of the whole text.
  recovery::FailJournalOperations(0);
  int keys = 0;
  while (JournalText(kFile) != Text() && keys < 100) {
    Type("f");
    ++keys;
  }
  EXPECT_EQ(JournalText(kFile), Text()) << "after " << keys << " keys";
  Type("g");
  EXPECT_EQ(JournalText(kFile), Text());

  // Failing again later in the same run: not told again.
  recovery::FailJournalOperations(1, true);
  Type("h");
  recovery::FailJournalOperations(0);
  Type("i");
  EXPECT_EQ(NoticesOfWorkNotKept(), 1u);
}

TEST_F(RecoveryFaultsTest, ARestoredTextKeepsTheRecordItCameFromUntilItsOwnIsWritten) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, kFile);
  ASSERT_EQ(RunThatDies({path}, [&] { Type("typed "); }), SIGKILL);
  ASSERT_EQ(Journals().size(), 1u);
  const std::optional<std::string> left = ReadBytes(Journals().front().string());
  // The disk is full when the text comes back: the record it came from is all there is.
  recovery::FailJournalOperations(1, true);
  ASSERT_TRUE(Restart({IDYES, IDOK}));
  EXPECT_EQ(Text(), "typed " + std::string(kFile));
  EXPECT_EQ(NoticesOfWorkNotKept(), 1u);
  ASSERT_EQ(Journals().size(), 1u);
  EXPECT_EQ(ReadBytes(Journals().front().string()), left);
  const fs::path kept = Journals().front();
  // Another process starting meanwhile finds nothing left: it is this run's now.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(recovery::FindLeftJournals(kProgramName).empty() ? 0 : 1);
  EXPECT_EQ(WaitFor(child), 0);
  // Room again: the document's own record takes its place.
  recovery::FailJournalOperations(0);
  for (int keys = 0; keys < 100 && Journals() == std::vector<fs::path>{kept}; ++keys) Type("x");
  ASSERT_EQ(Journals().size(), 1u);
  EXPECT_NE(Journals().front(), kept);
  EXPECT_EQ(JournalText(""), Text());
}

}  // namespace
}  // namespace zen::test
