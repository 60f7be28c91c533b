// A folder for files that are nobody else's business (unsaved work, copies of files being
// rewritten): the program's own folder in the user's state directory. It is opened once and
// then used through its descriptor, so that nothing another user plants is followed: the
// folder itself must be a directory (not a symlink to one) owned by this user and is kept at
// mode 0700; folders missing above it are made 0700 whatever the umask; files in it are
// created with O_EXCL and opened with O_NOFOLLOW, so a symlink in a file's place is never
// written through.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class PrivateFolder {
 public:
  // The folder at an absolute path, made when missing. Existing folders above it are taken as
  // the user set them up (a symlinked home is fine). Nothing when it cannot be made or is not
  // the user's own (errno says why: ENOTDIR or ELOOP for a symlink, EPERM for another owner).
  static std::optional<PrivateFolder> Open(const std::string& path);
  ~PrivateFolder();
  PrivateFolder(PrivateFolder&& other) noexcept;
  PrivateFolder& operator=(PrivateFolder&& other) noexcept;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  int Descriptor() const { return m_fd; }
  const std::string& Path() const { return m_path; }
  std::string PathOf(std::string_view name) const { return m_path + "/" + std::string(name); }
  // False once the folder was removed (or its last link moved) since it was opened.
  bool StillThere() const;

  // A new file of its own, mode 0600, opened with flags (O_WRONLY, O_RDWR, O_APPEND...):
  // O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC are added. -1 and errno when the name is taken.
  int CreateFile(std::string_view name, int flags) const;
  // A new file named prefix + random letters + suffix; its descriptor (-1 on failure) and name.
  struct Created {
    int fd = -1;
    std::string name;
  };
  Created CreateUniqueFile(std::string_view prefix, std::string_view suffix, int flags = 0) const;
  // An existing regular file, never through a symlink nor blocking on a FIFO; -1 otherwise.
  int OpenFile(std::string_view name, int flags) const;
  bool Remove(std::string_view name) const;
  bool Rename(std::string_view from, std::string_view to) const;
  bool Sync() const;
  // The names of its entries ("." and ".." left out).
  std::vector<std::string> Names() const;

 private:
  PrivateFolder(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
  int m_fd = -1;
  std::string m_path;
};

// Random letters and digits (from the kernel's generator), for names nobody can guess.
std::string RandomName(std::size_t length);

// The path of a program's private folder in the user's state directory, "<state dir>/<name>";
// empty for a program without a name, which has none.
std::string ProgramStateDirectory(std::string_view programName);
// That folder, opened on first use and again after it was removed; null when it cannot be had.
// Whoever keeps files open in it keeps the folder it made them in.
std::shared_ptr<const PrivateFolder> ProgramStateFolder(std::string_view programName);

}  // namespace zen
