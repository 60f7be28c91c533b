// What the start offers from the journals that runs which did not end cleanly left: newest
// first; a journal's text back into its own file only when that file is the one it was kept
// for, the user can write it and no other journal of it was restored already, else into a
// new window; names shown in full but never so long that the offer outgrows the screen;
// journals larger than any the program writes refused at once.
#include <fcntl.h>
#include <sys/time.h>

#include "app/RecoveryFixture.h"
#include "base/OtherUser.h"
#include "framework/docview/Document.h"
#include "framework/docview/MDIFrameWnd.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

using RecoveryOffersTest = RecoveryFixture;

// A journal's modification time set back by so many seconds.
void Age(const fs::path& journal, int seconds) {
  timespec times[2] = {{0, UTIME_OMIT}, {}};
  ::clock_gettime(CLOCK_REALTIME, &times[1]);
  times[1].tv_sec -= seconds;
  ::utimensat(AT_FDCWD, journal.c_str(), times, 0);
}

TEST_F(RecoveryOffersTest, TwoJournalsOfOneFileAreOfferedNewestFirstAndTheOlderGoesIntoANewWindow) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "base\r\n");
  // Two runs that each left changes of memo.txt: the first run's record was kept (Cancel).
  ASSERT_EQ(RunThatDies({path}, [&] { Type("older "); }), SIGKILL);
  ASSERT_EQ(Journals().size(), 1u);
  Age(Journals().front(), 60);
  FreshApp();
  ASSERT_EQ(RunThatDies({path}, [&] { Type("newer "); }, SIGKILL, {IDCANCEL}), SIGKILL);
  ASSERT_EQ(Journals().size(), 2u);

  ASSERT_TRUE(Restart({IDYES, IDYES}));
  ASSERT_EQ(Offers(), 2u);
  EXPECT_EQ(tk->messageBoxes.size(), 2u) << "no question or error besides the two offers";
  // The second offer says where its text goes.
  EXPECT_EQ(OfferAt(0)->text.find(Sj("新しいウィンドウ")), std::string::npos);
  EXPECT_NE(OfferAt(1)->text.find(Sj("はもう開いているため")), std::string::npos);
  EXPECT_NE(OfferAt(1)->text.find(Sj("[はい] 変更を新しいウィンドウに復元します。")), std::string::npos);
  // Both texts are there: the newer in memo.txt, the older in a new window of its own.
  const std::vector<CMDIChildWnd*> children = Children();
  ASSERT_EQ(children.size(), 2u);
  std::vector<std::pair<std::string, std::string>> windows;  // path, text
  for (CMDIChildWnd* child : children) {
    CDocument* document = child->GetActiveDocument();
    EXPECT_TRUE(document->IsModified());
    windows.emplace_back(document->GetPathName().str(), document->GetRecoveryText());
  }
  std::sort(windows.begin(), windows.end());
  EXPECT_EQ(windows[0], (std::pair<std::string, std::string>{"", "older base\r\n"}));
  EXPECT_EQ(windows[1], (std::pair<std::string, std::string>{path, "newer base\r\n"}));
  EXPECT_EQ(ReadBytes(path), "base\r\n");
  EXPECT_EQ(Journals().size(), 2u) << "the two restored documents keep journals of this run";
  ASSERT_TRUE(Restart({}));
  EXPECT_EQ(Offers(), 0u);
}

// Journals whose header names a file the user never had open as the journal says.
TEST_F(RecoveryOffersTest, AJournalNamingAFileItWasNotKeptForNeverPutsItsTextIntoThatFile) {
  const std::string victim = DataFile("victim.txt");
  const std::string other = DataFile("other.txt");
  WriteBytes(victim, "the victim's own text\n");
  WriteBytes(other, "x");
  const recovery::JournalHeader real = HeaderFor(victim);
  struct Case {
    const char* name;
    recovery::JournalHeader header;
    bool intoTheFile;
  } cases[] = {
      {"the file as it was kept", real, true},
      {"no identity at all", [&] { auto h = real; h.hasFileBase = false; return h; }(), false},
      {"the identity of another file", [&] { auto h = HeaderFor(other); h.path = victim; return h; }(), false},
      {"the file changed since", [&] { auto h = real; h.mtimeNanoseconds -= 1000000000; return h; }(), false},
      {"a relative path", [&] { auto h = real; h.path = "victim.txt"; return h; }(), false},
  };
  for (const Case& c : cases) {
    FreshApp();
    PlantJournal("99999991", recovery::EncodeJournalStart(kProgramName, c.header) + recovery::EncodeSnapshot("planted text\r\n"));
    ASSERT_TRUE(Restart({IDYES})) << c.name;
    ASSERT_EQ(Offers(), 1u) << c.name;
    EXPECT_NE(OfferAt(0)->text.find(c.header.path), std::string::npos) << c.name << ": the offer names the file";
    EXPECT_EQ(OfferAt(0)->text.find(Sj("新しいウィンドウに復元します")) == std::string::npos, c.intoTheFile) << c.name;
    ASSERT_EQ(Children().size(), 1u) << c.name;
    EXPECT_EQ(ActiveDocument()->GetPathName(), CString(c.intoTheFile ? victim : "")) << c.name;
    EXPECT_EQ(Text(), "planted text\r\n") << c.name;
    EXPECT_EQ(ReadBytes(victim), "the victim's own text\n") << c.name << ": nothing is written before the user saves";
  }
}

