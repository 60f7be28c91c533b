#include "DecodedRead.h"

#include "ReadSteps.h"
#include "framework/encoding/PartedDecode.h"

namespace zen::edit {

DecodedText ReadDecodedAt(encoding::Encoding kind, const ByteSourceAt& source, std::uint64_t size, long long maxLength,
                          const PartedReading& how) {
  if (size > static_cast<std::uint64_t>(maxLength)) throw TextTooLarge();
  LargeBuffer storage;
  // The decoder asks for room for as many bytes as the file has (more only when its invalid
  // bytes make the text longer); the text's spare room for editing comes with it.
  const encoding::Storage room = [&storage, maxLength](std::size_t bytes) {
    if (static_cast<long long>(bytes) > maxLength + 16) throw TextTooLarge();
    storage = LargeBuffer();
    storage = reading::TextStorage(static_cast<long long>(bytes));
    return std::span<char>(GapVector<char>::Values(storage), bytes);
  };
  encoding::PartedDecoding parted;
  parted.parts = size < how.from ? 1 : how.parts;
  parted.alignment = how.alignment;
  encoding::PartedResult decoded = encoding::DecodeInParts(kind, source, size, room, parted);
  DecodedText out;
  if (decoded.full) {
    out.full = true;
    return out;
  }
  out.state = std::move(decoded.state);
  // The parts were decoded at their places in the file and moved together: what lies past
  // the text is not needed.
  storage.Discard(decoded.length);
  out.text = reading::NormalizeStored(std::move(storage), decoded.length, maxLength, how);
  return out;
}

}  // namespace zen::edit
