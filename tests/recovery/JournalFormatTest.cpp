// The recovery journal's byte format: what is written reads back, a journal cut short by a
// crash reads up to its last whole record, and damage is never taken for text. A text in
// another encoding than CP932 has its encoding and codes recorded; a journal without them (as
// journals were before) is of a CP932 text.
#include <gtest/gtest.h>

#include "framework/recovery/JournalFormat.h"

#include <string_view>
#include <vector>

#include "framework/encoding/DocumentMap.h"

namespace zen::recovery {
namespace {

// The program whose journals these are: its name starts them.
constexpr std::string_view kProgram = "Zendrile";

JournalHeader FileHeader() {
  // The second byte of this CP932 character is 0x5C, the same as an ASCII backslash, so code that
  // treats the path byte by byte as plain ASCII would damage it.
  JournalHeader h;
  h.path = "/home/user/\x83\x5c.txt";
  h.title = "\x83\x5c.txt";
  h.hasFileBase = true;
  h.device = 2049;
  h.inode = 99;
  h.size = 7;
  // Too large for 32 bits, and a double would lose its last digits, so the time must be kept as a
  // 64-bit integer.
  h.mtimeNanoseconds = 1700000000123456789LL;
  h.baseLength = 7;
  h.lineBreakStyle = 1;
  h.savedAtSeconds = 1700000000;
  return h;
}

TEST(JournalFormat, ASnapshotWrittenAroundTheTextsPiecesIsTheSnapshotOfTheWholeText) {
  const std::string text = "line\r\n\x83\x5c text\r\nlast";
  // The cut goes through every byte position, both ends included. It therefore also gives an empty
  // piece, parts the two bytes of the character and parts \r from \n, none of which may change the
  // record.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::string_view whole(text);
    const std::string_view pieces[] = {whole.substr(0, cut), whole.substr(cut)};
    // The frame holds only what goes around the text, so a writer can put out the pieces where
    // they lie without joining them first.
    const RecordFrame frame = EncodeSnapshotAround(pieces);
    EXPECT_EQ(frame.before + std::string(pieces[0]) + std::string(pieces[1]) + frame.after, EncodeSnapshot(text));
  }
  // No pieces at all must give the same record as one empty text.
  const RecordFrame empty = EncodeSnapshotAround({});
  EXPECT_EQ(empty.before + empty.after, EncodeSnapshot(""));
}

TEST(JournalFormat, EditsOverTheBaseAndSnapshotsReadBackAsTheTextTheyStandFor) {
  const std::string start = EncodeJournalStart(kProgram, FileHeader());
  // An edit is a position, a count of bytes removed and the bytes put in. In the second case "ab"
  // at 0 gives "abbase\r\nx", removing 4 at 2 gives "ab\r\nx", and the character goes in at 4,
  // after the break.
  struct Case {
    const char* name;
    std::string journal;
    std::string base;
    // Empty when the edits do not fit the base, as with position 5 in the four bytes of "base".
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
    const std::optional<ParsedJournal> journal = ReadJournal(kProgram, c.journal);
    ASSERT_TRUE(journal) << c.name;
    EXPECT_EQ(journal->header, FileHeader()) << c.name;
    // True even for the edit past the end: complete speaks of whole records, and only applying
    // them to the base shows that one does not fit.
    EXPECT_TRUE(journal->complete) << c.name;
    EXPECT_EQ(RecoveredText(*journal, c.base), c.text) << c.name;
  }
}

TEST(JournalFormat, AJournalCutAnywhereReadsUpToItsLastWholeRecord) {
  const std::string start = EncodeJournalStart(kProgram, FileHeader());
  const std::string one = EncodeEdit(0, 0, "first");
  const std::string two = EncodeEdit(5, 0, " second");
  const std::string whole = start + one + two;
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    const std::optional<ParsedJournal> journal = ReadJournal(kProgram, std::string_view(whole).substr(0, length));
    if (length < start.size()) {
      EXPECT_FALSE(journal) << length;  // no whole header: not a journal
      continue;
    }
    ASSERT_TRUE(journal) << length;
    // A record counts only once its last byte is there: one byte short of the second edit still
    // gives 1.
    const std::size_t expected = length >= whole.size() ? 2 : length >= start.size() + one.size() ? 1 : 0;
    EXPECT_EQ(journal->edits.size(), expected) << length;
    // A cut exactly between two records cannot be told from a journal that simply ended there, so
    // it reads as complete.
    EXPECT_EQ(journal->complete, length == start.size() || length == start.size() + one.size() || length == whole.size())
        << length;
  }
}

