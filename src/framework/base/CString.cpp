/*
 * Implements conversion, formatting, slicing, searching and raw buffer access for a CP932 byte
 * string held in one std::string. Positions and lengths are bytes throughout, while the searches
 * step by whole characters, using cp932::CharLength. Out-of-range slice arguments are clamped or
 * give an empty string instead of throwing.
 */
#include "CString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "Cp932.h"

CString CString::FromUtf8(std::string_view utf8) {
  cp932::EncodeResult r = cp932::FromUtf8(utf8);
  if (!r.ok) {
    throw std::invalid_argument("text has a character with no CP932 form at byte " +
                                std::to_string(r.badOffset));
  }
  return CString(std::move(r.bytes));
}

std::string CString::ToUtf8() const { return cp932::ToUtf8(m_text); }

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures, and it uses a copy because a va_list cannot be read twice. For
  // "%d" with 42 it returns 2, so the buffer gets 3 bytes with the NUL and is then cut back to 2.
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed < 0) {
    va_end(args);
    m_text.clear();
    return;
  }
  std::string out(static_cast<std::size_t>(needed) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(static_cast<std::size_t>(needed));
  // Assigned last, so an argument may point into this string's own text while it is being
  // formatted.
  m_text = std::move(out);
}

CString CString::Left(int count) const {
  if (count <= 0) return {};
  return CString(m_text.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
  if (first < 0) first = 0;
  if (static_cast<std::size_t>(first) >= m_text.size()) return {};
  return CString(m_text.substr(static_cast<std::size_t>(first)));
}

CString CString::Mid(int first, int count) const {
  // A negative start becomes 0 without shortening count: Mid(-2, 3) gives the first three bytes.
  // The check on first below keeps substr from throwing.
  if (first < 0) first = 0;
  if (count <= 0 || static_cast<std::size_t>(first) >= m_text.size()) return {};
  return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return {};
  // Limiting n to the size keeps the subtraction from wrapping; Right(5) of "abc" starts at 0.
  const std::size_t n = std::min(m_text.size(), static_cast<std::size_t>(count));
  return CString(m_text.substr(m_text.size() - n));
}

// Searches walk whole characters so that a match never starts on a trail byte.
int CString::Find(char ch, int start) const {
  // A start inside a two-byte character would put the walk out of step, so it must be a character
  // boundary.
  std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start);
  while (i < m_text.size()) {
    if (m_text[i] == ch) return static_cast<int>(i);
    i += cp932::CharLength(m_text, i);
  }
  return -1;
}

int CString::Find(const char* sub, int start) const {
  const std::string_view needle(sub ? sub : "");
  std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start);
  // The end position is included so that an empty or null needle can match there; a start beyond
  // the end gives -1.
  while (i <= m_text.size()) {
    if (std::string_view(m_text).substr(i).starts_with(needle)) return static_cast<int>(i);
    if (i == m_text.size()) break;
    i += cp932::CharLength(m_text, i);
  }
  return -1;
}

int CString::ReverseFind(char ch) const {
  // Walks forward and remembers the last match, since a byte seen from the end cannot be told to
  // be a lead or a trail byte.
  int found = -1;
  std::size_t i = 0;
  while (i < m_text.size()) {
    if (m_text[i] == ch) found = static_cast<int>(i);
    i += cp932::CharLength(m_text, i);
  }
  return found;
}

char* CString::GetBuffer(int minLength) {
  // Grows the text but does not shrink it. The padding counts towards the length until
  // ReleaseBuffer cuts it.
  if (minLength > 0 && m_text.size() < static_cast<std::size_t>(minLength)) {
    m_text.resize(static_cast<std::size_t>(minLength), '\0');
  }
  return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    m_text.resize(std::strlen(m_text.c_str()));
  } else {
    m_text.resize(static_cast<std::size_t>(newLength));
  }
}
