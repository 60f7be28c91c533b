// The maps between a document's CP932 bytes and the characters of other encodings, built once
// from the CP932 codec (base/Cp932.h) and the JIS tables. A document character is a value
// below 0x100 for one byte, else lead << 8 | trail.
//
// The maps hold only what reads back the same way: a character whose CP932 bytes read back as
// another character (the six that CP932 encodes one way: ¢ £ ¬ ‖ − 〜), a character whose
// bytes lie in the code table's areas (the user-defined area, the private-use characters
// U+E000-U+E757 that CP932 puts there) and a character CP932 lacks take a code of the
// document's table instead (CodeTable.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zen::encoding::docmap {

inline constexpr std::uint16_t kNone = 0;
inline constexpr char16_t kNoChar = 0xFFFF;

// The document character for a Unicode character of the BMP (ASCII is itself), or kNone.
std::uint16_t FromUnicode(char16_t c);
// The same as a table of 0x10000 entries, for the decoders' inner loops (valid from 0x80).
const std::uint16_t* FromUnicodeTable();
// The Unicode of a single byte (kNoChar for a lead byte) and of a lead and trail pair
// (kNoChar for a pair in the code table's areas).
char16_t SingleToUnicode(unsigned char b);
char16_t PairToUnicode(std::uint16_t pair);

// The code table's areas: first the user-defined area F040-F9FC, then the pairs CP932 leaves
// unassigned, in byte order.
inline constexpr std::size_t kCodeCount = 1880 + 1676;
// The index of a pair among the codes, or -1 when it is no code.
int CodeIndex(std::uint16_t pair);
std::uint16_t CodeAt(std::size_t index);

// JIS: a character of JIS X 0208 (set 0) or JIS X 0212 (set 1) at row and cell 1-94, or a
// half-width katakana of JIS X 0201 (set 2, row 1, cell 1-63).
struct Jis {
  std::uint8_t set = 0;
  std::uint8_t row = 0;  // 0 for none
  std::uint8_t cell = 0;
};
// Where a document character (a pair, or a half-width katakana byte) is written in JIS; row
// 0 when JIS cannot hold it. Besides the characters JIS itself has, NEC's special characters
// and NEC's selection of IBM's extensions keep the row and cell CP932 gives them (rows 13 and
// 89-92), IBM's extensions go where NEC's selection has them, and the few CP932 characters
// that JIS has only in another form (∥ － ￠ ￡ ￢) go where CP932 puts them.
Jis PairToJis(std::uint16_t pair);
// The Unicode of a JIS character as the C library's EUC-JP reads it (kNoChar for none).
char16_t JisToUnicode(Jis jis);
// The document character that is written back as this JIS character, or kNone when the
// character needs a table code (JisToUnicode gives its character) or JIS has none there.
std::uint16_t JisToDocument(Jis jis);
// Where a character of the code table is written in JIS (row 0 for nowhere).
Jis UnicodeToJis(char32_t c);

}  // namespace zen::encoding::docmap
