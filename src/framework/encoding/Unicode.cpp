/*
 * Converts between document bytes and UTF-8 one character at a time. A null table means a CP932
 * document and leaves the work to cp932; otherwise the fixed maps are tried first and the table
 * covers what they lack. Reading only looks codes up, while FromUtf8 can add codes to the table it
 * is given.
 */
#include "Unicode.h"

#include "DocumentMap.h"
#include "DocumentText.h"
#include "Utf8.h"
#include "framework/base/Cp932.h"

namespace zen::encoding {

UnicodeChar UnicodeAt(std::string_view text, std::size_t pos, const CodeTable* table) {
  if (!table) {
    // CP932 has no character U+FFFD: it stands for bytes that form none.
    const cp932::Decoded d = cp932::DecodeAt(text, pos);
    return {d.code, d.length, d.code != 0xFFFD};
  }
  const DocumentChar c = DocumentCharAt(text, pos);
  if (c.length == 2) {
    const char16_t u = docmap::PairToUnicode(c.value);
    if (u != docmap::kNoChar) return {u, 2};
    const CodeTable::Entry* entry = table->Lookup(c.value);
    if (entry && !entry->IsRaw()) return {entry->character, 2};
  } else if (c.value < 0x80) {
    return {c.value, 1};
  } else if (!c.lone && docmap::SingleToUnicode(static_cast<unsigned char>(c.value)) != docmap::kNoChar) {
    return {docmap::SingleToUnicode(static_cast<unsigned char>(c.value)), 1};
  }
  // Raw entries, unknown pairs and unmapped single bytes end here; the length still lets the
  // caller step past them.
  return {0xFFFD, c.length, false};
}

std::string ToUtf8(std::string_view text, const CodeTable* table) {
  if (!table) return cp932::ToUtf8(text);
  std::string out;
  // A two-byte character often takes three bytes in UTF-8, hence half as much again.
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size();) {
    const UnicodeChar c = UnicodeAt(text, i, table);
    i += c.length;
    utf8::Append(out, c.code);
  }
  return out;
}

Converted ToUtf8Replacing(std::string_view text, const CodeTable* table) {
  Converted out;
  out.bytes.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size();) {
    const UnicodeChar c = UnicodeAt(text, i, table);
    i += c.length;
    if (c.character) {
      utf8::Append(out.bytes, c.code);
    } else {
      out.bytes += '?';
      ++out.replaced;
    }
  }
  return out;
}

Converted FromUtf8(std::string_view utf8, CodeTable* table) {
  if (!table) {
    cp932::ReplacingResult r = cp932::FromUtf8Replacing(utf8, "?");
    return {std::move(r.bytes), r.replaced};
  }
  Converted out;
  out.bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const utf8::Read read = utf8::ReadAt(utf8, i);
    const char32_t c = read.code;
    const std::size_t length = read.length;
    // Malformed input reads as length 0; stepping one byte keeps the loop moving.
    i += length == 0 ? 1 : length;
    std::uint16_t value = docmap::kNone;
    // Beyond U+FFFF the cast would cut the value, turning U+1F600 into U+F600, so such characters
    // go straight to the table.
    if (length != 0 && c < 0x10000) value = docmap::FromUnicode(static_cast<char16_t>(c));
    // U+0000 is let through by name, whatever the map returns for it.
    if (length != 0 && (value != docmap::kNone || c == 0)) {
      if (value >= 0x100) out.bytes += static_cast<char>(value >> 8);
      out.bytes += static_cast<char>(value & 0xFF);
      continue;
    }
    // Malformed bytes never use up a code; they share the "?" path with a full table.
    const auto code = length != 0 ? table->CodeFor(c) : std::nullopt;
    if (!code) {
      out.bytes += '?';
      ++out.replaced;
      continue;
    }
    out.bytes += static_cast<char>(*code >> 8);
    out.bytes += static_cast<char>(*code & 0xFF);
  }
  return out;
}

}  // namespace zen::encoding
