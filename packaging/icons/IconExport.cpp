// zendrile-icons OUTDIR SIZE...: writes the program's icon (resource IDR_MAINFRAME) as
// OUTDIR/hicolor/NxN/apps/zendrile.png for each SIZE, each made from the resource image
// closest to it from below (the 16 x 16 one up to 31 pixels, else the 32 x 32 one).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Png.h"
#include "Scale.h"
#include "framework/resource/Resources.h"
#include "res/Resource.h"
#include "res/ZendrileResources.h"

namespace {

using zen::icons::Picture;
using zen::icons::Rgba;

// Takes '0' to '9' and lower-case 'a' to 'f' only: 'b' gives 98 - 97 + 10 = 11, an index into the
// 16-colour palette.
int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

Picture FromResource(const zen::res::Image& image, std::span<const COLORREF, 16> palette) {
  Picture out{image.width, image.height, std::vector<Rgba>(static_cast<std::size_t>(image.width * image.height))};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const char c = image.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      // A '.' pixel keeps the value the vector gave it; every other pixel gets its palette colour
      // with alpha 255.
      if (c == '.') continue;
      const COLORREF colour = palette[static_cast<std::size_t>(HexDigit(c))];
      out.at(x, y) = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 255};
    }
  }
  return out;
}

// The largest image no larger than size, or the smallest when all are larger.
const zen::res::Image& SourceFor(const zen::res::Icon& icon, int size) {
  // Needs at least one image, since smallest is dereferenced when nothing fits; main checks this
  // first. With widths 16 and 32, size 24 picks 16, size 48 picks 32, and size 8 fits neither, so
  // smallest gives 16.
  const zen::res::Image* best = nullptr;
  const zen::res::Image* smallest = nullptr;
  for (const zen::res::Image& image : icon.images) {
    if (!smallest || image.width < smallest->width) smallest = &image;
    if (image.width <= size && (!best || image.width > best->width)) best = &image;
  }
  return best ? *best : *smallest;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
    return 2;
  }
  // The table must be set before FindIcon looks the icon up in it.
  zen::res::SetTable(ZendrileResources());
  const zen::res::Icon* icon = zen::res::FindIcon(IDR_MAINFRAME);
  if (!icon || icon->images.empty()) {
    std::fputs("the program's icon resource is missing\n", stderr);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    // atoi gives 0 for text without a leading number, so the range check rejects that as well.
    // Sizes are handled in turn, so icons written before a bad argument stay on disk.
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "%s: not an icon size\n", argv[i]);
      return 2;
    }
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "hicolor" / square / "apps";
    std::error_code ec;
    // The error code overload keeps a failure here from throwing; a directory that could not be
    // made shows up when WritePng cannot write its file.
    std::filesystem::create_directories(dir, ec);
    const std::string path = (dir / "zendrile.png").string();
    // Each size starts again from the resource image, never from an icon scaled earlier, so the
    // order of the arguments does not affect the pictures.
    const Picture source = FromResource(SourceFor(*icon, size), icon->palette);
    if (!zen::icons::WritePng(path, zen::icons::Scale(source, size, size))) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
    }
  }
  return 0;
}
