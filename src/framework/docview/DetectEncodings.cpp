// --detect-encoding: the encoding of each file named, as the status bar would name it, for
// scripts. Only the start of a file is read, as much as detection looks at; a file is read as
// the program opens documents (never waiting for a FIFO's writer, only regular files).
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "framework/base/CFile.h"
#include "framework/docview/WinApp.h"
#include "framework/encoding/Detect.h"

namespace {

struct Start {
  std::string bytes;  // at most kDetectionPrefix of them
  bool whole = false;  // the file has no more
};

// The file's start, or the reason it cannot be read.
std::optional<Start> ReadStart(const CString& path, std::string& reason) {
  CFile file;
  CFileException error;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary, &error)) {
    reason = std::strerror(static_cast<int>(error.m_lOsError));
    return std::nullopt;
  }
  if (!file.IsRegularFile()) {
    reason = "not a regular file";
    return std::nullopt;
  }
  // One byte more than detection looks at tells whether the file ends within it.
  Start start;
  start.bytes.resize(zen::encoding::kDetectionPrefix + 1);
  try {
    start.bytes.resize(file.Read(start.bytes.data(), static_cast<UINT>(start.bytes.size())));
  } catch (const CFileException& failure) {
    reason = std::strerror(static_cast<int>(failure.m_lOsError));
    return std::nullopt;
  }
  start.whole = start.bytes.size() <= zen::encoding::kDetectionPrefix;
  if (!start.whole) start.bytes.resize(zen::encoding::kDetectionPrefix);
  return start;
}

}  // namespace

int CWinApp::DetectEncodings(const std::vector<CString>& files) const {
  const std::string exe = ExeName();
  if (files.empty()) {
    std::fprintf(stderr, "%s: option '--detect-encoding' needs a FILE\nTry '%s --help' for more information.\n",
                 exe.c_str(), exe.c_str());
    return 2;
  }
  int status = 0;
  for (const CString& file : files) {
    std::string reason;
    if (const std::optional<Start> start = ReadStart(file, reason)) {
      const std::string_view name = zen::encoding::StatusName(zen::encoding::Detect(start->bytes, start->whole));
      std::printf("%s: %.*s\n", file.c_str(), static_cast<int>(name.size()), name.data());
    } else {
      std::fflush(stdout);
      std::fprintf(stderr, "%s: %s: %s\n", exe.c_str(), file.c_str(), reason.c_str());
      status = 1;
    }
  }
  std::fflush(stdout);
  return status;
}
