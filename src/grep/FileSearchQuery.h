// What a search of a folder's files looks for, as the folder search dialog and the command
// line give it: the text, the folder, the file patterns and the three choices. The dialog's
// last values are kept in the application's profile (profile.ini, beside the recent-file
// list), never in the settings file.
#pragma once

#include "framework/base/CString.h"
#include "framework/filesearch/FileSearch.h"

class CWinApp;

struct CFileSearchQuery {
  CString strText;                 // the program's text (encoding/ProgramText.h), one line
  CString strFolder;               // the file system's bytes
  CString strPatterns = "*.*";     // the program's text as typed, "*.txt;*.c" style
  BOOL bSubfolders = TRUE;
  BOOL bMatchCase = FALSE;
  BOOL bRegex = FALSE;

  friend bool operator==(const CFileSearchQuery&, const CFileSearchQuery&) = default;
};

// The engine's query and options for it: every file searched in its own encoding, detected as
// a document's is.
zen::filesearch::Query EngineQuery(const CFileSearchQuery& query);
zen::filesearch::Options EngineOptions(const CFileSearchQuery& query);

// The last values the dialog was left with (the defaults above where none were kept).
CFileSearchQuery LoadLastFileSearch(CWinApp& app);
void SaveLastFileSearch(CWinApp& app, const CFileSearchQuery& query);
