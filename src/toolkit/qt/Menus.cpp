/*
 * Turns the framework's menu entries into Qt menus and sends hovers and choices back to it through
 * the sink. fillMenu builds one level and recurses for submenus; refreshOnOpen makes a menu run
 * fillMenu again whenever it is about to show, so the two call each other down the tree. The
 * command number rides on each action as a dynamic property, which commandOf reads back.
 */
#include "toolkit/qt/Menus.h"

#include <QTimer>

#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

const char* const kCommandProperty = "zenCommand";

}  // namespace

void refreshOnOpen(QMenu* menu, HWND owner, HMENU popup, MenuUse use) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, owner, popup, use] {
    fillMenu(menu, zen::toolkit::sink::UpdateMenuPopup(owner, popup), owner, use);
  });
}

UINT commandOf(const QAction* action) {
  return action ? action->property(kCommandProperty).toUInt() : 0;
}

void fillMenu(QMenu* menu, const std::vector<zen::toolkit::MenuEntry>& items, HWND owner, MenuUse use) {
  // clear() removes a submenu's entry but not the submenu, which is a child object of this menu.
  // Without this loop each refill would leave another set of hidden children behind. Direct
  // children are enough, as deeper menus go with their parents.
  for (QMenu* old : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    menu->removeAction(old->menuAction());
    old->deleteLater();
  }
  menu->clear();
  for (const zen::toolkit::MenuEntry& entry : items) {
    if (entry.flags & MF_SEPARATOR) {
      menu->addSeparator();
      continue;
    }
    const bool enabled = !(entry.flags & (MF_GRAYED | MF_DISABLED));
    if (entry.flags & MF_POPUP) {
      auto* sub = new QMenu(fromCp932(entry.text), menu);
      fillMenu(sub, entry.items, owner, use);
      // The submenu has been filled already, so it has content even before its first opening
      // refreshes it.
      if (entry.popup) refreshOnOpen(sub, owner, entry.popup, use);
      sub->menuAction()->setEnabled(enabled);
      menu->addMenu(sub);
      continue;
    }
    // The text after "\t" is the accelerator's; Qt's menus show it right-aligned, as is.
    QAction* action = menu->addAction(fromCp932(entry.text));
    const UINT id = entry.id;
    action->setProperty(kCommandProperty, id);
    action->setEnabled(enabled);
    if (entry.flags & MF_CHECKED) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    QObject::connect(action, &QAction::hovered, menu, [owner, id] { zen::toolkit::sink::MenuSelect(owner, id); });
    if (use == MenuUse::Bar) {
      QObject::connect(action, &QAction::triggered, menu, [owner, id] {
        // Run once the menu has closed: the command may rebuild the very menu it came from.
        QTimer::singleShot(0, [owner, id] { zen::toolkit::sink::Command(owner, id); });
      });
    } else if (use == MenuUse::System) {
      QObject::connect(action, &QAction::triggered, menu, [owner, id] {
        QTimer::singleShot(0, [owner, id] { zen::toolkit::sink::SysCommand(owner, id); });
      });
    }
  }
}

}  // namespace zen::qt
