// The 16-colour palette of the toolbar bitmap and the icons, in the usual order of the
// system's 16 colours: '0' black ... '7' silver, '8' grey ... 'f' white.
#pragma once

#include <array>

#include "framework/base/Types.h"

namespace zendrile::resources {

inline constexpr std::array<COLORREF, 16> kPalette{
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

}  // namespace zendrile::resources
