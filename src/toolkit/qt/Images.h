// The resources' 16-colour images as Qt pixmaps and icons.
#pragma once

#include <span>

#include <QIcon>
#include <QImage>
#include <QList>

#include "framework/resource/Resources.h"

namespace zen::qt {

QImage imageFrom(const zen::res::Image& image, std::span<const COLORREF, 16> palette);
// The strip cut into images of imageWidth pixels, left to right.
QList<QIcon> toolbarIcons(const zen::res::Bitmap& bitmap, int imageWidth, int imageHeight);
QIcon iconFrom(const zen::res::Icon& icon);

}  // namespace zen::qt
