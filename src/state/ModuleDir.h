// The directory of the running executable, where the settings and help files live.
#pragma once

#include "framework/base/CString.h"

// The directory's path (the file system's bytes) ending with '/'.
CString GetModuleDir();

// Makes GetModuleDir return dir (a '/' is added when missing) instead of the executable's
// directory, so that tests keep their files elsewhere; an empty dir undoes it.
void SetModuleDirOverride(const CString& dir);
