#include "Scale.h"

#include <algorithm>
#include <cstdint>

namespace zen::icons {
namespace {

// How much of source cell s (of n) lies under target cell t (of m), in units of 1 / m of a
// source cell: the cells' extents compared on a common scale of n * m.
std::int64_t Overlap(int s, int n, int t, int m) {
  const std::int64_t from = std::max<std::int64_t>(std::int64_t{s} * m, std::int64_t{t} * n);
  const std::int64_t to = std::min<std::int64_t>(std::int64_t{s + 1} * m, std::int64_t{t + 1} * n);
  return std::max<std::int64_t>(0, to - from);
}

std::uint8_t Rounded(std::int64_t sum, std::int64_t total) {
  return static_cast<std::uint8_t>((sum + total / 2) / total);
}

}  // namespace

Picture Scale(const Picture& source, int width, int height) {
  Picture out{width, height, std::vector<Rgba>(static_cast<std::size_t>(width * height))};
  const std::int64_t area = std::int64_t{source.width} * source.height;
  for (int ty = 0; ty < height; ++ty) {
    for (int tx = 0; tx < width; ++tx) {
      std::int64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = ty * source.height / height; sy < source.height; ++sy) {
        const std::int64_t wy = Overlap(sy, source.height, ty, height);
        if (wy == 0) break;
        for (int sx = tx * source.width / width; sx < source.width; ++sx) {
          const std::int64_t wx = Overlap(sx, source.width, tx, width);
          if (wx == 0) break;
          const Rgba& p = source.at(sx, sy);
          const std::int64_t w = wx * wy * p.a;  // colours weighted by alpha
          r += w * p.r;
          g += w * p.g;
          b += w * p.b;
          a += w;
        }
      }
      if (a == 0) continue;  // wholly transparent
      out.at(tx, ty) = {Rounded(r, a), Rounded(g, a), Rounded(b, a), Rounded(a, area)};
    }
  }
  return out;
}

}  // namespace zen::icons
