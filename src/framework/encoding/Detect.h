// Which encoding a file is in, from its first bytes. A byte-order mark decides (UTF-8,
// UTF-16LE, UTF-16BE); otherwise the bytes decide between UTF-8, EUC-JP and CP932, and
// ISO-2022-JP when it shows its escape sequences in seven-bit text. Pure ASCII and anything
// undecided is CP932.
#pragma once

#include <cstddef>
#include <string_view>

#include "Encoding.h"

namespace zen::encoding {

// Detection looks at no more than this many bytes of a file's start.
inline constexpr std::size_t kDetectionPrefix = std::size_t{64} << 10;

// The encoding of a file whose first bytes are `start` (only its first kDetectionPrefix bytes
// are read). `whole` says that `start` is all of the file, so that a character cut at its end
// is an error of the file rather than of the cut.
FileEncoding Detect(std::string_view start, bool whole);

}  // namespace zen::encoding
