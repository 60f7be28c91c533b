/*
 * Finds the desktop application that opens a file, from the freedesktop.org MIME and desktop entry
 * files in the directories of an XdgDirs. FindExecutable goes from file name to MIME type by glob
 * patterns, never looking into the file, and from there to an application. The mimeapps lists are
 * asked first, then the installed entries' own MimeType keys. Types are brought to their canonical
 * names before they are compared, so aliases match on either side. Nothing is kept between calls:
 * each lookup reads the files again and sees changes at once.
 */
#include "framework/shell/Association.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "framework/shell/DesktopEntry.h"
#include "framework/shell/SmallFile.h"

namespace zen::shell {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, and a plain char may be negative
  // for bytes from 0x80 up, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Each directory's aliases ("alias canonical" lines); the first directory naming an alias wins.
std::map<std::string, std::string> ReadAliases(const XdgDirs& dirs) {
  std::map<std::string, std::string> aliases;
  for (const std::string& dir : dirs.DataPaths("mime")) {
    const std::optional<std::string> text = ReadSmallFile(dir + "/aliases");
    if (!text) continue;
    ForEachLine(*text, [&](std::string_view line) {
      const auto blank = line.find(' ');
      if (blank == std::string_view::npos || line.empty() || line.front() == '#') return;
      // Trailing blanks and a carriage return are cut off below, or the name would not equal the
      // same type read elsewhere: "a/x a/y \r" maps "a/x" to "a/y".
      std::string_view canonical = line.substr(blank + 1);
      while (!canonical.empty() && (canonical.back() == ' ' || canonical.back() == '\r')) canonical.remove_suffix(1);
      if (!canonical.empty()) aliases.try_emplace(std::string(line.substr(0, blank)), canonical);
    });
  }
  return aliases;
}

// One lookup, with no following of an alias to another alias. A type that is no alias is returned
// as it came.
std::string Canonical(const std::map<std::string, std::string>& aliases, const std::string& type) {
  const auto it = aliases.find(type);
  return it == aliases.end() ? type : it->second;
}

struct GlobMatch {
  // Below any weight of 0 or more, so the first matching glob is taken even at weight 0.
  int weight = -1;
  std::size_t length = 0;
  std::string type;
};

void Consider(GlobMatch& best, int weight, std::string_view type, std::string_view glob, bool caseSensitive,
              std::string_view fileName) {
  const std::string pattern(caseSensitive ? std::string(glob) : Lower(glob));
  const std::string name(caseSensitive ? std::string(fileName) : Lower(fileName));
  // fnmatch returns 0 for a match. With no flags, "*" also matches a leading dot. The copies above
  // give it the null-terminated strings that a string_view does not promise.
  if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) return;
  // The greater weight wins, then the longer glob: for "a.tar.gz" at equal weight, "*.tar.gz" (8
  // characters) beats "*.gz" (4). On a full tie the earlier match stays, which favours the
  // directory read first.
  if (weight > best.weight || (weight == best.weight && glob.size() > best.length)) {
    best = {weight, glob.size(), std::string(type)};
  }
}

