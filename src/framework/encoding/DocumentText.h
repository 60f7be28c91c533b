// Walking a document's CP932 bytes one character at a time, as the codecs read them.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/base/Cp932.h"

namespace zen::encoding {

// One character of the text: a single byte or a lead and trail pair (value lead << 8 |
// trail). A lead byte with no trail after it is a single byte with `lone` set.
struct DocumentChar {
  std::uint16_t value = 0;
  std::uint8_t length = 1;
  bool lone = false;
};

inline DocumentChar DocumentCharAt(std::string_view text, std::size_t pos) {
  const auto b = static_cast<unsigned char>(text[pos]);
  if (cp932::CharLength(text, pos) == 2) {
    return {static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[pos + 1])), 2, false};
  }
  return {b, 1, cp932::IsLeadByte(b)};
}

}  // namespace zen::encoding
