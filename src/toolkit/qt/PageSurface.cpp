/*
 * Measures and draws text in the page's device pixels, with one font cache behind both so that
 * measured widths match what is drawn. Measuring works without a painter, while drawing does
 * nothing until one is set. Pieces flagged for replacement switch to a second face derived from
 * the same font.
 */
#include "toolkit/qt/PageSurface.h"

#include <QFontMetricsF>
#include <cmath>
#include <cstring>
#include <string>

#include "toolkit/qt/Colors.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

constexpr int kTwipsPerInch = 1440;

}  // namespace

const QFont& PageSurface::fontOf(const CHARFORMAT& format) {
  // The length is bounded because a face name may fill its array without a terminator.
  std::string key(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE));
  key += '/' + std::to_string(format.yHeight) + '/' + std::to_string(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT));
  auto it = m_fonts.find(key);
  if (it == m_fonts.end()) {
    QFont font = fontFromSpec(zen::toolkit::FontSpecOf(format));
    const int twips = format.yHeight > 0 ? static_cast<int>(format.yHeight) : 240;
    // 240 twips, also the fallback for a height of zero or less, give 240 * 600 / 1440 = 100
    // pixels at 600 dpi.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(twips * static_cast<double>(m_geometry.dpiY) / kTwipsPerInch))));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    it = m_fonts.emplace(key, font).first;
  }
  // The reference outlives later insertions, since rehashing an unordered_map does not move its
  // elements.
  return it->second;
}

int PageSurface::TextWidth(const CHARFORMAT& format, std::string_view utf8) {
  const QFont& font = fontOf(format);
  return static_cast<int>(
      std::lround(shownTextWidth(QFontMetricsF(font), QFontMetricsF(replacementGlyphFont(font)), fromUtf8(utf8))));
}

int PageSurface::LineHeight(const CHARFORMAT& format) {
  return static_cast<int>(std::ceil(QFontMetricsF(fontOf(format)).lineSpacing()));
}

int PageSurface::Ascent(const CHARFORMAT& format) {
  return static_cast<int>(std::ceil(QFontMetricsF(fontOf(format)).ascent()));
}

void PageSurface::DrawText(int x, int baselineY, const CHARFORMAT& format, std::string_view utf8) {
  if (!m_painter) return;
  const QFont& font = fontOf(format);
  const std::optional<COLORREF> color = zen::toolkit::ColorOf(format);  // the automatic colour: black
  m_painter->setPen(color ? colorFrom(*color) : QColor(Qt::black));
  // The position stays fractional, so rounding errors do not add up from piece to piece.
  double at = x;
  forEachShownPiece(fromUtf8(utf8), [&](const QString& text, bool replace) {
    const QFont pieceFont = replace ? replacementGlyphFont(font) : font;
    m_painter->setFont(pieceFont);
    m_painter->drawText(QPointF(at, baselineY), text);
    at += QFontMetricsF(pieceFont).horizontalAdvance(text);
  });
}

}  // namespace zen::qt
