// Paths of documents: made absolute when a document takes them, compared by the file they
// name, and tested for whether saving there can work.
#pragma once

#include <string_view>

#include "framework/base/CString.h"

class CDocument;

namespace zen::docview {

// The path made absolute (against the current directory) and tidied ("a/./b" is "a/b");
// the file system's bytes otherwise unchanged.
CString FullPath(std::string_view path);
// The file name of a path, for display (CP932).
CString DisplayFileName(std::string_view path);
// Whether two paths name the same file (links followed where the files exist).
bool SamePath(std::string_view a, std::string_view b);
// True when a save to the path cannot write the file: the file is read-only (no write
// permission bit, or not writable by this user), or there is no file and its folder cannot
// take a new one.
bool IsUnwritable(std::string_view path);
// A name (CP932) as a message shows it: control characters as spaces, and the middle of a long
// one left out ("…"), so that no name makes a message box taller or wider than the screen.
CString ShownInMessage(std::string_view text);
// The extension of the path's file name with its dot (".txt"), or empty.
CString ExtensionOf(std::string_view path);
// The PDF file to offer for printing the document: its file's name with ".pdf" in place of
// the extension, in its folder; for a document never saved, its title in the home folder.
std::string PdfFileFor(const CDocument& document);

}  // namespace zen::docview
