// A file decoded in parts at once gives exactly the text and codes of the same file decoded
// in one stream, wherever the parts' edges fall among its characters, surrogate pairs,
// invalid bytes and first uses of codes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Support.h"
#include "framework/encoding/PartedDecode.h"
#include "framework/encoding/Utf8.h"

using zen::encoding::Encoding;

namespace {

zen::encoding::ReadAt FileOf(const std::string& file) {
  return [&file](char* buffer, std::size_t capacity, std::uint64_t offset) {
    if (offset >= file.size()) return std::size_t{0};
    const std::size_t n = std::min<std::size_t>(capacity, file.size() - offset);
    std::memcpy(buffer, file.data() + offset, n);
    return n;
  };
}

// Random text in the encoding: ASCII, kana and kanji, characters CP932 lacks (a few dozen
// different ones, so that parts meet them first in different orders) and bytes that are no
// character of the encoding.
std::string RandomFile(Encoding kind, unsigned seed, std::size_t characters) {
  std::mt19937 random(seed);
  const std::vector<char32_t> pool = {U'a', U' ', U'\n', U'あ', U'漢', U'ｶ', U'😀', U'é', U'〜', U'①', U'\uE000', U'é'};
  std::string file;
  const auto unit = [&](unsigned u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    file += kind == Encoding::Utf16Le ? lo : hi;
    file += kind == Encoding::Utf16Le ? hi : lo;
  };
  for (std::size_t i = 0; i < characters; ++i) {
    const unsigned pick = random() % 100;
    if (pick < 4) {  // bytes that are no character here
      if (kind == Encoding::Utf8) file += "\xE3\x81\xFF\x80"[random() % 4];
      if (kind == Encoding::EucJp) file += "\xA9\xA1\x8E\xFF"[random() % 4];
      if (kind != Encoding::Utf8 && kind != Encoding::EucJp) unit(0xD800 + random() % 0x800);
      continue;
    }
    char32_t c = pool[random() % pool.size()];
    if (pick < 10) c = 0x4E00 + random() % 40 + (kind == Encoding::EucJp ? 0 : 0x20000 - 0x4E00);  // CJK B in UTF
    if (kind == Encoding::Utf8) {
      zen::encoding::utf8::Append(file, c);
    } else if (kind == Encoding::EucJp) {
      const std::string one = zen::encoding::Encode(cp932::FromUtf8Replacing([&] { std::string s; zen::encoding::utf8::Append(s, c); return s; }(), "?").bytes,
                                                    zen::encoding::CodeState{{Encoding::EucJp, false}, {}, {}});
      file += one;
    } else if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return file;
}

struct Stored {
  std::vector<char> memory;
  int asked = 0;
};

zen::encoding::PartedResult InParts(Encoding kind, const std::string& file, int parts, Stored& stored,
                                    std::size_t moveStretch = std::size_t{1} << 20) {
  return zen::encoding::DecodeInParts(
      kind, FileOf(file), file.size(),
      [&stored](std::size_t bytes) {
        ++stored.asked;
        stored.memory.assign(bytes, '\0');
        return std::span<char>(stored.memory);
      },
      {parts, 1, moveStretch});
}

}  // namespace

TEST(PartedDecode, PartsGiveTheTextAndCodesOfOneStreamWhereverTheirEdgesFall) {
  int runs = 0;
  int inParts = 0;  // runs that kept their parts (no part's invalid bytes outgrew its room)
  for (const Encoding kind : {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be, Encoding::EucJp}) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      const std::string file = RandomFile(kind, seed, 300 + seed * 37);
      const zen::encoding::Decoded whole = zen::encoding::Decode(kind, file);
      ASSERT_FALSE(whole.rawFallback);
      for (int parts = 2; parts <= 9; ++parts) {
        SCOPED_TRACE(testing::Message() << "encoding " << static_cast<int>(kind) << " seed " << seed << " parts " << parts);
        Stored stored;
        const zen::encoding::PartedResult result = InParts(kind, file, parts, stored);
        ASSERT_FALSE(result.full);
        ASSERT_EQ(std::string(stored.memory.data(), result.length), whole.text);
        ASSERT_TRUE(result.state == whole.state);
        ++runs;
        inParts += stored.asked == 1 ? 1 : 0;
      }
    }
  }
  EXPECT_GT(inParts, runs * 9 / 10);
}

