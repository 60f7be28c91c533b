// The icon tool's resizing and PNG writing: sizes made from a resource image, and files whose
// chunks, checksums and pixels read back as written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Png.h"
#include "Scale.h"
#include "TempDir.h"

namespace {

using zen::icons::Picture;
using zen::icons::Rgba;

// Checks scaling by comparing whole pictures pixel by pixel, and PNG writing by taking the written
// file apart again. The file is read with zlib's own checksum and decompression, so the writer is
// not measured against its own code. The one-letter colours below are white, black, red, blue and
// fully transparent, which lets the pictures be written as small grids, row by row.
constexpr Rgba W{255, 255, 255, 255};
constexpr Rgba K{0, 0, 0, 255};
constexpr Rgba R{255, 0, 0, 255};
constexpr Rgba B{0, 0, 255, 255};
constexpr Rgba T{0, 0, 0, 0};

Picture Make(int width, int height, std::vector<Rgba> pixels) { return {width, height, std::move(pixels)}; }

std::string Show(const Picture& p) {
  std::string out;
  for (const Rgba& c : p.pixels)
    out += "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
  return out;
}

TEST(IconScale, EachNewPixelIsTheAlphaWeightedMeanOfTheAreaItCovers) {
  struct Case {
    const char* name;
    Picture source;
    Picture expected;  // also gives the size asked for
  };
  // The mean of 255 and 0 is 127.5, which is expected to round up to 128.
  const Rgba grey{128, 128, 128, 255};
  // From 2 to 3 pixels, each new pixel covers two thirds of an old one: the outer ones lie inside
  // one source pixel, while the middle one takes a third from each side and so mixes them equally.
  // For red beside transparency the alpha is 255 / 2, rounded to 128, but the transparent pixel
  // has no weight in the colour, so red stays 255 instead of darkening.
  const Case cases[] = {
      {"twice as large: every pixel a sharp 2 x 2 block", Make(2, 2, {W, K, R, B}),
       Make(4, 4, {W, W, K, K, W, W, K, K, R, R, B, B, R, R, B, B})},
      {"one and a half times: the middle mixes its neighbours", Make(2, 2, {W, K, K, W}),
       Make(3, 3, {W, grey, K, grey, grey, grey, K, grey, W})},
      {"half the size: each pixel the mean of four", Make(4, 2, {W, K, R, R, K, W, R, R}), Make(2, 1, {grey, R})},
      {"a colour beside transparency keeps its colour, half covered", Make(2, 1, {R, T}),
       Make(1, 1, {Rgba{255, 0, 0, 128}})},
      {"transparency stays transparent", Make(2, 2, {T, T, T, T}), Make(3, 3, std::vector<Rgba>(9, T))},
  };
  for (const Case& c : cases) {
    const Picture out = zen::icons::Scale(c.source, c.expected.width, c.expected.height);
    ASSERT_EQ(out.pixels.size(), c.expected.pixels.size()) << c.name;
    EXPECT_EQ(Show(out), Show(c.expected)) << c.name;
  }
}

// Reads big-endian, PNG's byte order. The cast to unsigned char keeps bytes from 80 hex up from
// being sign-extended over the higher bytes. The caller must make sure four bytes follow.
std::uint32_t U32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}

TEST(IconPng, ChunksAndPixelsReadBackAsWritten) {
  TempDir dir;
  const std::string path = dir.File("icon.png");
  // The last pixel has a low alpha and small colour values, so multiplying the colour by the alpha
  // would show.
  const Picture picture = Make(3, 2, {W, K, T, R, B, Rgba{1, 2, 3, 4}});
  ASSERT_TRUE(zen::icons::WritePng(path, picture));
  const std::string file = *ReadBytes(path);
  ASSERT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  // Walk the chunks: each CRC must match its type and data.
  std::vector<std::string> types;
  std::string idat;
  std::size_t at = 8;
  // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
  // Trailing bytes too few for a chunk end the loop and fail the size check after it.
  while (at + 12 <= file.size()) {
    const std::uint32_t length = U32(file, at);
    const std::string type = file.substr(at + 4, 4);
    const std::string data = file.substr(at + 8, length);
    // The CRC covers the type and the data but not the length field, hence the start at + 4 and
    // the length + 4.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(file.data() + at + 4), length + 4);
    EXPECT_EQ(U32(file, at + 8 + length), static_cast<std::uint32_t>(crc)) << type;
    types.push_back(type);
    if (type == "IHDR") {
      EXPECT_EQ(U32(data, 0), 3u);
      EXPECT_EQ(U32(data, 4), 2u);
      EXPECT_EQ(data.substr(8), std::string("\x08\x06\x00\x00\x00", 5));  // 8-bit RGBA
    }
    if (type == "IDAT") idat += data;
    at += 12 + length;
  }
  EXPECT_EQ(at, file.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  // Two rows, each one filter byte and three pixels of four bytes: 2 * 13 = 26 bytes.
  std::string raw(2 * (1 + 3 * 4), '\0');
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(idat.data()),
                       idat.size()),
            Z_OK);
  // The explicit length is needed because the literal contains zero bytes. Each row starts with
  // filter type 0, meaning the pixels are stored unchanged.
  const std::string expected("\0\xff\xff\xff\xff\0\0\0\xff\0\0\0\0"
                             "\0\xff\0\0\xff\0\0\xff\xff\x01\x02\x03\x04",
                             26);
  EXPECT_EQ(raw.substr(0, rawSize), expected);
}

TEST(IconPng, AFileThatCannotBeWrittenIsReported) {
  TempDir dir;
  // The folder "missing" is never created, so the file cannot be opened.
  EXPECT_FALSE(zen::icons::WritePng(dir.File("missing/icon.png"), Make(1, 1, {W})));
}

}  // namespace
