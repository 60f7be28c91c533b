#include "LineBreaking.h"

#include <array>
#include <cstddef>

namespace zen::edit {

namespace {

// The characters a line neither starts nor ends with, as CP932 codes (single bytes, or lead
// * 256 + trail).
constexpr std::array kNoStart = {
    0x29u, 0x5Du, 0x7Du,                                          // ) ] }
    0xA1u, 0xA3u, 0xA4u, 0xA5u,                                   // ｡ ｣ ､ ･
    0xA7u, 0xA8u, 0xA9u, 0xAAu, 0xABu, 0xACu, 0xADu, 0xAEu, 0xAFu,  // ｧ ｨ ｩ ｪ ｫ ｬ ｭ ｮ ｯ
    0xB0u, 0xDEu, 0xDFu,                                          // ｰ ﾞ ﾟ
    0x8141u, 0x8142u, 0x8143u, 0x8144u, 0x8145u, 0x8146u, 0x8147u, 0x8148u, 0x8149u,  // 、。，．・：；？！
    0x814Au, 0x814Bu, 0x8152u, 0x8153u, 0x8154u, 0x8155u, 0x8158u, 0x815Bu, 0x815Du,  // ゛゜ヽヾゝゞ々ー‐
    0x8166u, 0x8168u, 0x816Au, 0x816Cu, 0x816Eu, 0x8170u, 0x8172u, 0x8174u, 0x8176u,  // ’”）〕］｝〉》」
    0x8178u, 0x817Au,                                                                 // 』】
    0x829Fu, 0x82A1u, 0x82A3u, 0x82A5u, 0x82A7u, 0x82C1u, 0x82E1u, 0x82E3u, 0x82E5u,  // ぁぃぅぇぉっゃゅょ
    0x82ECu,                                                                          // ゎ
    0x8340u, 0x8342u, 0x8344u, 0x8346u, 0x8348u, 0x8362u, 0x8383u, 0x8385u, 0x8387u,  // ァィゥェォッャュョ
    0x838Eu, 0x8395u, 0x8396u,                                                        // ヮヵヶ
    0x8781u,                                                                          // 〟
};
constexpr std::array kNoEnd = {
    0x28u, 0x5Bu, 0x7Bu, 0xA2u,                                                       // ( [ { ｢
    0x8165u, 0x8167u, 0x8169u, 0x816Bu, 0x816Du, 0x816Fu, 0x8171u, 0x8173u, 0x8175u,  // ‘“（〔［｛〈《「
    0x8177u, 0x8179u, 0x8780u,                                                        // 『【〝
};

// The traits of every character the lists can hold, as bits, looked up without a search:
// single bytes by their value, pairs by their lead (0x81, 0x82, 0x83 or 0x87) and trail.
// kStartless: never starts a line; kEndless: never ends one.
enum : unsigned char { kSpace = 1, kWide = 2, kStartless = 4, kEndless = 8 };

constexpr int PairLeadIndex(unsigned lead) {
  return lead == 0x81 ? 0 : lead == 0x82 ? 1 : lead == 0x83 ? 2 : lead == 0x87 ? 3 : -1;
}

struct TraitTables {
  std::array<unsigned char, 256> single{};
  std::array<unsigned char, 4 * 256> pairs{};
};

constexpr TraitTables MakeTables() {
  TraitTables t;
  t.single[' '] = kSpace;
  for (unsigned b = 0xA1; b <= 0xDF; ++b) t.single[b] = kWide;
  for (unsigned char& bits : t.pairs) bits = kWide;
  t.pairs[0x40] = kSpace;  // the full-width space, 0x81 0x40
  const auto mark = [&t](unsigned code, unsigned char bit) {
    if (code <= 0xFF) {
      t.single[code] |= bit;
    } else {
      t.pairs[static_cast<std::size_t>(PairLeadIndex(code >> 8) * 256) + (code & 0xFF)] |= bit;
    }
  };
  for (unsigned code : kNoStart) mark(code, kStartless);
  for (unsigned code : kNoEnd) mark(code, kEndless);
  return t;
}

constexpr TraitTables kTables = MakeTables();

}  // namespace

BreakTraits BreakTraitsOf(unsigned code) {
  unsigned char bits = kWide;  // most double-byte characters: plain Japanese ones
  if (code <= 0xFF) {
    bits = kTables.single[code];
  } else if (const int lead = PairLeadIndex(code >> 8); lead >= 0) {
    bits = kTables.pairs[static_cast<std::size_t>(lead * 256) + (code & 0xFF)];
  }
  return {(bits & kSpace) != 0, (bits & kWide) != 0, (bits & kStartless) != 0, (bits & kEndless) != 0};
}

}  // namespace zen::edit
