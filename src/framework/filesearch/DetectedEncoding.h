// The encodings module behind the folder search's decoder (FileDecoder.h): a file's encoding
// detected from its first bytes as a document's is (encoding/Detect.h), and its text decoded
// into CP932 bytes (encoding/Decode.h), what CP932 lacks as codes of a table of the file's own.
#pragma once

#include "FileDecoder.h"

namespace zen::filesearch {

// Null (the bytes as they are) for a CP932 file, else a decoder for the detected encoding.
// Should a file need more codes than its table holds, the rest of it is searched as its bytes.
DecoderFor DetectedEncodings();

}  // namespace zen::filesearch
