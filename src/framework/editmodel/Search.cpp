#include "Search.h"

#include <bit>
#include <cstring>

#include "Cp932Walk.h"

// SSE2 is part of every x86-64 processor; other machines take the byte loop alone.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zen::edit {

namespace {

auto ByteReader(std::string_view text) {
  return [text](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]); };
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// Whether the two bytes at pos are a full-width Latin letter (Ａ-Ｚ, ａ-ｚ).
bool IsWideLetter(std::string_view text, int pos) {
  const auto b0 = static_cast<unsigned char>(text[static_cast<std::size_t>(pos)]);
  const auto b1 = static_cast<unsigned char>(text[static_cast<std::size_t>(pos) + 1]);
  return b0 == 0x82 && ((b1 >= 0x60 && b1 <= 0x79) || (b1 >= 0x81 && b1 <= 0x9A));
}

// A character folded for case-insensitive comparison, as one number.
unsigned Folded(std::string_view text, int pos, int length) {
  const auto b0 = static_cast<unsigned char>(text[static_cast<std::size_t>(pos)]);
  if (length == 1) return (b0 >= 'A' && b0 <= 'Z') ? b0 + 32u : b0;
  auto b1 = static_cast<unsigned char>(text[static_cast<std::size_t>(pos) + 1]);
  if (b0 == 0x82 && b1 >= 0x60 && b1 <= 0x79) b1 = static_cast<unsigned char>(b1 + 0x21);  // Ａ-Ｚ to ａ-ｚ
  return (static_cast<unsigned>(b0) << 8) | b1;
}

}  // namespace

// Character starts found walking forwards from a known one, so that a search through a long
// run of double-byte text (where the way back to a sure boundary is the whole run) costs one
// pass; only a query behind the last one walks back.
class BoundaryCursor {
 public:
  explicit BoundaryCursor(std::string_view text) : m_text(text) {}
  // The start of the character holding pos.
  int StartOf(int pos) {
    const auto at = ByteReader(m_text);
    const int n = Length(m_text);
    if (pos >= n) return n;
    if (m_at >= 0 && pos < m_at && m_prev >= 0 && pos >= m_prev) return m_prev;  // the one just before
    if (m_at < 0 || pos < m_at) {
      m_at = CharStartIn(at, n, pos);
      m_prev = -1;
    } else if (pos - m_at > kNear) {
      JumpTowards(pos);
    }
    for (int next = m_at + CharLengthIn(at, n, m_at); next <= pos; next = m_at + CharLengthIn(at, n, m_at)) {
      m_prev = m_at;
      m_at = next;
    }
    return m_at;
  }

 private:
  static constexpr int kNear = 16;

  // Far ahead of the last start, a start shortly before pos is found by walking back from
  // pos - 1 over bytes that could lead a character: the byte before the first that cannot
  // ends a character (a CR starts one, its LF may follow). The walk never goes behind the
  // last known start, so the jump costs at most the way forwards.
  void JumpTowards(int pos) {
    const auto at = ByteReader(m_text);
    int q = pos - 1;
    while (q > m_at && cp932::IsLeadByte(at(q - 1))) --q;
    if (q > m_at && at(q - 1) == '\r') --q;
    if (q > m_at) {
      m_at = q;
      m_prev = -1;
    }
  }

  std::string_view m_text;
  int m_at = -1;    // a character start, the last one found
  int m_prev = -1;  // the character start before it, when known
};

namespace {

CharClass ClassAt(std::string_view text, int pos) {
  const int length = CharLengthIn(ByteReader(text), Length(text), pos);
  return ClassOfChar(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length)));
}

}  // namespace

CharClass ClassOfChar(std::string_view c) {
  const auto b = static_cast<unsigned char>(c[0]);
  if (c.size() == 2) {
    if (b == '\r') return CharClass::Break;
    if (b == 0x81 && static_cast<unsigned char>(c[1]) == 0x40) return CharClass::Space;  // full-width space
    return CharClass::DoubleByte;
  }
  if (b == ' ' || b == '\t') return CharClass::Space;
  if (b == '\r' || b == '\n') return CharClass::Break;
  if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_') return CharClass::Word;
  if (b >= 0xA6 && b <= 0xDF) return CharClass::HalfWidthKana;
  if (b >= 0x80) return CharClass::Word;  // other bytes that form no pair read as part of words
  return CharClass::Punctuation;
}

