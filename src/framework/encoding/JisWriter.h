// Writes document text as ISO-2022-JP the way this program does (see JisLines in
// CodeState.h): each set designated only where a character needs it, with the file's own
// escapes, and back to ASCII before each line break and at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CodeState.h"

namespace zen::encoding {

class JisWriter {
 public:
  // Appends to `out`; counts in `unencodable` each character written as "?".
  JisWriter(const JisLines& style, const CodeTable& table, std::string& out, std::size_t& unencodable)
      : m_style(style), m_table(table), m_out(out), m_unencodable(unencodable) {}

  JisMode Mode() const { return m_mode; }
  void SetMode(JisMode mode) { m_mode = mode; }
  void Write(std::string_view text);
  // Back to ASCII (or JIS X 0201 Roman) at the end of the text.
  void End();
  // The escape that designates a set.
  std::string_view EscapeOf(JisMode mode) const;

 private:
  void Switch(JisMode mode);
  void PutOneByteSet();
  void Unencodable();

  const JisLines& m_style;
  const CodeTable& m_table;
  std::string& m_out;
  std::size_t& m_unencodable;
  JisMode m_mode = JisMode::Ascii;
};

}  // namespace zen::encoding
