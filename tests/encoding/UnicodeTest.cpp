// Text crossing a document's boundary travels as characters: typed or pasted text takes the
// document's codes (or "?" in a CP932 document), and the document's text goes out as its
// characters, never as its codes.
#include <gtest/gtest.h>

#include "Support.h"
#include "framework/encoding/Unicode.h"

using zen::encoding::Encoding;

TEST(Unicode, TypingACharacterCp932LacksIntoAUtf8DocumentTakesANewCodeOrTheOneItHas) {
  zen::encoding::Decoded decoded = zen::encoding::Decode(Encoding::Utf8, "😀\n");
  const zen::encoding::Converted typed = zen::encoding::FromUtf8("é😀日", &decoded.state.table);
  EXPECT_EQ(typed.bytes, "\xF0\x41\xF0\x40\x93\xFA");
  EXPECT_EQ(typed.replaced, 0u);
  const std::string text = decoded.text + typed.bytes;
  EXPECT_EQ(zen::encoding::ToUtf8(text, &decoded.state.table), "😀\né😀日");
  EXPECT_EQ(zen::encoding::Encode(text, decoded.state), "😀\né😀日");
}

TEST(Unicode, InACp932DocumentACharacterCp932LacksBecomesAQuestionMark) {
  const zen::encoding::Converted typed = zen::encoding::FromUtf8("a😀b日", nullptr);
  EXPECT_EQ(typed.bytes, "a?b\x93\xFA");
  EXPECT_EQ(typed.replaced, 1u);
}

TEST(Unicode, TheOneWayCharactersAndPrivateUseKeepTheirIdentityInAUtf8Document) {
  // Each of ¢ £ ¬ ‖ − 〜 and U+E000 is a character of its own, not CP932's look-alike.
  zen::encoding::CodeState state;
  state.encoding.kind = Encoding::Utf8;
  const std::string typed = "¢£¬‖−〜\uE000 ￠￡￢∥－～";
  const zen::encoding::Converted bytes = zen::encoding::FromUtf8(typed, &state.table);
  EXPECT_EQ(state.table.Size(), 7u);
  EXPECT_EQ(zen::encoding::ToUtf8(bytes.bytes, &state.table), typed);
  EXPECT_EQ(zen::encoding::Encode(bytes.bytes, state), typed);
  // The look-alikes are CP932's own characters.
  EXPECT_EQ(bytes.bytes.substr(15), "\x81\x91\x81\x92\x81\xCA\x81\x61\x81\x7C\x81\x60");
}

TEST(Unicode, ACodeOfOneDocumentMeansNothingInAnother) {
  zen::encoding::Decoded utf8 = zen::encoding::Decode(Encoding::Utf8, "😀");
  zen::encoding::Decoded euc = zen::encoding::Decode(Encoding::Utf8, "é");
  // The same code, two characters: each document shows its own.
  EXPECT_EQ(utf8.text, euc.text);
  EXPECT_EQ(zen::encoding::ToUtf8(utf8.text, &utf8.state.table), "😀");
  EXPECT_EQ(zen::encoding::ToUtf8(euc.text, &euc.state.table), "é");
  // As characters, the text comes into the other document by its rule.
  const std::string moved = zen::encoding::FromUtf8(zen::encoding::ToUtf8(utf8.text, &utf8.state.table), &euc.state.table).bytes;
  EXPECT_EQ(moved, "\xF0\x41");
  // In a CP932 document the code's bytes are CP932's own user-defined character.
  EXPECT_EQ(zen::encoding::ToUtf8(utf8.text, nullptr), "\uE000");
}

TEST(Unicode, ForAnotherEncodingBytesThatFormNoCharacterBecomeQuestionMarksAndACharacterUFFFDStays) {
  struct Case {
    const char* what;
    Encoding kind;  // the document's file; CP932: no table
    std::string file;
    const char* utf8;
    std::size_t replaced;
  };
  const Case cases[] = {
      {"CP932: a pair that is none, a lone lead byte at the end", Encoding::Cp932, "\x85\x40" "a\xF0\x40\x81", "?a\uE000?", 2},
      // Each byte of a cut sequence is one.
      {"UTF-8: bytes that are no UTF-8, and a real U+FFFD", Encoding::Utf8, "\xFF" "a\xEF\xBF\xBD\xE8\xAA", "?a\uFFFD??", 3},
      {"UTF-16: a lone surrogate", Encoding::Utf16Le, std::string("\x3D\xD8" "a\0", 4), "?a", 1},
      {"EUC-JP: a pair that is none", Encoding::EucJp, "\xA9\xA1" "a", "?a", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zen::encoding::Decoded decoded;
    if (c.kind == Encoding::Cp932) {
      decoded.text = c.file;
    } else {
      decoded = zen::encoding::Decode(c.kind, c.file);
    }
    const zen::encoding::CodeTable* table = c.kind == Encoding::Cp932 ? nullptr : &decoded.state.table;
    const zen::encoding::Converted out = zen::encoding::ToUtf8Replacing(decoded.text, table);
    EXPECT_EQ(out.bytes, c.utf8);
    EXPECT_EQ(out.replaced, c.replaced);
  }
}
