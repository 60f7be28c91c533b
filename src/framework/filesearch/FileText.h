// The query's text as the bytes of one file's text, so that each file is searched in its own
// encoding: a CP932 file holds each character as CP932 writes it; a file decoded from another
// encoding holds a character that CP932 lacks (or holds only one way) as the code its own
// table gave that character where it first came (FileDecoder.h). A character the file has no
// bytes for (yet) stands as a pair that no decoded text holds and that is no CP932
// character, so that it matches nothing there.
#pragma once

#include <string>
#include <string_view>

#include "framework/encoding/CodeTable.h"

namespace zen::filesearch {

struct FileText {
  std::string bytes;
  bool whole = true;  // every character has its own bytes in the file
};

// `utf8`: the query's text; `codes`: the file's table, null for a CP932 file.
FileText TextInFile(std::string_view utf8, const encoding::CodeTable* codes);

}  // namespace zen::filesearch
