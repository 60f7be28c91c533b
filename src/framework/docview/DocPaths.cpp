#include "framework/docview/DocPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "framework/base/FileName.h"

namespace zen::docview {
namespace {

namespace fs = std::filesystem;

fs::path PathOf(std::string_view path) { return fs::path(std::string(path)); }

}  // namespace

CString FullPath(std::string_view path) {
  if (path.empty()) return CString();
  std::error_code error;
  fs::path full = fs::absolute(PathOf(path), error);
  if (error) return CString(path);
  return CString(full.lexically_normal().string());
}

CString DisplayFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return DisplayNameFromPath(name);
}

bool SamePath(std::string_view a, std::string_view b) {
  std::error_code errorA, errorB;
  const fs::path canonicalA = fs::weakly_canonical(PathOf(FullPath(a).view()), errorA);
  const fs::path canonicalB = fs::weakly_canonical(PathOf(FullPath(b).view()), errorB);
  if (errorA || errorB) return FullPath(a) == FullPath(b);
  return canonicalA == canonicalB;
}

bool IsUnwritable(std::string_view path) {
  const std::string file(path);
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return true;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // A writable file is rewritten in place where its folder takes no new file.
    return ::access(file.c_str(), W_OK) != 0;
  }
  // A new file needs a folder that takes it.
  const std::size_t slash = file.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  return ::access(folder.c_str(), W_OK | X_OK) != 0;
}

CString ExtensionOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return CString();
  return CString(name.substr(dot));
}

}  // namespace zen::docview
