// One pass over text for its line breaks: where paragraphs start and which kinds of break
// (CR LF, lone LF, lone CR) it holds. The inner loop looks at 16 bytes at a time.
#pragma once

#include <string_view>
#include <vector>

namespace zen::edit {

struct BreakKinds {
  bool pairs = false;  // CR LF
  bool loneLf = false;
  bool loneCr = false;
};

// Appends base + the position after each LF to starts.
BreakKinds ScanBreaks(std::string_view text, int base, std::vector<int>& starts);

// How many bytes turning every lone CR or LF into CR LF adds.
long long LoneBreakCount(std::string_view text);

}  // namespace zen::edit
