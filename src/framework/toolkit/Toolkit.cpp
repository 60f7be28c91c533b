#include "framework/toolkit/Toolkit.h"

#include <cstring>

namespace zen::toolkit {
namespace {
Toolkit* g_toolkit = nullptr;
}

void Install(Toolkit* toolkit) { g_toolkit = toolkit; }
Toolkit* Current() { return g_toolkit; }

FontSpec FontSpecOf(const CHARFORMAT& format) {
  FontSpec font;
  font.face.assign(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE));
  font.heightTwips = format.yHeight > 0 ? format.yHeight : 240;
  font.weight = (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  font.italic = (format.dwEffects & CFE_ITALIC) != 0;
  font.underline = (format.dwEffects & CFE_UNDERLINE) != 0;
  font.strikeOut = (format.dwEffects & CFE_STRIKEOUT) != 0;
  return font;
}

std::optional<COLORREF> ColorOf(const CHARFORMAT& format) {
  if (format.dwEffects & CFE_AUTOCOLOR) return std::nullopt;
  return format.crTextColor;
}

}  // namespace zen::toolkit
