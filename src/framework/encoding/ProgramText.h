// Text that belongs to no document: what the dialogs' edits hold, the search and replacement
// texts, whatever the program keeps of a document's text to use in another. It is CP932 bytes
// like a CP932 document's, except that a character CP932 cannot hold, one CP932 holds only one
// way, a user-defined character and bytes that are no CP932 character take a code of one table
// kept for the whole run (ProgramCodes), as a document's own table would give them. So such a
// text is copied, compared and kept as any CString, and a code in it never stands for what the
// same bytes mean in some document: a text goes into a document character by character, by
// that document's rule.
//
// A document is named by its table: null for a CP932 document.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CodeTable.h"
#include "Unicode.h"

namespace zen::encoding {

// The program's own table.
CodeTable& ProgramCodes();

// Unicode (UTF-8) as program text, and back. Malformed UTF-8 becomes "?".
std::string ProgramTextFromUtf8(std::string_view utf8);
std::string ProgramTextToUtf8(std::string_view text);
// UTF-8 as program text, but each run of bytes that form no UTF-8 character kept as those
// bytes, as a CP932 document's are (ProgramTextOf): for text that may come in another
// encoding, as a command line's from a terminal may.
std::string ProgramTextFromUtf8KeepingBytes(std::string_view utf8);
// Program text as UTF-8, but the bytes of the text that are no character (a CP932
// document's, see ProgramTextOf) are left out, each run of them handed to `bytes` with where
// it stands: the length of the UTF-8 text before it.
std::string ProgramTextToUtf8(std::string_view text, const std::function<void(std::size_t at, std::string_view)>& bytes);

// A document's bytes as program text: its codes become their characters, a user-defined
// character of a CP932 document keeps its character, bytes that are no character of it keep
// their bytes (for a CP932 document to find exactly again).
std::string ProgramTextOf(std::string_view bytes, const CodeTable* codes);

// Program text as a document's bytes to search for: nothing when some character of it has no
// place in that document (then it matches nothing there). Allocates no code.
std::optional<std::string> SearchBytesIn(std::string_view text, const CodeTable* codes);

// Program text as a document's bytes for a pattern to search for: as SearchBytesIn, but a
// character with no place in that document stands as a pair of bytes, and `lacking` holds
// where each such pair starts (in order), for the pattern to make it match nothing.
struct PatternBytes {
  std::string bytes;
  std::vector<std::size_t> lacking;
};
PatternBytes PatternBytesIn(std::string_view text, const CodeTable* codes);

// Program text as bytes to insert into a document, as a paste would: a character the
// document lacks takes a code of its table, and becomes "?" in a CP932 document (or once the
// table is full), counted.
Converted InsertBytesIn(std::string_view text, CodeTable* codes);

// One character (typed, or from an input method) as a document's bytes, by the same rule.
Converted CharacterBytesIn(char32_t character, CodeTable* codes);

// The CP932 character that every document reads as this one (ASCII is itself), or nothing:
// then each document takes it by its own rule, as CharacterBytesIn does.
std::optional<std::uint16_t> CommonCp932(char32_t character);

}  // namespace zen::encoding
