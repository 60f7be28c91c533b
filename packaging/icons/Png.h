// Writes 8-bit RGBA images as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zen::icons {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // rows from the top
  Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Writes picture to path; false (and errno set by the system) when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace zen::icons
