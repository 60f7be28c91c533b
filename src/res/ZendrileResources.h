// The program's user-interface resources: menus, accelerators, strings, the toolbar with its
// bitmap, icons and dialog templates. Registered once at start with zen::res::SetTable.
#pragma once

#include "framework/resource/Resources.h"

const zen::res::Table& ZendrileResources();
