// The encodings a text file can be read from and written in. Inside, text is always CP932
// bytes (base/Cp932.h); a file in another encoding is decoded into them when it is read and
// encoded back when it is written (Decode.h, Encode.h), and what CP932 cannot hold travels
// as codes of the document's own table (CodeTable.h).
#pragma once

#include <string_view>

namespace zen::encoding {

enum class Encoding { Cp932, Utf8, Utf16Le, Utf16Be, EucJp, Iso2022Jp };

// An encoding as a file has it: UTF-8 and UTF-16 may start with a byte-order mark.
struct FileEncoding {
  Encoding kind = Encoding::Cp932;
  bool bom = false;
  friend bool operator==(const FileEncoding&, const FileEncoding&) = default;
};

// The name the status bar shows: "SJIS", "UTF-8", "UTF-8 BOM", "UTF-16LE", "UTF-16BE",
// "EUC-JP" or "JIS".
std::string_view StatusName(FileEncoding encoding);

// The byte-order mark of an encoding ("" for those that have none).
std::string_view ByteOrderMark(Encoding kind);

}  // namespace zen::encoding
