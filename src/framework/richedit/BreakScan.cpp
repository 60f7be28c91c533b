#include "BreakScan.h"

#include <bit>
#include <cstdint>

// SSE2 is part of every x86-64 processor; other machines take the byte loop alone.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zen::edit {

BreakKinds ScanBreaks(std::string_view text, int base, std::vector<int>& starts) {
  BreakKinds kinds;
  const char* const p = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  unsigned afterCr = 0;  // 1 when the byte before i is a CR
  unsigned pairs = 0;
  unsigned loneLf = 0;
  unsigned loneCr = 0;
#if defined(__SSE2__)
  // 64 bytes at a time: bit k of each mask stands for byte i + k.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  auto masks = [&](const char* at, std::uint64_t& lfs, std::uint64_t& crs) {
    lfs = 0;
    crs = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
      lfs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
      crs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * k);
    }
  };
  std::uint64_t pairs64 = 0;
  std::uint64_t loneLf64 = 0;
  std::uint64_t loneCr64 = 0;
  for (; i + 64 <= n; i += 64) {
    std::uint64_t lfs = 0;
    std::uint64_t crs = 0;
    masks(p + i, lfs, crs);
    if ((lfs | crs | afterCr) == 0) continue;
    const std::uint64_t precededByCr = (crs << 1) | afterCr;
    pairs64 |= lfs & precededByCr;
    loneLf64 |= lfs & ~precededByCr;
    loneCr64 |= precededByCr & ~lfs;  // a CR before this block's first byte counts here too
    afterCr = static_cast<unsigned>(crs >> 63);
    const int at = base + static_cast<int>(i) + 1;
    for (; lfs != 0; lfs &= lfs - 1) starts.push_back(at + std::countr_zero(lfs));
  }
  pairs = pairs64 != 0;
  loneLf = loneLf64 != 0;
  loneCr = loneCr64 != 0;
#endif
  for (; i < n; ++i) {
    const char c = p[i];
    if (c == '\n') {
      (afterCr ? pairs : loneLf) = 1;
      starts.push_back(base + static_cast<int>(i) + 1);
    } else if (afterCr) {
      loneCr = 1;
    }
    afterCr = c == '\r' ? 1 : 0;
  }
  if (afterCr) loneCr = 1;
  kinds.pairs = pairs != 0;
  kinds.loneLf = loneLf != 0;
  kinds.loneCr = loneCr != 0;
  return kinds;
}

long long LoneBreakCount(std::string_view text) {
  long long lone = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
    } else if (text[i] == '\r' || text[i] == '\n') {
      ++lone;
    }
  }
  return lone;
}

}  // namespace zen::edit
