#include "Search.h"

#include <cstring>

#include "Cp932Walk.h"

namespace zen::edit {

namespace {

auto ByteReader(std::string_view text) {
  return [text](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]); };
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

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
    }
    for (int next = m_at + CharLengthIn(at, n, m_at); next <= pos; next = m_at + CharLengthIn(at, n, m_at)) {
      m_prev = m_at;
      m_at = next;
    }
    return m_at;
  }

 private:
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

// Byte search for candidates, then the boundary checks.
int Matcher::NextExact(std::string_view text, int from, BoundaryCursor& cursor) const {
  const char* const begin = text.data();
  const std::size_t n = text.size();
  std::size_t at = static_cast<std::size_t>(from);
  while (at + m_pattern.size() <= n) {
    const void* hit = memmem(begin + at, n - at, m_pattern.data(), m_pattern.size());
    if (!hit) return -1;
    const int p = static_cast<int>(static_cast<const char*>(hit) - begin);
    if (cursor.StartOf(p) == p && EndsFit(text, p)) return p;
    at = static_cast<std::size_t>(p) + 1;
  }
  return -1;
}

// A walk over the characters from the first boundary at or after `from`.
int Matcher::NextFolded(std::string_view text, int from, BoundaryCursor& cursor) const {
  const auto at = ByteReader(text);
  const int n = Length(text);
  int p = cursor.StartOf(from);
  if (p < from) p += CharLengthIn(at, n, p);
  if (p > 0 && p < n && text[static_cast<std::size_t>(p)] == '\n' && text[static_cast<std::size_t>(p) - 1] == '\r') ++p;
  for (; p + PatternLength() <= n; p += CharLengthIn(at, n, p)) {
    if (FoldedAt(text, p) && EndsFit(text, p)) return p;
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
