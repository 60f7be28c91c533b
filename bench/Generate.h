// The benchmark text: CP932 lines ending in CR LF, mixing ASCII words, double-byte words
// (some with a backslash trail byte, such as "ソ" and "表") and the word "foo" about once
// every two lines.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

std::string GenerateText(std::size_t bytes);

}  // namespace bench
