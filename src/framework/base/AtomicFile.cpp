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
  AtomicFileWriter writer;
  if (AtomicWriteResult opened = writer.Open(path); !opened) return opened;
  writer.Write(bytes);
  return writer.Commit();
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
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
  const std::size_t slash = m_target.rfind('/');
  m_dir = slash == std::string::npos ? "." : slash == 0 ? "/" : m_target.substr(0, slash);
  const std::string base = slash == std::string::npos ? m_target : m_target.substr(slash + 1);

  mode_t mode = NewFileMode();
  struct stat st {};
  if (::stat(m_target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Failure(path, EISDIR);
    // A file its user may not write is not replaced behind their back.
    if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) return Failure(path, errno);
    mode = st.st_mode & 07777;
  }

  m_temp = m_dir + "/." + base + ".XXXXXX";
  m_fd = ::mkostemp(m_temp.data(), O_CLOEXEC);
  if (m_fd < 0) return Failure(path, errno);
  if (::fchmod(m_fd, mode) != 0) {
    const int error = errno;
    Abandon();
    return Failure(path, error);
  }
  return {};
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (m_fd < 0 || m_error != 0) return false;
  if (!WriteAll(m_fd, bytes)) m_error = errno;
  return m_error == 0;
}

AtomicWriteResult AtomicFileWriter::Commit() {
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
