// The codec checked against glibc's own CP932 converter, called at run time, over every single
// byte, every lead/trail pair and every Unicode scalar. Known differences are listed below.
#include "framework/base/Cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "framework/base/CString.h"

namespace {

// One iconv(3) conversion, reset before each call.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (valid()) iconv_close(m_cd);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // The whole input converted, or nothing when iconv refuses any of it.
  std::optional<std::string> Convert(std::string_view in) const {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    std::string input(in);
    char* ip = input.data();
    std::size_t il = input.size();
    char buffer[64];
    char* op = buffer;
    std::size_t ol = sizeof buffer;
    if (iconv(m_cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) return std::nullopt;
    if (iconv(m_cd, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return std::nullopt;
    return std::string(buffer, op);
  }

 private:
  iconv_t m_cd;
};

std::string Utf32(char32_t c) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
  return s;
}

std::optional<char32_t> GlibcDecode(const Iconv& cv, std::string_view bytes) {
  const auto out = cv.Convert(bytes);
  if (!out || out->size() != 4) return std::nullopt;
  char32_t c = 0;
  for (int i = 3; i >= 0; --i) c = c << 8 | static_cast<unsigned char>((*out)[i]);
  return c;
}

bool IsLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail(int b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

std::string Bytes(int lead, int trail) { return {static_cast<char>(lead), static_cast<char>(trail)}; }

// Single bytes that glibc rejects but Windows (and Python's cp932) map.
const std::map<int, char32_t> kWindowsOnlySingles = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

class Cp932VersusGlibc : public ::testing::Test {
 protected:
  Iconv m_decoder{"UTF-32LE", "CP932"};
  Iconv m_encoder{"CP932", "UTF-32LE"};
  void SetUp() override { ASSERT_TRUE(m_decoder.valid() && m_encoder.valid()) << "glibc has no CP932 converter"; }
};

TEST_F(Cp932VersusGlibc, EverySingleByte) {
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, static_cast<char>(b));
    const cp932::Decoded ours = cp932::DecodeAt(text, 0);
    EXPECT_EQ(ours.length, 1u) << std::hex << b;
    const auto theirs = GlibcDecode(m_decoder, text);
    if (IsLead(b)) {
      // A lead byte with nothing after it is incomplete for glibc and a replacement here.
      EXPECT_FALSE(theirs) << std::hex << b;
      EXPECT_EQ(ours.code, 0xFFFDu) << std::hex << b;
    } else if (kWindowsOnlySingles.count(b)) {
      EXPECT_FALSE(theirs) << std::hex << b;
      EXPECT_EQ(ours.code, kWindowsOnlySingles.at(b)) << std::hex << b;
    } else {
      ASSERT_TRUE(theirs) << std::hex << b;
      EXPECT_EQ(ours.code, *theirs) << std::hex << b;
    }
  }
  EXPECT_EQ(cp932::DecodeAt("\\", 0).code, U'\\');
  EXPECT_EQ(cp932::DecodeAt("~", 0).code, U'~');
}

TEST_F(Cp932VersusGlibc, EveryLeadWithEverySecondByte) {
  int mapped = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLead(lead)) continue;
    for (int second = 0; second < 256; ++second) {
      const std::string text = Bytes(lead, second);
      const cp932::Decoded ours = cp932::DecodeAt(text, 0);
      if (!IsTrail(second)) {
        // Not a pair: the lead byte is replaced alone and the second byte stands for itself.
        EXPECT_EQ(ours.code, 0xFFFDu) << std::hex << lead << ' ' << second;
        EXPECT_EQ(ours.length, 1u) << std::hex << lead << ' ' << second;
        EXPECT_FALSE(GlibcDecode(m_decoder, text)) << std::hex << lead << ' ' << second;
        continue;
      }
      EXPECT_EQ(ours.length, 2u) << std::hex << lead << ' ' << second;
      const auto theirs = GlibcDecode(m_decoder, text);
      EXPECT_EQ(ours.code, theirs.value_or(0xFFFD)) << std::hex << lead << ' ' << second;
      if (theirs) ++mapped;
    }
  }
  EXPECT_EQ(mapped, 9604);  // JIS X 0208, NEC row 13, both IBM extensions, user-defined area
}

TEST_F(Cp932VersusGlibc, EveryUnicodeScalarEncodesAsGlibcDoes) {
  // Characters glibc accepts one way that CP932 itself does not hold: encoding them would
  // silently change the text, so they are reported instead. glibc also swallows the
  // language tags U+E0000-U+E007F.
  const std::set<char32_t> glibcOnly = {0x00A5, 0x203E, 0x2014};
  int encodable = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const auto ours = cp932::EncodeChar(c);
    if (ours) ++encodable;
    const auto theirs = m_encoder.Convert(Utf32(c));
    if (glibcOnly.count(c) || (c >= 0xE0000 && c <= 0xE007F)) {
      EXPECT_FALSE(ours) << std::hex << static_cast<unsigned>(c);
      continue;
    }
    if (c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3)) {
      ASSERT_TRUE(ours) << std::hex << static_cast<unsigned>(c);
      EXPECT_EQ(cp932::DecodeAt(*ours, 0).code, c);
      continue;
    }
    ASSERT_EQ(ours.has_value(), theirs.has_value()) << std::hex << static_cast<unsigned>(c);
    if (ours) {
      EXPECT_EQ(*ours, *theirs) << std::hex << static_cast<unsigned>(c);
    }
  }
  // 9402 characters that decode from some byte sequence, plus six that encode one way.
  EXPECT_EQ(encodable, 9408);
}

