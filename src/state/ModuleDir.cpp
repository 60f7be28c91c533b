/*
 * Works out where the program's files are, starting from the executable's path or an override kept
 * for the whole process. The data directory is derived from that result at each call, so an
 * override moves both. A file is looked for beside the program first, then in the data directory.
 */
#include "ModuleDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/shell/ExecutablePath.h"

namespace {

CString& Override() {
  static CString dir;
  return dir;
}

bool Exists(const CString& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace

CString GetModuleDir() {
  if (!Override().IsEmpty()) return Override();
  const std::string exe = zen::shell::ExecutablePath();
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return CString("./");
  return CString(exe.substr(0, slash + 1));
}

void SetModuleDirOverride(const CString& dir) {
  Override() = dir;
  // An empty dir gets no '/', since it must stay empty to count as no override.
  if (!dir.IsEmpty() && !dir.view().ends_with('/')) Override() += '/';
}

CString GetDataDir() {
  // ZEN_DATA_DIR_FROM_BIN: the data directory relative to the program's, from the install layout.
  const std::filesystem::path dir = std::filesystem::path(GetModuleDir().str()) / ZEN_DATA_DIR_FROM_BIN;
  // Works on the text alone, so the directory need not exist: /opt/z/bin/../share/zendrile becomes
  // /opt/z/share/zendrile.
  std::string text = dir.lexically_normal().string();
  if (!text.ends_with('/')) text += '/';
  return CString(text);
}

bool IsInstalled() {
  struct stat st {};
  return ::stat(GetDataDir().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

CString FindProgramFile(std::string_view name) {
  const CString beside = GetModuleDir() + CString(name);
  if (Exists(beside)) return beside;
  const CString installed = GetDataDir() + CString(name);
  return Exists(installed) ? installed : beside;
}
