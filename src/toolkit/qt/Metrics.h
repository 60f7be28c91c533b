// Text measuring for the framework: widths and heights of CP932 text in a font, from Qt's
// font metrics of the substituted face. The metrics of each font are kept; the widths of
// characters are not: the edit control keeps those it asked for (one cache, the model's).
#pragma once

#include <memory>
#include <vector>

#include <QFontMetricsF>

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

class TextMetrics final : public zen::toolkit::TextMetrics {
 public:
  int TextWidth(const zen::toolkit::FontSpec& font, std::string_view utf8) override;
  int LineHeight(const zen::toolkit::FontSpec& font) override;
  int Ascent(const zen::toolkit::FontSpec& font) override;
  int AverageCharWidth(const zen::toolkit::FontSpec& font) override;
  int InkOverhang(const zen::toolkit::FontSpec& font) override;

 private:
  struct Entry {
    zen::toolkit::FontSpec fontSpec;
    QFontMetricsF metrics;
    QFontMetricsF replacement;  // of the face the replacement glyph is drawn in
    int inkOverhang = -1;       // -1: not measured yet
  };
  Entry& entryFor(const zen::toolkit::FontSpec& font);

  std::vector<std::unique_ptr<Entry>> m_entries;
  Entry* m_last = nullptr;
};

}  // namespace zen::qt
