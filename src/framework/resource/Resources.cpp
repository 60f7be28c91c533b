#include "Resources.h"

#include <algorithm>

namespace zen::res {
namespace {

Table g_table;

template <typename T>
const T* FindById(std::span<const T> items, UINT id) {
  const auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
  return it == items.end() ? nullptr : &*it;
}

}  // namespace

void SetTable(const Table& table) { g_table = table; }
const Table& GetTable() { return g_table; }

const Menu* FindMenu(UINT id) { return FindById(g_table.menus, id); }
const AcceleratorTable* FindAccelerators(UINT id) { return FindById(g_table.accelerators, id); }
const Bitmap* FindBitmap(UINT id) { return FindById(g_table.bitmaps, id); }
const Icon* FindIcon(UINT id) { return FindById(g_table.icons, id); }
const Toolbar* FindToolbar(UINT id) { return FindById(g_table.toolbars, id); }
const Dialog* FindDialog(UINT id) { return FindById(g_table.dialogs, id); }

bool LoadString(UINT id, CString& out) {
  const String* s = FindById(g_table.strings, id);
  if (!s) {
    out.Empty();
    return false;
  }
  out = Text(s->text);
  return true;
}

CString Text(std::string_view utf8) { return CString::FromUtf8(utf8); }

}  // namespace zen::res
