// The icon tool as the build runs it: the sizes it writes from the program's icon bitmaps,
// each pixel the alpha-weighted mean of the bitmap area it covers, and the failures it reports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <QImage>

#include "TempDir.h"
#include "framework/resource/Resources.h"
#include "res/Resource.h"
#include "res/ZendrileResources.h"

namespace {

// Colour and alpha from 0 to 255.
struct Pixel {
  double r = 0, g = 0, b = 0, a = 0;
};

// The program's icon bitmap of the given width, read from the resource as it is written: one
// palette digit per pixel, "." for a transparent one.
std::vector<Pixel> Bitmap(int width) {
  zen::res::SetTable(ZendrileResources());
  const zen::res::Icon* icon = zen::res::FindIcon(IDR_MAINFRAME);
  std::vector<Pixel> out;
  for (const zen::res::Image& image : icon->images) {
    if (image.width != width) continue;
    for (const std::string_view row : image.rows) {
      for (const char c : row) {
        if (c == '.') {
          out.push_back({});
          continue;
        }
        const COLORREF colour = icon->palette[static_cast<std::size_t>(std::stoi(std::string(1, c), nullptr, 16))];
        out.push_back({double(GetRValue(colour)), double(GetGValue(colour)), double(GetBValue(colour)), 255});
      }
    }
  }
  return out;
}

// How much of [from, from + 1) / n lies in [to, to + 1) / m, as a part of the unit.
double Overlap(int from, int n, int to, int m) {
  return std::max(0.0, std::min(double(from + 1) / n, double(to + 1) / m) - std::max(double(from) / n, double(to) / m));
}

// Pixel (x, y) of the bitmap (n x n) shown at size x size: the colours under it weighted by how
// much of each bitmap pixel it covers and by that pixel's alpha; its alpha the covered mean.
Pixel AreaMean(const std::vector<Pixel>& bitmap, int n, int size, int x, int y) {
  Pixel sum;
  double weights = 0;
  for (int sy = 0; sy < n; ++sy) {
    for (int sx = 0; sx < n; ++sx) {
      const Pixel& p = bitmap[static_cast<std::size_t>(sy * n + sx)];
      const double w = Overlap(sx, n, x, size) * Overlap(sy, n, y, size) * p.a;
      sum.r += w * p.r;
      sum.g += w * p.g;
      sum.b += w * p.b;
      weights += w;
    }
  }
  if (weights == 0) return {};
  return {sum.r / weights, sum.g / weights, sum.b / weights, weights * size * size};
}

class IconTool : public ::testing::Test {
 protected:
  // The tool's exit status, its error output kept in Errors().
  int Run(const std::string& arguments) {
    const std::string command = std::string(ZEN_TEST_ICON_TOOL) + " " + arguments + " 2>" + m_dir.File("errors");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() const { return ReadBytes(m_dir.File("errors")).value_or(""); }
  std::string Out() const { return m_dir.File("out"); }
  std::string IconFile(int size) const {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    return Out() + "/hicolor/" + square + "/apps/zendrile.png";
  }

  TempDir m_dir;
};

TEST_F(IconTool, EachSizeIsTheAreaMeanOfTheBitmapClosestFromBelow) {
  struct Case {
    const char* name;
    int size;
    int bitmap;     // the bitmap it is made from
    double within;  // of the exact mean, in steps of 1 / 255: Qt averages in 8-bit premultiplied colours
  };
  const Case cases[] = {
      {"the small bitmap pixel for pixel", 16, 16, 0},
      {"the large bitmap pixel for pixel", 32, 32, 0},
      {"twice the large bitmap: sharp 2 x 2 blocks", 64, 32, 0},
      {"between the bitmaps: the small one with smooth edges", 22, 16, 1},
      {"one and a half times the small bitmap", 24, 16, 1},
      {"smaller than either: the small bitmap shrunk", 12, 16, 1},
  };
  std::string sizes;
  for (const Case& c : cases) sizes += " " + std::to_string(c.size);
  ASSERT_EQ(Run(Out() + sizes), 0) << Errors();

  for (const Case& c : cases) {
    const QImage image(QString::fromStdString(IconFile(c.size)));
    ASSERT_EQ(image.width(), c.size) << c.name;
    ASSERT_EQ(image.height(), c.size) << c.name;
    const std::vector<Pixel> bitmap = Bitmap(c.bitmap);
    ASSERT_EQ(bitmap.size(), static_cast<std::size_t>(c.bitmap * c.bitmap)) << c.name;
    double worst = 0;
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        const Pixel want = AreaMean(bitmap, c.bitmap, c.size, x, y);
        const QRgb got = image.pixel(x, y);
        worst = std::max(worst, std::abs(qAlpha(got) - want.a));
        if (qAlpha(got) == 0 && std::round(want.a) == 0) continue;  // no colour to see
        // Colours count as much as they show: as premultiplied by their alpha.
        const double alpha = want.a / 255;
        worst = std::max({worst, std::abs(qRed(got) - want.r) * alpha, std::abs(qGreen(got) - want.g) * alpha,
                          std::abs(qBlue(got) - want.b) * alpha});
      }
    }
    EXPECT_LE(worst, c.within + 0.5) << c.name;  // 0.5: the rounding to whole steps
  }
}

TEST_F(IconTool, WhatCannotBeDoneEndsWithAStatusAndSaysWhere) {
  std::filesystem::create_directories(Out());
  WriteBytes(m_dir.File("file"), "x");
  std::filesystem::create_directories(IconFile(24));  // a folder where the icon would go
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    std::string said;  // in the error output
  };
  const Case cases[] = {
      {"no size", Out(), 2, "usage"},
      {"a size that is no number", Out() + " big", 2, "big: not an icon size"},
      {"a size beyond 1024", Out() + " 1025", 2, "1025: not an icon size"},
      {"a file where the folder would go", m_dir.File("file") + " 16", 1, m_dir.File("file")},
      {"a folder where the icon would go", Out() + " 24", 1, IconFile(24)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.arguments), c.status) << c.name;
    EXPECT_NE(Errors().find(c.said), std::string::npos) << c.name << ": " << Errors();
  }
}

}  // namespace
