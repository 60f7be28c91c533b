// CZendrileView::OnViewFont: the font dialog started from the view's whole-text format, and
// the chosen face, size, style and colour written back into it.
#include <cstring>

#include "commands/ModifiedFlag.h"
#include "editor/ZendrileView.h"
#include "framework/base/Cp932.h"
#include "framework/dialogs/FontDialog.h"
#include "state/AppGlobals.h"

namespace {

constexpr DWORD kFontDialogFlags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_EFFECTS;
static_assert(kFontDialogFlags == 0x103);

// The dialog's font from the format: the cell height in pixels at 96 per inch, truncated at
// each step (240 twips give 16, 220 and 210 give 14, 200 gives 13, 180 gives 12).
LOGFONT LogFontFromFormat(const CHARFORMAT& cf) {
  LOGFONT lf{};
  lf.lfHeight = cf.yHeight * 4 / 3 / 20;
  lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
  lf.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
  lf.lfStrikeOut = (cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
  lf.lfCharSet = cf.bCharSet;
  lf.lfPitchAndFamily = cf.bPitchAndFamily;
  static_assert(sizeof lf.lfFaceName == sizeof cf.szFaceName);
  std::memcpy(lf.lfFaceName, cf.szFaceName, sizeof lf.lfFaceName);
  return lf;
}

// The face as the format holds it: at most 31 bytes and a zero, cut before a double-byte
// character that would not fit whole.
void CopyFace(char (&to)[LF_FACESIZE], const char (&from)[LF_FACESIZE]) {
  const std::size_t length = strnlen(from, LF_FACESIZE);
  std::size_t kept = 0;
  while (kept < length) {
    const std::size_t next = kept + (cp932::IsLeadByte(static_cast<unsigned char>(from[kept])) ? 2 : 1);
    if (next > LF_FACESIZE - 1 || next > length) break;
    kept = next;
  }
  std::memset(to, 0, LF_FACESIZE);
  std::memcpy(to, from, kept);
}

void SetEffect(CHARFORMAT& cf, DWORD effect, bool on) {
  if (on) {
    cf.dwEffects |= effect;
  } else {
    cf.dwEffects &= ~effect;
  }
}

void ApplyChoice(CHARFORMAT& cf, const LOGFONT& lf, int pointTenths, COLORREF color) {
  CopyFace(cf.szFaceName, lf.lfFaceName);
  cf.bPitchAndFamily = lf.lfPitchAndFamily;
  cf.bCharSet = lf.lfCharSet;
  cf.crTextColor = color;
  cf.yHeight = pointTenths * 2;
  cf.dwMask = zen::editor::kWholeTextMask;
  cf.dwEffects &= ~CFE_AUTOCOLOR;
  SetEffect(cf, CFE_STRIKEOUT, lf.lfStrikeOut != 0);
  SetEffect(cf, CFE_UNDERLINE, lf.lfUnderline != 0);
  SetEffect(cf, CFE_ITALIC, lf.lfItalic != 0);
  SetEffect(cf, CFE_BOLD, lf.lfWeight > FW_NORMAL);  // medium and semibold count as bold
}

}  // namespace

void CZendrileView::OnViewFont() {
  CRichEditCtrl& ctrl = GetRichEditCtrl();
  zen::commands::KeepModifiedFlag(ctrl);
  CHARFORMAT cf;
  ctrl.GetDefaultCharFormat(cf);
  LOGFONT lf = LogFontFromFormat(cf);
  CFontDialog dialog(&lf, kFontDialogFlags, nullptr, this);
  dialog.m_cf.rgbColors = cf.crTextColor;
  if (dialog.DoModal() == IDOK) {
    ApplyChoice(cf, lf, dialog.GetSize(), dialog.GetColor());
    long start = 0;
    long end = 0;
    ctrl.GetSel(start, end);
    ctrl.SetDefaultCharFormat(cf);
    ctrl.SetSel(start, end);
    std::memcpy(g_szFaceName, cf.szFaceName, sizeof g_szFaceName);
    g_nTextBlue = GetBValue(cf.crTextColor);
    g_nTextGreen = GetGValue(cf.crTextColor);
    g_nTextRed = GetRValue(cf.crTextColor);
    Invalidate(TRUE);
  }
  zen::commands::RestoreModifiedFlag(ctrl);
  SaveSettings();
}
