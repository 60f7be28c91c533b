// Reads arbitrary bytes into a text document in an encoding the first byte picks, decoded in
// parts as a large file is (a part every few bytes), edits it with characters CP932 lacks
// and saves it. The text must be what decoding the whole file in one stream gives, an
// unedited text must come back byte for byte, and an edited one must read back as its
// characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "framework/editmodel/DecodedRead.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Decode.h"
#include "framework/encoding/Unicode.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr zen::encoding::Encoding kKinds[] = {zen::encoding::Encoding::Utf8, zen::encoding::Encoding::Utf16Le,
                                              zen::encoding::Encoding::Utf16Be, zen::encoding::Encoding::EucJp,
                                              zen::encoding::Encoding::Iso2022Jp};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const zen::encoding::Encoding kind = kKinds[data[0] % std::size(kKinds)];
  const int parts = 1 + (data[0] >> 4) % 5;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  zen::edit::PartedReading how;
  how.parts = parts;
  how.from = 0;
  how.alignment = 16;
  zen::edit::DecodedText read = zen::edit::ReadDecodedAt(
      kind,
      [&file](char* buffer, std::size_t capacity, std::uint64_t offset) {
        if (offset >= file.size()) return std::size_t{0};
        const std::size_t n = std::min<std::size_t>(capacity, file.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer, file.data() + offset, n);
        return n;
      },
      file.size(), zen::edit::kMaxTextLength, how);
  const zen::encoding::Decoded whole = zen::encoding::Decode(kind, file);
  Check(read.full == whole.rawFallback);
  if (read.full) return 0;
  Check(read.state == whole.state);
  zen::edit::TextDocument text;
  text.SetCodeState(std::make_unique<zen::encoding::CodeState>(std::move(read.state)));
  text.Load(std::move(read.text));
  zen::edit::TextDocument inOneStream;
  inOneStream.Load(zen::edit::NormalizeFile(whole.text));
  Check(text.Text() == inOneStream.Text());
  Check(text.SaveBytes() == file);

  // An edit at a character's start in the middle: it reads back as the characters put in
  // between those around it.
  int at = text.Store().CharStart(text.Length() / 2);
  if (text.Store().InsideLineBreak(at)) ++at;
  const std::string all = text.Text();
  const auto cut = static_cast<std::size_t>(at);
  const std::string before = zen::encoding::ToUtf8(all.substr(0, cut), text.Codes());
  const std::string after = zen::encoding::ToUtf8(all.substr(cut), text.Codes());
  const zen::encoding::Converted typed = zen::encoding::FromUtf8("😀é〜", text.Codes());
  text.Replace(at, 0, typed.bytes);
  Check(typed.replaced > 0 || zen::encoding::ToUtf8(text.Text(), text.Codes()) == before + "😀é〜" + after);
  text.SaveBytes();  // any bytes: it must not crash or hang
  return 0;
}
