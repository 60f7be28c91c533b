// Qt menus built from the framework's menu snapshots. Item states come from the framework's
// command updating: a popup of the menu bar asks for fresh items each time it opens.
#pragma once

#include <vector>

#include <QMenu>

#include "framework/base/Constants.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

enum class MenuUse {
  Bar,    // in the menu bar: a chosen item runs its command in the owner, after the menu closed
  Popup,  // a popup menu the caller runs with exec: the chosen action is the answer
  System, // a window's system menu: a chosen item is a system command of the owner
};

// Replaces the menu's items with these; highlights are reported to owner as MenuSelect.
void fillMenu(QMenu* menu, const std::vector<zen::toolkit::MenuEntry>& items, HWND owner, MenuUse use);

// Fills the menu afresh from the framework's popup each time before it opens.
void refreshOnOpen(QMenu* menu, HWND owner, HMENU popup, MenuUse use);

// The command of an action made by fillMenu (0 for none).
UINT commandOf(const QAction* action);

}  // namespace zen::qt
