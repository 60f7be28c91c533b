// Temporary ASCII-only conversion; the full CP932 table replaces it.
#include "Cp932.h"

namespace cp932 {

Decoded DecodeAt(std::string_view text, std::size_t pos) {
  const auto b = static_cast<unsigned char>(text[pos]);
  if (b < 0x80) return {b, 1};
  return {0xFFFD, CharLength(text, pos)};
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    Decoded d = DecodeAt(text, i);
    if (d.code < 0x80) out += static_cast<char>(d.code); else out += "\xEF\xBF\xBD";
    i += d.length;
  }
  return out;
}

std::optional<std::string> EncodeChar(char32_t code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return std::nullopt;
}

EncodeResult FromUtf8(std::string_view utf8) {
  EncodeResult r;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) >= 0x80) { r.ok = false; r.badOffset = i; r.badChar = 0xFFFD; return r; }
    r.bytes += utf8[i];
  }
  return r;
}

}  // namespace cp932
