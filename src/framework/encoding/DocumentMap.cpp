/*
 * Builds a set of flat arrays once, translating between CP932 values, BMP characters and JIS
 * places, and answers lookups from them. Maps fills them in its constructor: BuildCp932 runs the
 * codec over bytes, pairs and characters, then BuildJis combines those results with the JIS
 * tables, so the two cannot change places. TheMaps creates the shared instance on first use, and
 * the public functions at the end read it, checking ranges where a JIS place could fall outside
 * the arrays.
 */
#include "DocumentMap.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "JisTable.h"
#include "framework/base/Cp932.h"

namespace zen::encoding::docmap {
namespace {

constexpr bool IsUserDefinedLead(unsigned lead) { return lead >= 0xF0 && lead <= 0xF9; }

// CP932's pairs of lead bytes 0x81-0x9F and 0xE0-0xEF are the JIS rows 1-94, two to a lead.
std::optional<Jis> ArithmeticJis(std::uint16_t pair) {
  const unsigned lead = pair >> 8;
  const unsigned trail = pair & 0xFF;
  if (lead > 0xEF || !cp932::IsLeadByte(static_cast<unsigned char>(lead)) ||
      !cp932::IsTrailByte(static_cast<unsigned char>(trail))) {
    return std::nullopt;
  }
  // Each lead covers an odd row and the even row after it, split at trail 0x9F. For 0x889F, lead
  // 0x88 gives odd = 15 and the trail gives row 16, cell 1. Leads from 0xE0 subtract 0xC0 so that
  // row 63 follows row 62, the last of lead 0x9F.
  const unsigned odd = (lead <= 0x9F ? lead - 0x80 : lead - 0xC0) * 2 - 1;
  if (trail >= 0x9F) return Jis{0, static_cast<std::uint8_t>(odd + 1), static_cast<std::uint8_t>(trail - 0x9E)};
  // CP932 has no trail 0x7F, so cells from 64 on sit one byte higher: 0x7E is cell 63 and 0x80 is
  // cell 64.
  return Jis{0, static_cast<std::uint8_t>(odd), static_cast<std::uint8_t>(trail - 0x3F - (trail >= 0x80 ? 1 : 0))};
}

// The inverse of ArithmeticJis, unchecked: row and cell must be 1-94. Row 16, cell 1 gives lead 17
// / 2 + 0x80 = 0x88 and trail 0x9F.
std::uint16_t ArithmeticPair(unsigned row, unsigned cell) {
  const unsigned lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
  const unsigned trail = row % 2 == 1 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
  return static_cast<std::uint16_t>(lead << 8 | trail);
}

std::size_t JisSlot(unsigned row, unsigned cell) { return (row - 1) * 94 + (cell - 1); }

struct Maps {
  std::array<std::uint16_t, 0x10000> fromUnicode{};
  std::array<char16_t, 0x10000> pairToUnicode{};
  std::array<char16_t, 256> singleToUnicode{};
  std::array<std::int16_t, 0x10000> codeIndex{};
  std::array<std::uint16_t, kCodeCount> codes{};
  // Unicode to JIS: set << 15 | slot + 1, 0 for none.
  std::array<std::uint16_t, 0x10000> unicodeToJis{};
  std::array<Jis, 0x10000> pairToJis{};
  std::array<std::uint16_t, 2 * 94 * 94> jisToDocument{};

  Maps() {
    BuildCp932();
    BuildJis();
  }

