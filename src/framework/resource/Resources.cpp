/*
 * Keeps the program's resource table and answers lookups by number from it, then from the
 * framework's. Strings go another way: SetTable hands them to the string table.
 */
#include "Resources.h"

#include <algorithm>

#include "FrameworkResources.h"

namespace zen::res {
namespace {

// Empty until SetTable runs; until then lookups find the framework's entries only.
Table g_table;

template <typename T>
const T* FindById(std::span<const T> items, UINT id) {
  // The first entry wins if an id occurs twice.
  const auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
  return it == items.end() ? nullptr : &*it;
}

// The program's table first, then the framework's own.
template <typename T>
const T* Find(std::span<const T> Table::*member, UINT id) {
  // A program dialog numbered 1540 thus hides the framework's find dialog.
  if (const T* found = FindById(g_table.*member, id)) return found;
  return FindById(FrameworkTable().*member, id);
}

}  // namespace

void SetTable(const Table& table) {
  // Copies the spans, not the entries they point to.
  g_table = table;
  SetProgramStrings(table.strings);
}
const Table& GetTable() { return g_table; }

const Menu* FindMenu(UINT id) { return Find(&Table::menus, id); }
const AcceleratorTable* FindAccelerators(UINT id) { return Find(&Table::accelerators, id); }
const Bitmap* FindBitmap(UINT id) { return Find(&Table::bitmaps, id); }
const Icon* FindIcon(UINT id) { return Find(&Table::icons, id); }
const Toolbar* FindToolbar(UINT id) { return Find(&Table::toolbars, id); }
const Dialog* FindDialog(UINT id) { return Find(&Table::dialogs, id); }

}  // namespace zen::res
