// The framework's own dialog templates, in Japanese: find, replace and the printing dialog.
// Built in, and looked up after the program's table (Resources.h); the framework's strings are
// in base/FrameworkStrings.h.
#pragma once

#include "framework/base/Types.h"

namespace zen::res {
struct Table;
const Table& FrameworkTable();
}  // namespace zen::res

// The find and replace dialogs.
inline constexpr UINT AFX_IDD_FIND = 1540;
inline constexpr UINT AFX_IDD_REPLACE = 1541;
// Their controls.
inline constexpr int AFX_IDC_FIND_WHAT = 1152;
inline constexpr int AFX_IDC_REPLACE_WITH = 1153;
inline constexpr int AFX_IDC_WHOLE_WORD = 1040;
inline constexpr int AFX_IDC_MATCH_CASE = 1041;
// The framework's own box beyond those: the text is a regular expression.
inline constexpr int AFX_IDC_REGEX = 1042;
inline constexpr int AFX_IDC_REPLACE = 1024;
inline constexpr int AFX_IDC_REPLACE_ALL = 1025;

// The dialog shown while a job's pages go to the printer, with its document and page.
inline constexpr UINT AFX_IDD_PRINTING = 30721;
inline constexpr int AFX_IDC_PRINT_DOCUMENT = 30722;
inline constexpr int AFX_IDC_PRINT_PAGE = 30723;
