#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "CFile.h"
#include "FileAttributes.h"
#include "FileName.h"
#include "FileWrites.h"
#include "FrameworkStrings.h"
#include "SaveCopies.h"
#include "StringTable.h"

namespace {

namespace fw = zen::filewrites;
namespace sc = zen::savecopies;
using sc::Failure;

// The new contents of a file rewritten in place: the bytes collected, or the temporary file
// that could not be renamed over the target.
struct NewContents {
  std::string_view bytes;
  int fd = -1;
  off_t length = 0;
  std::uint64_t checksum = 0;

  bool WriteInto(int target) const {
    return fd >= 0 ? fw::CopyContents(fd, target, length) : fw::WriteAt(target, bytes, 0);
  }
};

bool Replace(int fd, const NewContents& contents) {
  return contents.WriteInto(fd) && fw::Step() && ::ftruncate(fd, contents.length) == 0 && fw::Sync(fd);
}

// The old contents back from the copy, with the time the file had.
bool PutBack(int fd, const sc::OldContentsCopy& copy, const struct stat& old) {
  const timespec times[2] = {{0, UTIME_OMIT}, old.st_mtim};
  return fw::CopyContents(copy.Fd(), fd, old.st_size) && fw::Step() && ::ftruncate(fd, old.st_size) == 0 &&
         ::futimens(fd, times) == 0 && fw::Sync(fd);
}

// Rewrites the target's own bytes, so that its inode, links, owner and group stay. Only once a
// whole copy of the old contents is on the disk; until the new contents are there too, the copy
// stays, so that a save cut short leaves the old text to be put back (SaveCopies.h).
AtomicWriteResult WriteInPlace(std::string_view path, const std::string& target, const NewContents& contents,
                               std::string_view programName) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return Failure(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  std::optional<sc::OldContentsCopy> copy =
      sc::OldContentsCopy::Make(target, fd, st, static_cast<std::uint64_t>(contents.length), contents.checksum, programName);
  if (!copy) {
    AtomicWriteResult refused = Failure(path, errno);
    refused.message = zen::res::FormatString(AFX_IDP_FILE_NO_COPY_KEPT, {refused.message});
    ::close(fd);
    return refused;
  }
  if (Replace(fd, contents)) {
    ::close(fd);
    copy->Remove();
    return {};
  }
  AtomicWriteResult failed = Failure(path, errno);
  if (PutBack(fd, *copy, st)) {
    copy->Remove();
  } else {
    // The copy is now the only whole old version: it stays, and is offered when the file is
    // opened or saved again.
    failed.message =
        zen::res::FormatString(AFX_IDP_FILE_NOT_PUT_BACK, {failed.message, DisplayNameFromPath(copy->Path())});
  }
  ::close(fd);
  return failed;
}

// A rename that a bind-mounted file, one on another file system, or a folder that lets us make
// files but not replace this one refuses; the file itself can still be rewritten.
bool RenameRefusedButFileWritable(int error) { return error == EBUSY || error == EXDEV || error == EPERM || error == EACCES; }

}  // namespace

AtomicWriteResult WriteFileAtomically(std::string_view path, std::string_view bytes, std::string_view programName) {
  AtomicFileWriter writer(programName);
  if (AtomicWriteResult opened = writer.Open(path); !opened) return opened;
  writer.Write(bytes);
  return writer.Commit();
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
  m_pieces.clear();
  m_inPlace = false;
  m_length = 0;
  if (m_fd < 0) return;
  ::unlink(m_temp.c_str());
  ::close(m_fd);
  m_fd = -1;
}

