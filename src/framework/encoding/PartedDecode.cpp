#include "PartedDecode.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Decode.h"
#include "framework/editmodel/Parallel.h"

namespace zen::encoding {
namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;  // read and decoded at a time
constexpr std::size_t kEucResume = std::size_t{64} << 10;

struct Part {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::size_t length = 0;  // bytes written at out + begin
  CodeState state;
  bool full = false;
  bool overflow = false;  // wrote more than its own bytes' room
};

// Decodes [part.begin, part.end) into out + part.begin, never past out + part.end. A read
// that fails throws, and InParallel throws it again on the calling thread.
void DecodePart(Encoding kind, const ReadAt& read, char* out, bool fileStart, Part& part) {
  Decoder decoder(kind, part.state, fileStart);
  std::string input(kPiece, '\0');
  std::string scratch;
  const std::size_t room = part.end - part.begin;
  char* const target = out + part.begin;
  for (std::uint64_t at = part.begin; at < part.end;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, part.end - at));
    const std::size_t got = read(input.data(), want, at);
    at += got;
    const bool last = got < want || at == part.end;
    const std::string_view piece(input.data(), got);
    std::size_t written = 0;
    if (room - part.length >= Decoder::MaxOutput(got)) {
      written = decoder.Decode(piece, target + part.length, last);
    } else {
      // Near the part's end: through a scratch buffer, so that nothing lands past it.
      scratch.resize(Decoder::MaxOutput(got));
      written = decoder.Decode(piece, scratch.data(), last);
      if (written > room - part.length) {
        part.overflow = true;
        return;
      }
      std::memcpy(target + part.length, scratch.data(), written);
    }
    part.length += written;
    if (decoder.Full()) {
      part.full = true;
      return;
    }
    if (last) break;
  }
}

PartedResult DecodeInOneStream(Encoding kind, const ReadAt& read, std::uint64_t size, const Storage& storage) {
  PartedResult result;
  result.state.encoding.kind = kind;
  const std::span<char> out = storage(Decoder::MaxOutput(static_cast<std::size_t>(size)));
  Decoder decoder(kind, result.state);
  std::string input(kPiece, '\0');
  for (std::uint64_t at = 0;;) {
    // As much as surely fits (a file that grew while it was read is taken as far as it fits).
    const std::size_t room = out.size() - result.length;
    const std::size_t want = std::min(kPiece, room > 16 ? (room - 16) / 2 : 0);
    const std::size_t got = want == 0 ? 0 : read(input.data(), want, at);
    at += got;
    result.length += decoder.Decode(std::string_view(input.data(), got), out.data() + result.length, got < want || want == 0);
    if (decoder.Full()) {
      result.full = true;
      return result;
    }
    if (got < want || want == 0) return result;
  }
}

// Moves `length` bytes at from to the lower address to. Far enough, in rounds of one stretch
// per thread, each no longer than the distance divided by the threads: a round's stretches all
// land below where the round's own stretches start, where only earlier rounds' bytes were.
void MoveDown(char* base, std::size_t from, std::size_t to, std::size_t length, std::size_t least) {
  const std::size_t distance = from - to;
  if (distance == 0) return;
  const std::size_t room = distance / std::max<std::size_t>(least, 1);  // stretches of at least `least`
  const int threads = std::min(zen::edit::Workers(), static_cast<int>(std::min<std::size_t>(room, 64)));
  if (threads < 2) {
    std::memmove(base + to, base + from, length);
    return;
  }
  const std::size_t stretch = distance / static_cast<std::size_t>(threads);
  for (std::size_t done = 0; done < length; done += stretch * static_cast<std::size_t>(threads)) {
    zen::edit::InParallel(threads, [&](int k) {
      const std::size_t at = done + static_cast<std::size_t>(k) * stretch;
      if (at < length) std::memcpy(base + to + at, base + from + at, std::min(stretch, length - at));
    });
  }
}

unsigned UnitAt(Encoding kind, const unsigned char* b) {
  return kind == Encoding::Utf16Le ? static_cast<unsigned>(b[0] | b[1] << 8) : static_cast<unsigned>(b[0] << 8 | b[1]);
}

}  // namespace