WordKind WordKindOf(std::string_view c) {
  const auto b = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) {
    if (b == ' ' || b == '\t') return WordKind::Space;
    if (b == '\r' || b == '\n') return WordKind::Break;
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_') return WordKind::Latin;
    if (b >= 0xA6 && b <= 0xDF) return WordKind::Katakana;  // half-width, with its sound marks
    if (b >= 0xA1 && b <= 0xA5) return WordKind::Punctuation;  // half-width 。「」、・
    if (b >= 0x80) return WordKind::Other;
    return WordKind::Punctuation;
  }
  const unsigned code = (static_cast<unsigned>(b) << 8) | static_cast<unsigned char>(c[1]);
  if (b == '\r') return WordKind::Break;
  if (code == 0x8140) return WordKind::Space;  // the full-width space
  if (code == 0x8158) return WordKind::Kanji;  // 々 repeats a kanji
  if (code == 0x815B || code == 0x8152 || code == 0x8153) return WordKind::Katakana;  // ー ヽ ヾ
  if (code == 0x8154 || code == 0x8155) return WordKind::Hiragana;  // ゝ ゞ
  if (code >= 0x824F && code <= 0x829A) return WordKind::Latin;  // full-width digits and letters
  if (code >= 0x829F && code <= 0x82F1) return WordKind::Hiragana;
  if (code >= 0x8340 && code <= 0x8396) return WordKind::Katakana;
  if ((code >= 0x889F && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEAA4) || (code >= 0xED40 && code <= 0xEEFC) ||
      (code >= 0xFA40 && code <= 0xFC4B)) {
    return WordKind::Kanji;
  }
  if (b == 0x81) return WordKind::Punctuation;  // symbols and full-width punctuation
  return WordKind::Other;  // Greek, Cyrillic, rules, the NEC specials
}

bool IsWordBoundary(CharClass before, CharClass after) {
  const bool wordLike = before == CharClass::Word || before == CharClass::HalfWidthKana || before == CharClass::DoubleByte;
  return before != after || !wordLike;
}

Matcher::Matcher(std::string_view pattern, bool matchCase, bool wholeWord)
    : m_pattern(pattern), m_matchCase(matchCase), m_wholeWord(wholeWord) {
  const int n = Length(m_pattern);
  for (int p = 0; p < n;) {
    const int length = CharLengthIn(ByteReader(m_pattern), n, p);
    p += length;
    m_charEnds.push_back(p);
    m_endsWithLoneLead = length == 1 && cp932::IsLeadByte(static_cast<unsigned char>(m_pattern[static_cast<std::size_t>(p - 1)]));
  }
  if (n == 0) return;
  // What the first and last bytes allow in a match: a single-byte letter either case when
  // folding, any other byte itself. The trail of a full-width letter differs between its
  // cases by more than a bit, so then the letter's lead byte is the anchor instead.
  const auto anchorAt = [&](int offset, bool singleByte) {
    const auto b = static_cast<unsigned char>(m_pattern[static_cast<std::size_t>(offset)]);
    const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    if (!m_matchCase && singleByte && letter) return Anchor{offset, 0x20, static_cast<unsigned char>(b | 0x20)};
    return Anchor{offset, 0, b};
  };
  m_first = anchorAt(0, m_charEnds[0] == 1);
  const int lastStart = m_charEnds.size() > 1 ? m_charEnds[m_charEnds.size() - 2] : 0;
  const bool lastIsPair = n - lastStart == 2;
  const bool wideLetterAtEnd = !m_matchCase && lastIsPair && IsWideLetter(m_pattern, lastStart);
  m_second = wideLetterAtEnd ? anchorAt(lastStart, false) : anchorAt(n - 1, !lastIsPair);
}

int Matcher::FindNext(std::string_view text, int from) const {
  if (m_pattern.empty() || from > Length(text)) return -1;
  BoundaryCursor cursor(text);
  return Next(text, from, cursor);
}

std::vector<int> Matcher::FindAll(std::string_view text, int from) const {
  std::vector<int> found;
  if (m_pattern.empty()) return found;
  BoundaryCursor cursor(text);
  for (int p = Next(text, from, cursor); p >= 0; p = Next(text, p + PatternLength(), cursor)) found.push_back(p);
  return found;
}

