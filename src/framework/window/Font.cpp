// CFont: logical fonts under serial handles.
#include "framework/window/Font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "framework/window/Session.h"

namespace {

struct FontRecord {
  zen::window::FontInfo info;
  CFont* owner = nullptr;
};

class FontTable {
 public:
  HFONT Add(const zen::window::FontInfo& info, CFont* owner) {
    const std::uintptr_t serial = zen::window::detail::NewHandle();
    m_fonts[serial] = FontRecord{info, owner};
    return reinterpret_cast<HFONT>(serial);
  }
  FontRecord* Find(HFONT h) {
    auto it = m_fonts.find(reinterpret_cast<std::uintptr_t>(h));
    return it == m_fonts.end() ? nullptr : &it->second;
  }
  void Remove(HFONT h) { m_fonts.erase(reinterpret_cast<std::uintptr_t>(h)); }

 private:
  std::unordered_map<std::uintptr_t, FontRecord> m_fonts;
};

FontTable& Fonts() { return zen::window::SessionPart<FontTable>(); }

int MulDivRound(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  return static_cast<int>((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

// A size taken as it comes (settings file, program code) kept to what a font can have, so that
// the sums made with it later (twips, pixels) stay in range. A negative size counts as its
// magnitude.
int ClampedPointTenths(long long tenths) {
  return static_cast<int>(std::min<long long>(tenths < 0 ? -tenths : tenths, zen::window::kMaxPointTenths));
}

}  // namespace

namespace zen::window {

int ScreenDpi() {
  const int dpi = toolkit::Current()->ScreenDpi();
  return dpi > 0 ? dpi : 96;
}

toolkit::FontSpec FontInfo::ToFontSpec() const {
  toolkit::FontSpec fontSpec;
  fontSpec.face = std::string(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
  fontSpec.heightTwips = pointTenths * 2;
  fontSpec.weight = logFont.lfWeight ? logFont.lfWeight : FW_NORMAL;
  fontSpec.italic = logFont.lfItalic != 0;
  return fontSpec;
}

std::optional<FontInfo> GetFontInfo(HFONT hFont) {
  if (FontRecord* record = Fonts().Find(hFont)) return record->info;
  return std::nullopt;
}

}  // namespace zen::window

CFont* CFont::FromHandle(HFONT hFont) {
  FontRecord* record = Fonts().Find(hFont);
  return record ? record->owner : nullptr;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = nPointSize;
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
  if (!lpLogFont || m_hObject) return FALSE;
  zen::window::FontInfo info;
  info.logFont = *lpLogFont;
  info.pointTenths = ClampedPointTenths(lpLogFont->lfHeight);
  info.logFont.lfHeight = -MulDivRound(info.pointTenths, zen::window::ScreenDpi(), 720);
  m_hObject = Fonts().Add(info, this);
  return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (!lpLogFont || m_hObject) return FALSE;
  zen::window::FontInfo info;
  info.logFont = *lpLogFont;
  // A negative height is the character height in pixels; a positive one the cell height,
  // taken here as the same.
  info.pointTenths = ClampedPointTenths(MulDivRound(ClampedPointTenths(lpLogFont->lfHeight), 720, zen::window::ScreenDpi()));
  m_hObject = Fonts().Add(info, this);
  return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
  FontRecord* record = Fonts().Find(m_hObject);
  if (!record || !pLogFont) return 0;
  *pLogFont = record->info.logFont;
  return static_cast<int>(sizeof(LOGFONT));
}

BOOL CFont::DeleteObject() {
  if (!m_hObject) return FALSE;
  Fonts().Remove(m_hObject);
  m_hObject = nullptr;
  return TRUE;
}
