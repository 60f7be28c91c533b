// How wide text is on the screen. The toolkit provides a measurer for its fonts; the model
// uses it to wrap paragraphs and to turn positions into x coordinates and back.
#pragma once

#include <string_view>

#include "framework/base/CharFormat.h"
#include "framework/base/Cp932.h"

namespace zen::edit {

// One character to measure: its bytes in the text (one or two; never a tab or a line break)
// and the Unicode character it shows as (ShownCode in Metrics.h), which is what is drawn and
// so what its width is of: in a text with codes of its own, a code shows as the character its
// table gives it. From bytes alone, the character they are in CP932.
struct MeasuredChar {
  MeasuredChar(std::string_view bytes) : bytes(bytes), shown(bytes.empty() ? U' ' : cp932::DecodeAt(bytes, 0).code) {}
  MeasuredChar(const char* bytes) : MeasuredChar(std::string_view(bytes)) {}
  MeasuredChar(std::string_view bytes, char32_t shown) : bytes(bytes), shown(shown) {}
  std::string_view bytes;
  char32_t shown;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in pixels of one character drawn in the given format.
  virtual int CharWidth(const MeasuredChar& character, const CHARFORMAT& format) const = 0;
  // Distance in pixels between tab stops, for text whose default format is given.
  virtual int TabWidth(const CHARFORMAT& defaultFormat) const = 0;
};

// Every byte is `unit` pixels wide and tab stops are `tabWidth` apart, whatever the format.
// The model uses it until the toolkit gives it a real one; tests use it to reason in bytes.
class FixedWidthMeasurer final : public TextMeasurer {
 public:
  explicit FixedWidthMeasurer(int unit = 1, int tabWidth = 8) : m_unit(unit), m_tabWidth(tabWidth) {}
  int CharWidth(const MeasuredChar& character, const CHARFORMAT&) const override {
    return m_unit * static_cast<int>(character.bytes.size());
  }
  int TabWidth(const CHARFORMAT&) const override { return m_tabWidth; }

 private:
  int m_unit;
  int m_tabWidth;
};

}  // namespace zen::edit
