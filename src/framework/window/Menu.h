// CMenu: menus kept by the framework under serial handles. Item states live here; the
// toolkit shows snapshots of them (MenuEntry) and asks for fresh ones before a popup opens.
#pragma once

#include <vector>

#include "framework/base/CString.h"
#include "framework/base/Types.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Message.h"

class CWnd;

class CMenu {
 public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  // Destroys the attached menu, unless this object only stands in for a handle (FromHandle).
  virtual ~CMenu();

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }

  // The object attached to a live menu; for a menu nobody attached (a submenu), an object
  // that stands in for it until the menu is destroyed. Null for null or stale handles.
  static CMenu* FromHandle(HMENU hMenu);

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // From the registered resource table; texts become CP932.
  BOOL LoadMenu(UINT nIDResource);
  BOOL Attach(HMENU hMenu);
  HMENU Detach();
  // Destroys the menu and its submenus.
  BOOL DestroyMenu();

  UINT GetMenuItemCount() const;
  // The command of the item at nPos; -1 (as UINT) for a popup, 0 for a separator.
  UINT GetMenuItemID(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;  // MF_* of the item, or 0xFFFFFFFF
  int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;

  // Return the previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED or MF_CHECKED), or
  // 0xFFFFFFFF when there is no such item.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

  // nIDNewItem is a command, or with MF_POPUP the submenu's HMENU (which the menu then owns).
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  // Removes the item; DeleteMenu also destroys its submenu, RemoveMenu leaves it alive.
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);

  // Shows the popup with its top-left corner at (x, y) on the screen, after command updating
  // through pWnd (WM_INITMENUPOPUP). Returns when it closes; a chosen command is then posted
  // to pWnd as a menu command (WM_COMMAND), or returned with TPM_RETURNCMD.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* lpRect = nullptr);

 private:
  bool m_bStandIn = false;
  friend struct CMenuAccess;
};

inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT MF_UNCHECKED = 0x0000;

BOOL IsMenu(HMENU hMenu);

namespace zen::window {
// A snapshot of a menu's items, with submenus, for the toolkit.
std::vector<zen::toolkit::MenuEntry> MenuSnapshot(HMENU hMenu);
}  // namespace zen::window
