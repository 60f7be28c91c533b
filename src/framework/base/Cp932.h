// Code page 932 (Shift_JIS with the vendor extensions): byte classification and conversion
// to and from UTF-8. This header is the one place that knows which bytes lead a double-byte
// character; everything that walks CP932 text asks it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cp932 {

// First byte of a double-byte character.
constexpr bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Possible second byte of a double-byte character.
constexpr bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Bytes taken by the character that starts at text[pos]: 2 for a lead byte followed by a
// trail byte, else 1. pos must be inside text.
constexpr std::size_t CharLength(std::string_view text, std::size_t pos) {
  return (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])) &&
          IsTrailByte(static_cast<unsigned char>(text[pos + 1])))
             ? 2
             : 1;
}

// The character that starts at text[pos] as a Unicode scalar, with its length in bytes.
// Bytes that form no CP932 character decode to U+FFFD (for display only; the bytes are kept):
// a lead/trail pair with no character is one U+FFFD of length 2, any other byte one of 1.
struct Decoded {
  char32_t code;
  std::size_t length;
};
Decoded DecodeAt(std::string_view text, std::size_t pos);

// Every byte sequence decodes; invalid bytes become U+FFFD.
std::string ToUtf8(std::string_view cp932);

// The CP932 bytes of one Unicode character, or nothing when CP932 cannot hold it.
std::optional<std::string> EncodeChar(char32_t code);

// Result of encoding UTF-8 text: the bytes, or the first character CP932 cannot hold (then
// bytes holds the text before it).
struct EncodeResult {
  std::string bytes;
  bool ok = true;
  std::size_t badOffset = 0;  // byte offset of the offending character in the UTF-8 input
  char32_t badChar = 0;       // that character (U+FFFD for malformed UTF-8)
};
EncodeResult FromUtf8(std::string_view utf8);

// The CP932 bytes of UTF-8 text with each character CP932 cannot hold (and each malformed
// byte) given as replacement; replaced counts them.
struct ReplacingResult {
  std::string bytes;
  std::size_t replaced = 0;
};
ReplacingResult FromUtf8Replacing(std::string_view utf8, std::string_view replacement);

// A lead and trail byte pair that holds no CP932 character: kept in text, it is one character
// to the caret and shows as the replacement glyph.
inline constexpr std::string_view kUnmappedPair = "\x85\x40";

}  // namespace cp932
