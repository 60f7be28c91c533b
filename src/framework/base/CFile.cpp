/*
 * Wraps one POSIX descriptor as a file object and turns errno values into causes and message
 * texts. Open sets the descriptor and the name; the reading, writing and seeking calls then work
 * on that descriptor and throw through Throw, which adds the name. On a closed object they throw
 * invalidFile, while IsRegularFile, GetIdentity, Close and Abort accept it quietly. Open itself
 * reports by return value, and only the opening constructor turns that into an exception.
 */
#include "CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Cp932.h"
#include "FileName.h"
#include "FrameworkStrings.h"
#include "StringTable.h"

namespace {

// One message per cause, naming the file.
UINT MessageOf(int cause) {
  switch (cause) {
    case CFileException::none: return AFX_IDP_FILE_NONE;
    case CFileException::fileNotFound: return AFX_IDP_FILE_NOT_FOUND;
    case CFileException::badPath: return AFX_IDP_FILE_BAD_PATH;
    case CFileException::tooManyOpenFiles: return AFX_IDP_FILE_TOO_MANY_OPEN;
    case CFileException::accessDenied: return AFX_IDP_FILE_ACCESS_DENIED;
    case CFileException::invalidFile: return AFX_IDP_FILE_INVALID_FILE;
    case CFileException::removeCurrentDir: return AFX_IDP_FILE_REMOVE_CURRENT;
    case CFileException::directoryFull: return AFX_IDP_FILE_DIR_FULL;
    case CFileException::badSeek: return AFX_IDP_FILE_BAD_SEEK;
    case CFileException::hardIO: return AFX_IDP_FILE_HARD_IO;
    case CFileException::sharingViolation: return AFX_IDP_FILE_SHARING;
    case CFileException::lockViolation: return AFX_IDP_FILE_LOCKING;
    case CFileException::diskFull: return AFX_IDP_FILE_DISK_FULL;
    case CFileException::endOfFile: return AFX_IDP_FILE_EOF;
    case CFileException::notRegularFile: return AFX_IDP_FILE_NOT_REGULAR;
    case CFileException::fileTooLarge: return AFX_IDP_FILE_TOO_LARGE;
    default: return AFX_IDP_FILE_GENERIC;
  }
}

}  // namespace

CFileException::CFileException(int cause, LONG osError, const CString& fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

// Several errno values share a cause, so the mapping cannot be reversed; callers here also store
// the errno in the exception. A value not listed, such as ENOMEM, becomes genericException.
int CFileException::OsErrorToException(int osError) {
  switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: case EINVAL: return badPath;
    case EMFILE: case ENFILE: return tooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: case EISDIR: case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EBUSY: case ETXTBSY: return sharingViolation;
    case ENOLCK: case EDEADLK: return lockViolation;
    case ENOSPC: case EDQUOT: case EFBIG: return diskFull;
    default: return genericException;
  }
}

CString CFileException::GetErrorMessage() const {
  const CString name =
      m_strFileName.IsEmpty() ? zen::res::FormatString(AFX_IDS_FILE_UNNAMED) : DisplayNameFromPath(m_strFileName.view());
  return zen::res::FormatString(MessageOf(m_cause), {name});
}

BOOL CFileException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  // Also keeps maxChars - 1 below from wrapping round to a huge unsigned limit.
  if (!buffer || maxChars == 0) return FALSE;
  const CString message = GetErrorMessage();
  // Cut on a character boundary so that the buffer never ends in half a character.
  std::size_t length = 0;
  // With maxChars 4 and a text of two-byte characters, length goes from 0 to 2; the next step
  // would reach 4, past the limit of 3, so two bytes are copied and the NUL goes at index 2.
  while (length < message.view().size()) {
    const std::size_t next = length + cp932::CharLength(message.view(), length);
    if (next > maxChars - 1) break;
    length = next;
  }
  std::memcpy(buffer, message.c_str(), length);
  buffer[length] = '\0';
  return TRUE;
}

CFile::CFile(const char* fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) throw error;
}

