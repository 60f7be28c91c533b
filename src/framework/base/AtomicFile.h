// Whole-file replacement that never leaves a half-written file behind: the bytes go to a
// temporary file in the target's directory, are forced to the disk, and the temporary file
// is renamed over the target. A target that is a symbolic link is written through: the file
// it points to is replaced and the link stays.
#pragma once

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
// keeps its permission bits and must be writable by the caller; a new one gets 0666 less the
// umask. On failure the old file is untouched and the temporary file is removed.
AtomicWriteResult WriteFileAtomically(std::string_view path, std::string_view bytes);

// The same, with the bytes given piece by piece, so that a large text goes to the disk from
// where it is held without a copy: Open, Write as often as needed, Commit. Until Commit
// succeeds the target is untouched; a writer dropped before that removes its temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  AtomicWriteResult Open(std::string_view path);
  // False once a write failed; later writes are ignored and Commit reports the failure.
  bool Write(std::string_view bytes);
  AtomicWriteResult Commit();

 private:
  void Abandon();

  std::string m_path;  // as the caller named it, for messages
  std::string m_target;
  std::string m_dir;
  std::string m_temp;
  int m_fd = -1;
  int m_error = 0;  // errno of the first failed write
};
