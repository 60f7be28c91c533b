#include "ModuleDir.h"

#include <unistd.h>

#include <string>

namespace {

CString& Override() {
  static CString dir;
  return dir;
}

std::string ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

CString GetModuleDir() {
  if (!Override().IsEmpty()) return Override();
  const std::string exe = ExecutablePath();
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return CString("./");
  return CString(exe.substr(0, slash + 1));
}

void SetModuleDirOverride(const CString& dir) {
  Override() = dir;
  if (!dir.IsEmpty() && !dir.view().ends_with('/')) Override() += '/';
}
