// The directory of the running executable, where the settings and help files live, and the
// data directory of an installed program, where they are looked for when they are not there.
#pragma once

#include <string_view>

#include "framework/base/CString.h"

// The directory's path (the file system's bytes) ending with '/'.
CString GetModuleDir();

// Makes GetModuleDir return dir (a '/' is added when missing) instead of the executable's
// directory, so that tests keep their files elsewhere; an empty dir undoes it.
void SetModuleDirOverride(const CString& dir);

// The data directory of a program installed in <prefix>/bin: <prefix>/share/zendrile/, worked
// out from GetModuleDir so that an installed tree can be moved. Ends with '/'.
CString GetDataDir();

// True when GetDataDir is a directory: the program runs from an installed tree.
bool IsInstalled();

// Where the program's file `name` (for instance "Zendrile.chm") is: beside the program when it
// is there, else in the data directory when it is there, else beside the program (the path
// that a message about the missing file names).
CString FindProgramFile(std::string_view name);
