// The folder search asked for on the command line, as Japanese editors allow:
//   zendrile --grep TEXT [FOLDER] [--files PATTERNS] [--subfolders] [--regex] [--match-case]
// ("--grep=TEXT" and "--files=PATTERNS" too; the options may come before --grep as well).
// TEXT is taken whatever it looks like, an option's name included; FOLDER is the first
// argument after it that is no option (the working folder when there is none); every other
// argument is left to the rest of the command line (files to open, the framework's options).
// Subfolders are searched only with --subfolders, as grep searches them only with -r.
//
// The arguments are read one at a time, as CCommandLineInfo::ParseParam gets them, so that
// the same reading serves a command line that another start of the program hands over to the
// running one: feed it that command line's arguments, then ask for Query with that start's
// working folder.
#pragma once

#include <string_view>

#include "framework/base/CString.h"
#include "grep/FileSearchQuery.h"

class CGrepCommandLine {
 public:
  // One argument: a flag (bFlag, the option as ParseParam gives it: its name without "--"
  // for the framework's own options, as typed otherwise) or a parameter. TRUE when it was the
  // search's.
  BOOL ParseParam(const char* pszParam, BOOL bFlag);

  BOOL IsRequested() const { return m_bRequested ? TRUE : FALSE; }
  // An option still waiting for its value, or a search option without --grep: what to say
  // (English, for standard error). Empty when all is well.
  CString Error() const;
  // The search, FOLDER taken from workingFolder when it is relative or missing.
  CFileSearchQuery Query(std::string_view workingFolder) const;

 private:
  enum class Waiting { Nothing, Text, Patterns };

  bool m_bRequested = false;
  bool m_bOptionsGiven = false;
  Waiting m_waiting = Waiting::Nothing;
  CFileSearchQuery m_query = Unfolded();

  static CFileSearchQuery Unfolded() {
    CFileSearchQuery query;
    query.bSubfolders = FALSE;
    return query;
  }
  bool m_bFolderGiven = false;
};
