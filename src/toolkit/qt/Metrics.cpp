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
  m_entries.push_back(std::make_unique<Entry>(Entry{font, QFontMetricsF(fontFromSpec(font)), {}}));
  return *(m_last = m_entries.back().get());
}

int TextMetrics::TextWidth(const zen::toolkit::FontSpec& font, std::string_view cp932) {
  Entry& entry = entryFor(font);
  if (cp932.empty()) return 0;
  if (cp932.size() <= 2) {
    unsigned key = static_cast<unsigned char>(cp932[0]);
    if (cp932.size() == 2) key = key << 8 | static_cast<unsigned char>(cp932[1]);
    auto it = entry.charWidths.find(key);
    if (it != entry.charWidths.end()) return it->second;
    const int width = static_cast<int>(std::lround(entry.metrics.horizontalAdvance(fromCp932(cp932))));
    entry.charWidths.emplace(key, width);
    return width;
  }
  return static_cast<int>(std::lround(entry.metrics.horizontalAdvance(fromCp932(cp932))));
}

int TextMetrics::LineHeight(const zen::toolkit::FontSpec& font) {
  return static_cast<int>(std::ceil(entryFor(font).metrics.lineSpacing()));
}

int TextMetrics::Ascent(const zen::toolkit::FontSpec& font) {
  return static_cast<int>(std::ceil(entryFor(font).metrics.ascent()));
}

int TextMetrics::AverageCharWidth(const zen::toolkit::FontSpec& font) {
  return static_cast<int>(std::lround(entryFor(font).metrics.averageCharWidth()));
}

}  // namespace zen::qt
