// How wide text is on the screen. The toolkit provides a measurer for its fonts; the model
// uses it to wrap paragraphs and to turn positions into x coordinates and back.
#pragma once

#include <string_view>

#include "framework/base/CharFormat.h"

namespace zen::edit {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in pixels of one character (one or two CP932 bytes; never a tab or a line break)
  // drawn in the given format.
  virtual int CharWidth(std::string_view character, const CHARFORMAT& format) const = 0;
  // Distance in pixels between tab stops, for text whose default format is given.
  virtual int TabWidth(const CHARFORMAT& defaultFormat) const = 0;
};

// Every byte is `unit` pixels wide and tab stops are `tabWidth` apart, whatever the format.
// The model uses it until the toolkit gives it a real one; tests use it to reason in bytes.
class FixedWidthMeasurer final : public TextMeasurer {
 public:
  explicit FixedWidthMeasurer(int unit = 1, int tabWidth = 8) : m_unit(unit), m_tabWidth(tabWidth) {}
  int CharWidth(std::string_view character, const CHARFORMAT&) const override {
    return m_unit * static_cast<int>(character.size());
  }
  int TabWidth(const CHARFORMAT&) const override { return m_tabWidth; }

 private:
  int m_unit;
  int m_tabWidth;
};

}  // namespace zen::edit