TEST_F(RecoveryOffersTest, AFileTheUserCannotWriteGetsItsJournalInANewWindow) {
  if (!CanRunAsOtherUser()) GTEST_SKIP() << "needs root, to run the program as another user";
  // The other user's own state folder and a file of root's that it may read but not write.
  const std::string file = DataFile("readonly.txt");
  WriteBytes(file, "text\r\n");
  ::chmod(file.c_str(), 0644);
  ::chmod(dataDir.path().c_str(), 0755);
  for (const TempDir* dir : {&stateDir, &configDir, &programDir}) ::chown(dir->path().c_str(), kOtherUid, kOtherGid);
  recovery::JournalHeader header = HeaderFor(file);
  const std::string journal = PlantJournal("99999992", recovery::EncodeJournalStart(kProgramName, header) + recovery::EncodeEdit(0, 0, "typed "));
  ::chown(Folder().c_str(), kOtherUid, kOtherGid);
  ::chown(journal.c_str(), kOtherUid, kOtherGid);
  FreshApp();
  EXPECT_TRUE(RunAsOtherUser([&] {
    tk->AnswerMessageBox(IDYES);
    if (!Start() || Offers() != 1) return false;
    return OfferAt(0)->text.find(Sj("には書き込めないため")) != std::string::npos && Children().size() == 1 &&
           ActiveDocument()->GetPathName().IsEmpty() && Text() == "typed text\r\n";
  }));
  EXPECT_EQ(ReadBytes(file), "text\r\n");
}

TEST_F(RecoveryOffersTest, ALongOrManyLinedTitleIsShortenedInTheOffer) {
  const std::string longTitle = std::string(10000, 'T') + "end";
  const std::string manyLines = [] {
    std::string t;
    for (int i = 0; i < 200; ++i) t += "line\r\n";
    return t;
  }();
  for (const std::string& title : {longTitle, manyLines, std::string(3000, '\x82') }) {
    FreshApp();
    recovery::JournalHeader header;
    header.title = title;
    header.savedAtSeconds = 1700000000;
    PlantJournal("99999992", recovery::EncodeJournalStart(kProgramName, header) + recovery::EncodeSnapshot("kept"));
    ASSERT_TRUE(Restart({IDYES}));
    ASSERT_EQ(Offers(), 1u);
    const std::string& text = OfferAt(0)->text;
    EXPECT_LT(text.size(), 800u);
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 10);
    EXPECT_EQ(Text(), "kept");
  }
  // The end of a long name stays, where a path has its file's name.
  FreshApp();
  recovery::JournalHeader header;
  header.title = longTitle;
  PlantJournal("99999992", recovery::EncodeJournalStart(kProgramName, header) + recovery::EncodeSnapshot("kept"));
  ASSERT_TRUE(Restart({IDNO}));
  EXPECT_NE(OfferAt(0)->text.find("TTT\x81\x63TTT"), std::string::npos);
  EXPECT_NE(OfferAt(0)->text.find("Tend ("), std::string::npos);
}

// The offer's own places for the name and the time are filled once: a title that looks like
// one of them stays as it is.
TEST_F(RecoveryOffersTest, ATitleWithPercentSignsAndDigitsIsShownAsItIs) {
  recovery::JournalHeader header;
  header.title = "%2 and %3";
  header.savedAtSeconds = 1700000000;
  PlantJournal("99999992", recovery::EncodeJournalStart(kProgramName, header) + recovery::EncodeSnapshot("kept"));
  ASSERT_TRUE(Restart({IDNO}));
  ASSERT_EQ(Offers(), 1u);
  EXPECT_NE(OfferAt(0)->text.find(Sj("、%2 and %3 (")), std::string::npos) << OfferAt(0)->text;
}

TEST_F(RecoveryOffersTest, AJournalLargerThanAnyTheProgramWritesIsRefusedUnreadAndRemoved) {
  const std::string path = DataFile("memo.txt");
  WriteBytes(path, "text");
  const std::string journal =
      PlantJournal("99999992", recovery::EncodeJournalStart(kProgramName, HeaderFor(path)) + recovery::EncodeEdit(0, 0, "typed"));
  // Sparse: seven gigabytes that take no room.
  ASSERT_EQ(::truncate(journal.c_str(), 7ll << 30), 0);
  ASSERT_TRUE(Restart({IDOK}));
  EXPECT_EQ(Offers(), 0u);
  ASSERT_EQ(tk->messageBoxes.size(), 1u);
  EXPECT_NE(tk->messageBoxes[0].text.find(Sj("の記録は大きすぎる (7168.0 MB) ため、変更を復元できません")), std::string::npos);
  EXPECT_NE(tk->messageBoxes[0].text.find(path), std::string::npos);
  EXPECT_TRUE(Journals().empty());
  ASSERT_TRUE(Restart({}));
  EXPECT_EQ(tk->messageBoxes.size(), 0u) << "not refused again at the next start";
}

}  // namespace
}  // namespace zen::test
