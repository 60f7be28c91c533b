// Reading a file in another encoding than CP932 into the edit control's text: decoded in parts
// at once, each straight into its place in the text's one storage (encoding/PartedDecode.h),
// and its breaks then found in parts and made CR LF as a CP932 file's are (LineEnds.h). No
// second copy of the file's bytes is made beside the text.
#pragma once

#include <cstdint>

#include "LineEnds.h"
#include "TextLimit.h"
#include "framework/encoding/CodeState.h"

namespace zen::edit {

struct DecodedText {
  NormalizedText text;
  encoding::CodeState state;  // the encoding as found (a byte-order mark), the table of codes
  // The file needs more codes than a table has: nothing is decoded (take its raw bytes).
  bool full = false;
};

// The `size` bytes of a file read from `source` as `kind`. Throws TextTooLarge when the text
// would be longer than maxLength.
DecodedText ReadDecodedAt(encoding::Encoding kind, const ByteSourceAt& source, std::uint64_t size,
                          long long maxLength = kMaxTextLength, const PartedReading& how = {});

}  // namespace zen::edit
