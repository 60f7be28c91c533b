// The settings line without any file: splitting, number conversion and joining. Kept apart
// from the file and the globals so that the reader's buffer limits can be tested and fuzzed.
#pragma once

#include <string>
#include <string_view>

#include "framework/base/Types.h"

// The reader's working buffers: the whole content, and each field with its terminating NUL.
inline constexpr std::size_t kSettingsContentSize = 1000;
inline constexpr std::size_t kSettingsFieldSize = 32;

// The nine fields, in file order.
struct SettingsRecord {
  int fontSize = 0;
  char faceName[kSettingsFieldSize] = {};
  int backBlue = 0;
  int backGreen = 0;
  int backRed = 0;
  int allFiles = 0;
  int textBlue = 0;
  int textGreen = 0;
  int textRed = 0;
};

// Reads a settings line: content is the first kSettingsContentSize bytes of the file at
// most, and contentWasCut says the file held more. Fields are split at commas; commas after
// the eighth are dropped and what follows them joins field 9. Each field keeps at most 31
// bytes; the face name is cut before a double-byte character that would not fit whole.
SettingsRecord ParseSettings(std::string_view content, bool contentWasCut);

// A number field: leading white space, an optional sign, then decimal digits up to the first
// other byte; no digits gives 0. Values beyond the int range stop at its ends.
int SettingsNumber(std::string_view field);

// The line the writer stores: the nine fields joined by commas, nothing after the last.
std::string FormatSettings(const SettingsRecord& record);
