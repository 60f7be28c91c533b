// CDC: a device context over a page surface of the toolkit, a printer's page or a page of the
// print preview. Coordinates are the device's units with the origin at the sheet's top-left
// corner; text is drawn in the format selected last, its top at the y given.
#pragma once

#include <string_view>

#include "framework/base/CharFormat.h"
#include "framework/base/Types.h"
#include "framework/toolkit/PrintSupport.h"

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;

class CDC {
 public:
  // Not owned: the surface outlives the device context.
  explicit CDC(zen::toolkit::PageSurface& surface, bool printing = true) : m_surface(surface), m_bPrinting(printing) {}
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  BOOL IsPrinting() const { return m_bPrinting ? TRUE : FALSE; }
  int GetDeviceCaps(int nIndex) const;
  // The format text is drawn in; returns the one selected before.
  CHARFORMAT SelectCharFormat(const CHARFORMAT& format);
  BOOL TextOut(int x, int y, std::string_view text);
  SIZE GetTextExtent(std::string_view text) const;

  zen::toolkit::PageSurface& Surface() const { return m_surface; }

 private:
  zen::toolkit::PageSurface& m_surface;
  bool m_bPrinting;
  CHARFORMAT m_format;
};
