#include "FileText.h"

#include "framework/base/Cp932.h"
#include "framework/encoding/DocumentMap.h"
#include "framework/encoding/ProgramText.h"
#include "framework/encoding/Utf8.h"

namespace zen::filesearch {

namespace {

void AppendPair(std::string& out, std::uint16_t value) {
  if (value >= 0x100) out += static_cast<char>(value >> 8);
  out += static_cast<char>(value & 0xFF);
}

// The table's last code: handed out only to a file whose table is full, and no CP932
// character either.
std::uint16_t NoCharacter() { return encoding::docmap::CodeAt(encoding::docmap::kCodeCount - 1); }

}  // namespace

FileText TextInFile(const Query& query, const encoding::CodeTable* codes) {
  const std::string_view utf8 = query.text;
  FileText out;
  out.bytes.reserve(utf8.size());
  const auto lacking = [&out] {
    out.whole = false;
    out.lacking.push_back(out.bytes.size());
    AppendPair(out.bytes, NoCharacter());
  };
  auto run = query.bytes.begin();
  const auto bytesBefore = [&](std::size_t at) {
    for (; run != query.bytes.end() && run->at <= at; ++run) {
      if (codes) {
        lacking();
      } else {
        out.bytes += run->bytes;
      }
    }
  };
  for (std::size_t i = 0; i < utf8.size();) {
    bytesBefore(i);
    const encoding::utf8::Read c = encoding::utf8::ReadAt(utf8, i);
    i += c.length == 0 ? 1 : c.length;
    if (c.length == 0) {
      lacking();
      continue;
    }
    if (!codes) {
      if (const std::optional<std::string> bytes = cp932::EncodeChar(c.code)) {
        out.bytes += *bytes;
        continue;
      }
    } else if (std::optional<std::uint16_t> value = encoding::CommonCp932(c.code); value || (value = codes->Find(c.code))) {
      AppendPair(out.bytes, *value);
      continue;
    }
    lacking();
  }
  bytesBefore(std::string_view::npos);
  return out;
}

}  // namespace zen::filesearch