TEST(JournalFormat, DamagedRecordsEndTheJournalAndOtherFilesAreNoJournals) {
  const std::string start = EncodeJournalStart(kProgram, FileHeader());
  std::string flipped = start + EncodeEdit(0, 0, "kept") + EncodeEdit(4, 0, "damaged");
  // Six bytes from the end is inside the last record, whose text alone has seven, so the first
  // edit stays intact and must still be read.
  flipped[flipped.size() - 6] ^= 0x20;
  const std::optional<ParsedJournal> journal = ReadJournal(kProgram, flipped);
  ASSERT_TRUE(journal);
  EXPECT_FALSE(journal->complete);
  ASSERT_EQ(journal->edits.size(), 1u);
  EXPECT_EQ(journal->edits[0].inserted, "kept");

  std::string badHeader = start;
  // The first line takes 28 bytes, so byte 40 lies behind it in the header's own data: a right
  // name does not make up for a damaged header.
  badHeader[40] ^= 1;
  for (const std::string& notAJournal : {std::string(), std::string("12,F,1,2,3"), badHeader,
                                         std::string(start).replace(0, 8, "Zendrilx")}) {
    EXPECT_FALSE(ReadJournal(kProgram, notAJournal));
  }
}

TEST(JournalFormat, AJournalNamesItsProgramAndIsNoOtherProgramsJournal) {
  const std::string start = EncodeJournalStart("Xapp", FileHeader()) + EncodeEdit(0, 0, "typed");
  EXPECT_TRUE(start.starts_with("Xapp recovery journal 1\n"));
  EXPECT_EQ(EncodeJournalStart(kProgram, FileHeader()).substr(0, 28), "Zendrile recovery journal 1\n");
  ASSERT_TRUE(ReadJournal("Xapp", start));
  EXPECT_EQ(ReadJournal("Xapp", start)->edits.size(), 1u);
  EXPECT_FALSE(ReadJournal(kProgram, start));
  // The name has to match as a whole, since "Xap" is only the beginning of "Xapp".
  EXPECT_FALSE(ReadJournal("Xap", start));
}

encoding::CodeState Utf8State() {
  encoding::CodeState state;
  state.encoding = {encoding::Encoding::Utf8, true};
  state.table.CodeFor(U'😀');
  // The first two bytes of a three-byte UTF-8 sequence with the last one missing, so they are no
  // character and are kept as raw bytes. They take the second entry, between the two characters.
  state.table.CodeForRaw("\xE8\xAA");
  state.table.CodeFor(U'é');
  return state;
}

