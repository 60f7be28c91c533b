// The query's text as the bytes of one file's text, so that each file is searched in its own
// encoding: a CP932 file holds each character as CP932 writes it; a file decoded from another
// encoding holds a character that CP932 lacks (or holds only one way) as the code its own
// table gave that character where it first came (FileDecoder.h). The query's bytes that are no
// character go into a CP932 file as they are. A character the file has no bytes for (yet), and
// bytes that are no character in a decoded file, stand as a pair that no decoded text holds and
// that is no CP932 character; a regular expression makes each match nothing (`lacking`), a
// plain text with one matches nowhere in the file.
#pragma once

#include <string>
#include <vector>

#include "FileSearch.h"
#include "framework/encoding/CodeTable.h"

namespace zen::filesearch {

struct FileText {
  std::string bytes;
  bool whole = true;                 // every character has its own bytes in the file
  std::vector<std::size_t> lacking;  // where each pair that stands for one without starts
};

// `codes`: the file's table, null for a CP932 file.
FileText TextInFile(const Query& query, const encoding::CodeTable* codes);

}  // namespace zen::filesearch
