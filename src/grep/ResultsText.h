// What a folder search's results window says besides its result lines: its title, the line
// at its top that names the search, and the last line that sums the search up (how many
// matches in how many files, the files skipped and why, the time).
#pragma once

#include <string>

#include "framework/base/CString.h"
#include "framework/filesearch/FileSearch.h"
#include "grep/FileSearchQuery.h"

// 「TEXT」の検索結果, the text cut short when it is long; while the search runs, with (検索中).
CString ResultsTitle(const CFileSearchQuery& query, bool running);
// The search as its dialog had it: text, folder, files and the choices ticked. UTF-8, one line.
std::string ResultsHeader(const CFileSearchQuery& query);
// The summary, or what kept the search from running at all. UTF-8, one line.
std::string ResultsSummary(const zen::filesearch::Summary& summary);
