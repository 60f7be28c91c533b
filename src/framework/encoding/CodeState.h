// What a document decoded from a file keeps so that it can be written back in the file's own
// encoding: the encoding, the document's code table and, for ISO-2022-JP, how the file wrote
// its escapes.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CodeTable.h"
#include "Encoding.h"

namespace zen::encoding {

// The character sets an ISO-2022-JP text switches between.
enum class JisMode { Ascii, Roman, Kana, Jis0208, Jis0212 };

// How an ISO-2022-JP file writes its escapes, so that an unedited line is written back with
// the file's own bytes even where they are not the ones this program would write. Lines are
// written with the escapes the file chose for JIS X 0208 (ESC $ B or ESC $ @) and for ASCII
// (ESC ( B, or ESC ( J for JIS X 0201 Roman), switching to a set only where a character needs
// it and back to ASCII before each line break and at the end; a line of the file written
// otherwise (a redundant escape, no switch back before the break, another escape) is kept
// here with its bytes, found by the set in force at its start, its text and which of the
// lines with that start and text it is, and written back as it was while it is unchanged.
struct JisLines {
  std::string kanjiEscape = "\x1B$B";
  std::string romanEscape = "\x1B(B";
  struct Original {
    std::string bytes;
    JisMode endMode = JisMode::Ascii;
    std::size_t occurrence = 0;  // how many lines of the same start and text come before it
    friend bool operator==(const Original&, const Original&) = default;
  };
  std::map<std::pair<JisMode, std::string>, std::vector<Original>> lines;
  friend bool operator==(const JisLines&, const JisLines&) = default;
};

struct CodeState {
  FileEncoding encoding;
  CodeTable table;
  JisLines jis;
  friend bool operator==(const CodeState&, const CodeState&) = default;
};

}  // namespace zen::encoding
