// Where a folder search learns each file's encoding: given a file's first bytes, the decoder
// that turns the file into the CP932 text that is searched and shown, as a document's text
// is decoded when it is opened. Without one (the default), every file is searched as CP932,
// its bytes as they are.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/encoding/CodeTable.h"

namespace zen::filesearch {

class FileDecoder {
 public:
  virtual ~FileDecoder() = default;
  // Appends the text of the file's next bytes to `out`. Bytes of a character cut by the end
  // of a piece are held for the next; `last` says the file ends with these.
  virtual void Decode(std::string_view bytes, bool last, std::string& out) = 0;
  // The file's own codes for what CP932 lacks, as far as the text decoded so far gave them;
  // null when the text holds none.
  virtual const encoding::CodeTable* Codes() const { return nullptr; }
};

// How many of a file's first bytes the choice of a decoder is given at most.
inline constexpr std::size_t kDetectionBytes = std::size_t{64} << 10;

// The decoder for a file whose first bytes are `head` (`whole`: that is all of the file), or
// null when the file is CP932 and is searched as it is.
using DecoderFor = std::function<std::unique_ptr<FileDecoder>(std::string_view head, bool whole)>;

}  // namespace zen::filesearch