TEST(Cp932, DuplicatesEncodeAsWindowsDoes) {
  struct Case {
    const char* utf8;
    const char* bytes;
  };
  const Case cases[] = {
      {"∵", "\x81\xE6"},   // JIS X 0208 wins over NEC row 13 and the IBM extension
      {"Ⅰ", "\x87\x54"},   // NEC row 13 wins over the IBM extension
      {"￢", "\x81\xCA"},
      {"纊", "\xFA\x5C"},  // IBM extension wins over the NEC-selected copy at 0xED40
      {"ⅰ", "\xFA\x40"},
      {"髙", "\xFB\xFC"},
      {"〜", "\x81\x60"},  // WAVE DASH encodes to the pair that reads as FULLWIDTH TILDE
      {"−", "\x81\x7C"},
  };
  for (const Case& c : cases) {
    const cp932::EncodeResult r = cp932::FromUtf8(c.utf8);
    EXPECT_TRUE(r.ok) << c.utf8;
    EXPECT_EQ(r.bytes, c.bytes) << c.utf8;
  }
}

TEST(Cp932, EveryMappedSequenceRoundTrips) {
  // Every character decoded from a single byte or a pair encodes again, and that encoding
  // decodes to the same character; the whole text survives ToUtf8 and FromUtf8.
  std::string all;
  int sameBytes = 0;
  int total = 0;
  auto check = [&](const std::string& text) {
    const cp932::Decoded d = cp932::DecodeAt(text, 0);
    if (d.code == 0xFFFD || d.length != text.size()) return;
    ++total;
    const auto again = cp932::EncodeChar(d.code);
    ASSERT_TRUE(again) << std::hex << static_cast<unsigned>(d.code);
    EXPECT_EQ(cp932::DecodeAt(*again, 0).code, d.code);
    if (*again == text) ++sameBytes;
    all += *again;
  };
  for (int b = 0; b < 256; ++b) check(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (IsLead(lead) && IsTrail(trail)) check(Bytes(lead, trail));
  EXPECT_EQ(total, 256 - 60 + 9604);
  EXPECT_EQ(sameBytes, total - 398);  // the other copies of duplicated characters
  const cp932::EncodeResult back = cp932::FromUtf8(cp932::ToUtf8(all));
  EXPECT_TRUE(back.ok);
  EXPECT_EQ(back.bytes, all);
}

TEST(Cp932, InvalidBytesShowAsReplacements) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"\x81", "\xEF\xBF\xBD"},                    // lead byte at the end
      {"\x81 a", "\xEF\xBF\xBD a"},                // lead byte before a non-trail byte
      {"\x85\x40", "\xEF\xBF\xBD"},                // pair with no character: one replacement
      {"\x83\x5C\\", "\xE3\x82\xBD\\"},            // "ソ" then a real backslash
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xB1\xDF", "\xEF\xBD\xB1\xEF\xBE\x9F"},    // half-width katakana
  };
  for (const Case& c : cases) EXPECT_EQ(cp932::ToUtf8(c.bytes), c.utf8);
}

TEST(Cp932, MalformedUtf8IsReportedAtItsOffset) {
  struct Case {
    std::string utf8;
    std::size_t offset;
    std::string before;
  };
  const Case cases[] = {
      {"ab\x80", 2, "ab"},                 // stray continuation byte
      {"a\xC3", 1, "a"},                   // truncated two-byte sequence
      {"\xE3\x81", 0, ""},                 // truncated three-byte sequence
      {"\xC0\xAF", 0, ""},                 // overlong '/'
      {"\xE0\x80\xAF", 0, ""},             // overlong '/' in three bytes
      {"x\xED\xA0\x80", 1, "x"},           // surrogate
      {"\xF4\x90\x80\x80", 0, ""},         // above U+10FFFF
      {"\xFF", 0, ""},
      {"\xE3\x81\x82\xE3\x81", 3, "\x82\xA0"},  // "あ" then a truncated character
  };
  for (const Case& c : cases) {
    const cp932::EncodeResult r = cp932::FromUtf8(c.utf8);
    EXPECT_FALSE(r.ok) << testing::PrintToString(c.utf8);
    EXPECT_EQ(r.badOffset, c.offset) << testing::PrintToString(c.utf8);
    EXPECT_EQ(r.badChar, 0xFFFDu) << testing::PrintToString(c.utf8);
    EXPECT_EQ(r.bytes, c.before) << testing::PrintToString(c.utf8);
  }
}

TEST(Cp932, CharactersOutsideCp932AreReportedNotDropped) {
  const cp932::EncodeResult emoji = cp932::FromUtf8("a\xF0\x9F\x98\x80z");
  EXPECT_FALSE(emoji.ok);
  EXPECT_EQ(emoji.badOffset, 1u);
  EXPECT_EQ(emoji.badChar, 0x1F600u);
  const cp932::EncodeResult accent = cp932::FromUtf8("caf\xC3\xA9");
  EXPECT_FALSE(accent.ok);
  EXPECT_EQ(accent.badOffset, 3u);
  EXPECT_EQ(accent.badChar, 0xE9u);
  EXPECT_FALSE(cp932::EncodeChar(0xFFFD));
}

TEST(Cp932, CStringConvertsThroughTheCodec) {
  const CString face = CString::FromUtf8("ＭＳ ゴシック");
  EXPECT_EQ(face, "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
  EXPECT_EQ(face.ToUtf8(), "ＭＳ ゴシック");
  EXPECT_THROW(CString::FromUtf8("\xF0\x9F\x98\x80"), std::invalid_argument);
}

}  // namespace
