#include "FolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "framework/base/Descriptor.h"

namespace zen::filesearch {

namespace {

enum class Kind { File, LinkToFile, Folder, Special, Broken, Ignored };

struct Entry {
  std::string name;
  Kind kind = Kind::Ignored;
  int error = 0;  // Broken: why the link leads nowhere
};

class Walk {
 public:
  Walk(const FilePatterns& patterns, bool subfolders, const std::function<void(WalkEntry&&)>& take,
       const std::stop_token& stop)
      : m_patterns(patterns), m_subfolders(subfolders), m_take(take), m_stop(stop) {}

  // Walks the folder open at `folder`, known by `path`.
  void Folder(const Descriptor& folder, const std::string& path) {
    const int fd = folder.Get();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      Skip(path, errno);
      return;
    }
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    if (std::find(m_path.begin(), m_path.end(), id) != m_path.end()) return;  // entered already on this path
    const std::optional<std::vector<Entry>> read = Read(fd, path);
    if (!read) return;
    const std::vector<Entry>& entries = *read;
    const std::string prefix = path.ends_with('/') ? path : path + '/';
    for (const Entry& e : entries) {
      if (m_stop.stop_requested()) break;
      if (e.kind == Kind::Folder || e.kind == Kind::Ignored || !m_patterns.Matches(e.name)) continue;
      WalkEntry out;
      out.path = prefix + e.name;
      out.viaLink = e.kind == Kind::LinkToFile;
      if (e.kind == Kind::Special) out.skipped = Skipped{out.path, SkipReason::NotAFile, 0};
      if (e.kind == Kind::Broken) out.skipped = Skipped{out.path, SkipReason::Unreadable, e.error};
      m_take(std::move(out));
    }
    if (m_subfolders) {
      m_path.push_back(id);
      for (const Entry& e : entries) {
        if (m_stop.stop_requested()) break;
        if (e.kind != Kind::Folder) continue;
        const Descriptor child(::openat(fd, e.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (child.Get() < 0) {
          if (errno != ELOOP && errno != ENOTDIR) Skip(prefix + e.name, errno);  // else no longer a folder
          continue;
        }
        Folder(child, prefix + e.name);
      }
      m_path.pop_back();
    }
  }

  void Skip(const std::string& path, int error) {
    WalkEntry out;
    out.path = path;
    out.skipped = Skipped{path, SkipReason::Unreadable, error};
    m_take(std::move(out));
  }

 private:
  // The folder's entries sorted by name, each of a known kind; nothing when the folder
  // cannot be read (it is skipped).
  std::optional<std::vector<Entry>> Read(int fd, const std::string& path) {
    std::vector<Entry> entries;
    const int listing = ::dup(fd);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
      const int error = errno;
      if (listing >= 0) ::close(listing);
      Skip(path, error);
      return std::nullopt;
    }
    while (!m_stop.stop_requested()) {  // a huge folder takes a while to list
      errno = 0;
      const dirent* d = ::readdir(dir);
      if (!d) break;
      const std::string_view name = d->d_name;
      if (name == "." || name == "..") continue;
      entries.push_back({std::string(name), KindOf(fd, d), 0});
      if (entries.back().kind == Kind::Broken) entries.back().error = m_linkError;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
      Skip(path, error);
      return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
  }

  Kind KindOf(int fd, const dirent* d) {
    unsigned char type = d->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Ignored;  // gone meanwhile
      type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_FIFO;
    }
    if (type == DT_REG) return Kind::File;
    if (type == DT_DIR) return Kind::Folder;
    if (type != DT_LNK) return Kind::Special;
    // A link: followed when it leads to a file, never when it leads to a folder.
    struct stat target {};
    if (::fstatat(fd, d->d_name, &target, 0) != 0) {
      m_linkError = errno;
      return Kind::Broken;
    }
    if (S_ISREG(target.st_mode)) return Kind::LinkToFile;
    return S_ISDIR(target.st_mode) ? Kind::Ignored : Kind::Special;
  }

  const FilePatterns& m_patterns;
  bool m_subfolders;
  const std::function<void(WalkEntry&&)>& m_take;
  const std::stop_token& m_stop;
  std::vector<std::pair<dev_t, ino_t>> m_path;  // the folders being walked, the root first
  int m_linkError = 0;
};

}  // namespace

void WalkFolder(const std::string& folder, const FilePatterns& patterns, bool subfolders,
                const std::function<void(WalkEntry&&)>& take, const std::stop_token& stop) {
  Walk walk(patterns, subfolders, take, stop);
  const Descriptor root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.Get() < 0) {
    walk.Skip(folder, errno);
    return;
  }
  walk.Folder(root, folder);
}

}  // namespace zen::filesearch
