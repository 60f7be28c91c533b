/*
 * Sets up, copies and compares character formats attribute by attribute, with CFM_ bits naming the
 * attributes concerned. Comparing yields the mask of attributes two formats share, while applying
 * takes a mask of those to overwrite. Pitch and family go with the face name in both.
 */
#include "CharFormatOps.h"

#include <cstring>

namespace zen::edit {

namespace {

// Mask bits that stand for one bit of dwEffects each (CFM_COLOR stands for CFE_AUTOCOLOR).
constexpr DWORD kEffectBits = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_COLOR;

bool SameFace(const CHARFORMAT& a, const CHARFORMAT& b) {
  return std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0 && a.bPitchAndFamily == b.bPitchAndFamily;
}

}  // namespace

void SetFaceName(CHARFORMAT& format, const char* face) {
  std::memset(format.szFaceName, 0, LF_FACESIZE);
  if (face) std::strncpy(format.szFaceName, face, LF_FACESIZE - 1);
}

void ApplyAttributes(CHARFORMAT& target, const CHARFORMAT& source, DWORD mask) {
  const DWORD effects = mask & kEffectBits;
  // Only masked bits change: a bold italic target, given a source without bold and the mask
  // CFM_BOLD, ends up italic only.
  target.dwEffects = (target.dwEffects & ~effects) | (source.dwEffects & effects);
  if (mask & CFM_COLOR) target.crTextColor = source.crTextColor;
  if (mask & CFM_SIZE) target.yHeight = source.yHeight;
  if (mask & CFM_OFFSET) target.yOffset = source.yOffset;
  if (mask & CFM_CHARSET) target.bCharSet = source.bCharSet;
  if (mask & CFM_FACE) {
    std::memcpy(target.szFaceName, source.szFaceName, LF_FACESIZE);
    // Ends the name even if the source fills the whole array.
    target.szFaceName[LF_FACESIZE - 1] = '\0';
    target.bPitchAndFamily = source.bPitchAndFamily;
  }
}

DWORD SameAttributes(const CHARFORMAT& a, const CHARFORMAT& b) {
  const DWORD differentEffects = a.dwEffects ^ b.dwEffects;
  // Colour is left out here because it also depends on crTextColor; the next line decides it from
  // both.
  DWORD mask = kAllAttributes & ~(differentEffects & (kEffectBits & ~CFM_COLOR));
  if ((differentEffects & CFE_AUTOCOLOR) != 0 || a.crTextColor != b.crTextColor) mask &= ~CFM_COLOR;
  if (a.yHeight != b.yHeight) mask &= ~CFM_SIZE;
  if (a.yOffset != b.yOffset) mask &= ~CFM_OFFSET;
  if (a.bCharSet != b.bCharSet) mask &= ~CFM_CHARSET;
  if (!SameFace(a, b)) mask &= ~CFM_FACE;
  return mask;
}

bool SameFormat(const CHARFORMAT& a, const CHARFORMAT& b) { return SameAttributes(a, b) == kAllAttributes; }

CHARFORMAT InitialDefaultFormat() {
  CHARFORMAT f;
  f.dwMask = kAllAttributes;
  f.dwEffects = CFE_AUTOCOLOR;
  f.yHeight = 200;  // 10 points
  f.crTextColor = 0;
  f.bCharSet = SHIFTJIS_CHARSET;
  SetFaceName(f, "System");
  return f;
}

}  // namespace zen::edit