std::uint64_t PartStart(Encoding kind, const ReadAt& read, std::uint64_t offset, std::uint64_t size) {
  if (offset == 0 || offset >= size) return std::min(offset, size);
  switch (kind) {
    case Encoding::Utf8: {
      // A byte that is no continuation byte starts a unit, and so does the fourth of four
      // continuation bytes in a row (no character has more than three).
      unsigned char b[4];
      const std::size_t got = read(reinterpret_cast<char*>(b), 4, offset);
      for (std::size_t i = 0; i < got; ++i) {
        if ((b[i] & 0xC0) != 0x80) return offset + i;
      }
      return std::min<std::uint64_t>(offset + 3, size);
    }
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      // Units of two bytes from the file's start; the low half of a pair goes with its high.
      offset += offset % 2;
      if (offset >= size) return size;
      unsigned char b[4];
      if (read(reinterpret_cast<char*>(b), 4, offset - 2) < 4) return size;
      const unsigned before = UnitAt(kind, b);
      const unsigned at = UnitAt(kind, b + 2);
      const bool lowAfterHigh = before >= 0xD800 && before <= 0xDBFF && at >= 0xDC00 && at <= 0xDFFF;
      return lowAfterHigh ? offset + 2 : offset;
    }
    case Encoding::EucJp: {
      // No unit holds a byte below 0x80 but as its first.
      std::string b(kEucResume, '\0');
      const std::size_t got = read(b.data(), b.size(), offset);
      for (std::size_t i = 0; i < got; ++i) {
        if (static_cast<unsigned char>(b[i]) < 0x80) return offset + i;
      }
      return size;
    }
    case Encoding::Cp932:
    case Encoding::Iso2022Jp: break;
  }
  return size;
}

PartedResult DecodeInParts(Encoding kind, const ReadAt& read, std::uint64_t size, const Storage& storage,
                           const PartedDecoding& how) {
  const int most = how.parts > 0 ? how.parts : zen::edit::Workers();
  const std::size_t alignment = std::max<std::size_t>(how.alignment, 1);
  const std::uint64_t partSize = (size / static_cast<std::uint64_t>(most) + alignment) / alignment * alignment;
  std::vector<std::uint64_t> starts{0};
  for (std::uint64_t at = partSize; at < size; at += partSize) {
    const std::uint64_t start = PartStart(kind, read, at, size);
    if (start > starts.back() && start < size) starts.push_back(start);
  }
  if (starts.size() < 2) return DecodeInOneStream(kind, read, size, storage);

  const std::span<char> out = storage(static_cast<std::size_t>(size) + 16);
  std::vector<Part> parts(starts.size());
  for (std::size_t k = 0; k < parts.size(); ++k) {
    parts[k].begin = starts[k];
    parts[k].end = k + 1 < starts.size() ? starts[k + 1] : size;
    parts[k].state.encoding.kind = kind;
  }
  zen::edit::InParallel(static_cast<int>(parts.size()), [&](int k) {
    DecodePart(kind, read, out.data(), k == 0, parts[static_cast<std::size_t>(k)]);
  });
  PartedResult result;
  if (std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.full; })) {
    result.full = true;
    return result;
  }
  if (std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.overflow; })) {
    return DecodeInOneStream(kind, read, size, storage);
  }
  // One table in file order: each part's codes become the whole file's.
  result.state = std::move(parts[0].state);
  std::vector<std::vector<std::uint16_t>> renumber(parts.size());
  for (std::size_t k = 1; k < parts.size(); ++k) {
    auto codes = result.state.table.Absorb(parts[k].state.table);
    if (!codes) {
      result.full = true;
      return result;
    }
    for (std::size_t i = 0; i < codes->size(); ++i) {
      if ((*codes)[i] != docmap::CodeAt(i)) {
        renumber[k] = std::move(*codes);
        break;
      }
    }
  }
  zen::edit::InParallel(static_cast<int>(parts.size()), [&](int k) {
    const Part& part = parts[static_cast<std::size_t>(k)];
    if (!renumber[static_cast<std::size_t>(k)].empty()) {
      RenumberCodes(std::span<char>(out.data() + part.begin, part.length), renumber[static_cast<std::size_t>(k)]);
    }
  });
  for (const Part& part : parts) {
    MoveDown(out.data(), part.begin, result.length, part.length, how.moveStretch);
    result.length += part.length;
  }
  return result;
}

}  // namespace zen::encoding
