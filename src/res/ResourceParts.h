// The pieces of the program's resource table, one function per kind. Each returns data that
// lives for the whole run; ZendrileResources() puts them together.
#pragma once

#include <span>

#include "framework/resource/Resources.h"

namespace zendrile::resources {

std::span<const zen::res::Menu> Menus();
std::span<const zen::res::AcceleratorTable> Accelerators();
std::span<const zen::res::String> Strings();
std::span<const zen::res::Bitmap> Bitmaps();
std::span<const zen::res::Icon> Icons();
std::span<const zen::res::Toolbar> Toolbars();
std::span<const zen::res::Dialog> Dialogs();

}  // namespace zendrile::resources
