/*
 * Builds one table from the resource spans on the first call; being static, it keeps the returned
 * reference valid for later callers.
 */
#include "res/ZendrileResources.h"

#include "res/ResourceParts.h"

const zen::res::Table& ZendrileResources() {
  namespace parts = zendrile::resources;
  static const zen::res::Table table{
      .menus = parts::Menus(),
      .accelerators = parts::Accelerators(),
      .strings = parts::Strings(),
      .bitmaps = parts::Bitmaps(),
      .icons = parts::Icons(),
      .toolbars = parts::Toolbars(),
      .dialogs = parts::Dialogs(),
  };
  return table;
}
