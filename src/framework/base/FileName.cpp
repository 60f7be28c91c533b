/*
 * Converts paths to CP932 display text and made-up CP932 names back to UTF-8, and finds the user's
 * base directories from the environment, with the password database as a last resort.
 */
#include "FileName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "Cp932.h"

CString DisplayNameFromPath(std::string_view path) {
  return CString(cp932::FromUtf8Replacing(path, cp932::kUnmappedPair).bytes);
}

std::string PathFromDisplayName(std::string_view cp932Text) { return cp932::ToUtf8(cp932Text); }

namespace {

// $name when it is an absolute path, else the home directory followed by fallback.
std::string XdgDirectory(const char* name, const char* fallback) {
  const char* xdg = std::getenv(name);
  // A relative value is ignored, as is an empty one.
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the account's entry, then to the root.
  if (!home || !home[0]) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : "/";
  }
  return std::string(home) + fallback;
}

}  // namespace

std::string UserConfigDirectory() { return XdgDirectory("XDG_CONFIG_HOME", "/.config"); }

std::string UserStateDirectory() { return XdgDirectory("XDG_STATE_HOME", "/.local/state"); }

std::string UserDataDirectory() { return XdgDirectory("XDG_DATA_HOME", "/.local/share"); }
