#include "toolkit/qt/Metrics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {

TextMetrics::Entry& TextMetrics::entryFor(const zen::toolkit::FontSpec& font) {
  if (m_last && m_last->fontSpec == font) return *m_last;
  for (auto& entry : m_entries) {
    if (entry->fontSpec == font) return *(m_last = entry.get());
  }
  const QFont qfont = fontFromSpec(font);
  m_entries.push_back(std::make_unique<Entry>(Entry{font, QFontMetricsF(qfont), QFontMetricsF(replacementGlyphFont(qfont))}));
  return *(m_last = m_entries.back().get());
}

int TextMetrics::TextWidth(const zen::toolkit::FontSpec& font, std::string_view utf8) {
  if (utf8.empty()) return 0;
  // As the view draws it: what no face draws as the replacement glyph.
  const Entry& entry = entryFor(font);
  return static_cast<int>(std::lround(shownTextWidth(entry.metrics, entry.replacement, fromUtf8(utf8))));
}

int TextMetrics::LineHeight(const zen::toolkit::FontSpec& font) {
  return static_cast<int>(std::ceil(entryFor(font).metrics.lineSpacing()));
}

int TextMetrics::Ascent(const zen::toolkit::FontSpec& font) {
  return static_cast<int>(std::ceil(entryFor(font).metrics.ascent()));
}

// The most a glyph's ink passes its width by, over the characters of most Japanese text:
// ASCII, the half-width katakana and the double-byte rows of symbols, Latin, Greek and
// Cyrillic letters, kana and the first kanji (a slanted or emboldened face shows in all).
int TextMetrics::InkOverhang(const zen::toolkit::FontSpec& font) {
  Entry& entry = entryFor(font);
  if (entry.inkOverhang >= 0) return entry.inkOverhang;
  qreal most = 0;
  const auto measure = [&](std::string bytes) {
    const cp932::Decoded decoded = cp932::DecodeAt(bytes, 0);
    if (decoded.length != bytes.size() || showsReplacementGlyph(decoded.code) || decoded.code > 0xFFFF) return;
    const qreal ink = entry.metrics.boundingRect(QChar(static_cast<char16_t>(decoded.code))).right();
    most = std::max(most, ink - TextWidth(font, cp932::ToUtf8(bytes)));
  };
  for (unsigned b = 0x21; b <= 0xDF; ++b) {
    if (b < 0x7F || b >= 0xA1) measure(std::string(1, static_cast<char>(b)));
  }
  for (unsigned lead = 0x81; lead <= 0x88; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) measure({static_cast<char>(lead), static_cast<char>(trail)});
  }
  // A hair past a pixel's edge is no pixel of ink.
  entry.inkOverhang = std::max(0, static_cast<int>(std::ceil(most - 0.01)));
  return entry.inkOverhang;
}

// The dialog base unit: the mean width of the 52 Latin letters, rounded to the nearest pixel,
// as dialog templates are measured. The font's own average width is far narrower than its
// Japanese characters and would leave the templates' labels too short for their texts.
int TextMetrics::AverageCharWidth(const zen::toolkit::FontSpec& font) {
  const qreal letters =
      entryFor(font).metrics.horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_qs);
  return static_cast<int>((std::lround(letters) / 26 + 1) / 2);
}

}  // namespace zen::qt
