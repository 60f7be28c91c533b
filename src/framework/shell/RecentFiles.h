// The desktop's list of recently used files, which file managers, open dialogs and the
// desktop's own programs share: "recently-used.xbel" in the user's data directory
// ($XDG_DATA_HOME, else ~/.local/share), read and written with GLib's GBookmarkFile.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zen::shell {

// Where the list is kept, as the environment names it now.
std::string DesktopRecentFilesPath();

// Puts the file (an absolute path, file-system bytes) at the top of the list as a text file
// used by this program (its name, e.g. "zendrile", which also starts it with the file). Other
// programs' entries stay as they are. A list that cannot be read is left alone; false when
// nothing was written.
bool AddToDesktopRecentFiles(std::string_view path, std::string_view program);
// The same for several files in order (the last is the most recent), the list read and
// written once; the paths that are not absolute are passed over. False when nothing was
// written.
bool AddToDesktopRecentFiles(std::span<const std::string> paths, std::string_view program);

}  // namespace zen::shell
