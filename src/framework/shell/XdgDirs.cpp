/*
 * Builds a snapshot of the search directories from environment variables. FromEnvironment reads
 * each variable once, falls back to fixed defaults where no absolute path is left, and returns a
 * value that later environment changes don't touch. DataPaths then only joins strings and never
 * checks that a directory exists.
 */
#include "framework/shell/XdgDirs.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace zen::shell {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Relative entries are ignored, as the base-directory rules ask.
std::vector<std::string> SplitList(std::string_view list, char separator) {
  std::vector<std::string> parts;
  while (!list.empty()) {
    const auto end = list.find(separator);
    // With no separator left, end is npos and substr takes the whole rest; /a:b::/c yields /a and
    // /c.
    const std::string_view part = list.substr(0, end);
    if (!part.empty() && part.front() == '/') parts.emplace_back(part);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
  return parts;
}

std::string OrHome(const std::string& value, const char* underHome) {
  if (!value.empty() && value.front() == '/') return value;
  return Env("HOME") + underHome;
}

}  // namespace

XdgDirs XdgDirs::FromEnvironment() {
  XdgDirs dirs;
  dirs.dataHome = OrHome(Env("XDG_DATA_HOME"), "/.local/share");
  dirs.dataDirs = SplitList(Env("XDG_DATA_DIRS"), ':');
  if (dirs.dataDirs.empty()) dirs.dataDirs = {"/usr/local/share", "/usr/share"};
  dirs.configHome = OrHome(Env("XDG_CONFIG_HOME"), "/.config");
  dirs.configDirs = SplitList(Env("XDG_CONFIG_DIRS"), ':');
  if (dirs.configDirs.empty()) dirs.configDirs = {"/etc/xdg"};
  const std::string current = Env("XDG_CURRENT_DESKTOP");
  // Views into current, which must outlive the loop. ubuntu:GNOME becomes ubuntu, then gnome.
  std::string_view rest = current;
  while (!rest.empty()) {
    const auto end = rest.find(':');
    std::string name(rest.substr(0, end));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty()) dirs.desktops.push_back(std::move(name));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return dirs;
}

std::vector<std::string> XdgDirs::DataPaths(const std::string& sub) const {
  // The user's directory comes first, so a caller that stops at the first match prefers it over
  // the system ones.
  std::vector<std::string> paths{dataHome + "/" + sub};
  for (const std::string& dir : dataDirs) paths.push_back(dir + "/" + sub);
  return paths;
}

}  // namespace zen::shell
