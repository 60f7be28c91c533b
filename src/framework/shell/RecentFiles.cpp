#include "framework/shell/RecentFiles.h"

#include <memory>
#include <vector>

#include "framework/base/FileName.h"

// Last: GLib defines TRUE and FALSE as macros, which the framework declares as constants.
#include <glib.h>

namespace zen::shell {
namespace {

struct BookmarkFree {
  void operator()(GBookmarkFile* file) const { g_bookmark_file_free(file); }
};
struct GFree {
  void operator()(void* p) const { g_free(p); }
};
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

// The folders above the list, made as the base-directory rules ask (private to the user).
void MakeParents(const std::string& path) {
  const std::string dir = path.substr(0, path.find_last_of('/'));
  g_mkdir_with_parents(dir.c_str(), 0700);
}

}  // namespace

std::string DesktopRecentFilesPath() { return UserDataDirectory() + "/recently-used.xbel"; }

bool AddToDesktopRecentFiles(std::span<const std::string> paths, std::string_view program) {
  if (program.empty()) return false;
  // A URI carries any byte of a file name, escaped, so names that are not UTF-8 fit too.
  std::vector<std::unique_ptr<char, GFree>> uris;
  for (const std::string& path : paths) {
    if (path.empty() || path.front() != '/') continue;
    if (std::unique_ptr<char, GFree> uri(g_filename_to_uri(path.c_str(), nullptr, nullptr)); uri) {
      uris.push_back(std::move(uri));
    }
  }
  if (uris.empty()) return false;

  const std::string list = DesktopRecentFilesPath();
  std::unique_ptr<GBookmarkFile, BookmarkFree> bookmarks(g_bookmark_file_new());
  GError* raw = nullptr;
  if (!g_bookmark_file_load_from_file(bookmarks.get(), list.c_str(), &raw)) {
    std::unique_ptr<GError, ErrorFree> error(raw);
    // Only a list that is not there yet is started afresh: one that exists but cannot be read
    // is another program's to mend, not ours to replace.
    if (!g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT)) return false;
  }
  const std::string name(program);
  const std::string exec = "'" + name + "' %u";
  for (const auto& uri : uris) {
    g_bookmark_file_set_mime_type(bookmarks.get(), uri.get(), "text/plain");
    g_bookmark_file_set_is_private(bookmarks.get(), uri.get(), FALSE);
    // Adding the program again counts one more use of it and stamps the entry with now.
    g_bookmark_file_add_application(bookmarks.get(), uri.get(), name.c_str(), exec.c_str());
    std::unique_ptr<GDateTime, decltype(&g_date_time_unref)> now(g_date_time_new_now_utc(), &g_date_time_unref);
    g_bookmark_file_set_visited_date_time(bookmarks.get(), uri.get(), now.get());
  }
  MakeParents(list);
  // Written whole into a new file that replaces the old one.
  return g_bookmark_file_to_file(bookmarks.get(), list.c_str(), nullptr) == TRUE;
}

bool AddToDesktopRecentFiles(std::string_view path, std::string_view program) {
  const std::string file(path);
  return AddToDesktopRecentFiles(std::span(&file, 1), program);
}

}  // namespace zen::shell