  void BuildCp932() {
    singleToUnicode.fill(kNoChar);
    pairToUnicode.fill(kNoChar);
    codeIndex.fill(-1);
    for (unsigned b = 0; b < 256; ++b) {
      if (cp932::IsLeadByte(static_cast<unsigned char>(b))) continue;
      const char byte = static_cast<char>(b);
      const cp932::Decoded d = cp932::DecodeAt(std::string_view(&byte, 1), 0);
      if (d.code != 0xFFFD) singleToUnicode[b] = static_cast<char16_t>(d.code);
    }
    std::size_t userDefined = 0;
    // Ten user-defined leads times 188 trails make 1880, so the unassigned pairs start right
    // behind them. Both counters index codes without a bounds check: kCodeCount has to agree with
    // what the codec leaves unassigned.
    std::size_t unassigned = 1880;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!cp932::IsTrailByte(static_cast<unsigned char>(trail))) continue;
        const auto pair = static_cast<std::uint16_t>(lead << 8 | trail);
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const cp932::Decoded d = cp932::DecodeAt(std::string_view(bytes, 2), 0);
        if (IsUserDefinedLead(lead)) {
          codes[userDefined] = pair;
          codeIndex[pair] = static_cast<std::int16_t>(userDefined++);
        } else if (d.code == 0xFFFD) {
          codes[unassigned] = pair;
          codeIndex[pair] = static_cast<std::int16_t>(unassigned++);
        } else {
          pairToUnicode[pair] = static_cast<char16_t>(d.code);
        }
      }
    }
    // Needs the decoding arrays filled above. U+E000, for example, encodes to a user-defined pair
    // that was left at kNoChar, so it fails the comparison below and its entry stays kNone.
    for (unsigned c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c < 0xE000) continue;
      const std::optional<std::string> bytes = cp932::EncodeChar(c);
      if (!bytes) continue;
      const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
      const std::uint16_t value = bytes->size() == 1 ? b[0] : static_cast<std::uint16_t>(b[0] << 8 | b[1]);
      // Only what reads back as the same character (not the one-way six, not the table's areas).
      const char16_t back = value < 0x100 ? singleToUnicode[value] : pairToUnicode[value];
      if (back == c) fromUnicode[c] = value;
    }
  }

  void BuildJis() {
    // Unicode to JIS: JIS X 0208 first, then JIS X 0212 for what 0208 lacks.
    for (unsigned set = 0; set < 2; ++set) {
      const auto& table = set == 0 ? jis::k0208 : jis::k0212;
      for (unsigned r = 1; r <= 94; ++r) {
        for (unsigned c = 1; c <= 94; ++c) {
          const char16_t u = table[r - 1][c - 1];
          // The first place found wins, so a character in both sets keeps its JIS X 0208 place.
          // Adding 1 tells row 1, cell 1 from an empty entry, and the largest value, 8836, stays
          // clear of the set bit.
          if (u != jis::kUnmapped && unicodeToJis[u] == 0) {
            unicodeToJis[u] = static_cast<std::uint16_t>(set << 15 | (JisSlot(r, c) + 1));
          }
        }
      }
    }
    // The NEC-selected IBM extension (leads 0xED, 0xEE) holding each character, for IBM's own.
    std::array<std::uint16_t, 0x10000> necSelected{};
    for (unsigned pair = 0xED40; pair <= 0xEEFC; ++pair) {
      // Values in this range with an invalid trail still hold kNoChar from the fill, so counting
      // straight through is enough.
      if (pairToUnicode[pair] != kNoChar) necSelected[pairToUnicode[pair]] = static_cast<std::uint16_t>(pair);
    }
    for (unsigned pair = 0x8100; pair < 0x10000; ++pair) {
      const char16_t u = pairToUnicode[pair];
      if (u == kNoChar) continue;
      pairToJis[pair] = JisOfPair(static_cast<std::uint16_t>(pair), u, necSelected);
    }
    for (unsigned b = 0xA1; b <= 0xDF; ++b) pairToJis[b] = Jis{2, 1, static_cast<std::uint8_t>(b - 0xA0)};
    // JIS to the document: the document character written back there, if any.
    for (unsigned set = 0; set < 2; ++set) {
      for (unsigned r = 1; r <= 94; ++r) {
        for (unsigned c = 1; c <= 94; ++c) {
          const Jis jis{static_cast<std::uint8_t>(set), static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c)};
          std::uint16_t candidate = kNone;
          const char16_t u = (set == 0 ? jis::k0208 : jis::k0212)[r - 1][c - 1];
          if (u != jis::kUnmapped) {
            candidate = fromUnicode[u];
          } else if (set == 0) {
            candidate = ArithmeticPair(r, c);
          }
          // A candidate is accepted only if it is written back to this very place, which keeps
          // reading and writing inverse. Row 13, cell 1 is empty in JIS X 0208 and yields 0x8740,
          // whose lead 0x87 keeps it there. The lower bound excludes kNone and single bytes.
          if (candidate >= 0x100 && SameJis(pairToJis[candidate], jis)) {
            jisToDocument[set * 94 * 94 + JisSlot(r, c)] = candidate;
          }
        }
      }
    }
  }

  static bool SameJis(const Jis& a, const Jis& b) { return a.set == b.set && a.row == b.row && a.cell == b.cell; }

  // Undoes the packing: row 16, cell 1 is stored as 1411, so slot 1410 gives 1410 / 94 + 1 = 16
  // and 1410 % 94 + 1 = 1.
  Jis FromUnicodeToJis(char16_t u) const {
    const std::uint16_t v = unicodeToJis[u];
    if (v == 0) return {};
    const unsigned slot = (v & 0x7FFF) - 1u;
    return Jis{static_cast<std::uint8_t>(v >> 15), static_cast<std::uint8_t>(slot / 94 + 1),
               static_cast<std::uint8_t>(slot % 94 + 1)};
  }

  // The order of the tests matters: 0x81E0 and 0x8790 are both U+2252, and testing the lead first
  // keeps the second at row 13, cell 80 instead of merging it with the first. Pass assigned pairs
  // only, since their valid trail is what allows the optional to be dereferenced.
  Jis JisOfPair(std::uint16_t pair, char16_t u, const std::array<std::uint16_t, 0x10000>& necSelected) const {
    const unsigned lead = pair >> 8;
    const std::optional<Jis> arithmetic = ArithmeticJis(pair);
    // NEC's row 13 and NEC's selection of IBM's extensions (rows 89-92) keep CP932's place.
    if (lead == 0x87 || lead == 0xED || lead == 0xEE) return *arithmetic;
    const Jis own = FromUnicodeToJis(u);
    if (own.row != 0) return own;
    // IBM's extensions (0xFA-0xFC) where NEC's selection has the same character.
    if (lead >= 0xFA && necSelected[u] != 0) return *ArithmeticJis(necSelected[u]);
    // The few characters JIS has only in another form: CP932's own place.
    if (arithmetic) return *arithmetic;
    return {};
  }
};

