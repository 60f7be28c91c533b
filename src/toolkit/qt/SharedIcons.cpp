/*
 * Both lookups fill a cache on the first request and answer from it afterwards, and nothing here
 * removes an entry.
 */
#include "toolkit/qt/SharedIcons.h"

#include "toolkit/qt/Images.h"

namespace zen::qt {

// The key is the icon's address, so equal icons at two addresses get two QIcons. The reference
// returned survives later insertions, since unordered_map does not move its elements.
const QIcon& SharedIcons::of(const zen::res::Icon& icon) {
  auto it = m_icons.find(&icon);
  if (it == m_icons.end()) it = m_icons.emplace(&icon, iconFrom(icon)).first;
  return it->second;
}

QIcon SharedIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const {
  switch (standardIcon) {
    case SP_TitleBarMenuButton:
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_TitleBarShadeButton:
    case SP_TitleBarUnshadeButton:
    case SP_TitleBarContextHelpButton:
    case SP_DockWidgetCloseButton: {
      auto it = m_icons.find(standardIcon);
      // Only the first caller's option and widget count.
      if (it == m_icons.end()) it = m_icons.insert(standardIcon, QProxyStyle::standardIcon(standardIcon, option, widget));
      return *it;
    }
    default:
      return QProxyStyle::standardIcon(standardIcon, option, widget);
  }
}

}  // namespace zen::qt
