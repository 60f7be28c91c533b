/*
 * Keeps the one pointer through which the framework reaches its toolkit, with a headless fallback,
 * and maps a CHARFORMAT to the font and colour to draw.
 */
#include "framework/toolkit/Toolkit.h"

#include <cstring>

#include "framework/toolkit/HeadlessToolkit.h"

namespace zen::toolkit {
namespace {

Toolkit* g_installed = nullptr;

// Lives for the whole process: objects destroyed at exit may still ask it.
Toolkit& Headless() {
  static HeadlessToolkit& headless = *new HeadlessToolkit;
  return headless;
}

}  // namespace

// Only the pointer is kept, so the toolkit must outlive its use through Current.
void Install(Toolkit* toolkit) { g_installed = toolkit; }
Toolkit* Current() { return g_installed ? g_installed : &Headless(); }

FontSpec FontSpecOf(const CHARFORMAT& format) {
  FontSpec font;
  // A name filling all LF_FACESIZE bytes has no terminator, so the scan stops there.
  font.face.assign(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE));
  font.heightTwips = format.yHeight > 0 ? format.yHeight : 240;
  font.weight = (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  font.italic = (format.dwEffects & CFE_ITALIC) != 0;
  font.underline = (format.dwEffects & CFE_UNDERLINE) != 0;
  font.strikeOut = (format.dwEffects & CFE_STRIKEOUT) != 0;
  return font;
}

std::optional<COLORREF> ColorOf(const CHARFORMAT& format) {
  // The flag wins over whatever crTextColor holds.
  if (format.dwEffects & CFE_AUTOCOLOR) return std::nullopt;
  return format.crTextColor;
}

}  // namespace zen::toolkit
