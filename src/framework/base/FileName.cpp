#include "FileName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "Cp932.h"

CString DisplayNameFromPath(std::string_view path) {
  return CString(cp932::FromUtf8Replacing(path, cp932::kUnmappedPair).bytes);
}

std::string PathFromDisplayName(std::string_view cp932Text) { return cp932::ToUtf8(cp932Text); }

std::string UserConfigDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : "/";
  }
  return std::string(home) + "/.config";
}
