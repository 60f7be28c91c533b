// Strings by number: the program's string table, then the framework's own
// (FrameworkStrings.h), which is built in and needs no registering. Texts are written in UTF-8
// in the tables and handed out as CP932 once loaded.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "CString.h"
#include "Types.h"

namespace zen::res {

struct String {
  UINT id = 0;
  std::string_view text;
};

// The program's strings (a table that lives for the whole run); resource::SetTable sets them.
void SetProgramStrings(std::span<const String> strings);

// The string with that number in CP932; false (and out emptied) when there is none.
bool LoadString(UINT id, CString& out);

// The string with that number with "%1" to "%9" replaced by the arguments in order, in one
// pass (an argument's own "%2" stays as it is); empty when there is none.
CString FormatString(UINT id, std::initializer_list<CString> args = {});

// A UTF-8 table text in CP932.
CString Text(std::string_view utf8);

}  // namespace zen::res
