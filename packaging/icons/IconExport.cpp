// zendrile-icons OUTDIR SIZE...: writes the program's icon (resource IDR_MAINFRAME) as
// OUTDIR/hicolor/NxN/apps/zendrile.png for each SIZE, each made from the resource image
// closest to it from below (the 16 x 16 one up to 31 pixels, else the 32 x 32 one).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <QImage>

#include "framework/resource/Resources.h"
#include "res/Resource.h"
#include "res/ZendrileResources.h"
#include "toolkit/qt/Images.h"

namespace {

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

// By area averaging: each new pixel is the mean of the source area it covers, weighted by
// alpha, so integer enlargements keep the pixels sharp and other sizes get smooth edges. Qt's
// smooth scaling averages areas when it shrinks (it interpolates when it enlarges), so the
// image is first enlarged by whole pixels, which changes no area's mean, to at least the size.
QImage Scaled(const QImage& image, int size) {
  const int factor = (size + image.width() - 1) / image.width();
  const QImage whole = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                           .scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
  return whole.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
    return 2;
  }
  zen::res::SetTable(ZendrileResources());
  const zen::res::Icon* icon = zen::res::FindIcon(IDR_MAINFRAME);
  if (!icon || icon->images.empty()) {
    std::fputs("the program's icon resource is missing\n", stderr);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "%s: not an icon size\n", argv[i]);
      return 2;
    }
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "hicolor" / square / "apps";
    std::error_code ec;
    if (!std::filesystem::create_directories(dir, ec) && ec) {
      std::fprintf(stderr, "%s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    const std::string path = (dir / "zendrile.png").string();
    const QImage source = zen::qt::imageFrom(SourceFor(*icon, size), icon->palette);
    if (!Scaled(source, size).save(QString::fromStdString(path), "PNG")) {
      std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
