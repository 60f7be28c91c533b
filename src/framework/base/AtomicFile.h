// Whole-file replacement that never leaves a half-written file behind.
//
// Usually the bytes go to a temporary file in the target's directory (a short hidden name,
// SaveCopies.h), which takes the old file's owner, group, permission bits, extended attributes
// and ACL (FileAttributes.h), is forced to the disk and renamed over the target. Where a new
// file could not be the same file to its users, the old file is rewritten in place instead:
// when the file has several hard links, when its owner or group cannot be given to a new file
// (saving another user's file), when its file system refuses its attributes to a new file,
// when no temporary file can be made in its directory (a writable file in a read-only
// directory), and when the rename is refused (a bind-mounted file, another file system). A
// file is rewritten in place only after a whole copy of its old contents is on the disk
// (beside it, else in the state folder of the program whose write it is); without one the
// write is refused and the file stays as it was. The copy goes once the new contents are on
// the disk; a failed write puts the old bytes back; a save cut short leaves the copy, to be
// offered at the next start (SaveCopies.h). A target that is a symbolic link, also one whose
// file does not exist yet, is written through: the file it points to is replaced or created
// and the link stays; a loop of links is refused.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "CString.h"

struct AtomicWriteResult {
  bool ok = true;
  int cause = 0;    // a CFileException cause, 0 (none) on success
  int osError = 0;  // the errno value of the step that failed
  CString message;  // what failed, in Japanese, naming the target (CFileException's text)
  explicit operator bool() const { return ok; }
};

// Writes bytes as the whole content of path (the file system's bytes). An existing target
// must be writable by the caller; a new one gets 0666 less the umask, or the ACL its folder's
// default ACL gives new files. On failure the old file is whole and no temporary file is left.
AtomicWriteResult WriteFileAtomically(std::string_view path, std::string_view bytes, std::string_view programName);

// The same, with the bytes given piece by piece, so that a large text goes to the disk from
// where it is held without a copy: Open, Write as often as needed, Commit. Until Commit
// succeeds the target is untouched; a writer dropped before that removes its temporary file.
// (A file rewritten in place collects the pieces and writes them at Commit.) A save that did
// not finish leaves no temporary file of the target behind after the next Open.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string_view programName) : m_programName(programName) {}
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  AtomicWriteResult Open(std::string_view path);
  // False once a write failed; later writes are ignored and Commit reports the failure.
  bool Write(std::string_view bytes);
  AtomicWriteResult Commit();

 private:
  void Abandon();

  std::string m_programName;  // whose state folder keeps a copy that cannot be beside the file
  std::string m_path;  // as the caller named it, for messages
  std::string m_target;
  std::string m_dir;
  std::string m_temp;
  int m_fd = -1;
  int m_error = 0;  // errno of the first failed write
  off_t m_length = 0;  // written so far
  bool m_inPlace = false;
  std::string m_pieces;  // what an in-place rewrite will write
};

// What tells one version of a file from another: device, inode, size and modification time.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long mtimeNanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at path (following symbolic links); nothing when there is none.
std::optional<FileIdentity> FileIdentityOf(std::string_view path);
// The same for an open descriptor.
std::optional<FileIdentity> FileIdentityOf(int fd);
