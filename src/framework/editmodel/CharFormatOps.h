// Attribute-wise operations on CHARFORMAT records: which fields each CFM_ mask bit covers.
#pragma once

#include "framework/base/CharFormat.h"

namespace zen::edit {

// Every attribute a CHARFORMAT can carry.
inline constexpr DWORD kAllAttributes = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED |
                                        CFM_CHARSET | CFM_OFFSET | CFM_FACE | CFM_COLOR | CFM_SIZE;
// The attributes that a font carries (what WM_SETFONT sets).
inline constexpr DWORD kFontAttributes = CFM_FACE | CFM_SIZE | CFM_CHARSET;

// Copies the attributes named in mask from source to target.
void ApplyAttributes(CHARFORMAT& target, const CHARFORMAT& source, DWORD mask);
// The mask of the attributes on which a and b agree.
DWORD SameAttributes(const CHARFORMAT& a, const CHARFORMAT& b);
bool SameFormat(const CHARFORMAT& a, const CHARFORMAT& b);
void SetFaceName(CHARFORMAT& format, const char* face);

// The format a new control starts with.
CHARFORMAT InitialDefaultFormat();

}  // namespace zen::edit
