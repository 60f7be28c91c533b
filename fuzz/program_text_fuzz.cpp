// Text between documents and the rest of the program (the search texts, the dialogs' edits):
// arbitrary bytes taken from a CP932 document, or a UTF-8 file decoded into a document, become
// the program's text and go into documents of both kinds. A CP932 document's bytes come back
// to a CP932 document exactly, a document's characters come back to it as the same characters,
// and nothing else is asked but that any bytes are taken. The first byte picks the kind of
// document the rest comes from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/encoding/Decode.h"
#include "framework/encoding/ProgramText.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The program's table lasts the whole run: once it is full, what it cannot take is "?".
  const bool room = !zen::encoding::ProgramCodes().Full();
  if (data[0] % 2 == 0) {
    const std::string program = zen::encoding::ProgramTextOf(bytes, nullptr);
    const auto back = zen::encoding::SearchBytesIn(program, nullptr);
    if (room && !zen::encoding::ProgramCodes().Full()) Check(back && *back == bytes);
    (void)zen::encoding::ProgramTextToUtf8(program);
    zen::encoding::Decoded other = zen::encoding::Decode(zen::encoding::Encoding::Utf8, "");
    (void)zen::encoding::SearchBytesIn(program, &other.state.table);
    (void)zen::encoding::InsertBytesIn(program, &other.state.table);
  } else {
    zen::encoding::Decoded decoded = zen::encoding::Decode(zen::encoding::Encoding::Utf8, bytes);
    zen::encoding::CodeTable* table = decoded.rawFallback ? nullptr : &decoded.state.table;
    const std::string program = zen::encoding::ProgramTextOf(decoded.text, table);
    const zen::encoding::Converted back = zen::encoding::InsertBytesIn(program, table);
    if (room && !zen::encoding::ProgramCodes().Full() && back.replaced == 0 && table) {
      Check(zen::encoding::ToUtf8(back.bytes, table) == zen::encoding::ToUtf8(decoded.text, table));
    }
    (void)zen::encoding::SearchBytesIn(program, nullptr);
    (void)zen::encoding::InsertBytesIn(program, nullptr);
  }
  return 0;
}
