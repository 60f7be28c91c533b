// CMenu: menus under serial handles, built from resources or item by item.
#include "framework/window/Menu.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "framework/resource/Resources.h"
#include "framework/window/App.h"
#include "framework/window/Session.h"
#include "framework/window/Wnd.h"

namespace {

// A popup entry keeps its id at 0 and names its submenu by handle; the submenu is a record of its
// own in the table, destroyed along with the menu that holds the entry.
struct Item {
  UINT id = 0;
  UINT flags = 0;
  CString text;
  HMENU popup = nullptr;
};

struct MenuData {
  std::vector<Item> items;
  CMenu* attached = nullptr;          // the object that owns the menu, if any
  std::unique_ptr<CMenu> standIn;     // the object FromHandle hands out otherwise
};

// The map keeps its elements in place as it grows, so a MenuData pointer from Find holds until
// that menu is removed. A handle that is not in the table gives null.
class MenuTable {
 public:
  HMENU Add() {
    const std::uintptr_t serial = zen::window::detail::NewHandle();
    // Indexing creates the empty record; without it Find would not know the new handle.
    m_menus[serial];
    return reinterpret_cast<HMENU>(serial);
  }
  MenuData* Find(HMENU h) {
    auto it = m_menus.find(reinterpret_cast<std::uintptr_t>(h));
    return it == m_menus.end() ? nullptr : &it->second;
  }
  void Remove(HMENU h) { m_menus.erase(reinterpret_cast<std::uintptr_t>(h)); }

 private:
  std::unordered_map<std::uintptr_t, MenuData> m_menus;
};

MenuTable& Menus() { return zen::window::SessionPart<MenuTable>(); }


// Removes a menu and, recursively, its submenus. The submenu handles are copied first because the
// items go with the record, and the record goes before the recursion, so a menu reached twice is
// simply not found the second time.
void Destroy(HMENU h) {
  MenuData* data = Menus().Find(h);
  if (!data) return;
  std::vector<HMENU> subs;
  for (const Item& item : data->items) {
    if (item.popup) subs.push_back(item.popup);
  }
  // The owning object outlives the menu; with its handle cleared, its destructor has nothing left
  // to destroy.
  if (data->attached) data->attached->m_hMenu = nullptr;
  std::unique_ptr<CMenu> standIn = std::move(data->standIn);
  Menus().Remove(h);
  if (standIn) standIn->m_hMenu = nullptr;
  for (HMENU sub : subs) Destroy(sub);
}

// The item an operation names: its menu and index. By command, submenus are searched too.
struct Located {
  MenuData* menu = nullptr;
  std::size_t index = 0;
};

// By position only this menu is looked at, and an index past the end finds nothing. By command the
// menu's own items come first, then each submenu in depth, and the first match wins. Popup entries
// and separators can be named only by position.
Located Locate(HMENU h, UINT nItem, UINT nFlags) {
  MenuData* data = Menus().Find(h);
  if (!data) return {};
  if (nFlags & MF_BYPOSITION) {
    return nItem < data->items.size() ? Located{data, nItem} : Located{};
  }
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const Item& item = data->items[i];
    if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == nItem) return {data, i};
  }
  for (const Item& item : data->items) {
    if (item.popup) {
      if (Located found = Locate(item.popup, nItem, nFlags); found.menu) return found;
    }
  }
  return {};
}

Item MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR text) {
  Item item;
  // MF_BYPOSITION says how the caller named the place, not what the item is, so it is not stored.
  item.flags = nFlags & ~(MF_BYPOSITION);
  if (nFlags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(nIDNewItem);
  } else if (!(nFlags & MF_SEPARATOR)) {
    item.id = static_cast<UINT>(nIDNewItem);
  }
  item.text = CString(text);
  return item;
}

// Builds submenus before the entry that refers to them, and returns a menu that no CMenu owns yet;
// LoadMenu attaches it.
HMENU Build(const std::vector<zen::res::MenuItem>& items) {
  const HMENU h = Menus().Add();
  for (const auto& source : items) {
    Item item;
    item.flags = source.flags;
    item.text = zen::res::Text(source.text);
    if (source.flags & MF_POPUP) {
      item.popup = Build(source.items);
    } else {
      item.id = source.id;
    }
    Menus().Find(h)->items.push_back(std::move(item));
  }
  return h;
}

}  // namespace

