// The encodings a user picks from when a file is opened, saved or read again, each under the
// name the status bar shows it by (encoding/Encoding.h: StatusName).
#pragma once

#include <optional>

#include "framework/dialogs/FileDialog.h"
#include "framework/encoding/Encoding.h"

namespace zen::richedit {

// Reading: "自動判別" (detected from the file's start, the first entry), then SJIS, UTF-8,
// UTF-16LE, UTF-16BE, EUC-JP and JIS (a byte-order mark is taken wherever the file has one).
// `selected` is the entry shown chosen at start.
zen::dialogs::Choice ReadChoice(int selected = 0);
// The entry of ReadChoice that reads a file in `encoding`.
int ReadChoiceOf(encoding::FileEncoding encoding);
// What an entry of ReadChoice reads in: none to detect it.
std::optional<encoding::FileEncoding> ReadEncodingOf(int entry);

// Writing: SJIS, UTF-8, UTF-8 BOM, UTF-16LE, UTF-16BE, EUC-JP and JIS, the text's own
// selected at start.
zen::dialogs::Choice WriteChoice(encoding::FileEncoding own);
// What an entry of WriteChoice writes: UTF-16 keeps the text's byte-order mark when the text
// is UTF-16 of that order already, and starts with one otherwise.
encoding::FileEncoding WriteEncodingOf(int entry, encoding::FileEncoding own);

}  // namespace zen::richedit
