// The hidden files that saving a file makes, and what a save cut short (the program killed,
// the machine stopped) leaves of them.
//
// A save writes the new contents into a temporary file beside the target,
// ".<name>.zen-new-XXXXXXXX". A file that has to be rewritten in place (AtomicFile.h) first gets
// a whole copy of its old contents, forced to the disk before its first byte changes:
// ".<name>.zen-old-XXXXXXXX" beside it, else "backup-XXXXXXXX" in the program's state folder
// ($XDG_STATE_HOME/<program>). A record there, "save-XXXXXXXX.record", names the file, the copy,
// the file's identity and the new contents' length and checksum; a copy in the state folder
// always has one. A long name is cut short in these names (with a checksum of the whole name
// in its place), so that they always fit. While a save runs, its process holds a lock on each
// of these files; one that nobody holds a lock on was left by a save that did not finish.
//
// A temporary is incomplete by definition: it is removed when found. A copy is the whole old
// version of the file: it is removed only when it is no longer needed (the file holds exactly
// the old contents again, or exactly the new ones the record names), else offered to the user.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFile.h"

// A copy of a file's contents from before an in-place rewrite that did not finish.
struct InterruptedSave {
  std::string target;  // the file that was being rewritten
  std::string copy;    // its whole contents from before
  std::string record;  // the save's record in the state folder; empty when it has none
};

// The interrupted saves of the file at path (through its symbolic links), the program's as its
// state folder has them. Its temporaries left over are removed, and so are the copies no longer
// needed; those returned are to be offered.
std::vector<InterruptedSave> FindInterruptedSaves(std::string_view path, std::string_view programName);
// The same for every interrupted save the program's state folder has a record of (at start),
// whose file is still there; the state folder's own leftovers that belong to no save are removed.
std::vector<InterruptedSave> FindRecordedInterruptedSaves(std::string_view programName);
// Puts the copy's contents back into the file (in place, with the modification time it had),
// forced to the disk, and then removes the copy and its record. On failure the copy stays.
AtomicWriteResult RestoreInterruptedSave(const InterruptedSave& save);
// Removes the copy and its record; the file stays as it is.
void DiscardInterruptedSave(const InterruptedSave& save);

namespace zen::savecopies {

// The folder part of a path ("." for a bare name) and its last part.
std::string DirectoryOf(const std::string& path);
std::string BaseNameOf(const std::string& path);
// The file that a write to path replaces: path itself, or what its chain of symbolic links
// ends at, whether that exists or not (a chain too long or a loop ends at a link).
std::string RealTarget(std::string_view path);
// A failed write: cause and message from the errno value, naming path.
AtomicWriteResult Failure(std::string_view path, int osError, int cause = -1);

// The start of the hidden names made for the file `name` in its folder: "." and the name, or
// its first bytes and a checksum of it when it is long.
std::string HiddenStem(std::string_view name);
// Makes a new file `<prefix>XXXXXXXX<suffix>` in dir (created with `mode`, which the umask or the
// folder's default ACL narrows as for any new file; not opened through a link) and locks it;
// the descriptor, or -1 with errno set. The name made is put into `made`.
int CreateLocked(const std::string& dir, std::string_view prefix, std::string_view suffix, std::string& made,
                 mode_t mode = 0600);
// Removes the temporaries that saves of the file `name` left in dir.
void RemoveLeftTemporaries(const std::string& dir, std::string_view name);

// The copy of a file's old contents, kept while the file is rewritten in place. Closing it (the
// destructor) leaves the copy and its record; Remove takes them away once the new contents are
// on the disk or the old ones are back.
class OldContentsCopy {
 public:
  OldContentsCopy() = default;
  ~OldContentsCopy();
  OldContentsCopy(OldContentsCopy&& other) noexcept;
  OldContentsCopy& operator=(OldContentsCopy&& other) noexcept;
  OldContentsCopy(const OldContentsCopy&) = delete;
  OldContentsCopy& operator=(const OldContentsCopy&) = delete;

  // A whole copy of the file open as fd (the target, as fstat gave `st`), beside it or in the
  // state folder, with its record when one can be written (a copy in the state folder has to
  // have one), all forced to the disk. Nothing, with errno set, when no copy could be made.
  static std::optional<OldContentsCopy> Make(const std::string& target, int fd, const struct stat& st,
                                             std::uint64_t newLength, std::uint64_t newChecksum,
                                             std::string_view programName);
  const std::string& Path() const { return m_path; }
  int Fd() const { return m_fd; }
  void Remove();

 private:
  void Close();
  std::string m_path;
  std::string m_record;
  int m_fd = -1;
  int m_recordFd = -1;
};

}  // namespace zen::savecopies
