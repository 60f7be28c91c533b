// Recovery of unsaved work through the program's own start-up: a run that ends without
// cleaning up (killed, or ended by SIGTERM or SIGHUP) is played by a child process; the next
// start offers what it left, which restores, discards or keeps each record.
#include <fstream>
#include <iterator>

#include "app/RecoveryFixture.h"
#include "editor/ZendrileView.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/docview/Document.h"
#include "framework/recovery/JournalFormat.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

using RecoveryTest = RecoveryFixture;

TEST_F(RecoveryTest, TypedTextOfAKilledRunIsRestoredModifiedAndSavesByteForByte) {
  const std::string path = DataFile("memo.txt");
  const std::string original = Sj("一行目\r\n二行目\r\n");
  WriteBytes(path, original);
  ASSERT_EQ(RunThatDies({path}, [&] {
              Type("abc");
              Press(VK_END);
              Type(Sj("漢字"));
              Press(VK_RETURN);
            }),
            SIGKILL);
  EXPECT_EQ(Journals().size(), 1u);
  ASSERT_TRUE(Restart({IDYES}));
  EXPECT_EQ(Offers(), 1u);
  EXPECT_NE(tk->messageBoxes.front().text.find("memo.txt"), std::string::npos);
  ASSERT_EQ(Children().size(), 1u);
  const std::string expected = Sj("abc一行目漢字\r\n\r\n二行目\r\n");
  EXPECT_EQ(Text(), expected);
  EXPECT_TRUE(ActiveDocument()->IsModified());
  EXPECT_EQ(ReadBytes(path), original);  // nothing is written before the user saves
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_TRUE(Journals().empty());  // saved: the record of this run went as well
}

TEST_F(RecoveryTest, ADocumentNeverSavedComesBackAsANewModifiedDocument) {
  ASSERT_EQ(RunThatDies({}, [&] { Type("draft\rsecond line"); }), SIGKILL);
  ASSERT_TRUE(Restart({IDYES}));
  EXPECT_EQ(Offers(), 1u);
  ASSERT_EQ(Children().size(), 1u);  // in place of the usual new document
  EXPECT_EQ(Text(), "draft\r\nsecond line");
  EXPECT_TRUE(ActiveDocument()->IsModified());
  const std::string saved = DataFile("draft.txt");
  tk->AnswerFileDialog(toolkit::FileDialogResult{saved, 0, false});
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(saved), "draft\r\nsecond line");
}

TEST_F(RecoveryTest, NoDiscardsTheRecordAndCancelKeepsItForTheNextStart) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  ASSERT_EQ(RunThatDies({path}, [&] { Type("unsaved "); }), SIGKILL);
  ASSERT_TRUE(Restart({IDCANCEL}));
  EXPECT_EQ(Offers(), 1u);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Zendri1"}));
  EXPECT_EQ(Journals().size(), 1u);
  ASSERT_TRUE(Restart({IDNO}));
  EXPECT_EQ(Offers(), 1u);
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Journals().empty());
  ASSERT_TRUE(Restart({}));
  EXPECT_EQ(Offers(), 0u);
  EXPECT_EQ(ReadBytes(path), "text");
}

TEST_F(RecoveryTest, SigtermAndSighupWriteWhatWasTypedSinceTheLastIdleBeforeTheProgramEnds) {
  const std::string path = DataFile("memo.txt");
  for (const int signal : {SIGTERM, SIGHUP}) {
    WriteBytes(path, "");
    ASSERT_EQ(RunThatDies({path},
                          [&] {
                            Type("first ");
                            // Typed while the program is busy: no idle pass comes before the signal.
                            ScriptedToolkit::Batch busy(*tk);
                            Type("second");
                            ::kill(::getpid(), signal);
                          },
                          signal),
              signal)
        << strsignal(signal);
    ASSERT_TRUE(Restart({IDYES})) << strsignal(signal);
    EXPECT_EQ(Text(), "first second") << strsignal(signal);
    EXPECT_EQ(Locks().size(), 1u) << "only the lock of this run, which keeps the restored text, is left";
    ASSERT_TRUE(Restart({}));
  }
}

