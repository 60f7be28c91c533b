// The CP932 mapping as plain data, generated from a reference codec (Cp932Table.cpp).
// Only the codec (Cp932.cpp) reads it; everything else asks Cp932.h.
#pragma once

#include <cstddef>

namespace cp932::table {

inline constexpr char16_t kUnmapped = 0xFFFF;

// Lead bytes 0x81-0x9F and 0xE0-0xFC; trail bytes 0x40-0x7E and 0x80-0xFC.
inline constexpr std::size_t kLeadCount = 60;
inline constexpr std::size_t kTrailCount = 188;

constexpr std::size_t LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }
constexpr std::size_t TrailIndex(unsigned char trail) { return trail < 0x7F ? trail - 0x40 : trail - 0x41; }
constexpr unsigned char LeadAt(std::size_t index) { return static_cast<unsigned char>(index < 31 ? index + 0x81 : index - 31 + 0xE0); }
constexpr unsigned char TrailAt(std::size_t index) { return static_cast<unsigned char>(index < 63 ? index + 0x40 : index + 0x41); }

// Unicode of each single byte; kUnmapped for lead bytes and bytes with no character.
extern const char16_t kSingle[256];
// Unicode of each lead/trail pair; kUnmapped where the pair holds no character.
extern const char16_t kDouble[kLeadCount][kTrailCount];

// Characters that encode to a pair whose own decoding is another character (for example
// WAVE DASH U+301C to 0x8160, which reads back as FULLWIDTH TILDE U+FF5E).
struct OneWay {
  char16_t code;
  char16_t bytes;  // lead * 256 + trail
};
inline constexpr std::size_t kOneWayCount = 6;
extern const OneWay kOneWay[kOneWayCount];

}  // namespace cp932::table
