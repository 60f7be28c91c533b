// The freedesktop base directories, as the environment names them at the moment of asking.
#pragma once

#include <string>
#include <vector>

namespace zen::shell {

struct XdgDirs {
  std::string dataHome;                 // $XDG_DATA_HOME or ~/.local/share
  std::vector<std::string> dataDirs;    // $XDG_DATA_DIRS or /usr/local/share:/usr/share
  std::string configHome;               // $XDG_CONFIG_HOME or ~/.config
  std::vector<std::string> configDirs;  // $XDG_CONFIG_DIRS or /etc/xdg
  std::vector<std::string> desktops;    // $XDG_CURRENT_DESKTOP, lower case, in order

  static XdgDirs FromEnvironment();

  // dataHome then dataDirs, each followed by sub ("mime", "applications").
  std::vector<std::string> DataPaths(const std::string& sub) const;
};

}  // namespace zen::shell
