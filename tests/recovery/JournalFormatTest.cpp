// The recovery journal's byte format: what is written reads back, a journal cut short by a
// crash reads up to its last whole record, and damage is never taken for text.
#include <gtest/gtest.h>

#include "framework/recovery/JournalFormat.h"

namespace zen::recovery {
namespace {

// Builds journals by joining encoded pieces, a start with the file's header and then edit or
// snapshot records, and reads them back. ReadJournal turns the bytes into header, edits and a
// complete flag; RecoveredText then replays the edits over a base text. The tests share this
// header so that it can be compared whole after reading.
JournalHeader FileHeader() {
  JournalHeader h;
  // 83 5C is one Shift-JIS character whose second byte is also the code of a backslash, so the
  // path must come back byte for byte, without escaping.
  h.path = "/home/user/\x83\x5c.txt";
  h.title = "\x83\x5c.txt";
  h.hasFileBase = true;
  h.device = 2049;
  h.inode = 99;
  h.size = 7;
  // Needs a full 64-bit integer; a double could not hold it exactly.
  h.mtimeNanoseconds = 1700000000123456789LL;
  h.baseLength = 7;
  h.lineBreakStyle = 1;
  h.savedAtSeconds = 1700000000;
  return h;
}

TEST(JournalFormat, EditsOverTheBaseAndSnapshotsReadBackAsTheTextTheyStandFor) {
  const std::string start = EncodeJournalStart(FileHeader());
  // Edits give position, bytes removed and bytes inserted, and each position counts in the text
  // the earlier edits left. In the second case "base\r\nx" becomes "abbase\r\nx", then "ab\r\nx",
  // and the last edit inserts at 4, after the line break. Position 5 in the four-byte "base" gives
  // no text, though the journal itself reads as complete.
  struct Case {
    const char* name;
    std::string journal;
    std::string base;
    std::optional<std::string> text;
  } cases[] = {
      {"no edits", start, "base\r\nx", "base\r\nx"},
      {"typing and deleting", start + EncodeEdit(0, 0, "ab") + EncodeEdit(2, 4, "") + EncodeEdit(4, 0, "\x8a\xbf"),
       "base\r\nx", "ab\r\n\x8a\xbfx"},
      {"a snapshot replaces what came before", start + EncodeEdit(0, 0, "lost") + EncodeSnapshot("new") + EncodeEdit(3, 0, "!"),
       "base", "new!"},
      {"an edit past the end of the text", start + EncodeEdit(5, 1, "x"), "base", std::nullopt},
      {"bytes of every value", start + EncodeEdit(0, 0, std::string("\0\xff\r\n", 4)), "", std::string("\0\xff\r\n", 4)},
  };
  for (const Case& c : cases) {
    const std::optional<ParsedJournal> journal = ReadJournal(c.journal);
    ASSERT_TRUE(journal) << c.name;
    EXPECT_EQ(journal->header, FileHeader()) << c.name;
    EXPECT_TRUE(journal->complete) << c.name;
    EXPECT_EQ(RecoveredText(*journal, c.base), c.text) << c.name;
  }
}

TEST(JournalFormat, AJournalCutAnywhereReadsUpToItsLastWholeRecord) {
  const std::string start = EncodeJournalStart(FileHeader());
  const std::string one = EncodeEdit(0, 0, "first");
  const std::string two = EncodeEdit(5, 0, " second");
  const std::string whole = start + one + two;
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    const std::optional<ParsedJournal> journal = ReadJournal(std::string_view(whole).substr(0, length));
    if (length < start.size()) {
      EXPECT_FALSE(journal) << length;  // no whole header: not a journal
      continue;
    }
    ASSERT_TRUE(journal) << length;
    const std::size_t expected = length >= whole.size() ? 2 : length >= start.size() + one.size() ? 1 : 0;
    EXPECT_EQ(journal->edits.size(), expected) << length;
    // Complete means that no partial record is left over, so a cut exactly between records still
    // counts as complete, even with no edits.
    EXPECT_EQ(journal->complete, length == start.size() || length == start.size() + one.size() || length == whole.size())
        << length;
  }
}

TEST(JournalFormat, DamagedRecordsEndTheJournalAndOtherFilesAreNoJournals) {
  const std::string start = EncodeJournalStart(FileHeader());
  std::string flipped = start + EncodeEdit(0, 0, "kept") + EncodeEdit(4, 0, "damaged");
  // Changes one bit inside the second record, whose seven bytes of text alone reach further back
  // than this. The first record must survive.
  flipped[flipped.size() - 6] ^= 0x20;
  const std::optional<ParsedJournal> journal = ReadJournal(flipped);
  ASSERT_TRUE(journal);
  EXPECT_FALSE(journal->complete);
  ASSERT_EQ(journal->edits.size(), 1u);
  EXPECT_EQ(journal->edits[0].inserted, "kept");

  std::string badHeader = start;
  // Unlike a damaged edit, a damaged header leaves nothing to recover: the whole journal is
  // refused.
  badHeader[40] ^= 1;
  for (const std::string& notAJournal : {std::string(), std::string("12,F,1,2,3"), badHeader,
                                         std::string(start).replace(0, 8, "Zendrilx")}) {
    EXPECT_FALSE(ReadJournal(notAJournal));
  }
}

}  // namespace
}  // namespace zen::recovery