AtomicWriteResult AtomicFileWriter::Open(std::string_view path) {
  Abandon();
  m_path = std::string(path);
  m_error = 0;
  if (path.empty()) return Failure(path, ENOENT);
  m_target = sc::RealTarget(path);
  m_dir = sc::DirectoryOf(m_target);

  struct stat link {};
  // Still a link after following the chain: a loop (or a chain too long), never replaced by a file.
  if (::lstat(m_target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return Failure(path, ELOOP);
  struct stat st {};
  const bool exists = ::stat(m_target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Failure(path, errno);
  if (exists) {
    if (S_ISDIR(st.st_mode)) return Failure(path, EISDIR);
    if (!S_ISREG(st.st_mode)) return Failure(path, EINVAL, CFileException::notRegularFile);
    // A file its user may not write is not replaced behind their back.
    if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) return Failure(path, errno);
    // Whatever a save of this file that did not finish left half-made goes now.
    sc::RemoveLeftTemporaries(m_dir, sc::BaseNameOf(m_target));
    // A new file would leave the other links with the old text.
    if (st.st_nlink > 1) return m_inPlace = true, AtomicWriteResult{};
  }

  // A new file is made as any program makes one: 0666 less the umask, or as the folder's
  // default ACL has it. A replacement starts as its owner's alone and takes on the old file's
  // owner, attributes and mode.
  m_fd = sc::CreateLocked(m_dir, sc::HiddenStem(sc::BaseNameOf(m_target)) + ".zen-new-", "", m_temp,
                          exists ? 0600 : 0666);
  if (m_fd < 0) {
    // No room for a temporary file in the directory: a writable file is rewritten itself.
    if (exists && (errno == EACCES || errno == EPERM)) return m_inPlace = true, AtomicWriteResult{};
    return Failure(path, errno);
  }
  if (!exists) return {};
  struct stat made {};
  const bool sameOwner = ::fstat(m_fd, &made) == 0 && made.st_uid == st.st_uid && made.st_gid == st.st_gid;
  // Only the owner's own group can be given without privilege, and a file system may refuse
  // the file's extended attributes or ACL to a new file: such a file is rewritten in place, so
  // that it stays theirs and keeps what it has.
  if ((!sameOwner && ::fchown(m_fd, st.st_uid, st.st_gid) != 0) ||
      !zen::fileattributes::CopyAttributes(m_target, m_fd)) {
    Abandon();
    return m_inPlace = true, AtomicWriteResult{};
  }
  // The mode last: an ACL set sets the permission bits from its own entries, and a chmod
  // after it sets those entries from the bits, so the two end as the old file had them.
  if (::fchmod(m_fd, st.st_mode & 07777) != 0) {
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
  if (!fw::WriteAt(m_fd, bytes, m_length)) {
    m_error = errno;
    return false;
  }
  m_length += static_cast<off_t>(bytes.size());
  return true;
}

AtomicWriteResult AtomicFileWriter::Commit() {
  if (m_inPlace) {
    const std::string pieces = std::move(m_pieces);
    m_inPlace = false;
    fw::ContentChecksum checksum;
    checksum.Add(pieces);
    return WriteInPlace(m_path, m_target, NewContents{pieces, -1, static_cast<off_t>(pieces.size()), checksum.Value()},
                        m_programName);
  }
  if (m_fd < 0) return Failure(m_path, m_error != 0 ? m_error : EBADF);
  int osError = m_error;
  if (osError == 0 && !fw::Sync(m_fd)) osError = errno;
  bool renameRefused = false;
  if (osError == 0 && (!fw::Step() || ::rename(m_temp.c_str(), m_target.c_str()) != 0)) {
    osError = errno;
    renameRefused = RenameRefusedButFileWritable(osError) && ::access(m_target.c_str(), F_OK) == 0;
  }
  AtomicWriteResult result;
  if (renameRefused) {
    // The new contents are whole in the temporary file: from there into the file itself.
    fw::ContentChecksum checksum;
    if (fw::ReadContents(m_fd, m_length, [&checksum](std::string_view piece) { checksum.Add(piece); })) {
      result = WriteInPlace(m_path, m_target, NewContents{{}, m_fd, m_length, checksum.Value()}, m_programName);
    } else {
      result = Failure(m_path, errno);
    }
  } else if (osError != 0) {
    result = Failure(m_path, osError);
  } else {
    fw::SyncDirectory(m_dir);
  }
  if (osError != 0) ::unlink(m_temp.c_str());
  ::close(m_fd);
  m_fd = -1;
  m_length = 0;
  return result;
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