CMenu::~CMenu() {
  if (!m_bStandIn) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  MenuData* data = Menus().Find(hMenu);
  if (!data) return nullptr;
  if (data->attached) return data->attached;
  if (!data->standIn) {
    data->standIn = std::make_unique<CMenu>();
    data->standIn->m_hMenu = hMenu;
    data->standIn->m_bStandIn = true;
  }
  return data->standIn.get();
}

BOOL IsMenu(HMENU hMenu) { return Menus().Find(hMenu) ? TRUE : FALSE; }

// One object per menu and one menu per object: fails when either side is already taken, or the
// handle is unknown.
BOOL CMenu::Attach(HMENU hMenu) {
  MenuData* data = Menus().Find(hMenu);
  if (!data || m_hMenu || data->attached) return FALSE;
  data->attached = this;
  m_hMenu = hMenu;
  return TRUE;
}

// The menu stays in the table without an owner, so the caller now has to attach or destroy it, or
// place it in another menu as a popup.
HMENU CMenu::Detach() {
  const HMENU h = m_hMenu;
  if (MenuData* data = Menus().Find(h); data && data->attached == this) data->attached = nullptr;
  m_hMenu = nullptr;
  return h;
}

// The handle is tested first, so an object that already has a menu adds no stray record to the
// table.
BOOL CMenu::CreateMenu() { return !m_hMenu && Attach(Menus().Add()); }
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::LoadMenu(UINT nIDResource) {
  if (m_hMenu) return FALSE;
  const zen::res::Menu* menu = zen::res::FindMenu(nIDResource);
  return menu ? Attach(Build(menu->items)) : FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  const HMENU h = m_hMenu;
  m_hMenu = nullptr;
  Destroy(h);
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
  MenuData* data = Menus().Find(m_hMenu);
  return data ? static_cast<UINT>(data->items.size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const {
  MenuData* data = Menus().Find(m_hMenu);
  if (!data || nPos < 0 || static_cast<std::size_t>(nPos) >= data->items.size()) return static_cast<UINT>(-1);
  const Item& item = data->items[static_cast<std::size_t>(nPos)];
  // A popup entry has no command, so it gives -1 like a bad position; a separator gives 0.
  if (item.popup) return static_cast<UINT>(-1);
  return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  Located at = Locate(m_hMenu, nID, nFlags);
  return at.menu ? at.menu->items[at.index].flags : 0xFFFFFFFF;
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  Located at = Locate(m_hMenu, nIDItem, nFlags);
  if (!at.menu) return 0;
  const CString& text = at.menu->items[at.index].text;
  // Without a usable buffer the full length is returned, so a caller can ask for the size first.
  if (!lpString || nMaxCount <= 0) return text.GetLength();
  // One place is kept for the terminator: a text of 5 with nMaxCount 4 copies 3 and returns 3.
  const int n = std::min(text.GetLength(), nMaxCount - 1);
  std::memcpy(lpString, text.c_str(), static_cast<std::size_t>(n));
  lpString[n] = '\0';
  return n;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  Located at = Locate(m_hMenu, nIDItem, nFlags);
  rString = at.menu ? at.menu->items[at.index].text : CString();
  return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  MenuData* data = Menus().Find(m_hMenu);
  if (!data || nPos < 0 || static_cast<std::size_t>(nPos) >= data->items.size()) return nullptr;
  return FromHandle(data->items[static_cast<std::size_t>(nPos)].popup);
}

// nEnable carries both the way of naming the item (MF_BYPOSITION) and the new state; with neither
// MF_GRAYED nor MF_DISABLED in it, the item becomes enabled. Returns the old state bits, or
// 0xFFFFFFFF when there is no such item.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  Located at = Locate(m_hMenu, nIDEnableItem, nEnable);
  if (!at.menu) return 0xFFFFFFFF;
  Item& item = at.menu->items[at.index];
  const UINT old = item.flags & (MF_GRAYED | MF_DISABLED);
  item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  Located at = Locate(m_hMenu, nIDCheckItem, nCheck);
  if (!at.menu) return 0xFFFFFFFF;
  Item& item = at.menu->items[at.index];
  const UINT old = item.flags & MF_CHECKED;
  item.flags = (item.flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
  return old;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* data = Menus().Find(m_hMenu);
  if (!data) return FALSE;
  data->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* data = Menus().Find(m_hMenu);
  if (!data) return FALSE;
  // A position at or past the end appends: with 3 items, position 3 or (UINT)-1 adds a fourth.
  if ((nFlags & MF_BYPOSITION) && nPosition >= data->items.size()) return AppendMenu(nFlags, nIDNewItem, lpszNewItem);
  Located at = Locate(m_hMenu, nPosition, nFlags);
  if (!at.menu) return FALSE;
  // By command the item may lie in a submenu, and the new one then goes in before it there, not in
  // this menu.
  at.menu->items.insert(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index),
                        MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  Located at = Locate(m_hMenu, nPosition, nFlags);
  if (!at.menu) return FALSE;
  Item& item = at.menu->items[at.index];
  // A submenu that the new entry no longer refers to would be left without a parent, so it is
  // destroyed; passing the same handle again keeps it.
  if (item.popup && item.popup != reinterpret_cast<HMENU>(nIDNewItem)) Destroy(item.popup);
  item = MakeItem(nFlags, nIDNewItem, lpszNewItem);
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  Located at = Locate(m_hMenu, nPosition, nFlags);
  if (!at.menu) return FALSE;
  const HMENU popup = at.menu->items[at.index].popup;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  // The entry is gone from its menu by now, so no item there still names the submenu while it is
  // destroyed.
  if (popup) Destroy(popup);
  return TRUE;
}

// Unlike DeleteMenu, leaves a removed entry's submenu alive, for the caller to use again or
// destroy.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  Located at = Locate(m_hMenu, nPosition, nFlags);
  if (!at.menu) return FALSE;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT*) {
  if (!m_hMenu || !pWnd || !::IsWindow(pWnd->m_hWnd)) return FALSE;
  // Handles are kept instead of the pointers, since the handlers run below may destroy this menu
  // object or the window.
  const HMENU self = m_hMenu;
  const HWND owner = pWnd->m_hWnd;
  pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(self), 0);
  if (!IsMenu(self) || !::IsWindow(owner)) return FALSE;
  // Taken after WM_INITMENUPOPUP, so the toolkit shows the items as the handlers left them.
  auto items = zen::window::MenuSnapshot(self);
  UINT chosen = zen::toolkit::Current()->TrackPopupMenu({owner, &items, POINT{x, y}, nFlags});
  if (chosen) {
    // Only an item shown enabled can be chosen.
    const Located at = Locate(self, chosen, MF_BYCOMMAND);
    // Looked up anew because the menu may have changed or gone while it was shown; a command no
    // longer found counts as no choice.
    if (!at.menu || (at.menu->items[at.index].flags & (MF_GRAYED | MF_DISABLED))) chosen = 0;
  }
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted, not sent, so the command runs from the message loop after this call has returned.
  // Without TPM_RETURNCMD the result is TRUE even when nothing was chosen.
  if (chosen) ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

namespace zen::window {

// Copies the whole tree, submenus included, so the toolkit works on its own entries and later
// changes to the menu do not reach them. An unknown handle gives an empty list.
std::vector<toolkit::MenuEntry> MenuSnapshot(HMENU hMenu) {
  std::vector<toolkit::MenuEntry> entries;
  MenuData* data = Menus().Find(hMenu);
  if (!data) return entries;
  for (const Item& item : data->items) {
    toolkit::MenuEntry entry;
    entry.id = item.popup ? 0 : item.id;
    entry.flags = item.flags | (item.popup ? MF_POPUP : 0);
    entry.text = item.text.str();
    if (item.popup) {
      entry.popup = item.popup;
      entry.items = MenuSnapshot(item.popup);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace zen::window

namespace zen::msgmap {
CMenu* MenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }
}  // namespace zen::msgmap
