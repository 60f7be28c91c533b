#include "toolkit/qt/Metrics.h"

#include <cmath>

#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {

TextMetrics::Entry& TextMetrics::entryFor(const zen::toolkit::FontSpec& font) {
  if (m_last && m_last->fontSpec == font) return *m_last;
  for (auto& entry : m_entries) {
    if (entry->fontSpec == font) return *(m_last = entry.get());
  }
  const QFont qfont = fontFromSpec(font);
  m_entries.push_back(std::make_unique<Entry>(Entry{font, QFontMetricsF(qfont), QFontMetricsF(replacementGlyphFont(qfont)), {}}));
  return *(m_last = m_entries.back().get());
}

int TextMetrics::TextWidth(const zen::toolkit::FontSpec& font, std::string_view cp932) {
  Entry& entry = entryFor(font);
  if (cp932.empty()) return 0;
  // As the view draws it: bytes that are no character as the replacement glyph.
  const auto width = [&] { return static_cast<int>(std::lround(shownTextWidth(entry.metrics, entry.replacement, cp932))); };
  if (cp932.size() <= 2) {
    unsigned key = static_cast<unsigned char>(cp932[0]);
    if (cp932.size() == 2) key = key << 8 | static_cast<unsigned char>(cp932[1]);
    auto it = entry.charWidths.find(key);
    if (it != entry.charWidths.end()) return it->second;
    return entry.charWidths.emplace(key, width()).first->second;
  }
  return width();
}

int TextMetrics::LineHeight(const zen::toolkit::FontSpec& font) {
  return static_cast<int>(std::ceil(entryFor(font).metrics.lineSpacing()));
}

int TextMetrics::Ascent(const zen::toolkit::FontSpec& font) {
  return static_cast<int>(std::ceil(entryFor(font).metrics.ascent()));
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
