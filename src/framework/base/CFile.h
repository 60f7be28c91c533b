// CFile: an open file, read and written as raw bytes. Paths are the file system's own bytes
// (FileName.h). Errors of reading, writing, seeking and closing, and of the constructor that
// opens, are thrown as CFileException (by value: catch CFileException& or CException&).
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "AtomicFile.h"
#include "CString.h"
#include "Types.h"

class CException : public std::exception {
 public:
  // The message, as CP932 text, into buffer (cut to maxChars - 1 bytes and NUL-terminated).
  virtual BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const = 0;
};

class CFileException : public CException {
 public:
  enum Cause {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    // Not MFC's: a device, pipe or socket where a file was expected, and a file too large for
    // what it is read into.
    notRegularFile,
    fileTooLarge,
  };

  CFileException() = default;
  CFileException(int cause, LONG osError = -1, const CString& fileName = {});

  // The cause that best describes an errno value.
  static int OsErrorToException(int osError);

  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
  // The same message as a string: Japanese, naming the file.
  CString GetErrorMessage() const;
  const char* what() const noexcept override { return "CFileException"; }

  int m_cause = none;
  LONG m_lOsError = -1;
  CString m_strFileName;
};

class CFile {
 public:
  // Access, sharing, creation and type flags of Open. Sharing is not enforced on Linux and
  // text mode reads and writes the same bytes as binary mode.
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  CFile(const char* fileName, UINT openFlags);  // throws CFileException when it cannot open
  ~CFile();                                     // closes, ignoring errors
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens the file; on failure fills *error (when given) and returns FALSE. modeCreate
  // creates the file or truncates it (unless modeNoTruncate); without it the file must exist.
  // Opening never waits: a FIFO without a writer opens at once (IsRegularFile tells).
  BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  BOOL IsOpen() const { return m_fd >= 0 ? TRUE : FALSE; }
  // TRUE for a regular file. Anything else (a FIFO, a device, a socket) can block or never
  // end; callers that read a whole file refuse or skip it.
  BOOL IsRegularFile() const;
  // Device, inode, size and modification time of the open file.
  std::optional<FileIdentity> GetIdentity() const;
  const CString& GetFilePath() const { return m_strFileName; }

  std::uint64_t GetLength() const;
  std::uint64_t GetPosition() const;
  std::uint64_t Seek(std::int64_t offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  std::uint64_t SeekToEnd() { return Seek(0, end); }
  // Reads up to count bytes; fewer only at the end of the file.
  UINT Read(void* buffer, UINT count);
  // Reads up to count bytes from the offset on without moving the file's position; fewer
  // only at the end of the file. Several threads may read different parts at once.
  UINT ReadAt(std::uint64_t offset, void* buffer, UINT count) const;
  // Another CFile on the same open file (its own descriptor), open after this one closes.
  std::unique_ptr<CFile> Duplicate() const;
  // Writes all count bytes.
  void Write(const void* buffer, UINT count);
  // Forces the written bytes to the disk.
  void Flush();
  void Close();
  // Closes without reporting errors.
  void Abort();

 private:
  [[noreturn]] void Throw(int osError) const;
  [[noreturn]] void Throw(int cause, int osError) const;

  int m_fd = -1;
  CString m_strFileName;
};