// Each directory's globs2 ("weight:type:glob[:flags]"), or its older globs ("type:glob").
void MatchGlobs(const std::string& dir, std::string_view fileName, GlobMatch& best) {
  if (const std::optional<std::string> globs2 = ReadSmallFile(dir + "/globs2")) {
    ForEachLine(*globs2, [&](std::string_view line) {
      if (line.empty() || line.front() == '#') return;
      const auto first = line.find(':');
      // With no first colon npos itself is passed on, as npos + 1 would wrap to 0 and search the
      // line from its start.
      const auto second = line.find(':', first == std::string_view::npos ? first : first + 1);
      if (first == std::string_view::npos || second == std::string_view::npos) return;
      const auto third = line.find(':', second + 1);
      // "50:text/x-c++src:*.C:cs" gives weight 50, the type, the glob "*.C" and the flags "cs",
      // which make the match respect case. Without a third colon the glob runs to the end of the
      // line.
      const std::string_view glob = line.substr(second + 1, third == std::string_view::npos ? third : third - second - 1);
      const bool cs = third != std::string_view::npos && line.substr(third + 1).find("cs") != std::string_view::npos;
      Consider(best, std::atoi(std::string(line.substr(0, first)).c_str()), line.substr(first + 1, second - first - 1),
               glob, cs, fileName);
    });
    // A directory with globs2 is done, so its older globs file does not compete with it.
    return;
  }
  const std::optional<std::string> globs = ReadSmallFile(dir + "/globs");
  if (!globs) return;
  ForEachLine(*globs, [&](std::string_view line) {
    const auto colon = line.find(':');
    if (line.empty() || line.front() == '#' || colon == std::string_view::npos) return;
    // The older format has neither weight nor flags, so each of its globs counts as 50 and ignores
    // case.
    Consider(best, 50, line.substr(0, colon), line.substr(colon + 1), false, fileName);
  });
}

// Installed applications by desktop id: applications/foo/bar.desktop is "foo-bar.desktop";
// the first data directory that has an id wins.
std::map<std::string, fs::path> InstalledEntries(const XdgDirs& dirs) {
  std::map<std::string, fs::path> entries;
  for (const std::string& dir : dirs.DataPaths("applications")) {
    std::error_code ec;
    // A directory that is missing or cannot be opened sets ec, and the loop is skipped without an
    // exception. An error during the walk ends this directory only; entries found so far stay.
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().extension() != ".desktop") continue;
      std::string id = it->path().lexically_relative(dir).generic_string();
      std::replace(id.begin(), id.end(), '/', '-');
      entries.try_emplace(id, it->path());
    }
  }
  return entries;
}

bool OnPath(const std::string& program) {
  // A name with a slash is a path already and is not looked up in PATH.
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const auto end = rest.find(':');
    const std::string candidate = std::string(rest.substr(0, end)) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    // Steps over the colon as well; after the last directory everything is removed, which ends the
    // loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return false;
}

// The application of an entry that can be started: type Application, not hidden, its TryExec
// program present, an Exec line.
std::optional<Application> LoadApplication(const std::string& id, const fs::path& path) {
  const std::optional<KeyFile> file = ReadKeyFile(path.string());
  if (!file) return std::nullopt;
  const auto group = file->find("Desktop Entry");
  if (group == file->end()) return std::nullopt;
  // A missing key reads as an empty string. An entry without Type is thus refused, while one
  // without Hidden or TryExec passes those tests.
  const auto value = [&](const char* key) {
    const auto it = group->second.find(key);
    return it == group->second.end() ? std::string() : UnescapeValue(it->second);
  };
  if (value("Type") != "Application" || value("Hidden") == "true") return std::nullopt;
  if (const std::string tryExec = value("TryExec"); !tryExec.empty() && !OnPath(tryExec)) return std::nullopt;
  Application app{id, path.string(), value("Exec")};
  if (app.exec.empty()) return std::nullopt;
  return app;
}

// The mimeapps.list files, highest precedence first.
std::vector<std::string> MimeAppsLists(const XdgDirs& dirs) {
  std::vector<std::string> places{dirs.configHome};
  places.insert(places.end(), dirs.configDirs.begin(), dirs.configDirs.end());
  // Marks where the data directories begin, since only they are asked for defaults.list.
  const std::size_t dataStart = places.size();
  for (const std::string& dir : dirs.DataPaths("applications")) places.push_back(dir);
  std::vector<std::string> lists;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Desktop-specific lists come before the general one of the same directory, so their defaults
    // are tried first.
    for (const std::string& desktop : dirs.desktops) lists.push_back(places[i] + "/" + desktop + "-mimeapps.list");
    lists.push_back(places[i] + "/mimeapps.list");
    if (i >= dataStart) lists.push_back(places[i] + "/defaults.list");  // the older name
  }
  return lists;
}

}  // namespace

