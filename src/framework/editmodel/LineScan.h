// Finding and counting line breaks in raw text, where a break is CR LF, a lone LF or a lone CR
// (as files have them; the edit control's text holds CR LF only). Shared by the searches that
// go a line at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zen::edit {

// The first CR or LF at or after `from`, or the text's end.
inline int FindBreak(std::string_view text, int from) {
  const char* const s = text.data();
  const int n = static_cast<int>(text.size());
  int i = from;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    if (bits != 0) return i + std::countr_zero(bits);
  }
#endif
  for (; i < n; ++i) {
    if (s[i] == '\r' || s[i] == '\n') return i;
  }
  return n;
}

// Where the line that holds pos starts: after the break before it, at `floor` at the earliest.
inline int LineStartOf(std::string_view text, int pos, int floor = 0) {
  while (pos > floor && text[static_cast<std::size_t>(pos) - 1] != '\n' && text[static_cast<std::size_t>(pos) - 1] != '\r') {
    --pos;
  }
  return pos;
}

// Where the line after the one whose break is at `end` starts.
inline int AfterBreak(std::string_view text, int end) {
  const auto n = static_cast<int>(text.size());
  if (end + 1 < n && text[static_cast<std::size_t>(end)] == '\r' && text[static_cast<std::size_t>(end) + 1] == '\n') {
    return end + 2;
  }
  return end + 1;
}

// The breaks that end in [from, to): each LF, and each CR not followed by an LF (a CR at the
// text's end counts as a break).
inline long long CountBreaks(std::string_view text, std::size_t from, std::size_t to) {
  const char* const s = text.data();
  const std::size_t n = text.size();
  long long count = 0;
  std::size_t i = from;
#if defined(__SSE2__)
  // A byte counts when it is an LF, or a CR whose next byte is no LF: 0xFF in the mask, taken
  // from per-byte counters that are summed before any can overflow.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= to && i + 17 <= n) {
    __m128i counters = _mm_setzero_si128();
    for (int round = 0; round < 255 && i + 16 <= to && i + 17 <= n; ++round, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
      const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, cr));
      counters = _mm_sub_epi8(counters, _mm_or_si128(_mm_cmpeq_epi8(v, lf), lone));
    }
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  }
#endif
  for (; i < to; ++i) {
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= n || s[i + 1] != '\n'))) ++count;
  }
  return count;
}

}  // namespace zen::edit
