// Shared by the encoding tests: decoding and writing back in one call, and reading fixtures.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "framework/encoding/Decode.h"
#include "framework/encoding/Encode.h"
#include "framework/base/Cp932.h"

namespace encoding_test {

inline std::string ReadFixture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether every character of a decoded text is CP932's own or a code of its table: no lead
// byte without its trail, no pair that means nothing.
inline bool WellFormed(std::string_view text, const zen::encoding::CodeTable& table) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = cp932::CharLength(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    if (length == 1 && cp932::IsLeadByte(lead)) return false;
    if (length == 2) {
      const auto pair = static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(text[i + 1]));
      if (zen::encoding::CodeTable::IsCode(pair) ? table.Lookup(pair) == nullptr
                                                 : cp932::DecodeAt(text, i).code == 0xFFFD) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

}  // namespace encoding_test
