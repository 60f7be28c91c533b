// A file in another encoding than CP932 read into a text in parts at once (decoded straight
// into the text's storage, its breaks then found in parts) gives the text, break style, marks
// and codes that decoding it whole gives; and a large text in another encoding, written out a
// few stretches at a time on several threads, is the file byte for byte, the breaks in their
// own kinds and the byte-order mark once at its start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/editmodel/DecodedRead.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Decode.h"
#include "framework/encoding/Encode.h"
#include "framework/encoding/Unicode.h"

using zen::edit::DecodedText;
using zen::encoding::Encoding;

namespace {

zen::edit::ByteSourceAt SourceOf(const std::string& file) {
  return [&file](char* buffer, std::size_t capacity, std::uint64_t offset) {
    if (offset >= file.size()) return std::size_t{0};
    const std::size_t n = std::min<std::size_t>(capacity, file.size() - static_cast<std::size_t>(offset));
    std::memcpy(buffer, file.data() + offset, n);
    return n;
  };
}

std::string Bytes(const zen::edit::NormalizedText& text) {
  const zen::edit::GapVector<char>& bytes = text.bytes;
  std::string out(static_cast<std::size_t>(bytes.Length()), '\0');
  bytes.CopyTo(out.data(), 0, bytes.Length());
  return out;
}

// Lines of Japanese, ASCII and characters CP932 lacks, with LF breaks and now and then
// another kind, about `size` bytes of UTF-8.
std::string Utf8File(std::size_t size) {
  const char* const pieces[] = {"日本語のテキスト", " ascii words ", "😀", "é", "〜", "ｶﾀｶﾅ", "①"};
  std::string file = "\xEF\xBB\xBF";
  for (unsigned k = 0; file.size() < size; ++k) {
    file += pieces[k % 7];
    if (k % 5 == 4) file += k % 35 == 4 ? "\r\n" : k % 77 == 9 ? "\r" : "\n";
  }
  return file;
}

struct ReadCase {
  const char* what;
  Encoding kind;
  std::string file;
};

TEST(DecodedText, ReadInPartsItIsTheTextDecodingItWholeGives) {
  std::string utf16;
  for (const char16_t u : std::u16string(u"日本語\n😀 text\r\nend")) {
    utf16 += static_cast<char>(u & 0xFF);
    utf16 += static_cast<char>(u >> 8);
  }
  std::string repeated16;
  for (int k = 0; k < 500; ++k) repeated16 += utf16;
  const ReadCase cases[] = {
      {"UTF-8 with mixed breaks and a mark", Encoding::Utf8, Utf8File(200000)},
      {"UTF-8 with bytes that form no character", Encoding::Utf8, Utf8File(50000) + "\xE8\xAA\n\xFF\x80" + Utf8File(50000)},
      {"UTF-16LE", Encoding::Utf16Le, "\xFF\xFE" + repeated16},
      {"UTF-8 ending in a CR", Encoding::Utf8, Utf8File(80000) + "\r"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const zen::encoding::Decoded whole = zen::encoding::Decode(c.kind, c.file);
    const zen::edit::NormalizedText expected = zen::edit::NormalizeFile(whole.text);
    for (const int parts : {1, 4, 7}) {
      zen::edit::PartedReading how;
      how.parts = parts;
      how.from = 0;
      how.alignment = 4096;
      const DecodedText read = zen::edit::ReadDecodedAt(c.kind, SourceOf(c.file), c.file.size(), zen::edit::kMaxTextLength, how);
      ASSERT_FALSE(read.full);
      EXPECT_EQ(Bytes(read.text), Bytes(expected)) << parts;
      EXPECT_EQ(read.text.paragraphStarts.View().size(), expected.paragraphStarts.View().size()) << parts;
      EXPECT_EQ(read.text.style, expected.style) << parts;
      EXPECT_EQ(read.text.marks.size(), expected.marks.size()) << parts;
      EXPECT_EQ(read.state, whole.state) << parts;
    }
  }
}

TEST(DecodedText, AFileNeedingMoreCodesThanThereAreIsNotDecoded) {
  std::string file;
  for (char32_t c = 0xAC00; c < 0xAC00 + 3600; ++c) {
    file += static_cast<char>(0xE0 | (c >> 12));
    file += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    file += static_cast<char>(0x80 | (c & 0x3F));
  }
  zen::edit::PartedReading how;
  how.parts = 3;
  how.from = 0;
  how.alignment = 1024;
  EXPECT_TRUE(zen::edit::ReadDecodedAt(Encoding::Utf8, SourceOf(file), file.size(), zen::edit::kMaxTextLength, how).full);
}

// Large enough to be written in stretches at once.
TEST(DecodedText, ALargeTextIsWrittenInItsEncodingAsOneStreamWouldWriteIt) {
  const std::string file = Utf8File(40u << 20);
  DecodedText read = zen::edit::ReadDecodedAt(Encoding::Utf8, SourceOf(file), file.size());
  ASSERT_FALSE(read.full);
  zen::edit::TextDocument text;
  text.SetCodeState(std::make_unique<zen::encoding::CodeState>(read.state));
  text.Load(std::move(read.text));
  ASSERT_FALSE(text.BreakMarks().empty());
  ASSERT_GE(text.Length(), 20 << 20);  // written in stretches
  EXPECT_EQ(text.SaveBytes(), file);

  // Edited near a stretch's end and with a character of a new code: the text's breaks in
  // their kinds, encoded as the encoder writes the whole in one stream.
  const zen::encoding::Converted typed = zen::encoding::FromUtf8("한국어\r\n追加", text.Codes());
  int at = text.Store().CharStart((1 << 20) - 1);
  if (text.Store().InsideLineBreak(at)) ++at;
  text.Replace(at, 0, typed.bytes);
  text.Replace(text.Length(), 0, typed.bytes);
  std::string styled;
  text.SaveIn(nullptr, [&styled](std::string_view piece) { styled += piece; });
  std::size_t lost = 99;
  const std::string expected = zen::encoding::Encode(styled, *text.GetCodeState(), &lost);
  EXPECT_EQ(lost, 0u);
  EXPECT_EQ(text.SaveBytes(), expected);
  EXPECT_EQ(expected.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(expected.find("\xEF\xBB\xBF", 3), std::string::npos);
}

}  // namespace