CFile::~CFile() { Abort(); }

// The file held before is closed first, so a failed open leaves the object closed. The name is
// replaced only on success.
BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  Abort();
  const CString name(fileName);
  int flags = O_CLOEXEC;
  switch (openFlags & 0x3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  // modeCreate alone gives O_CREAT and O_TRUNC; together with modeNoTruncate (0x3000) it gives
  // O_CREAT only, and existing contents stay.
  if (openFlags & modeCreate) flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
  // O_NONBLOCK only for the open itself, which would otherwise wait for a FIFO's writer.
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  // Saved at once, since the calls below may overwrite errno.
  int osError = fd < 0 ? errno : 0;
  struct stat st {};
  // The system lets a directory be opened for reading, so it is turned away here; EISDIR reaches
  // the caller as accessDenied.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    osError = EISDIR;
  }
  // Only a regular file goes back to blocking mode. On a FIFO or device the flag stays, so a read
  // that finds no data yet fails with EAGAIN instead of waiting.
  if (fd >= 0 && S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, name);
    return FALSE;
  }
  m_fd = fd;
  m_strFileName = name;
  return TRUE;
}

void CFile::Throw(int osError) const { Throw(CFileException::OsErrorToException(osError), osError); }

void CFile::Throw(int cause, int osError) const { throw CFileException(cause, osError, m_strFileName); }

BOOL CFile::IsRegularFile() const {
  struct stat st {};
  return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) ? TRUE : FALSE;
}

// Asks the descriptor, not the path, so the answer is still about the opened file after another
// has been renamed over its name.
std::optional<FileIdentity> CFile::GetIdentity() const {
  if (m_fd < 0) return std::nullopt;
  return FileIdentityOf(m_fd);
}

std::uint64_t CFile::GetLength() const {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) Throw(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t CFile::GetPosition() const {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
  // The cause is given outright: through the errno table, ESPIPE would give badSeek too, but
  // EINVAL would come out as badPath.
  if (at < 0) Throw(CFileException::badSeek, errno);
  return static_cast<std::uint64_t>(at);
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from) {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  // A value other than end or current counts from the beginning. Seek(-4, end) on a 10-byte file
  // returns 6.
  const int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
  const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (at < 0) Throw(CFileException::badSeek, errno);
  return static_cast<std::uint64_t>(at);
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  // One read may deliver less than asked, so the loop goes on until count is reached or a read
  // returns 0, the end of the file.
  while (done < count) {
    const ssize_t n = ::read(m_fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw(errno);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

std::unique_ptr<CFile> CFile::Duplicate() const {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  // The duplicated descriptor shares the file position with this one: Read, Write or Seek on
  // either object moves both. ReadAt is unaffected.
  const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) Throw(errno);
  auto copy = std::make_unique<CFile>();
  copy->m_fd = fd;
  copy->m_strFileName = m_strFileName;
  return copy;
}

UINT CFile::ReadAt(std::uint64_t offset, void* buffer, UINT count) const {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    // Each round continues behind what has arrived: from offset 100, after 30 bytes, the next
    // request starts at 130.
    const ssize_t n = ::pread(m_fd, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw(errno);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  const auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::write(m_fd, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw(errno);
    // A write that takes nothing would otherwise repeat forever.
    if (n == 0) Throw(CFileException::diskFull, ENOSPC);
    done += static_cast<UINT>(n);
  }
}

void CFile::Flush() {
  if (m_fd < 0) Throw(CFileException::invalidFile, EBADF);
  // EINVAL and EROFS are let pass: fsync gives them for descriptors that cannot be synced, such as
  // a pipe.
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) Throw(errno);
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  // Cleared before closing, so that if Throw is reached the object already counts as closed and
  // the destructor does not close a number that may since belong to another file.
  m_fd = -1;
  // The descriptor is gone after close(2) even when it reports an error; never retry.
  if (::close(fd) != 0 && errno != EINTR) Throw(errno);
}

// Must not throw, because the destructor runs it; it may be called repeatedly.
void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}
