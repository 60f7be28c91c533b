#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "CFile.h"

namespace {

AtomicWriteResult Failure(std::string_view path, int osError) {
  AtomicWriteResult r;
  r.ok = false;
  r.osError = osError;
  r.cause = CFileException::OsErrorToException(osError);
  r.message = CFileException(r.cause, osError, CString(path)).GetErrorMessage();
  return r;
}

// The file that a write to path replaces: path itself, or what it points to.
std::string RealTarget(std::string_view path) {
  std::string target(path);
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = ::realpath(target.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  return target;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

// Makes the rename itself durable; a failure here does not undo a finished replacement.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicWriteResult WriteFileAtomically(std::string_view path, std::string_view bytes) {
  if (path.empty()) return Failure(path, ENOENT);
  const std::string target = RealTarget(path);
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

  mode_t mode = NewFileMode();
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Failure(path, EISDIR);
    // A file its user may not write is not replaced behind their back.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Failure(path, errno);
    mode = st.st_mode & 07777;
  }

  std::string temp = dir + "/." + base + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Failure(path, errno);

  bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int osError = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    osError = errno;
  }
  if (written && ::rename(temp.c_str(), target.c_str()) != 0) {
    written = false;
    osError = errno;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return Failure(path, osError);
  }
  SyncDirectory(dir);
  return {};
}
