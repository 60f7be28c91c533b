/*
 * Encodes a picture as a PNG wholly in memory, then writes it in one go. The header fields and the
 * deflated rows are built as separate byte vectors, which PutChunk frames one after another behind
 * the signature. The target is opened only after compression succeeds, so a compression failure
 * leaves an existing file untouched.
 */
#include "Png.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

namespace zen::icons {
namespace {

// Most significant byte first, as PNG requires: 0x00000102 goes out as 00 00 01 02.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  // An offset, not a pointer, because the inserts below may reallocate the vector.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture) {
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(picture.width));
  PutU32(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace

  // Each row starts with its filter type, 0 (none).
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& p = picture.at(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  // compressBound gives the worst case; compress2 then overwrites packedSize with the length
  // actually used, hence the resize.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!out) return false;
  // The flush brings out errors still held in the buffer, since the result of the closing fclose
  // is dropped.
  return std::fwrite(file.data(), 1, file.size(), out.get()) == file.size() && std::fflush(out.get()) == 0;
}

}  // namespace zen::icons
