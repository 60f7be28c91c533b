// A page to draw on with a QPainter, in the printer's device units: the printer itself, or a
// page of the preview scaled onto the screen. Fonts are sized in device pixels and unhinted,
// so a page measures the same on the printer and in the preview. Bytes that form no CP932
// character show the replacement glyph, as on the screen.
#pragma once

#include <QFont>
#include <QPainter>
#include <unordered_map>

#include "framework/toolkit/PrintSupport.h"

namespace zen::qt {

class PageSurface final : public zen::toolkit::PageSurface {
 public:
  explicit PageSurface(const zen::toolkit::PageGeometry& geometry) : m_geometry(geometry) {}
  // Drawing goes to this painter from now on (null: measuring only).
  void setPainter(QPainter* painter) { m_painter = painter; }

  zen::toolkit::PageGeometry Geometry() const override { return m_geometry; }
  int TextWidth(const CHARFORMAT& format, std::string_view utf8) override;
  int LineHeight(const CHARFORMAT& format) override;
  int Ascent(const CHARFORMAT& format) override;
  void DrawText(int x, int baselineY, const CHARFORMAT& format, std::string_view utf8) override;

 private:
  const QFont& fontOf(const CHARFORMAT& format);

  zen::toolkit::PageGeometry m_geometry;
  QPainter* m_painter = nullptr;
  std::unordered_map<std::string, QFont> m_fonts;
};

}  // namespace zen::qt
