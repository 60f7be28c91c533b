#include "BreakScan.h"

#include <bit>
#include <cstdint>

// SSE2 is part of every x86-64 processor; other machines take the byte loop alone.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace zen::edit {

namespace {

// What is carried from one 64-byte block to the next, and what the blocks held: bit k of a
// mask says that some block had such a break at its byte k.
struct Blocks {
  int base;          // position of the piece's first byte in the text
  unsigned afterCr;  // 1 when the byte before the block is a CR
  std::uint64_t pairs = 0;
  std::uint64_t loneLf = 0;
  std::uint64_t loneCr = 0;
};

// Takes one block given its masks of LF and CR bytes (bit k for byte k), at offset `at` of
// the piece. The first four line starts are written whether or not there are that many,
// which spares a test per line; the rare block with more loops for the rest.
[[gnu::always_inline]] inline void TakeBlock(std::uint64_t lfs, std::uint64_t crs, std::size_t at, Blocks& b,
                                             PositionList& starts) {
  const std::uint64_t precededByCr = (crs << 1) | b.afterCr;
  b.pairs |= lfs & precededByCr;
  b.loneLf |= lfs & ~precededByCr;
  b.loneCr |= precededByCr & ~lfs;  // a CR before the block's first byte counts here too
  b.afterCr = static_cast<unsigned>(crs >> 63);
  const int after = b.base + static_cast<int>(at) + 1;
  const int count = std::popcount(lfs);
  int* const out = starts.Room(64);
  for (int k = 0; k < 4; ++k) {
    out[k] = after + std::countr_zero(lfs);
    lfs &= lfs - 1;
  }
  for (int k = 4; lfs != 0; ++k, lfs &= lfs - 1) out[k] = after + std::countr_zero(lfs);
  starts.Commit(static_cast<std::size_t>(count));
}

#if defined(__SSE2__)
// The whole blocks of the piece; returns the bytes they cover.
std::size_t ScanBlocksSse2(const char* p, std::size_t n, Blocks& b, PositionList& starts) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    std::uint64_t lfs = 0;
    std::uint64_t crs = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * k));
      lfs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
      crs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * k);
    }
    if ((lfs | crs | b.afterCr) != 0) TakeBlock(lfs, crs, i, b, starts);
  }
  return i;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2,bmi,popcnt")]] std::size_t ScanBlocksAvx2(const char* p, std::size_t n, Blocks& b,
                                                               PositionList& starts) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cr = _mm256_set1_epi8('\r');
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    const auto lfLow = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)));
    const auto lfHigh = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)));
    const auto crLow = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, cr)));
    const auto crHigh = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, cr)));
    const std::uint64_t lfs = lfLow | (static_cast<std::uint64_t>(lfHigh) << 32);
    const std::uint64_t crs = crLow | (static_cast<std::uint64_t>(crHigh) << 32);
    if ((lfs | crs | b.afterCr) != 0) TakeBlock(lfs, crs, i, b, starts);
  }
  return i;
}

bool HasAvx2() {
  static const bool has =
      __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
  return has;
}
#endif

// The whole blocks of the piece the way asked for, where the processor has it; returns the
// bytes covered (none for the byte loop).
std::size_t ScanBlocks(BreakScanner::Method method, const char* p, std::size_t n, Blocks& b, PositionList& starts) {
  if (method == BreakScanner::Method::Bytes) return 0;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (method == BreakScanner::Method::Fastest && HasAvx2()) return ScanBlocksAvx2(p, n, b, starts);
#endif
#if defined(__SSE2__)
  return ScanBlocksSse2(p, n, b, starts);
#else
  return 0;
#endif
}

}  // namespace

void BreakScanner::Scan(std::string_view piece, PositionList& starts) {
  const char* const p = piece.data();
  const std::size_t n = piece.size();
  Blocks blocks{m_base, m_afterCr};
  std::size_t i = ScanBlocks(m_method, p, n, blocks, starts);
  unsigned afterCr = blocks.afterCr;
  m_kinds.pairs = m_kinds.pairs || blocks.pairs != 0;
  m_kinds.loneLf = m_kinds.loneLf || blocks.loneLf != 0;
  m_kinds.loneCr = m_kinds.loneCr || blocks.loneCr != 0;
  for (; i < n; ++i) {
    const char c = p[i];
    if (c == '\n') {
      (afterCr ? m_kinds.pairs : m_kinds.loneLf) = true;
      starts.push_back(m_base + static_cast<int>(i) + 1);
    } else if (afterCr) {
      m_kinds.loneCr = true;
    }
    afterCr = c == '\r' ? 1 : 0;
  }
  m_afterCr = afterCr;
  m_base += static_cast<int>(n);
}

BreakKinds BreakScanner::Kinds() const {
  BreakKinds kinds = m_kinds;
  kinds.loneCr = kinds.loneCr || m_afterCr != 0;
  return kinds;
}

BreakKinds ScanBreaks(std::string_view text, int base, PositionList& starts) {
  BreakScanner scanner(base);
  scanner.Scan(text, starts);
  return scanner.Kinds();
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