// A function-local static is initialised once even when threads race to it, and the maps are const
// afterwards, so readers need no lock.
const Maps& TheMaps() {
  static const std::unique_ptr<const Maps> maps = std::make_unique<const Maps>();
  return *maps;
}

}  // namespace

std::uint16_t FromUnicode(char16_t c) { return c < 0x80 ? c : TheMaps().fromUnicode[c]; }
const std::uint16_t* FromUnicodeTable() { return TheMaps().fromUnicode.data(); }
char16_t SingleToUnicode(unsigned char b) { return TheMaps().singleToUnicode[b]; }
char16_t PairToUnicode(std::uint16_t pair) { return TheMaps().pairToUnicode[pair]; }
int CodeIndex(std::uint16_t pair) { return TheMaps().codeIndex[pair]; }
// The index is not checked and must be below kCodeCount.
std::uint16_t CodeAt(std::size_t index) { return TheMaps().codes[index]; }
Jis PairToJis(std::uint16_t pair) { return TheMaps().pairToJis[pair]; }

char16_t JisToUnicode(Jis jis) {
  if (jis.row < 1 || jis.row > 94 || jis.cell < 1 || jis.cell > 94) return kNoChar;
  if (jis.set == 2) return jis.row == 1 && jis.cell <= 63 ? static_cast<char16_t>(0xFF60 + jis.cell) : kNoChar;
  const char16_t u = (jis.set == 0 ? jis::k0208 : jis::k0212)[jis.row - 1][jis.cell - 1];
  if (u != jis::kUnmapped) return u;
  // NEC's characters at their CP932 places (rows 13 and 89-92 of JIS X 0208).
  const std::uint16_t document = JisToDocument(jis);
  return document == kNone ? kNoChar : PairToUnicode(document);
}

std::uint16_t JisToDocument(Jis jis) {
  if (jis.row < 1 || jis.row > 94 || jis.cell < 1 || jis.cell > 94) return kNone;
  if (jis.set == 2) return jis.row == 1 && jis.cell <= 63 ? static_cast<std::uint16_t>(0xA0 + jis.cell) : kNone;
  // Checked before the set becomes part of the index, because the array has room for sets 0 and 1
  // only.
  if (jis.set > 1) return kNone;
  return TheMaps().jisToDocument[jis.set * 94 * 94 + JisSlot(jis.row, jis.cell)];
}

Jis UnicodeToJis(char32_t c) {
  if (c >= 0x10000) return {};
  // Worked out here because unicodeToJis records only sets 0 and 1. The test above must precede
  // the narrowing below, or U+13042 would be looked up as U+3042.
  if (c >= 0xFF61 && c <= 0xFF9F) return Jis{2, 1, static_cast<std::uint8_t>(c - 0xFF60)};
  return TheMaps().FromUnicodeToJis(static_cast<char16_t>(c));
}

}  // namespace zen::encoding::docmap
