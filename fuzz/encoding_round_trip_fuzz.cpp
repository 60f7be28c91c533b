// Decodes arbitrary bytes in every encoding and writes them back: the bytes must come back
// exactly, whole or handed over in pieces, and detection and display must take anything.
// The first byte picks the encoding and the piece size; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/encoding/Decode.h"
#include "framework/encoding/Detect.h"
#include "framework/encoding/Encode.h"
#include "framework/encoding/Unicode.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr zen::encoding::Encoding kKinds[] = {
    zen::encoding::Encoding::Utf8,    zen::encoding::Encoding::Utf16Le,   zen::encoding::Encoding::Utf16Be,
    zen::encoding::Encoding::EucJp,   zen::encoding::Encoding::Iso2022Jp, zen::encoding::Encoding::Cp932,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const zen::encoding::Encoding kind = kKinds[data[0] % 6];
  const std::size_t piece = data[0] / 6 % 7 + 1;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  const zen::encoding::Decoded decoded = zen::encoding::Decode(kind, file);
  Check(zen::encoding::Encode(decoded.text, decoded.state) == file);
  (void)zen::encoding::ToUtf8(decoded.text, &decoded.state.table);
  (void)zen::encoding::Detect(file, true);

  // In pieces: the same text and table, and the same bytes written back in pieces.
  zen::encoding::CodeState state;
  state.encoding.kind = kind;
  zen::encoding::Decoder decoder(kind, state);
  std::string text;
  for (std::size_t at = 0;; at += piece) {
    const std::string_view in = file.substr(std::min(at, file.size()), piece);
    const bool last = at + piece >= file.size();
    std::string out(zen::encoding::Decoder::MaxOutput(in.size()), '\0');
    out.resize(decoder.Decode(in, out.data(), last));
    text += out;
    if (last) break;
  }
  Check(decoder.Full() == decoded.rawFallback);
  if (!decoder.Full()) {
    Check(text == decoded.text);
    Check(state == decoded.state);
    std::string written;
    const zen::encoding::ByteSink sink = [&written](std::string_view bytes) { written += bytes; };
    zen::encoding::Encoder encoder(state, sink);
    for (std::size_t at = 0; at < text.size(); at += piece) encoder.Write(std::string_view(text).substr(at, piece));
    encoder.Finish();
    Check(written == file);
  }
  return 0;
}