int Matcher::Next(std::string_view text, int from, BoundaryCursor& cursor) const {
  while (true) {
    const int p = m_matchCase ? NextExact(text, from, cursor) : NextFolded(text, from, cursor);
    if (p < 0 || !m_wholeWord || WholeWordAt(text, p, cursor)) return p;
    from = p + 1;
  }
}

// Candidates whose anchor bytes fit, then the whole pattern and the boundary checks.
int Matcher::NextExact(std::string_view text, int from, BoundaryCursor& cursor) const {
  const std::size_t length = m_pattern.size();
  for (int p = NextCandidate(text, from); p >= 0; p = NextCandidate(text, p + 1)) {
    if (std::memcmp(text.data() + p, m_pattern.data(), length) == 0 && cursor.StartOf(p) == p && EndsFit(text, p)) {
      return p;
    }
  }
  return -1;
}

// The same candidates, then the character boundaries and the folded compare.
int Matcher::NextFolded(std::string_view text, int from, BoundaryCursor& cursor) const {
  for (int p = NextCandidate(text, from); p >= 0; p = NextCandidate(text, p + 1)) {
    if (cursor.StartOf(p) == p && FoldedAt(text, p) && EndsFit(text, p)) return p;
  }
  return -1;
}

int Matcher::NextCandidate(std::string_view text, int from) const {
  const auto* const s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (n < m_pattern.size()) return -1;
  const std::size_t last = n - m_pattern.size();  // the last place a match can start
  const auto a = static_cast<std::size_t>(m_first.offset);
  const auto b = static_cast<std::size_t>(m_second.offset);
  std::size_t p = static_cast<std::size_t>(from);
#if defined(__SSE2__)
  const __m128i maskA = _mm_set1_epi8(static_cast<char>(m_first.mask));
  const __m128i valueA = _mm_set1_epi8(static_cast<char>(m_first.value));
  const __m128i maskB = _mm_set1_epi8(static_cast<char>(m_second.mask));
  const __m128i valueB = _mm_set1_epi8(static_cast<char>(m_second.value));
  for (; p + b + 16 <= n && p <= last; p += 16) {
    const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + a));
    const __m128i bt = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + b));
    const __m128i fit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(at, maskA), valueA),
                                      _mm_cmpeq_epi8(_mm_or_si128(bt, maskB), valueB));
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(fit));
    if (bits != 0) {
      const std::size_t q = p + static_cast<std::size_t>(std::countr_zero(bits));
      return q <= last ? static_cast<int>(q) : -1;
    }
  }
#endif
  for (; p <= last; ++p) {
    if ((s[p + a] | m_first.mask) == m_first.value && (s[p + b] | m_second.mask) == m_second.value) {
      return static_cast<int>(p);
    }
  }
  return -1;
}

bool Matcher::FoldedAt(std::string_view text, int p) const {
  const auto at = ByteReader(text);
  const int n = Length(text);
  int start = 0;
  for (int end : m_charEnds) {
    const int length = end - start;
    if (CharLengthIn(at, n, p + start) != length && end != PatternLength()) return false;
    if (Folded(text, p + start, length) != Folded(m_pattern, start, length)) return false;
    start = end;
  }
  return true;
}

bool Matcher::EndsFit(std::string_view text, int p) const {
  const int n = Length(text);
  const int q = p + PatternLength();
  auto byte = [&](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]); };
  if (p > 0 && byte(p) == '\n' && byte(p - 1) == '\r') return false;  // starts inside a CR LF
  if (q < n && byte(q) == '\n' && byte(q - 1) == '\r') return false;  // ends inside one
  if (m_endsWithLoneLead && q < n && cp932::IsTrailByte(byte(q))) return false;  // ends inside a character
  return true;
}

bool Matcher::WholeWordAt(std::string_view text, int p, BoundaryCursor& cursor) const {
  const int n = Length(text);
  const int q = p + PatternLength();
  const int lastStart = p + (m_charEnds.size() > 1 ? m_charEnds[m_charEnds.size() - 2] : 0);
  if (p > 0 && !IsWordBoundary(ClassAt(text, cursor.StartOf(p - 1)), ClassAt(text, p))) return false;
  if (q < n && !IsWordBoundary(ClassAt(text, lastStart), ClassAt(text, q))) return false;
  return true;
}

}  // namespace zen::edit
