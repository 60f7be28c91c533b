// Writing a text in an encoding where that is more than streaming it out (TextDocument::Save):
// into another encoding than its own, or into its own when that cannot hold all of it.
#pragma once

#include <cstddef>
#include <string>

#include "TextDocument.h"
#include "framework/encoding/Encoding.h"

namespace zen::edit {

struct Rewritten {
  std::string bytes;     // the file
  std::size_t lost = 0;  // characters written as "?"
};

// How many characters saving the text in its own encoding writes as "?": EUC-JP and
// ISO-2022-JP lack some characters a table code may stand for (an emoji typed in); CP932,
// UTF-8 and UTF-16 lose none.
std::size_t LostInOwnEncoding(const TextDocument& text);

// The file the text becomes in `encoding`. In its own kind of encoding (with another
// byte-order mark, say) the codes are written as they stand; into another, each character
// goes through Unicode into a new table of that encoding, and what that encoding cannot hold
// becomes "?", as do bytes that form no character. Line breaks are kept as Save keeps them.
Rewritten WriteAs(const TextDocument& text, encoding::FileEncoding encoding);

}  // namespace zen::edit
