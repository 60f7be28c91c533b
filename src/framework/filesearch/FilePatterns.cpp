/*
 * Splits a semicolon list into trimmed patterns once, then tests each name against them until one
 * matches. A pattern that takes everything sets a flag that bypasses the matching.
 */
#include "FilePatterns.h"

namespace zen::filesearch {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Bytes of the UTF-8 character at name[i], or 1 when it is none.
std::size_t CharacterAt(std::string_view name, std::size_t i) {
  const auto b = static_cast<unsigned char>(name[i]);
  // ASCII, stray continuation bytes and the lead bytes C0 and C1 all count as one byte.
  const std::size_t length = b < 0xC2 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 1;
  if (length == 1 || i + length > name.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// Wildcard matching with the last star's place kept to step back to: linear in practice.
bool Wildcard(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star takes nothing at first; each later mismatch makes it take one character more.
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharacterAt(name, n);
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // "*ab" on "aab": 'b' fails against the second 'a', so the star takes the first 'a' and "ab"
      // matches from there.
      p = starP + 1;
      // Steps by whole characters, so a "?" after the star is not tried in the middle of one.
      starN += CharacterAt(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

FilePatterns::FilePatterns(std::string_view list) {
  while (true) {
    const std::size_t semicolon = list.find(';');
    const std::string_view one = Trimmed(list.substr(0, semicolon));
    // Matched as a pattern, "*.*" would demand a dot and miss "Makefile".
    if (one == "*.*" || one == "*") m_every = true;
    // Drops empty pieces, so "*.txt;" holds one pattern.
    if (!one.empty()) m_patterns.emplace_back(one);
    if (semicolon == std::string_view::npos) break;
    list.remove_prefix(semicolon + 1);
  }
  // A list such as " ; " ends up here too.
  if (m_patterns.empty()) m_every = true;
}

bool FilePatterns::Matches(std::string_view name) const {
  if (m_every) return true;
  for (const std::string& pattern : m_patterns) {
    if (Wildcard(pattern, name)) return true;
  }
  return false;
}

}  // namespace zen::filesearch
