// Writing and reading one UTF-8 character, for the codecs of this folder and the framework's
// other places where Unicode text comes in (typed text) or goes out (what is measured and
// printed).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zen::encoding::utf8 {

inline void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character at text[pos] and its length: length 0 when the bytes there are not
// well-formed UTF-8, and `cut` set when they are the start of one that the text's end cuts.
struct Read {
  char32_t code = 0;
  std::size_t length = 0;
  bool cut = false;
};
inline Read ReadAt(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned b0 = at(0);
  if (b0 < 0x80) return {b0, 1, false};
  std::size_t length = 0;
  char32_t code = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0F, low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07, low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= text.size()) return {0, 0, true};
    const unsigned b = at(i);
    if (b < (i == 1 ? low : 0x80u) || b > (i == 1 ? high : 0xBFu)) return {};
    code = code << 6 | (b & 0x3F);
  }
  return {code, length, false};
}

}  // namespace zen::encoding::utf8
