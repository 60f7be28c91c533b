// Icons made once and shared by every window that shows them. Qt keeps the scaled pixmaps of
// an icon in its pixmap cache under the pixmap's own key: an icon made anew for each window
// (or, by the style, for each paint of a title bar) leaves entries there that are never found
// again, and the cache fills up to its limit with them as windows come and go.
#pragma once

#include <unordered_map>

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

#include "framework/resource/Resources.h"

namespace zen::qt {

// The resources' icons, one QIcon each.
class SharedIcons {
 public:
  const QIcon& of(const zen::res::Icon& icon);

 private:
  std::unordered_map<const zen::res::Icon*, QIcon> m_icons;
};

// The application's style with its title-bar and dock-button icons (which depend on nothing
// but their kind) made once each.
class SharedIconsStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  mutable QHash<int, QIcon> m_icons;
};

}  // namespace zen::qt