TEST(PartedDecode, PartsThatMoveFarAreMovedTogetherByThreadsAtOnceIntoTheSameText) {
  // Stretches of a few bytes: the parts of a text that shrinks as it is decoded (kanji and
  // emoji of three and four bytes in two) move in many rounds of several stretches each.
  for (const Encoding kind : {Encoding::Utf8, Encoding::EucJp}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      const std::string file = RandomFile(kind, seed, 2000 + seed * 101);
      const zen::encoding::Decoded whole = zen::encoding::Decode(kind, file);
      for (const int parts : {2, 3, 5, 8}) {
        for (const std::size_t stretch : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
          SCOPED_TRACE(testing::Message() << "encoding " << static_cast<int>(kind) << " seed " << seed << " parts "
                                          << parts << " stretch " << stretch);
          Stored stored;
          const zen::encoding::PartedResult result = InParts(kind, file, parts, stored, stretch);
          ASSERT_EQ(stored.asked, 1);
          ASSERT_EQ(std::string(stored.memory.data(), result.length), whole.text);
          ASSERT_TRUE(result.state == whole.state);
        }
      }
    }
  }
}

TEST(PartedDecode, ABomIsTakenOnlyAtTheFileStart) {
  const std::string file = "\xEF\xBB\xBF" + std::string(40, 'a') + "\xEF\xBB\xBF" + std::string(40, 'b');
  Stored stored;
  const zen::encoding::PartedResult result = InParts(Encoding::Utf8, file, 2, stored);
  const zen::encoding::Decoded whole = zen::encoding::Decode(Encoding::Utf8, file);
  EXPECT_TRUE(result.state.encoding.bom);
  EXPECT_EQ(std::string(stored.memory.data(), result.length), whole.text);
  EXPECT_EQ(zen::encoding::Encode(whole.text, result.state), file);
}

TEST(PartedDecode, InvalidBytesThatMakeTheTextLongerThanTheFileAreDecodedAgainInOneStream) {
  // Each byte 0xFF becomes a code of two bytes.
  const std::string file = std::string(100, 'a') + std::string(300, '\xFF');
  Stored stored;
  const zen::encoding::PartedResult result = InParts(Encoding::Utf8, file, 4, stored);
  const zen::encoding::Decoded whole = zen::encoding::Decode(Encoding::Utf8, file);
  EXPECT_EQ(stored.asked, 2);
  EXPECT_EQ(std::string(stored.memory.data(), result.length), whole.text);
  EXPECT_TRUE(result.state == whole.state);
}

TEST(PartedDecode, PartsThatTogetherNeedMoreCodesThanThereAreReportTheTableFull) {
  std::string file;
  for (char32_t c = 0x20000; c < 0x20000 + zen::encoding::CodeTable::kCapacity + 1; ++c) zen::encoding::utf8::Append(file, c);
  Stored stored;
  EXPECT_TRUE(InParts(Encoding::Utf8, file, 4, stored).full);
}

TEST(PartedDecode, IsoTwentyTwentyTwoJpIsDecodedInOneStream) {
  const std::string file = "abc\x1B$B$\x22\x1B(B\n\x1B$B$$\x1B(B" + std::string(100, 'x');
  Stored stored;
  const zen::encoding::PartedResult result = InParts(Encoding::Iso2022Jp, file, 4, stored);
  const zen::encoding::Decoded whole = zen::encoding::Decode(Encoding::Iso2022Jp, file);
  EXPECT_EQ(std::string(stored.memory.data(), result.length), whole.text);
  EXPECT_TRUE(result.state == whole.state);
}
