// Resizes a picture by area averaging: each new pixel is the mean of the source area it
// covers, weighted by alpha, so integer enlargements keep the pixels sharp and other sizes
// get smooth edges.
#pragma once

#include "Png.h"

namespace zen::icons {

Picture Scale(const Picture& source, int width, int height);

}  // namespace zen::icons