TEST(JournalFormat, TheEncodingAndCodesOfATextReadBackTheLastOneCounting) {
  encoding::CodeState jis;
  jis.encoding = {encoding::Encoding::Iso2022Jp, false};
  // ESC $ @ and ESC ( J are less common than ESC $ B and ESC ( B, so they must be recorded for the
  // text to be written back with the same escapes.
  jis.jis.kanjiEscape = "\x1B$@";
  jis.jis.romanEscape = "\x1B(J";
  jis.table.CodeFor(U'¢');
  encoding::CodeState grown = Utf8State();
  // Adds a fourth entry behind the three that are there, so codes already used in the text keep
  // their meaning.
  grown.table.CodeFor(U'한');
  struct Case {
    const char* name;
    encoding::CodeState state;
  } cases[] = {{"UTF-8 with a mark, a character, invalid bytes", Utf8State()},
               {"ISO-2022-JP with its own escapes", jis},
               {"UTF-16BE with no codes", {{encoding::Encoding::Utf16Be, false}, {}, {}}},
               {"CP932", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<encoding::CodeState> back = DecodeCodeState(EncodeCodeState(c.state));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encoding, c.state.encoding);
    EXPECT_EQ(back->table, c.state.table);
    EXPECT_EQ(back->jis.kanjiEscape, c.state.jis.kanjiEscape);
    EXPECT_EQ(back->jis.romanEscape, c.state.jis.romanEscape);
  }
  // The codes keep their places: the first code is the first entry's.
  const std::optional<encoding::CodeState> back = DecodeCodeState(EncodeCodeState(Utf8State()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->table.Find(U'😀'), encoding::docmap::CodeAt(0));
  // The raw bytes took place 1, so é is at 2. The text holds these codes and not the characters,
  // so a table read back in another order would change the text without any error.
  EXPECT_EQ(back->table.Find(U'é'), encoding::docmap::CodeAt(2));

  // In a journal: recorded before the edits, again once the table grew; the last counts.
  const std::string journal = EncodeJournalStart(kProgram, FileHeader()) + EncodeCodes(EncodeCodeState(Utf8State())) +
                              EncodeEdit(0, 0, "\xF0\x40") + EncodeCodes(EncodeCodeState(grown)) +
                              EncodeEdit(2, 0, "\xF0\x43");
  const std::optional<ParsedJournal> parsed = ReadJournal(kProgram, journal);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->complete);
  // Records of codes are not counted as edits.
  EXPECT_EQ(parsed->edits.size(), 2u);
  const std::optional<encoding::CodeState> last = DecodeCodeState(parsed->codes);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->table, grown.table);
  // The recovered text still holds the codes; turning them into characters needs the table. The
  // literal is split because the b and a of "base" are hex digits and would be taken into the
  // escape before them.
  EXPECT_EQ(RecoveredText(*parsed, "base"), "\xF0\x40\xF0\x43" "base");
}

TEST(JournalFormat, AJournalWithoutCodesIsOfACp932Text) {
  const std::optional<ParsedJournal> old = ReadJournal(kProgram, EncodeJournalStart(kProgram, FileHeader()) + EncodeEdit(0, 0, "x"));
  ASSERT_TRUE(old);
  // Empty codes mark a CP932 text. They must be tested for before decoding, since DecodeCodeState
  // refuses an empty string.
  EXPECT_TRUE(old->codes.empty());
  EXPECT_EQ(RecoveredText(*old, "base"), "xbase");
}

TEST(JournalFormat, DamagedCodesAreRefused) {
  const std::string good = EncodeCodeState(Utf8State());
  // Nothing at all, one byte too few and one too many: the bytes must be used up exactly.
  std::vector<std::string> bad = {"", good.substr(0, good.size() - 1), good + "x"};
  std::string unknownEncoding = good;
  // The first byte gives the kind of encoding, and 9 is none that is known.
  unknownEncoding[0] = 9;
  bad.push_back(unknownEncoding);
  // The same character twice would give two entries one code: an entry more claimed (the
  // count follows the kind, the mark and the two escapes) and the last one, é, again.
  std::string repeated = good;
  // One byte each for kind and mark, then two escapes of a four-byte length and three bytes each:
  // 2 + 7 + 7 puts the count at offset 16.
  const std::size_t count = 2 + (4 + 3) + (4 + 3);
  // Stops the test if the layout ever changes, before a wrong byte is altered and the refusal
  // comes for another reason.
  ASSERT_EQ(repeated[count], '\x03');
  // The count has to grow with the added entry, or the bytes would be refused merely for being too
  // long and the repeated character would go untested.
  repeated[count] = '\x04';
  repeated += good.substr(good.size() - 9);  // its character, mode and no raw bytes
  bad.push_back(repeated);
  for (const std::string& bytes : bad) EXPECT_FALSE(DecodeCodeState(bytes)) << bytes.size();
}

}  // namespace
}  // namespace zen::recovery
