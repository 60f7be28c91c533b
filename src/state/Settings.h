// The settings file "Zendrile.ini": the appearance and the Grep dialog's all-files choice,
// one line of nine comma-separated fields, beside the program.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/Types.h"

// Reads the file into the nine appearance globals (AppGlobals.h), or, when the file cannot be
// opened or read, assigns none of them. Never reports an error.
void LoadSettings();

// Writes the file from the globals, with the font size taken from heightTwips (the calling
// view's default character height) divided by 20. The old file is replaced whole or not at
// all; errors are swallowed.
void WriteSettingsFile(LONG heightTwips);

// Where the file is read and written: "Zendrile.ini" in the program's directory, unless that
// directory holds no such file and the program is installed (GetDataDir exists) or the
// directory cannot be written; then "Zendrile/Zendrile.ini" in the user's configuration
// directory ($XDG_CONFIG_HOME, or ~/.config). While that file does not exist, LoadSettings
// reads "Zendrile.ini" in the data directory when there is one there.
CString GetSettingsPath();
