// The styles that dialog templates give their controls, the style of a dialog with a caption
// and a close box, and the face and size its texts are written in.
#pragma once

#include <string_view>

#include "framework/base/Constants.h"

namespace zen::res::styles {

inline constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kLabel = kControl | SS_LEFT | WS_GROUP;
inline constexpr DWORD kEdit = kControl | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
inline constexpr DWORD kButton = kControl | BS_PUSHBUTTON | WS_TABSTOP;
inline constexpr DWORD kDefaultButton = kControl | BS_DEFPUSHBUTTON | WS_TABSTOP;
inline constexpr DWORD kCheckBox = kControl | BS_AUTOCHECKBOX | WS_TABSTOP;
inline constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
inline constexpr std::string_view kFace = "ＭＳ Ｐゴシック";
inline constexpr int kPoints = 9;

}  // namespace zen::res::styles
