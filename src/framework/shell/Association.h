// The program the desktop associates with a file's type, found through the freedesktop
// shared MIME database (globs, aliases) and the default-applications lists (mimeapps.list),
// in place of the Windows shell's FindExecutable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/shell/XdgDirs.h"

namespace zen::shell {

// The MIME type of a file name by its glob patterns (the highest weight, then the longest
// pattern wins); aliases resolved. Empty when no pattern matches.
std::string MimeTypeOfName(std::string_view fileName, const XdgDirs& dirs);

// An installed application, from its desktop entry.
struct Application {
  std::string desktopId;  // e.g. "xchm.desktop"
  std::string entryPath;  // the desktop file
  std::string exec;       // its Exec line, unescaped
  // The argument vector that opens path with it; nothing when its Exec line is malformed.
  std::optional<std::vector<std::string>> CommandFor(const std::string& path) const;
};

// The application for a MIME type: the first installed default of the mimeapps.list files in
// their order of precedence (the desktop's own lists before the general ones, configuration
// before data), else the first added association, else the first installed application that
// lists the type; associations removed by a list of higher precedence are skipped.
std::optional<Application> DefaultApplicationFor(std::string_view mimeType, const XdgDirs& dirs);

// The application for fileName in directory, which must exist there.
std::optional<Application> FindExecutable(std::string_view fileName, std::string_view directory,
                                          const XdgDirs& dirs = XdgDirs::FromEnvironment());

}  // namespace zen::shell
