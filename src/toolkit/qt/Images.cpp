/*
 * Draws images stored as rows of text, one character per pixel, into QImages through a 16-entry
 * palette, and builds toolbar icons and multi-image icons from them.
 */
#include "toolkit/qt/Images.h"

#include <QPixmap>

#include "toolkit/qt/Colors.h"

namespace zen::qt {
namespace {

int paletteIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // '.': transparent
}

}  // namespace

QImage imageFrom(const zen::res::Image& image, std::span<const COLORREF, 16> palette) {
  QImage out(image.width, image.height, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  // Bounded by both the declared size and the rows present: missing rows, and the ends of short
  // ones, stay transparent from the fill.
  for (int y = 0; y < image.height && y < static_cast<int>(image.rows.size()); ++y) {
    const std::string_view row = image.rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < image.width && x < static_cast<int>(row.size()); ++x) {
      const int index = paletteIndex(row[static_cast<std::size_t>(x)]);
      if (index < 0) continue;
      out.setPixel(x, y, colorFrom(palette[static_cast<std::size_t>(index)]).rgb());
    }
  }
  return out;
}

QList<QIcon> toolbarIcons(const zen::res::Bitmap& bitmap, int imageWidth, int imageHeight) {
  QList<QIcon> icons;
  if (imageWidth <= 0) return icons;
  const QImage strip = imageFrom(bitmap.image, bitmap.palette);
  // Only whole images are cut: a strip 100 pixels wide with 16-pixel images gives six icons, and
  // the last 4 pixels are left out.
  for (int x = 0; x + imageWidth <= strip.width(); x += imageWidth) {
    const QPixmap pixmap = QPixmap::fromImage(strip.copy(x, 0, imageWidth, imageHeight));
    QIcon icon(pixmap);
    icons.append(icon);
  }
  return icons;
}

QIcon iconFrom(const zen::res::Icon& icon) {
  QIcon out;
  // The images all go into one QIcon, which lets Qt pick the best fit for the size requested.
  for (const zen::res::Image& image : icon.images) out.addPixmap(QPixmap::fromImage(imageFrom(image, icon.palette)));
  return out;
}

}  // namespace zen::qt
