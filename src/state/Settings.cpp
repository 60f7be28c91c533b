#include "Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "AppGlobals.h"
#include "ModuleDir.h"
#include "SettingsFormat.h"
#include "framework/base/AtomicFile.h"
#include "framework/base/CFile.h"
#include "framework/base/Constants.h"
#include "framework/base/FileName.h"
#include "framework/base/StringTable.h"

namespace {

constexpr const char* kFileName = "Zendrile.ini";

std::string FallbackDir() { return UserConfigDirectory() + "/Zendrile"; }

bool Exists(const CString& path) { return ::access(path.c_str(), F_OK) == 0; }

bool UsesFallback() {
  const CString moduleDir = GetModuleDir();
  if (Exists(moduleDir + kFileName)) return false;
  if (IsInstalled()) return true;  // an installed program never writes into its bin directory
  return ::faccessat(AT_FDCWD, moduleDir.c_str(), W_OK, AT_EACCESS) != 0;
}

// The file read at start: the one that is written, or, while the user has none yet, the
// defaults an installed tree may ship in its data directory.
CString PathToRead() {
  const CString path = GetSettingsPath();
  if (Exists(path) || !UsesFallback()) return path;
  const CString shipped = GetDataDir() + kFileName;
  return Exists(shipped) ? shipped : path;
}

}  // namespace

CString GetSettingsPath() {
  if (UsesFallback()) return CString(FallbackDir() + "/" + kFileName);
  return GetModuleDir() + kFileName;
}

void LoadSettings() {
  CFile file;
  if (!file.Open(PathToRead(), CFile::modeRead | CFile::typeBinary)) return;
  // A FIFO or a device in its place would block or never end: such a file is no settings.
  if (!file.IsRegularFile()) return;
  char buffer[kSettingsContentSize];
  UINT length = 0;
  bool cut = false;
  try {
    const std::uint64_t size = file.GetLength();
    cut = size > kSettingsContentSize;
    length = file.Read(buffer, static_cast<UINT>(std::min<std::uint64_t>(size, kSettingsContentSize)));
    file.Close();
  } catch (const CFileException&) {
    return;
  }
  const SettingsRecord r = ParseSettings(std::string_view(buffer, length), cut);
  g_nFontSize = r.fontSize;
  std::memcpy(g_szFaceName, r.faceName, sizeof g_szFaceName);
  g_nBackBlue = r.backBlue;
  g_nBackGreen = r.backGreen;
  g_nBackRed = r.backRed;
  g_nAllFiles = r.allFiles;
  g_nTextBlue = r.textBlue;
  g_nTextGreen = r.textGreen;
  g_nTextRed = r.textRed;
}

void WriteSettingsFile(LONG heightTwips) {
  SettingsRecord r;
  r.fontSize = heightTwips / 20;
  std::memcpy(r.faceName, g_szFaceName, sizeof r.faceName - 1);
  r.backBlue = g_nBackBlue;
  r.backGreen = g_nBackGreen;
  r.backRed = g_nBackRed;
  r.allFiles = g_nAllFiles;
  r.textBlue = g_nTextBlue;
  r.textGreen = g_nTextGreen;
  r.textRed = g_nTextRed;
  const CString path = GetSettingsPath();
  if (UsesFallback()) {
    std::error_code ignored;
    std::filesystem::create_directories(FallbackDir(), ignored);
  }
  // The program's title names its state folder, where a copy that cannot be beside the file goes.
  CString program;
  zen::res::LoadString(AFX_IDS_APP_TITLE, program);
  WriteFileAtomically(path.view(), FormatSettings(r), program.view());
}
