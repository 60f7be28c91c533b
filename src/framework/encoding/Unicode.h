// A document's text as Unicode and back, where it leaves or enters the document (the screen,
// the clipboard, typing, other documents): a code of the document's table travels as its
// character, never as its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CodeTable.h"

namespace zen::encoding {

// The text as UTF-8. A code of the table is its character, and invalid bytes the file had
// show as U+FFFD; without a table (a CP932 document) this is cp932::ToUtf8.
std::string ToUtf8(std::string_view text, const CodeTable* table);

// The character that starts at text[pos] as ToUtf8 converts it, and its length in bytes (a
// double-byte character or a single byte, as cp932::CharLength reads them); `character` is
// false for bytes that form no character (shown as U+FFFD).
struct UnicodeChar {
  char32_t code = 0;
  std::size_t length = 1;
  bool character = true;
};
UnicodeChar UnicodeAt(std::string_view text, std::size_t pos, const CodeTable* table);

struct Converted {
  std::string bytes;
  std::size_t replaced = 0;  // characters written as "?"
};
// The text as UTF-8 for another encoding to hold: as ToUtf8, but bytes that form no character
// (which no other encoding can hold) become "?" and are counted.
Converted ToUtf8Replacing(std::string_view text, const CodeTable* table);
// UTF-8 text as a document's bytes. With a table, a character CP932 cannot hold (or holds only
// one way) takes a code of it; without one (a CP932 document), and once the table is full, it
// becomes "?" and is counted. Malformed UTF-8 becomes "?" as well.
Converted FromUtf8(std::string_view utf8, CodeTable* table);

}  // namespace zen::encoding
