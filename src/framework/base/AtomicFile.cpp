#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CFile.h"
#include "FileName.h"

namespace {

AtomicWriteResult Failure(std::string_view path, int osError, int cause = -1) {
  AtomicWriteResult r;
  r.ok = false;
  r.osError = osError;
  r.cause = cause >= 0 ? cause : CFileException::OsErrorToException(osError);
  r.message = CFileException(r.cause, osError, CString(path)).GetErrorMessage();
  return r;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a write to path replaces: path itself, or what its chain of symbolic links
// ends at, whether that exists or not.
std::string RealTarget(std::string_view path) {
  std::string target(path);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0) break;
    link.resize(static_cast<std::size_t>(n));
    target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
  }
  return target;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ReadAll(int fd, std::string& out) {
  char buffer[64 * 1024];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

// Makes the rename itself durable; a failure here does not undo a finished replacement.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A file holding the old contents while the target is rewritten: beside the target when its
// directory lets us, else in the user's state directory. Removed when it goes out of scope
// unless kept (the restore failed, so it is the only whole copy).
class BackupCopy {
 public:
  BackupCopy(const std::string& target, std::string_view bytes) {
    const std::string stateDir = UserStateDirectory() + "/Zendrile";
    for (const std::string& name : {DirectoryOf(target) + "/." + BaseNameOf(target) + ".XXXXXX~",
                                    stateDir + "/backup-" + BaseNameOf(target) + ".XXXXXX~"}) {
      if (name.compare(0, stateDir.size(), stateDir) == 0) {
        std::error_code ignored;
        std::filesystem::create_directories(stateDir, ignored);
      }
      std::string path = name;
      const int fd = ::mkostemps(path.data(), 1, O_CLOEXEC);
      if (fd < 0) continue;
      const bool written = ::fchmod(fd, 0600) == 0 && WriteAllAt(fd, bytes, 0) && ::fsync(fd) == 0;
      ::close(fd);
      if (written) {
        m_path = std::move(path);
        return;
      }
      ::unlink(path.c_str());
    }
  }
  ~BackupCopy() {
    if (!m_path.empty() && !m_keep) ::unlink(m_path.c_str());
  }
  BackupCopy(const BackupCopy&) = delete;
  BackupCopy& operator=(const BackupCopy&) = delete;
  void Keep() { m_keep = true; }

 private:
  std::string m_path;
  bool m_keep = false;
};

// Rewrites the target's own bytes, so that its inode, links, owner and group stay.
AtomicWriteResult WriteInPlace(std::string_view path, const std::string& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure(path, errno);
  std::string old;
  if (!ReadAll(fd, old)) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  BackupCopy backup(target, old);
  const auto replace = [fd](std::string_view with) {
    return WriteAllAt(fd, with, 0) && ::ftruncate(fd, static_cast<off_t>(with.size())) == 0 && ::fsync(fd) == 0;
  };
  if (replace(bytes)) {
    ::close(fd);
    return {};
  }
  const int error = errno;
  if (!replace(old)) backup.Keep();
  ::close(fd);
  return Failure(path, error);
}

}  // namespace

AtomicWriteResult WriteFileAtomically(std::string_view path, std::string_view bytes) {
  AtomicFileWriter writer;
  if (AtomicWriteResult opened = writer.Open(path); !opened) return opened;
  writer.Write(bytes);
  return writer.Commit();
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
  m_pieces.clear();
  m_inPlace = false;
  if (m_fd < 0) return;
  ::close(m_fd);
  ::unlink(m_temp.c_str());
  m_fd = -1;
}

AtomicWriteResult AtomicFileWriter::Open(std::string_view path) {
  Abandon();
  m_path = std::string(path);
  m_error = 0;
  if (path.empty()) return Failure(path, ENOENT);
  m_target = RealTarget(path);
  m_dir = DirectoryOf(m_target);

  mode_t mode = NewFileMode();
  struct stat st {};
  const bool exists = ::stat(m_target.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return Failure(path, EISDIR);
    if (!S_ISREG(st.st_mode)) return Failure(path, EINVAL, CFileException::notRegularFile);
    // A file its user may not write is not replaced behind their back.
    if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) return Failure(path, errno);
    mode = st.st_mode & 07777;
    // A new file would leave the other links with the old text.
    if (st.st_nlink > 1) return m_inPlace = true, AtomicWriteResult{};
  }

  m_temp = m_dir + "/." + BaseNameOf(m_target) + ".XXXXXX";
  m_fd = ::mkostemp(m_temp.data(), O_CLOEXEC);
  if (m_fd < 0) {
    // No room for a temporary file in the directory: a writable file is rewritten itself.
    if (exists && (errno == EACCES || errno == EPERM)) return m_inPlace = true, AtomicWriteResult{};
    return Failure(path, errno);
  }
  if (exists) {
    struct stat made {};
    const bool sameOwner = ::fstat(m_fd, &made) == 0 && made.st_uid == st.st_uid && made.st_gid == st.st_gid;
    // Only the owner's own group can be given without privilege; anything else is rewritten
    // in place so that the file stays theirs.
    if (!sameOwner && ::fchown(m_fd, st.st_uid, st.st_gid) != 0) {
      Abandon();
      return m_inPlace = true, AtomicWriteResult{};
    }
  }
  if (::fchmod(m_fd, mode) != 0) {
    const int error = errno;
    Abandon();
    return Failure(path, error);
  }
  return {};
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (m_inPlace) {
    m_pieces.append(bytes);
    return true;
  }
  if (m_fd < 0 || m_error != 0) return false;
  if (!WriteAll(m_fd, bytes)) m_error = errno;
  return m_error == 0;
}

AtomicWriteResult AtomicFileWriter::Commit() {
  if (m_inPlace) {
    const std::string pieces = std::move(m_pieces);
    m_inPlace = false;
    return WriteInPlace(m_path, m_target, pieces);
  }
  if (m_fd < 0) return Failure(m_path, m_error != 0 ? m_error : EBADF);
  int osError = m_error;
  if (osError == 0 && ::fsync(m_fd) != 0) osError = errno;
  if (::close(m_fd) != 0 && osError == 0) osError = errno;
  m_fd = -1;
  if (osError == 0 && ::rename(m_temp.c_str(), m_target.c_str()) != 0) osError = errno;
  if (osError != 0) {
    ::unlink(m_temp.c_str());
    return Failure(m_path, osError);
  }
  SyncDirectory(m_dir);
  return {};
}

namespace {

FileIdentity IdentityFrom(const struct stat& st) {
  FileIdentity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.mtimeNanoseconds = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return id;
}

}  // namespace

std::optional<FileIdentity> FileIdentityOf(std::string_view path) {
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) return std::nullopt;
  return IdentityFrom(st);
}

std::optional<FileIdentity> FileIdentityOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return IdentityFrom(st);
}
