/*
 * Keeps a folder of the user's own open by descriptor and does its file work relative to that
 * descriptor, so the work stays in the same folder even if its path is renamed or replaced. Open
 * walks the path from the root, making what is missing, and takes the last component only if the
 * user owns it. ProgramStateFolder shares one such object per path and opens it anew once
 * StillThere says the path leads elsewhere.
 */
#include "framework/base/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>

#include "framework/base/FileName.h"

namespace zen {

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// Only to go through: a folder on the way that the user may search but not list will do.
constexpr int kPassFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// A folder made by us: 0700 whatever the umask, opened without following anything put there
// in between.
int MakeFolder(int parent, const std::string& name) {
  // An existing folder is accepted here; the checks on the opened descriptor decide whether it
  // will do.
  if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int fd = ::openat(parent, name.c_str(), kDirFlags | O_NOFOLLOW);
  if (fd < 0) return -1;
  struct stat st {};
  // The owner is checked before the mode is set, and both act on the open folder, not on its name.
  // An existing folder of the user's is brought to 0700 as well.
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || ::fchmod(fd, 0700) != 0) {
    ::close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

// The folder holding the last component of path, each folder on the way opened from the one
// before; missing ones are made (0700). -1 on failure.
int OpenParent(const std::string& path, std::string& leaf) {
  int fd = ::open("/", kPassFlags);
  std::size_t at = 1;
  while (fd >= 0) {
    const std::size_t slash = path.find('/', at);
    const std::string name = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (slash == std::string::npos) {
      leaf = name;
      return fd;
    }
    at = slash + 1;
    // Doubled slashes give empty names: "/a//b" opens "a", skips one, and returns with leaf "b".
    if (name.empty()) continue;
    int next = ::openat(fd, name.c_str(), kPassFlags);
    // Only a missing folder is made; one that exists but can't be entered ends the walk with its
    // own error.
    if (next < 0 && errno == ENOENT) next = MakeFolder(fd, name);
    // close may change errno, so the result of the open is kept across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    fd = next;
  }
  return -1;
}

}  // namespace

std::optional<PrivateFolder> PrivateFolder::Open(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  // The root is refused because it has no last component to make or open in a parent.
  if (trimmed.empty() || trimmed.front() != '/' || trimmed == "/") {
    errno = EINVAL;
    return std::nullopt;
  }
  std::string leaf;
  const int parent = OpenParent(trimmed, leaf);
  if (parent < 0) return std::nullopt;
  const int fd = MakeFolder(parent, leaf);
  const int error = errno;
  ::close(parent);
  errno = error;
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = ENOTDIR;
    return std::nullopt;
  }
  return PrivateFolder(fd, trimmed);
}

PrivateFolder::~PrivateFolder() {
  if (m_fd >= 0) ::close(m_fd);
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
  // The descriptor has one owner; -1 keeps the moved-from object from closing it.
  other.m_fd = -1;
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.m_fd;
    m_path = std::move(other.m_path);
    other.m_fd = -1;
  }
  return *this;
}

bool PrivateFolder::StillThere() const {
  struct stat mine {};
  struct stat named {};
  // A removed folder has no links left, though its descriptor still works; device and inode
  // together show whether the path still names this same folder.
  return ::fstat(m_fd, &mine) == 0 && mine.st_nlink > 0 && ::stat(m_path.c_str(), &named) == 0 &&
         named.st_dev == mine.st_dev && named.st_ino == mine.st_ino;
}

int PrivateFolder::CreateFile(std::string_view name, int flags) const {
  const std::string n(name);
  // O_EXCL makes an existing name fail with EEXIST, even a symbolic link, so nothing already there
  // is opened or overwritten.
  return ::openat(m_fd, n.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

PrivateFolder::Created PrivateFolder::CreateUniqueFile(std::string_view prefix, std::string_view suffix, int flags) const {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(prefix) + RandomName(8) + std::string(suffix);
    // Flags of 0 mean read and write; since O_RDONLY is 0 too, a read-only descriptor can't be
    // asked for here.
    const int fd = CreateFile(name, flags == 0 ? O_RDWR : flags);
    if (fd >= 0) return {fd, std::move(name)};
    // Only a name already taken is worth another try; other errors would come again.
    if (errno != EEXIST) break;
  }
  return {};
}

int PrivateFolder::OpenFile(std::string_view name, int flags) const {
  const std::string n(name);
  // O_NONBLOCK keeps the open from waiting on a pipe with no other end; it is taken off again once
  // the file proves regular. No mode is passed, so flags must not hold O_CREAT.
  const int fd = ::openat(m_fd, n.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool PrivateFolder::Remove(std::string_view name) const { return ::unlinkat(m_fd, std::string(name).c_str(), 0) == 0; }

bool PrivateFolder::Rename(std::string_view from, std::string_view to) const {
  // An existing file called `to` is replaced in one step. Sync afterwards makes the new name
  // durable.
  return ::renameat(m_fd, std::string(from).c_str(), m_fd, std::string(to).c_str()) == 0;
}

bool PrivateFolder::Sync() const { return ::fsync(m_fd) == 0; }

std::vector<std::string> PrivateFolder::Names() const {
  std::vector<std::string> names;
  // Opened anew so that the listing has its own read position and closedir leaves m_fd open. A
  // failure here gives an empty list, just like an empty folder.
  const int fd = ::openat(m_fd, ".", kDirFlags);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

std::string RandomName(std::size_t length) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string bytes(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::getrandom(bytes.data() + got, length - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string name;
  // Each byte picks one of 36 characters: 37 % 36 is 1, which gives "b".
  for (const char c : bytes) name += kLetters[static_cast<unsigned char>(c) % kLetters.size()];
  return name;
}

std::string ProgramStateDirectory(std::string_view programName) {
  return programName.empty() ? std::string() : UserStateDirectory() + "/" + std::string(programName);
}

std::shared_ptr<const PrivateFolder> ProgramStateFolder(std::string_view programName) {
  // Never destroyed, so it can still be used while other static objects are being torn down.
  static auto& folders = *new std::map<std::string, std::shared_ptr<const PrivateFolder>>;
  const std::string path = ProgramStateDirectory(programName);
  if (path.empty()) return nullptr;
  std::shared_ptr<const PrivateFolder>& folder = folders[path];
  // This drops only the map's share; holders of the old folder keep its descriptor open.
  if (folder && !folder->StillThere()) folder.reset();
  if (!folder) {
    // A failed open leaves the entry null, so the next call tries again.
    if (std::optional<PrivateFolder> opened = PrivateFolder::Open(path)) folder = std::make_shared<PrivateFolder>(std::move(*opened));
  }
  return folder;
}

}  // namespace zen
