// CString: a string of bytes in code page 932, with the operations the program uses.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "Types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : m_text(text ? text : "") {}
  CString(std::string_view text) : m_text(text) {}
  CString(std::string text) : m_text(std::move(text)) {}
  CString(const char* text, int length) : m_text(text, static_cast<std::size_t>(length)) {}
  CString(char ch, int count) : m_text(static_cast<std::size_t>(count), ch) {}

  // Text written in UTF-8 (source literals, toolkit strings), converted to CP932. Throws
  // std::invalid_argument when a character has no CP932 form.
  static CString FromUtf8(std::string_view utf8);
  std::string ToUtf8() const;

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
  void Empty() { m_text.clear(); }
  char GetAt(int index) const { return m_text.at(static_cast<std::size_t>(index)); }
  char operator[](int index) const { return GetAt(index); }

  operator const char*() const { return m_text.c_str(); }
  const char* c_str() const { return m_text.c_str(); }
  std::string_view view() const { return m_text; }
  const std::string& str() const { return m_text; }
  std::string& str() { return m_text; }

  CString& operator=(const char* text) { m_text = text ? text : ""; return *this; }
  CString& operator=(std::string_view text) { m_text = text; return *this; }
  CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
  CString& operator+=(const char* text) { if (text) m_text += text; return *this; }
  CString& operator+=(char ch) { m_text += ch; return *this; }

  friend CString operator+(CString a, const CString& b) { return a += b; }
  friend CString operator+(CString a, const char* b) { return a += b; }
  friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
  friend CString operator+(CString a, char b) { return a += b; }

  // Byte-for-byte comparison.
  int Compare(const char* other) const { return m_text.compare(other ? other : ""); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }

  // printf conventions.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;

  // Direct access for APIs that fill a buffer; ReleaseBuffer cuts at the first NUL (or at
  // newLength when that is given).
  char* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::string m_text;
};
