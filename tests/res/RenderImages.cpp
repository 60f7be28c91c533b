// Writes the toolbar bitmap and each icon image as a binary PPM, scaled up, over a light
// grey background where pixels are transparent, so that the drawings can be looked at:
//   res_render_images OUTDIR [SCALE]
#include <cstdio>
#include <fstream>
#include <string>

#include "framework/resource/Resources.h"
#include "res/ZendrileResources.h"

namespace {

void WritePpm(const std::string& path, const zen::res::Image& image, std::span<const COLORREF, 16> palette,
              int scale) {
  std::ofstream out(path, std::ios::binary);
  out << "P6 " << image.width * scale << ' ' << image.height * scale << " 255\n";
  for (std::string_view row : image.rows) {
    std::string line;
    for (char c : row) {
      const bool clear = c == '.';
      const int index = c <= '9' ? c - '0' : c - 'a' + 10;
      const COLORREF colour = clear ? RGB(236, 236, 236) : palette[static_cast<std::size_t>(index)];
      for (int i = 0; i < scale; ++i) {
        line += static_cast<char>(GetRValue(colour));
        line += static_cast<char>(GetGValue(colour));
        line += static_cast<char>(GetBValue(colour));
      }
    }
    for (int i = 0; i < scale; ++i) out << line;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [SCALE]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int scale = argc > 2 ? std::stoi(argv[2]) : 1;
  zen::res::SetTable(ZendrileResources());
  for (const auto& bitmap : zen::res::GetTable().bitmaps)
    WritePpm(dir + "/bitmap" + std::to_string(bitmap.id) + ".ppm", bitmap.image, bitmap.palette, scale);
  for (const auto& icon : zen::res::GetTable().icons)
    for (const auto& image : icon.images)
      WritePpm(dir + "/icon" + std::to_string(icon.id) + "_" + std::to_string(image.width) + ".ppm", image,
               icon.palette, scale);
  return 0;
}
