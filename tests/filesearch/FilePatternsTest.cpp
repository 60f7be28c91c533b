// Which file names a folder search's patterns take.
#include <gtest/gtest.h>

#include "framework/filesearch/FilePatterns.h"

using zen::filesearch::FilePatterns;

TEST(FilePatterns, TakeTheNamesTheyDescribe) {
  struct Case {
    const char* patterns;
    const char* name;
    bool taken;
  };
  const Case cases[] = {
      {"*.*", "README", true},  // every file, a name without a dot too
      {"*", "a.b.c", true},
      {"", "x", true},
      {" ; ", "x", true},
      {"*.txt", "a.txt", true},
      {"*.txt", "a.TXT", true},  // ASCII letters in either case
      {"*.txt", "a.txt.bak", false},
      {"*.txt", "txt", false},
      {"*.txt;*.c;*.h", "main.c", true},
      {"*.txt; *.c ;*.h", "main.c", true},  // spaces around a pattern
      {"*.txt;*.c;*.h", "main.cpp", false},
      {"?.c", "a.c", true},
      {"?.c", "ab.c", false},
      {"?.c", "\xE3\x81\x82.c", true},  // "あ.c": one UTF-8 character
      {"?.c", "\x82\xA0.c", false},      // two bytes that are no UTF-8: two characters
      {"??.c", "\x82\xA0.c", true},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXcYb", false},
      {"*ab", "aab", true},  // the star steps back
      {"\xE6\x97\xA5*", "\xE6\x97\xA5\xE6\x9C\xAC.txt", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilePatterns(c.patterns).Matches(c.name), c.taken) << c.patterns << " / " << c.name;
  }
  EXPECT_TRUE(FilePatterns("*.*").TakesEveryFile());
  EXPECT_FALSE(FilePatterns("*.c").TakesEveryFile());
}
