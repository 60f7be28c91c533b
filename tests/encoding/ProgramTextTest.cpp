// The program's own text (the dialogs' edits, the search texts) between documents: a text
// taken from one document goes into another as its characters, by that document's rule; a
// search hands out no code and finds nothing where a character has no place; a CP932
// document's bytes that are no character come back to a CP932 document exactly.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/encoding/Decode.h"
#include "framework/encoding/ProgramText.h"

namespace {

using zen::encoding::CodeTable;

// A UTF-8 document's table: 😀 F040, é F041, 〜 F042, U+E000 F043.
std::unique_ptr<CodeTable> Utf8Table() {
  // Codes are handed out in order of first appearance, so the order of these four characters fixes
  // the numbers the tests count on. The next new character takes F044.
  zen::encoding::Decoded decoded = zen::encoding::Decode(zen::encoding::Encoding::Utf8, "😀é〜\uE000");
  return std::make_unique<CodeTable>(std::move(decoded.state.table));
}

// A CP932 document has no table and is passed on as a null pointer; a UTF-8 document is passed on
// as its table.
enum class Doc { Cp932, Utf8 };

struct Row {
  const char* name;
  Doc from;
  std::string bytes;  // in the document it comes from
  Doc to;
  // Empty when a character of the text has no place in the other document; the search then has no
  // bytes to look for.
  std::optional<std::string> searched;  // its bytes to search for in the other
  std::string inserted;                 // and to insert there
  // Counts only the "?" put in: a U+FFFD put into the UTF-8 document leaves it at 0.
  std::size_t questionMarks;
};

TEST(ProgramText, TextFromOneDocumentGoesIntoAnotherAsItsCharacters) {
  // The same two bytes can be two characters. F0 40 is U+E000 in CP932 but 😀 in the UTF-8 table,
  // so text moved as bytes would change; moved as a character, U+E000 arrives as F0 43.
  const Row rows[] = {
      {"CP932 text, to CP932", Doc::Cp932, "\x93\xFA\x96\x7B \xB1", Doc::Cp932, "\x93\xFA\x96\x7B \xB1",
       "\x93\xFA\x96\x7B \xB1", 0},
      {"CP932 text, to UTF-8", Doc::Cp932, "\x93\xFA\x96\x7B \xB1", Doc::Utf8, "\x93\xFA\x96\x7B \xB1",
       "\x93\xFA\x96\x7B \xB1", 0},
      {"CP932's F040 (U+E000) is F043 in the UTF-8 document, not its 😀", Doc::Cp932, "\xF0\x40", Doc::Utf8,
       "\xF0\x43", "\xF0\x43", 0},
      {"CP932's F040 to CP932", Doc::Cp932, "\xF0\x40", Doc::Cp932, "\xF0\x40", "\xF0\x40", 0},
      {"bytes that are no character, to CP932: exactly", Doc::Cp932, "[\x85\x40][\x81", Doc::Cp932,
       "[\x85\x40][\x81", "[\x85\x40][\x81", 0},
      {"bytes that are no character, to UTF-8: no match, U+FFFD put in", Doc::Cp932, "[\x85\x40]", Doc::Utf8,
       std::nullopt, "[\xF0\x44]", 0},
      {"IBM's ￢ of CP932 is the UTF-8 document's ￢", Doc::Cp932, "\xFA\x54", Doc::Utf8, "\x81\xCA", "\x81\xCA", 0},
      {"😀 to CP932: no match, ? put in", Doc::Utf8, "\xF0\x40", Doc::Cp932, std::nullopt, "?", 1},
      {"〜 to CP932: CP932's own form of it", Doc::Utf8, "\xF0\x42", Doc::Cp932, "\x81\x60", "\x81\x60", 0},
      {"U+E000 to CP932: its F040", Doc::Utf8, "\xF0\x43", Doc::Cp932, "\xF0\x40", "\xF0\x40", 0},
      {"within the UTF-8 document: its own codes", Doc::Utf8, "\xF0\x40 \xF0\x41", Doc::Utf8, "\xF0\x40 \xF0\x41",
       "\xF0\x40 \xF0\x41", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both tables are built anew for each row, since an insert may add a code that a later row
    // would then find.
    std::unique_ptr<CodeTable> fromTable = row.from == Doc::Utf8 ? Utf8Table() : nullptr;
    std::unique_ptr<CodeTable> toTable = row.to == Doc::Utf8 ? Utf8Table() : nullptr;
    const std::string program = zen::encoding::ProgramTextOf(row.bytes, fromTable.get());
    // The size is taken before the search and compared after it. The search must also come before
    // the insert, which may hand out the very code whose absence the row expects.
    const std::size_t codes = toTable ? toTable->Size() : 0;
    EXPECT_EQ(zen::encoding::SearchBytesIn(program, toTable.get()), row.searched);
    EXPECT_EQ(toTable ? toTable->Size() : 0, codes) << "a search hands out no code";
    const zen::encoding::Converted inserted = zen::encoding::InsertBytesIn(program, toTable.get());
    EXPECT_EQ(inserted.bytes, row.inserted);
    EXPECT_EQ(inserted.replaced, row.questionMarks);
  }
}

// The table goes from four codes to five: 🎉 is not among F040 to F043, so the first search gives
// nothing and leaves the size at 4, the insert hands out F044, and the same program text then
// searches as F0 44.
TEST(ProgramText, ACharacterADocumentLacksIsFoundNowhereThereAndTakesANewCodeWhenPutIn) {
  const std::string program = zen::encoding::ProgramTextFromUtf8("🎉");
  std::unique_ptr<CodeTable> table = Utf8Table();
  EXPECT_EQ(zen::encoding::SearchBytesIn(program, table.get()), std::nullopt);
  EXPECT_EQ(table->Size(), 4u);
  EXPECT_EQ(zen::encoding::InsertBytesIn(program, table.get()).bytes, "\xF0\x44");
  EXPECT_EQ(table->Size(), 5u);
  EXPECT_EQ(zen::encoding::SearchBytesIn(program, table.get()), "\xF0\x44") << "found from now on";
}

TEST(ProgramText, TheEditsTextIsItsCharacters) {
  for (const char* utf8 : {"", "abc", "日本語 ｶﾅ", "😀é〜\uE000", "～￢∥"}) {
    EXPECT_EQ(zen::encoding::ProgramTextToUtf8(zen::encoding::ProgramTextFromUtf8(utf8)), utf8);
  }
  // CP932 text is itself.
  EXPECT_EQ(zen::encoding::ProgramTextFromUtf8("日本 a"), "\x93\xFA\x96\x7B a");
  // Bytes that are no character show as U+FFFD, and are kept.
  const std::string kept = zen::encoding::ProgramTextOf("\x85\x40", nullptr);
  // Shown as Unicode, the pair 85 40 is only U+FFFD and its bytes can't be told from it; the
  // program text itself still holds them, so a search in a CP932 document gets them back.
  EXPECT_EQ(zen::encoding::ProgramTextToUtf8(kept), "\uFFFD");
  EXPECT_EQ(zen::encoding::SearchBytesIn(kept, nullptr), "\x85\x40");
}

TEST(ProgramText, TypedCharactersTakeTheDocumentsRule) {
  struct Case {
    char32_t character;
    bool utf8Document;
    std::string bytes;
    std::size_t questionMarks;
  } cases[] = {
      {U'😀', true, "\xF0\x40", 0},  {U'🎉', true, "\xF0\x44", 0}, {U'😀', false, "?", 1},
      {U'〜', false, "\x81\x60", 0}, {U'\uE000', false, "\xF0\x40", 0}, {U'\uE000', true, "\xF0\x43", 0},
      {U'日', true, "\x93\xFA", 0},   {U'ｱ', false, "\xB1", 0},
  };
  // A fresh table for each case keeps 🎉 at F044 whatever the order of the cases.
  for (const Case& c : cases) {
    std::unique_ptr<CodeTable> table = c.utf8Document ? Utf8Table() : nullptr;
    const zen::encoding::Converted typed = zen::encoding::CharacterBytesIn(c.character, table.get());
    EXPECT_EQ(typed.bytes, c.bytes) << static_cast<unsigned>(c.character);
    EXPECT_EQ(typed.replaced, c.questionMarks) << static_cast<unsigned>(c.character);
  }
}

TEST(ProgramText, OnlyCharactersEveryDocumentHoldsAlikeAreCommon) {
  // The result is a number and not bytes: a single byte stands as it is (0x61, 0xB1), a pair has
  // its lead byte high (93 FA is 0x93FA).
  EXPECT_EQ(zen::encoding::CommonCp932(U'a'), 0x61);
  // Character 0 has the value 0, which differs from having no value, so a caller must test the
  // optional and not the number.
  EXPECT_EQ(zen::encoding::CommonCp932(0), 0);
  EXPECT_EQ(zen::encoding::CommonCp932(U'日'), 0x93FA);
  EXPECT_EQ(zen::encoding::CommonCp932(U'～'), 0x8160);
  EXPECT_EQ(zen::encoding::CommonCp932(U'ｱ'), 0xB1);
  // CP932 has bytes for 〜 and U+E000 too, but they differ between documents: 〜 is 8160 in CP932
  // and a code such as F042 in a UTF-8 document. A character is common only where both agree.
  for (const char32_t other : {U'😀', U'é', U'〜', U'\uE000', U'\uFFFD'}) {
    EXPECT_EQ(zen::encoding::CommonCp932(other), std::nullopt) << static_cast<unsigned>(other);
  }
}

}  // namespace
