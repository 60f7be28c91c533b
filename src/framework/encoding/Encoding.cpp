/*
 * Maps an encoding to its status bar name and its byte-order mark through stateless switches; only
 * for UTF-8 does the name depend on the mark.
 */
#include "Encoding.h"

namespace zen::encoding {

std::string_view StatusName(FileEncoding encoding) {
  switch (encoding.kind) {
    case Encoding::Cp932: return "SJIS";
    case Encoding::Utf8: return encoding.bom ? "UTF-8 BOM" : "UTF-8";
    case Encoding::Utf16Le: return "UTF-16LE";
    case Encoding::Utf16Be: return "UTF-16BE";
    case Encoding::EucJp: return "EUC-JP";
    case Encoding::Iso2022Jp: return "JIS";
  }
  return "SJIS";
}

// Looks at the kind alone, so whether a file has the mark must come from `bom`.
std::string_view ByteOrderMark(Encoding kind) {
  switch (kind) {
    case Encoding::Utf8: return "\xEF\xBB\xBF";
    case Encoding::Utf16Le: return "\xFF\xFE";
    case Encoding::Utf16Be: return "\xFE\xFF";
    default: return "";
  }
}

}  // namespace zen::encoding
