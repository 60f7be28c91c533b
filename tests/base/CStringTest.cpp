/*
 * Checks CString as a byte string that still respects double-byte characters when searching.
 */
#include "framework/base/CString.h"

#include <gtest/gtest.h>

TEST(CString, LengthEmptinessAndConcatenation) {
  CString s;
  EXPECT_TRUE(s.IsEmpty());
  s = "abc";
  s += CString("de");
  s += 'f';
  EXPECT_EQ(s.GetLength(), 6);
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_STREQ(static_cast<const char*>(s), "abcdef");
  EXPECT_EQ(CString("x") + "y" + CString("z"), CString("xyz"));
  s.Empty();
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(CString, ComparesBytesNotCharacters) {
  EXPECT_NE(CString("abc"), CString("ABC"));
  // Ordered by unsigned byte value: 0x81 comes before 0x82.
  EXPECT_LT(CString("\x81\x40"), CString("\x82\x40"));
  EXPECT_EQ(CString("abc").Compare("abc"), 0);
  EXPECT_GT(CString("b").Compare("a"), 0);
}

TEST(CString, FormatFollowsPrintf) {
  CString s;
  s.Format("%s%s", "/usr/", "bin/");
  EXPECT_EQ(s, "/usr/bin/");
  s.Format("%d,%d", -12, 255);
  EXPECT_EQ(s, "-12,255");
  std::string longText(5000, 'q');
  s.Format("[%s]", longText.c_str());
  // 5000 characters and two brackets: Format has to grow its buffer to fit.
  EXPECT_EQ(s.GetLength(), 5002);
}

TEST(CString, FindNeverMatchesOnATrailByte) {
  // "ソ" is 0x83 0x5C: its trail byte is a backslash.
  const CString s("\x83\x5C\\x");
  // The backslash value at index 1 belongs to the character before it; the real one is at 2.
  EXPECT_EQ(s.Find('\\'), 2);
  EXPECT_EQ(s.Find("\\x"), 2);
  EXPECT_EQ(s.ReverseFind('\\'), 2);
  EXPECT_EQ(s.Find('y'), -1);
}

TEST(CString, SubstringsAndBuffers) {
  const CString s("abcdef");
  EXPECT_EQ(s.Left(2), "ab");
  EXPECT_EQ(s.Mid(2), "cdef");
  EXPECT_EQ(s.Mid(2, 3), "cde");
  EXPECT_EQ(s.Right(2), "ef");
  // A start beyond the end gives an empty string, not an error.
  EXPECT_EQ(s.Mid(10), "");
  CString b;
  char* p = b.GetBuffer(8);
  p[0] = 'h';
  p[1] = 'i';
  p[2] = '\0';
  // Sets the length from the terminator written above, so 2 and not 8.
  b.ReleaseBuffer();
  EXPECT_EQ(b, "hi");
}