std::string MimeTypeOfName(std::string_view fileName, const XdgDirs& dirs) {
  GlobMatch best;
  // One `best` is carried through all directories: a glob of weight 60 in a later directory beats
  // one of weight 50 in the first.
  for (const std::string& dir : dirs.DataPaths("mime")) MatchGlobs(dir, fileName, best);
  return best.type.empty() ? std::string() : Canonical(ReadAliases(dirs), best.type);
}

std::optional<std::vector<std::string>> Application::CommandFor(const std::string& path) const {
  return ExecArguments(exec, path);
}

std::optional<Application> DefaultApplicationFor(std::string_view mimeType, const XdgDirs& dirs) {
  const auto aliases = ReadAliases(dirs);
  const std::string type = Canonical(aliases, std::string(mimeType));
  const auto installed = InstalledEntries(dirs);
  std::set<std::string> removed;
  std::vector<std::string> added;
  // A listed id counts only if it is installed and can be started. Otherwise the search moves to
  // the next id, so a default left behind by an uninstalled program does not end the lookup.
  const auto usable = [&](const std::string& id) -> std::optional<Application> {
    if (removed.contains(id)) return std::nullopt;
    const auto it = installed.find(id);
    return it == installed.end() ? std::nullopt : LoadApplication(id, it->second);
  };
  const auto idsFor = [&](const KeyFile& file, const char* group) {
    std::vector<std::string> ids;
    const auto g = file.find(group);
    if (g == file.end()) return ids;
    for (const auto& [key, value] : g->second) {
      // The key may be written as an alias, so it is made canonical before it is compared.
      if (Canonical(aliases, key) != type) continue;
      for (std::string& id : ListValue(value)) ids.push_back(std::move(id));
    }
    return ids;
  };

  for (const std::string& list : MimeAppsLists(dirs)) {
    const std::optional<KeyFile> file = ReadKeyFile(list);
    if (!file) continue;
    for (const std::string& id : idsFor(*file, "Default Applications")) {
      if (auto app = usable(id)) return app;
    }
    // Read after this list's defaults, so a removal blocks defaults in later lists but not one in
    // the same list or an earlier one.
    for (const std::string& id : idsFor(*file, "Removed Associations")) removed.insert(id);
    for (const std::string& id : idsFor(*file, "Added Associations")) {
      if (!removed.contains(id)) added.push_back(id);
    }
  }
  // Reached only when no list had a usable default; added associations are then tried in the order
  // they were read.
  for (const std::string& id : added) {
    if (auto app = usable(id)) return app;
  }
  // Last, the installed entries that declare the type themselves. The map is sorted by id, so of
  // "a.desktop" and "b.desktop" the first is chosen if it can be started.
  for (const auto& [id, path] : installed) {
    if (removed.contains(id)) continue;
    const std::optional<KeyFile> file = ReadKeyFile(path.string());
    const auto group = file ? file->find("Desktop Entry") : KeyFile::const_iterator();
    if (!file || group == file->end()) continue;
    const auto types = group->second.find("MimeType");
    if (types == group->second.end()) continue;
    for (const std::string& listed : ListValue(types->second)) {
      if (Canonical(aliases, listed) != type) continue;
      if (auto app = LoadApplication(id, path)) return app;
      // The type was found but the application cannot be started, and its other listed types would
      // not change that.
      break;
    }
  }
  return std::nullopt;
}

std::optional<Application> FindExecutable(std::string_view fileName, std::string_view directory,
                                          const XdgDirs& dirs) {
  std::error_code ec;
  // With ec a missing file gives false and no exception. If fileName is an absolute path, the /
  // operator drops the directory.
  if (!fs::is_regular_file(fs::path(std::string(directory)) / std::string(fileName), ec)) return std::nullopt;
  const std::string type = MimeTypeOfName(fileName, dirs);
  if (type.empty()) return std::nullopt;
  return DefaultApplicationFor(type, dirs);
}

}  // namespace zen::shell
