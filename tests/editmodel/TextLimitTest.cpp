// The longest text an edit control holds: files and edits that would make the text longer
// are refused before anything is allocated or changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "EditTestSupport.h"
#include "framework/editmodel/LineEnds.h"
#include "framework/editmodel/TextLimit.h"

using zen::edit::EditModel;
using zen::edit::ReadNormalized;
using zen::edit::TextTooLarge;

namespace {

// A file of `size` bytes made of `pattern` repeated, read in pieces as from a disk.
zen::edit::ByteSource Repeating(std::string pattern, long long size) {
  return [pattern = std::move(pattern), left = size, at = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
    const std::size_t n = static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(capacity)));
    for (std::size_t i = 0; i < n; ++i) buffer[i] = pattern[(at + i) % pattern.size()];
    at += n;
    left -= static_cast<long long>(n);
    return n;
  };
}

}  // namespace

TEST(TextLimit, FilesAreReadUpToTheLimitAndRefusedPastIt) {
  constexpr long long kLimit = 100000;
  struct Case {
    const char* name;
    std::string pattern;
    long long size;
    long long sizeHint;  // what the file claimed to hold when it was opened
    bool fits;
  } cases[] = {
      {"exactly the limit", "abc\r\n", kLimit, kLimit, true},
      {"one byte more", "abc\r\n", kLimit + 1, kLimit + 1, false},
      {"lone LFs that become CR LF and outgrow it", "\n", kLimit / 2 + 1, kLimit / 2 + 1, false},
      {"lone LFs that still fit", "\n", kLimit / 2, kLimit / 2, true},
      {"a file that grows while it is read", "x", 5 * kLimit, 10, false},
      {"a file that claims nothing but has too much", "x", kLimit + 5, 0, false},
  };
  for (const Case& c : cases) {
    const auto read = [&] {
      return ReadNormalized(Repeating(c.pattern, c.size), static_cast<std::size_t>(c.sizeHint), kLimit);
    };
    if (c.fits) {
      EXPECT_LE(read().bytes.Length(), kLimit) << c.name;
    } else {
      EXPECT_THROW(read(), TextTooLarge) << c.name;
    }
  }
}

TEST(TextLimit, AReplaceAllThatWouldOutgrowTheControlChangesNothing) {
  EditModel m;
  const std::string text(1 << 20, 'a');
  m.Load(text);
  m.SetSel(0, 0);
  // A million replacements of 3,000 bytes each: about 3 GB.
  const std::string replacement(3000, 'b');
  EXPECT_THROW(m.ReplaceAll("a", replacement, true, false), std::length_error);
  EXPECT_EQ(m.GetTextLength(), 1 << 20);
  EXPECT_EQ(m.GetText(), text);
  EXPECT_FALSE(m.CanUndo());
  EXPECT_FALSE(m.GetModify());
  // The control is still whole: an ordinary edit works.
  m.SetSel(0, 1);
  m.ReplaceSel("z");
  EXPECT_EQ(m.GetTextRange(0, 2), "za");
  EXPECT_TRUE(m.Undo());
  EXPECT_EQ(m.GetText(), text);
}
