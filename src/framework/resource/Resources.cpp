/*
 * Looks resources up by number, first in the program's table and then in the framework tables, in
 * the order they were added. The typed lookups and LoadString all go through Find, which is told
 * by member pointer which span to search; a number found nowhere gives null.
 */
#include "Resources.h"

#include <algorithm>
#include <vector>

namespace zen::res {
namespace {

Table g_table;

std::vector<const Table*>& FrameworkTables() {
  static std::vector<const Table*> tables;
  return tables;
}

template <typename T>
const T* FindById(std::span<const T> items, UINT id) {
  // The first match wins, so a later entry with the same id is not reached.
  const auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
  return it == items.end() ? nullptr : &*it;
}

// The program's table first, then the framework's own.
template <typename T>
const T* Find(std::span<const T> Table::*member, UINT id) {
  if (const T* found = FindById(g_table.*member, id)) return found;
  for (const Table* table : FrameworkTables()) {
    if (const T* found = FindById(table->*member, id)) return found;
  }
  return nullptr;
}

}  // namespace

// Copies the spans but not their entries, so the arrays behind them must outlive the lookups.
void SetTable(const Table& table) { g_table = table; }
const Table& GetTable() { return g_table; }

void AddFrameworkTable(const Table& table) {
  auto& tables = FrameworkTables();
  // Tables are compared by address and kept as pointers, so they must stay alive.
  if (std::find(tables.begin(), tables.end(), &table) == tables.end()) tables.push_back(&table);
}

const Menu* FindMenu(UINT id) { return Find(&Table::menus, id); }
const AcceleratorTable* FindAccelerators(UINT id) { return Find(&Table::accelerators, id); }
const Bitmap* FindBitmap(UINT id) { return Find(&Table::bitmaps, id); }
const Icon* FindIcon(UINT id) { return Find(&Table::icons, id); }
const Toolbar* FindToolbar(UINT id) { return Find(&Table::toolbars, id); }
const Dialog* FindDialog(UINT id) { return Find(&Table::dialogs, id); }

bool LoadString(UINT id, CString& out) {
  const String* s = Find(&Table::strings, id);
  if (!s) {
    out.Empty();
    return false;
  }
  out = Text(s->text);
  return true;
}

CString Text(std::string_view utf8) { return CString::FromUtf8(utf8); }

}  // namespace zen::res
