// The document's codes: handed out in the order the file has its characters, the
// user-defined area first and then the pairs CP932 leaves unassigned, the same for the same
// file every time; a file that needs more codes than there are opens as its raw bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.h"
#include "framework/encoding/Unicode.h"
#include "framework/encoding/Utf8.h"

using zen::encoding::CodeTable;
using zen::encoding::Encoding;

namespace {

std::uint16_t PairAt(const std::string& text, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(text[at]) << 8 | static_cast<unsigned char>(text[at + 1]));
}

// A UTF-8 file of `count` different characters CP932 lacks (from CJK Extension B on).
std::string Lacking(std::size_t count) {
  std::string file;
  for (std::size_t i = 0; i < count; ++i) zen::encoding::utf8::Append(file, static_cast<char32_t>(0x20000 + i));
  return file;
}

// The pairs that hold no CP932 character, in byte order, outside the user-defined area.
std::vector<std::uint16_t> UnassignedPairs() {
  std::vector<std::uint16_t> pairs;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(lead)) || (lead >= 0xF0 && lead <= 0xF9)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!cp932::IsTrailByte(static_cast<unsigned char>(trail))) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (cp932::DecodeAt(std::string_view(bytes, 2), 0).code == 0xFFFD) {
        pairs.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
      }
    }
  }
  return pairs;
}

}  // namespace

TEST(CodeTable, CodesGoOutInTheOrderTheFileHasItsCharactersFromF040On) {
  // 😀 é 😀 〜 U+E000 é, and a byte that is no UTF-8.
  const std::string file = "😀é😀〜\uE000é\xFF";
  const zen::encoding::Decoded decoded = zen::encoding::Decode(Encoding::Utf8, file);
  const auto& entries = decoded.state.table.Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].character, U'😀');
  EXPECT_EQ(entries[1].character, U'é');
  EXPECT_EQ(entries[2].character, U'〜');
  EXPECT_EQ(entries[3].character, U'\uE000');
  EXPECT_EQ(entries[4].raw, "\xFF");
  ASSERT_EQ(decoded.text.size(), 14u);
  const std::vector<std::uint16_t> expected = {0xF040, 0xF041, 0xF040, 0xF042, 0xF043, 0xF041, 0xF044};
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(PairAt(decoded.text, 2 * k), expected[k]) << k;
}

TEST(CodeTable, AfterTheUserDefinedAreaTheUnassignedPairsFollowInByteOrder) {
  const std::vector<std::uint16_t> unassigned = UnassignedPairs();
  ASSERT_EQ(1880 + unassigned.size(), CodeTable::kCapacity);
  const zen::encoding::Decoded decoded = zen::encoding::Decode(Encoding::Utf8, Lacking(CodeTable::kCapacity));
  ASSERT_FALSE(decoded.rawFallback);
  EXPECT_EQ(PairAt(decoded.text, 0), 0xF040);
  EXPECT_EQ(PairAt(decoded.text, 2 * 1879), 0xF9FC);
  for (std::size_t k = 0; k < unassigned.size(); ++k) {
    ASSERT_EQ(PairAt(decoded.text, 2 * (1880 + k)), unassigned[k]) << k;
  }
  EXPECT_EQ(zen::encoding::Encode(decoded.text, decoded.state), Lacking(CodeTable::kCapacity));
}

TEST(CodeTable, AFileThatNeedsMoreCodesThanThereAreOpensAsItsRawBytes) {
  const std::string file = "a\r\n" + Lacking(CodeTable::kCapacity + 1);
  const zen::encoding::Decoded decoded = zen::encoding::Decode(Encoding::Utf8, file);
  EXPECT_TRUE(decoded.rawFallback);
  EXPECT_EQ(decoded.text, file);
  EXPECT_EQ(decoded.state.encoding.kind, Encoding::Cp932);
  EXPECT_EQ(zen::encoding::Encode(decoded.text, decoded.state), file);
}

TEST(CodeTable, TypingIntoAFullTableGivesAQuestionMarkAndCountsIt) {
  zen::encoding::Decoded decoded = zen::encoding::Decode(Encoding::Utf8, Lacking(CodeTable::kCapacity));
  ASSERT_TRUE(decoded.state.table.Full());
  const zen::encoding::Converted typed = zen::encoding::FromUtf8("a😀\U00020000", &decoded.state.table);
  // 😀 finds no code; U+20000 has one already.
  EXPECT_EQ(typed.bytes, "a?\xF0\x40");
  EXPECT_EQ(typed.replaced, 1u);
}

TEST(CodeTable, TheSameFileGetsTheSameCodesEveryTime) {
  const std::string file = "表示😀a\xC3\xA9\xF0\x9F\x98\x81\x80〜";
  const zen::encoding::Decoded first = zen::encoding::Decode(Encoding::Utf8, file);
  const zen::encoding::Decoded second = zen::encoding::Decode(Encoding::Utf8, file);
  EXPECT_EQ(first.text, second.text);
  EXPECT_TRUE(first.state == second.state);
}
