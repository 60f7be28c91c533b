// File names. A path is kept as the file system's own bytes, exactly as the system handed it
// out (command line, directory listing, file dialog), and passed back unchanged, so that
// every existing file can be opened whatever its name. Only for display is a path turned into
// CP932 text: the file system's names are taken as UTF-8, and a character that CP932 cannot
// hold, or a byte that is not UTF-8, becomes a byte that holds no CP932 character, so that it
// shows as the replacement glyph wherever the name appears (titles, menus, messages).
#pragma once

#include <string>
#include <string_view>

#include "CString.h"

CString DisplayNameFromPath(std::string_view path);

// The file-system name for a name the program made up as CP932 text (a new document's
// title offered as the name to save under).
std::string PathFromDisplayName(std::string_view cp932Text);

// The user's configuration directory: $XDG_CONFIG_HOME when it is absolute, else ~/.config.
std::string UserConfigDirectory();
// The user's state directory: $XDG_STATE_HOME when it is absolute, else ~/.local/state.
std::string UserStateDirectory();
// The user's data directory: $XDG_DATA_HOME when it is absolute, else ~/.local/share.
std::string UserDataDirectory();
