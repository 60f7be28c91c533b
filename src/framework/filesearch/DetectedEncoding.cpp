/*
 * Chooses a decoder from a file's first bytes and runs the file's pieces through it. The code
 * state carries over between pieces, so one object serves one file, fed in order.
 */
#include "DetectedEncoding.h"

#include "framework/encoding/Decode.h"
#include "framework/encoding/Detect.h"

namespace zen::filesearch {

namespace {

class EncodingDecoder : public FileDecoder {
 public:
  explicit EncodingDecoder(encoding::Encoding kind) : m_decoder(kind, m_state) {}

  void Decode(std::string_view bytes, bool last, std::string& out) override {
    if (m_decoder.Full()) {
      out.append(bytes);
      return;
    }
    const std::size_t at = out.size();
    // Grows `out` to the worst case, then cuts it to what was written; text before `at` stays.
    out.resize(at + encoding::Decoder::MaxOutput(bytes.size()));
    out.resize(at + m_decoder.Decode(bytes, out.data() + at, last));
  }
  const encoding::CodeTable* Codes() const override { return &m_state.table; }

 private:
  // Must stay above m_decoder: members are built in declaration order, and its constructor is
  // handed m_state.
  encoding::CodeState m_state;
  encoding::Decoder m_decoder;
};

}  // namespace

DecoderFor DetectedEncodings() {
  return [](std::string_view head, bool whole) -> std::unique_ptr<FileDecoder> {
    const encoding::FileEncoding found = encoding::Detect(head, whole);
    if (found.kind == encoding::Encoding::Cp932) return nullptr;
    return std::make_unique<EncodingDecoder>(found.kind);
  };
}

}  // namespace zen::filesearch
