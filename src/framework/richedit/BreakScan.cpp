/*
 * Finds line breaks in text that may come in several pieces. BreakScanner::Scan carries m_base,
 * the offset of the next piece, and m_afterCr, whether the last byte was a CR, from call to call,
 * so a CR LF split between two pieces still counts as a pair. Pieces must therefore come in text
 * order. ScanBreaks runs the scanner over a single piece.
 */
#include "BreakScan.h"

#include <bit>
#include <cstdint>

// SSE2 is part of every x86-64 processor; other machines take the byte loop alone.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zen::edit {

void BreakScanner::Scan(std::string_view piece, std::vector<int>& starts) {
  const char* const p = piece.data();
  const std::size_t n = piece.size();
  std::size_t i = 0;
  unsigned afterCr = m_afterCr;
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
  std::uint64_t pairs = 0;
  std::uint64_t loneLf = 0;
  std::uint64_t loneCr = 0;
  for (; i + 64 <= n; i += 64) {
    std::uint64_t lfs = 0;
    std::uint64_t crs = 0;
    masks(p + i, lfs, crs);
    // A block without breaks still has to settle a CR that ended the block before it.
    if ((lfs | crs | afterCr) == 0) continue;
    // Bit k now tells whether byte k follows a CR: a CR at 3 and an LF at 4 both give bit 4, a
    // pair. A CR at 63 is shifted out and goes on in afterCr.
    const std::uint64_t precededByCr = (crs << 1) | afterCr;
    pairs |= lfs & precededByCr;
    loneLf |= lfs & ~precededByCr;
    loneCr |= precededByCr & ~lfs;  // a CR before this block's first byte counts here too
    afterCr = static_cast<unsigned>(crs >> 63);
    const int at = m_base + static_cast<int>(i) + 1;
    for (; lfs != 0; lfs &= lfs - 1) starts.push_back(at + std::countr_zero(lfs));
  }
  m_pairs = m_pairs || pairs != 0;
  m_loneLf = m_loneLf || loneLf != 0;
  m_loneCr = m_loneCr || loneCr != 0;
#endif
  for (; i < n; ++i) {
    const char c = p[i];
    if (c == '\n') {
      (afterCr ? m_pairs : m_loneLf) = true;
      starts.push_back(m_base + static_cast<int>(i) + 1);
    } else if (afterCr) {
      m_loneCr = true;
    }
    afterCr = c == '\r' ? 1 : 0;
  }
  m_afterCr = afterCr;
  m_base += static_cast<int>(n);
}

// A CR at the very end counts as lone here without setting m_loneCr, since the next piece may
// begin with its LF.
BreakKinds BreakScanner::Kinds() const { return {m_pairs, m_loneLf, m_loneCr || m_afterCr != 0}; }

BreakKinds ScanBreaks(std::string_view text, int base, std::vector<int>& starts) {
  BreakScanner scanner(base);
  scanner.Scan(text, starts);
  return scanner.Kinds();
}

// A pair is skipped whole: "a\r\nb\rc\n" gives 2.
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
