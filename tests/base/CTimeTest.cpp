#include "framework/base/CTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

namespace {

CString Cp932(const char* utf8) { return CString::FromUtf8(utf8); }

TEST(CTime, FormatsTheDateInsertionPattern) {
  const CTime t(2000, 5, 24, 9, 30, 0);
  const CString text = t.Format(Cp932("%Y年%m月%d日%H時%M分"));
  EXPECT_EQ(text, Cp932("2000年05月24日09時30分"));
  EXPECT_EQ(text.GetLength(), 22);
}

TEST(CTime, FormatCopiesDoubleByteTextAndConversionsExactly) {
  const CTime t(2009, 1, 2, 23, 5, 7);
  struct Case {
    const char* format;  // UTF-8, converted to CP932
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {"ソ表\\%H", "ソ表\\23"},  // trail bytes 0x5C and 0x5C next to a real backslash
      {"%%d%", "%d%"},           // escaped percent, then a lone percent at the end
      {"%S秒%-d", "07秒2"},      // flags work
      {"%a %b", "Fri Jan"},      // names in the C locale
      {"%j", "002"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Format(Cp932(c.format)), Cp932(c.expected)) << c.format;
}

// The toolkit switches the process to the desktop's (UTF-8) locale; CP932 bytes in the
// format, which are not UTF-8, must still pass through whole.
TEST(CTime, FormatPassesCp932BytesUnderAUtf8Locale) {
  struct LocaleGuard {
    std::string saved = std::setlocale(LC_ALL, nullptr);
    ~LocaleGuard() { std::setlocale(LC_ALL, saved.c_str()); }
  } guard;
  if (!std::setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  const CTime t(2000, 5, 24, 9, 30, 0);
  EXPECT_EQ(t.Format(Cp932("%Y年%m月%d日%H時%M分 %b")), Cp932("2000年05月24日09時30分 May"));
}

TEST(CTime, ComponentsAndCurrentTime) {
  const CTime t(2024, 2, 29, 13, 14, 15);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 29);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMinute(), 14);
  EXPECT_EQ(t.GetSecond(), 15);
  EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday

  const std::time_t before = std::time(nullptr);
  const CTime now = CTime::GetCurrentTime();
  const std::time_t after = std::time(nullptr);
  EXPECT_GE(now.GetTime(), before);
  EXPECT_LE(now.GetTime(), after);
}

}  // namespace
