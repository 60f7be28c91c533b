/*
 * Turns document text into JIS bytes appended to the caller's string. The set last designated is
 * remembered from one Write to the next, so an escape goes out only when the set has to change.
 * Each character, "?" included, brings in its set before its bytes. End must follow the last
 * Write, or the output can stop inside a two-byte set.
 */
#include "JisWriter.h"

#include "DocumentMap.h"
#include "DocumentText.h"

namespace zen::encoding {
namespace {

bool IsOneByteSet(JisMode mode) { return mode == JisMode::Ascii || mode == JisMode::Roman; }

JisMode ModeOfSet(std::uint8_t set) {
  return set == 0 ? JisMode::Jis0208 : set == 1 ? JisMode::Jis0212 : JisMode::Kana;
}

}  // namespace

std::string_view JisWriter::EscapeOf(JisMode mode) const {
  switch (mode) {
    case JisMode::Ascii: return "\x1B(B";
    case JisMode::Roman: return "\x1B(J";
    case JisMode::Kana: return "\x1B(I";
    case JisMode::Jis0208: return m_style.kanjiEscape;
    case JisMode::Jis0212: return "\x1B$(D";
  }
  return "\x1B(B";
}

void JisWriter::Switch(JisMode mode) {
  if (m_mode == mode) return;
  m_out += EscapeOf(mode);
  m_mode = mode;
}

void JisWriter::PutOneByteSet() {
  // Either one-byte set will do, so text already in Roman gets no escape to ASCII.
  if (IsOneByteSet(m_mode)) return;
  m_out += m_style.romanEscape;
  m_mode = m_style.romanEscape == "\x1B(J" ? JisMode::Roman : JisMode::Ascii;
}

void JisWriter::Unencodable() {
  PutOneByteSet();
  m_out += '?';
  ++m_unencodable;
}

void JisWriter::Write(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const DocumentChar c = DocumentCharAt(text, i);
    i += c.length;
    if (c.length == 1 && c.value < 0x80) {
      // ESC, SO and SI would change the set under the reader's feet.
      if (c.value == 0x1B || c.value == 0x0E || c.value == 0x0F) {
        Unencodable();
        continue;
      }
      PutOneByteSet();
      m_out += static_cast<char>(c.value);
      continue;
    }
    docmap::Jis jis = c.lone ? docmap::Jis{} : docmap::PairToJis(c.value);
    // Row 0 means no JIS place. A pair may still be a code of the table: raw bytes go out
    // unchanged under their set, a character is looked up again.
    if (jis.row == 0 && c.length == 2) {
      if (const CodeTable::Entry* entry = m_table.Lookup(c.value)) {
        if (entry->IsRaw()) {
          const auto mode = static_cast<JisMode>(entry->mode);
          if (IsOneByteSet(mode)) {
            PutOneByteSet();
          } else {
            Switch(mode);
          }
          m_out += entry->raw;
          continue;
        }
        jis = docmap::UnicodeToJis(entry->character);
      }
    }
    if (jis.row == 0) {
      Unencodable();
      continue;
    }
    Switch(ModeOfSet(jis.set));
    if (jis.set == 2) {
      m_out += static_cast<char>(0x20 + jis.cell);
    } else {
      // Rows and cells run from 1 to 94, giving bytes 0x21 to 0x7E: row 4, cell 2 becomes 0x24
      // 0x22.
      m_out += static_cast<char>(0x20 + jis.row);
      m_out += static_cast<char>(0x20 + jis.cell);
    }
  }
}

void JisWriter::End() { PutOneByteSet(); }

}  // namespace zen::encoding