TEST_F(RecoveryTest, ARecordIsNotRestoredOverAFileChangedSinceAndIsKept) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "old");
  ASSERT_EQ(RunThatDies({path}, [&] { Type("edit "); }), SIGKILL);
  WriteBytes(path, "another program's text");
  ASSERT_TRUE(Restart({IDYES, IDOK}));
  EXPECT_EQ(Offers(), 1u);
  ASSERT_EQ(tk->messageBoxes.size(), 2u);
  EXPECT_NE(tk->messageBoxes.back().text.find(Sj("変更されているため、変更を復元できません。")), std::string::npos);
  // The file is open as it is now, beside the usual new document; nothing is modified.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Zendri1", "memo.txt"}));
  for (CMDIChildWnd* child : Children()) EXPECT_FALSE(child->GetActiveDocument()->IsModified());
  EXPECT_EQ(ReadBytes(path), "another program's text");
  EXPECT_EQ(Journals().size(), 1u);
}

TEST_F(RecoveryTest, SavingOrClosingWithoutSavingRemovesTheRecord) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  ASSERT_TRUE(Start({path}));
  Type("a");
  EXPECT_EQ(Journals().size(), 1u);
  ASSERT_TRUE(Command(ID_FILE_SAVE));
  tk->RunUntilIdle();
  EXPECT_TRUE(Journals().empty());
  Type("b");
  EXPECT_EQ(Journals().size(), 1u);
  tk->AnswerMessageBox(IDNO);
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_TRUE(Journals().empty());
  EXPECT_EQ(ReadBytes(path), "atext");
}

TEST_F(RecoveryTest, LargeChangesAreKeptAsASnapshotAndAGrownJournalIsCompacted) {
  const std::string path = DataFile("big.txt");
  WriteBytes(path, std::string(1000, 'x'));
  ASSERT_EQ(RunThatDies({path},
                        [&] {
                          Type("y");
                          // A replace-all is one snapshot, not a thousand edits.
                          Press('H', false, true);
                          CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
                          tk->TypeIn(dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd, "x");
                          tk->TypeIn(dialog->GetDlgItem(AFX_IDC_REPLACE_WITH)->m_hWnd, "zz");
                          tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_REPLACE_ALL);
                          tk->ClickDlgButton(dialog->m_hWnd, IDCANCEL);
                          // Then large pastes, each deleted again: megabytes of edits.
                          tk->clipboard = std::string(500000, 'w');
                          for (int i = 0; i < 8; ++i) {
                            Select(1, 1);
                            Press('V', false, true);
                            Select(1, 500001);
                            Press(VK_DELETE, true);  // Shift+Delete: cut
                          }
                        }),
            SIGKILL);
  const std::vector<fs::path> journals = Journals();
  ASSERT_EQ(journals.size(), 1u);
  // Without compaction the journal would hold the 4 MB of the pastes.
  EXPECT_LT(fs::file_size(journals.front()), 1500000u);
  std::ifstream in(journals.front(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const std::optional<recovery::ParsedJournal> journal = recovery::ReadJournal(kProgramName, bytes);
  ASSERT_TRUE(journal);
  EXPECT_TRUE(journal->snapshot);
  ASSERT_TRUE(Restart({IDYES}));
  EXPECT_TRUE(Text() == "y" + std::string(2000, 'z')) << Text().size() << " bytes";
  EXPECT_TRUE(ActiveDocument()->IsModified());
}

TEST_F(RecoveryTest, TheRecordsOfARunningProgramAreNotOffered) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  int ready[2];
  int finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Each side keeps only its own ends, so that either sees the other end at its death.
    ::close(ready[0]);
    ::close(finish[1]);
    if (!Start({path})) ::_exit(3);
    Type("still running ");
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(finish[0], &c, 1);  // until the parent has looked
    ::kill(::getpid(), SIGKILL);
  }
  ::close(ready[1]);
  ::close(finish[0]);
  char c = 0;
  const bool childReady = ::read(ready[0], &c, 1) == 1;
  if (!childReady) ::kill(child, SIGKILL);
  ASSERT_TRUE(childReady);
  ASSERT_TRUE(Restart({}));
  EXPECT_EQ(Offers(), 0u);
  EXPECT_EQ(Locks().size(), 1u) << "the running program's lock is left alone";
  (void)!::write(finish[1], &c, 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(Restart({IDYES}));
  EXPECT_EQ(Offers(), 1u);
  EXPECT_EQ(Text(), "still running text");
  ::close(ready[0]);
  ::close(finish[1]);
}

}  // namespace
}  // namespace zen::test

