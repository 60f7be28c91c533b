#include "framework/print/DC.h"

#include "framework/base/Cp932.h"

int CDC::GetDeviceCaps(int nIndex) const {
  const zen::toolkit::PageGeometry page = m_surface.Geometry();
  switch (nIndex) {
    case HORZRES: return page.printable.right - page.printable.left;
    case VERTRES: return page.printable.bottom - page.printable.top;
    case LOGPIXELSX: return page.dpiX;
    case LOGPIXELSY: return page.dpiY;
    case PHYSICALWIDTH: return page.paper.cx;
    case PHYSICALHEIGHT: return page.paper.cy;
    // The printable area's offset from the sheet's corner is simply its left edge.
    case PHYSICALOFFSETX: return page.printable.left;
    case PHYSICALOFFSETY: return page.printable.top;
    default: return 0;
  }
}

CHARFORMAT CDC::SelectCharFormat(const CHARFORMAT& format) {
  const CHARFORMAT old = m_format;
  m_format = format;
  return old;
}

BOOL CDC::TextOut(int x, int y, std::string_view text) {
  m_surface.DrawText(x, y + m_surface.Ascent(m_format), m_format, cp932::ToUtf8(text));
  return TRUE;
}

SIZE CDC::GetTextExtent(std::string_view text) const {
  return SIZE{m_surface.TextWidth(m_format, cp932::ToUtf8(text)), m_surface.LineHeight(m_format)};
}
