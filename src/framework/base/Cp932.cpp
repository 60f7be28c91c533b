// CP932 to and from Unicode over the generated table.
//
// Decoding never fails. A lead byte followed by a trail byte is one character even when the
// pair holds no character: it decodes to a single U+FFFD of length 2, so a display walks the
// text exactly as the editor's caret does. A lead byte not followed by a trail byte (or at
// the end of the text) is a U+FFFD of length 1, and the next byte starts a new character.
//
// Encoding follows Windows where a character has several byte pairs: the first pair in byte
// order, except that the NEC-selected IBM extensions (lead bytes 0xED and 0xEE) give way to
// the IBM extensions (0xFA-0xFC). A few characters encode one way only (Cp932Table.h).
#include "Cp932.h"

#include <array>
#include <cstdint>

#include "Cp932Table.h"

namespace cp932 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsNecSelectedIbm(std::uint16_t bytes) { return bytes >= 0xED00 && bytes <= 0xEEFF; }

// Unicode (BMP) to CP932 bytes: 0 for none, a value below 0x100 for a single byte, else
// lead * 256 + trail. ASCII is handled before the lookup, so 0 is free as "none".
class EncodeTable {
 public:
  EncodeTable() {
    for (unsigned b = 0x80; b < 0x100; ++b) {
      const char16_t code = table::kSingle[b];
      if (code != table::kUnmapped) m_bytes[code] = static_cast<std::uint16_t>(b);
    }
    for (std::size_t l = 0; l < table::kLeadCount; ++l) {
      for (std::size_t t = 0; t < table::kTrailCount; ++t) {
        const char16_t code = table::kDouble[l][t];
        if (code == table::kUnmapped) continue;
        const auto bytes = static_cast<std::uint16_t>(table::LeadAt(l) << 8 | table::TrailAt(t));
        std::uint16_t& slot = m_bytes[code];
        if (slot == 0 || (IsNecSelectedIbm(slot) && !IsNecSelectedIbm(bytes))) slot = bytes;
      }
    }
    for (const table::OneWay& extra : table::kOneWay) {
      if (m_bytes[extra.code] == 0) m_bytes[extra.code] = extra.bytes;
    }
  }
  std::uint16_t Find(char16_t code) const { return m_bytes[code]; }

 private:
  std::array<std::uint16_t, 0x10000> m_bytes{};
};

const EncodeTable& Encoder() {
  static const EncodeTable table;
  return table;
}

void AppendUtf8(std::string& out, char32_t c) {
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

// One UTF-8 character at text[pos]; length 0 when the bytes there are not well-formed UTF-8
// (truncated, overlong, a surrogate, above U+10FFFF, a stray continuation byte).
Decoded ReadUtf8(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char b0 = at(0);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length;
  char32_t code;
  char32_t minimum;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1F, minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0F, minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07, minimum = 0x10000;
  } else {
    return {kReplacement, 0};
  }
  if (pos + length > text.size()) return {kReplacement, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((at(i) & 0xC0) != 0x80) return {kReplacement, 0};
    code = code << 6 | (at(i) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kReplacement, 0};
  return {code, length};
}

}  // namespace

Decoded DecodeAt(std::string_view text, std::size_t pos) {
  const auto b = static_cast<unsigned char>(text[pos]);
  if (CharLength(text, pos) == 2) {
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    const char16_t code = table::kDouble[table::LeadIndex(b)][table::TrailIndex(trail)];
    return {code == table::kUnmapped ? kReplacement : code, 2};
  }
  const char16_t code = table::kSingle[b];
  return {code == table::kUnmapped ? kReplacement : code, 1};
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    AppendUtf8(out, d.code);
    i += d.length;
  }
  return out;
}

std::optional<std::string> EncodeChar(char32_t code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  if (code > 0xFFFF) return std::nullopt;
  const std::uint16_t bytes = Encoder().Find(static_cast<char16_t>(code));
  if (bytes == 0) return std::nullopt;
  if (bytes < 0x100) return std::string(1, static_cast<char>(bytes));
  return std::string{static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)};
}

EncodeResult FromUtf8(std::string_view utf8) {
  EncodeResult r;
  r.bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = ReadUtf8(utf8, i);
    std::optional<std::string> bytes;
    if (d.length != 0) bytes = EncodeChar(d.code);
    if (!bytes) {
      r.ok = false;
      r.badOffset = i;
      r.badChar = d.code;
      return r;
    }
    r.bytes += *bytes;
    i += d.length;
  }
  return r;
}

ReplacingResult FromUtf8Replacing(std::string_view utf8, std::string_view replacement) {
  ReplacingResult r;
  r.bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = ReadUtf8(utf8, i);
    std::optional<std::string> bytes;
    if (d.length != 0) bytes = EncodeChar(d.code);
    if (bytes) {
      r.bytes += *bytes;
    } else {
      r.bytes += replacement;
      ++r.replaced;
    }
    i += d.length != 0 ? d.length : 1;
  }
  return r;
}

}  // namespace cp932
