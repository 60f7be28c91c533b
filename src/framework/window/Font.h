// CFont: logical fonts under serial handles, so that a WM_SETFONT's HFONT can be resolved to
// a face and a size by whoever receives it.
#pragma once

#include <optional>

#include "framework/base/CharFormat.h"
#include "framework/base/Types.h"
#include "framework/toolkit/Toolkit.h"

class CDC;  // the print layer's device context

class CFont {
 public:
  CFont() = default;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
  ~CFont() { DeleteObject(); }

  HFONT m_hObject = nullptr;
  operator HFONT() const { return m_hObject; }
  HFONT GetSafeHandle() const { return m_hObject; }
  static CFont* FromHandle(HFONT hFont);  // the object that created a live font

  // nPointSize in tenths of a point. The height becomes pixels of the screen (or of pDC).
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);  // lfHeight in tenths
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  int GetLogFont(LOGFONT* pLogFont) const;  // nonzero on success
  BOOL DeleteObject();
};

namespace zen::window {

// The largest font size, in tenths of a point (1638 points, as on Windows); larger sizes
// given to CFont are taken as this one.
inline constexpr int kMaxPointTenths = 16380;

// What a font handle stands for.
struct FontInfo {
  LOGFONT logFont{};
  int pointTenths = 0;  // the size in tenths of a point
  zen::toolkit::FontSpec ToFontSpec() const;
};
std::optional<FontInfo> GetFontInfo(HFONT hFont);

// Pixels per logical inch of the screen (the toolkit's, 96 without one).
int ScreenDpi();

}  // namespace zen::window
