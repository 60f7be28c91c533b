// How CRichEditDoc reads a file's text (RichEditEncoding.cpp, RichEditReading.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/editmodel/LineEnds.h"
#include "framework/editmodel/TextReading.h"
#include "framework/encoding/Encoding.h"

namespace zen::richedit {

// The most bytes read from a file at a time.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

// Files from this size on show their first lines while the rest is read in the background.
constexpr std::uint64_t kShownFirstFrom = std::uint64_t{64} << 20;

// The whole text of the `size` bytes that `source` reads, in the encoding: decoded, or, when
// it holds more kinds of characters than a text has codes for, its raw bytes (marked raw).
edit::ReadText ReadWhole(const edit::ByteSourceAt& source, std::uint64_t size, encoding::FileEncoding encoding);

// The whole text of a file's bytes in the encoding, as ReadWhole makes it.
edit::ReadText DecodeWhole(std::string_view bytes, encoding::FileEncoding encoding);

// Says that the file is opened as its raw bytes in CP932: it holds more kinds of characters
// CP932 lacks (or of bytes that are none) than a text has codes for.
void TellRawBytes(std::string_view path, encoding::FileEncoding encoding);

// The text of a file's first bytes up to their last line break in the encoding (all of them
// when they hold none): what shows while the rest is read.
edit::ReadText FirstLines(std::string_view start, encoding::FileEncoding encoding);

}  // namespace zen::richedit
