// The text in UTF-16 units as a screen reader reads it: after random edits of text with
// double-byte characters, lone lead bytes, bytes that are no character, line breaks and codes
// of a document's table (one beyond U+FFFF among them), every offset, position, piece of text
// and announced change agrees with converting the whole text from its start; and on a large
// text an offset costs a walk along its own paragraph only, an edit what it touched.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "framework/base/Cp932.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Unicode.h"

using zen::edit::TextDocument;
using zen::edit::Utf16Index;

namespace {

std::u16string FromUtf8(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The naive reading: the whole text converted from its start, each CR LF one "\n"; the
// character starts found by a walk from the text's start.
struct Reading {
  std::u16string text;
  std::vector<int> boundaries;  // byte positions, the text's end last
  std::vector<int> offsets;     // units before each

  Reading(const std::string& bytes, const zen::encoding::CodeTable* table) {
    text = FromUtf8(Converted(bytes, table));
    int units = 0;
    for (std::size_t i = 0; i <= bytes.size();) {
      boundaries.push_back(static_cast<int>(i));
      offsets.push_back(units);
      if (i == bytes.size()) break;
      const std::size_t length = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : cp932::CharLength(bytes, i);
      units += static_cast<int>(FromUtf8(Converted(bytes.substr(i, length), table)).size());
      i += length;
    }
  }
  static std::string Converted(const std::string& bytes, const zen::encoding::CodeTable* table) {
    std::string utf8 = zen::encoding::ToUtf8(bytes, table);
    for (std::size_t at; (at = utf8.find("\r\n")) != std::string::npos;) utf8.erase(at, 1);
    return utf8;
  }
  int OffsetOf(int pos) const {
    std::size_t k = 0;
    while (k + 1 < boundaries.size() && boundaries[k + 1] <= pos) ++k;
    return offsets[k];
  }
  int PositionOf(int offset) const {
    std::size_t k = 0;
    while (k + 1 < boundaries.size() && offsets[k + 1] <= offset) ++k;
    return boundaries[k];
  }
};

std::string Bytes(std::uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

class Driver {
 public:
  Driver(unsigned seed, bool withTable) : m_random(seed) {
    m_units = {"a", "@", "\\", " ", "\x81", "\x83\x5C", "\x82\xA0", "\x88\x9F", "\x85\x40", "\x80", "\xA0", "\xB1", "\xFD"};
    if (withTable) {
      auto table = std::make_unique<zen::encoding::CodeTable>();
      m_units.push_back(Bytes(*table->CodeFor(U'\U0001F600')));  // 😀, two units
      m_units.push_back(Bytes(*table->CodeFor(U'\u00E9')));      // é
      m_doc.SetEncoding({zen::encoding::Encoding::Utf8, false}, std::move(table));
      m_table = m_doc.Codes();  // the document keeps the table's entries, not the table given
    }
  }

  void Run(int steps) {
    m_doc.Replace(0, 0, Text(30));
    for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i) {
      const std::string before = m_doc.Text();
      const long long revision = m_doc.Revision();
      const bool load = Pick(40) == 0;
      if (load) {
        m_doc.SetText(Text(40));
      } else {
        const int pos = Position();
        const int end = std::min(m_doc.Length(), pos + Pick(6));
        m_doc.Replace(pos, InsideBreak(end) ? end + 1 - pos : end - pos, Text(4));
      }
      Compare(before, revision, load);
    }
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  std::string Text(int maxUnits) {
    std::string t;
    for (int i = Pick(maxUnits + 1); i > 0; --i) t += Pick(8) == 0 ? std::string("\r\n") : m_units[Pick(static_cast<int>(m_units.size()))];
    return t;
  }
  bool InsideBreak(int pos) const { return pos > 0 && pos < m_doc.Length() && m_doc.Store().At(pos) == '\n'; }
  // Any byte position but one between a CR and its LF, inside a double-byte character too.
  int Position() {
    const int pos = Pick(m_doc.Length() + 1);
    return InsideBreak(pos) ? pos - 1 : pos;
  }

  void Compare(const std::string& before, long long revision, bool load) {
    const std::string text = m_doc.Text();
    const Reading reading(text, m_table);
    const Utf16Index& index = m_doc.Utf16();
    const int length = static_cast<int>(reading.text.size());
    ASSERT_EQ(index.Length(), length) << Dump(text);
    // What changed, applied to the old reading, gives the new one.
    const std::optional<zen::edit::Utf16Change> change = index.ChangesSince(revision);
    if (load || m_doc.Revision() == revision) {
      EXPECT_FALSE(change) << "a load is no edit to tell, nor is nothing";
    } else if (m_counted) {
      ASSERT_TRUE(change) << Dump(text);
      const std::u16string old = Reading(before, m_table).text;
      const auto [at, removed, inserted] = change->change;
      ASSERT_LE(at + removed, static_cast<int>(old.size()));
      EXPECT_EQ(old.substr(0, at) + reading.text.substr(at, inserted) + old.substr(at + removed), reading.text) << Dump(text);
      if (change->removedText) {
        EXPECT_EQ(*change->removedText, old.substr(at, removed)) << Dump(text);
      }
    }
    m_counted = true;
    for (int pos = 0; pos <= m_doc.Length(); ++pos) {
      ASSERT_EQ(index.OffsetOf(pos), reading.OffsetOf(pos)) << "at byte " << pos << Dump(text);
    }
    for (int offset = 0; offset <= length; ++offset) {
      ASSERT_EQ(index.PositionOf(offset), reading.PositionOf(offset)) << "at unit " << offset << Dump(text);
      const int end = std::min(length, offset + Pick(5));
      ASSERT_EQ(index.Text(offset, end), reading.text.substr(offset, end - offset)) << offset << Dump(text);
    }
  }
  static std::string Dump(const std::string& text) {
    std::string out = " in";
    for (const unsigned char c : text) out += " " + std::to_string(c);
    return out;
  }

  std::mt19937 m_random;
  TextDocument m_doc;
  const zen::encoding::CodeTable* m_table = nullptr;
  std::vector<std::string> m_units;
  bool m_counted = false;
};

}  // namespace

TEST(Utf16Index, EveryOffsetAgreesWithReadingTheWholeTextAfterEachRandomEdit) {
  for (const bool withTable : {false, true}) {
    for (unsigned seed = 1; seed <= 6 && !HasFailure(); ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (withTable ? " with a table" : ""));
      Driver(seed, withTable).Run(300);
    }
  }
}

TEST(Utf16Index, AnEditIsToldAsTheCharactersItChanged) {
  struct Case {
    const char* name;
    std::string text;
    int pos;
    int removed;
    std::string inserted;
    zen::edit::TextChange expected;  // in units
    std::u16string removedText;
  } cases[] = {
      {"a letter typed after a kana", "\x82\xA0" "b", 2, 0, "a", {1, 0, 1}, u""},
      {"a kana deleted", "x\x82\xA0" "b", 1, 2, "", {1, 1, 0}, u"あ"},
      {"a line break typed", "ab", 1, 0, "\r\n", {1, 0, 1}, u""},
      {"two lines joined", "a\r\nb", 1, 2, "", {1, 1, 0}, u"\n"},
      {"a selection replaced", "one two", 4, 3, "\x82\xA0", {4, 3, 1}, u"two"},
      // A lead byte alone becomes a double-byte character with the byte typed after it: the
      // change holds the character before, whose reading changed.
      {"a trail given to a lone lead byte", "x\x82", 2, 0, "\xA0", {1, 1, 1}, u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument doc;
    doc.Replace(0, 0, c.text);
    ASSERT_GE(doc.Utf16().Length(), 0);  // counting from now on
    const long long revision = doc.Revision();
    doc.Replace(c.pos, c.removed, c.inserted);
    const std::optional<zen::edit::Utf16Change> change = doc.Utf16().ChangesSince(revision);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->change.position, c.expected.position);
    EXPECT_EQ(change->change.removed, c.expected.removed);
    EXPECT_EQ(change->change.inserted, c.expected.inserted);
    ASSERT_TRUE(change->removedText);
    EXPECT_EQ(*change->removedText, c.removedText);
  }
}

TEST(Utf16Index, SeveralEditsAreToldAsOneChangeWithoutTheRemovedText) {
  TextDocument doc;
  doc.Replace(0, 0, "abc\r\ndef\r\nghi");
  const long long revision = doc.Revision();
  EXPECT_EQ(doc.Utf16().Length(), 11);
  doc.Replace(1, 1, "X");   // aXc
  doc.Replace(10, 1, "YY");  // YYhi
  const std::optional<zen::edit::Utf16Change> change = doc.Utf16().ChangesSince(revision);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->change.position, 1);
  EXPECT_EQ(change->change.removed, 8);
  EXPECT_EQ(change->change.inserted, 9);
  EXPECT_FALSE(change->removedText);
  EXPECT_EQ(doc.Utf16().Text(0, 12), u"aXc\ndef\nYYhi");
  // Edits made before the counting started cannot be told.
  TextDocument fresh;
  fresh.Replace(0, 0, "abc");
  fresh.Replace(0, 1, "x");
  EXPECT_FALSE(fresh.Utf16().ChangesSince(0));
}

TEST(Utf16Index, NothingIsReadUntilTheFirstQuestion) {
  TextDocument doc;
  doc.SetText(std::string(100000, 'a'));
  doc.Replace(5, 0, "b");
  EXPECT_EQ(doc.Utf16().BytesRead(), 0);
  EXPECT_EQ(doc.Utf16().Length(), 100001);
  EXPECT_EQ(doc.Utf16().BytesRead(), 100001);
}

TEST(Utf16Index, AnOffsetFarIntoALargeTextCostsAWalkAlongItsOwnParagraph) {
  // 200,000 lines of 20 bytes: 4 MB.
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "line \x82\xA0\x82\xA2\x82\xA4 " + std::to_string(100000 + i) + "\r\n";
  TextDocument doc;
  doc.SetText(text);
  const Utf16Index& index = doc.Utf16();
  const int length = index.Length();
  EXPECT_EQ(index.BytesRead(), doc.Length());  // counted once
  const long long counted = index.BytesRead();
  const int lineBytes = 20;
  const int lineUnits = 16;
  ASSERT_EQ(length, 200000 * lineUnits);
  // The last line's seventh character, from either side, and the text there.
  const int pos = doc.Length() - lineBytes + 7;
  EXPECT_EQ(index.OffsetOf(pos), length - lineUnits + 6);
  EXPECT_EQ(index.PositionOf(length - lineUnits + 6), pos);
  EXPECT_EQ(index.Text(length - lineUnits, length - lineUnits + 8), u"line あいう");
  EXPECT_LE(index.BytesRead() - counted, 3 * lineBytes);
  // Edits near the end, each told at once, and the offsets after them.
  for (int i = 0; i < 100; ++i) {
    const long long before = index.BytesRead();
    doc.Replace(pos + i, 0, "x");
    EXPECT_EQ(index.OffsetOf(pos + i + 1), length - lineUnits + 7 + i);
    EXPECT_LE(index.BytesRead() - before, 2 * lineBytes);
  }
  // A line broken in the middle and joined again.
  const long long before = index.BytesRead();
  const int middle = doc.Length() / 2 / lineBytes * lineBytes + 5;
  doc.Replace(middle, 0, "\r\n");
  EXPECT_EQ(index.Length(), length + 101);
  EXPECT_EQ(index.OffsetOf(middle + 2), middle / lineBytes * lineUnits + 6);
  doc.Replace(middle, 2, "");
  EXPECT_EQ(index.Length(), length + 100);
  EXPECT_LE(index.BytesRead() - before, 8 * lineBytes);
}

TEST(Utf16Index, TypingAlongALongLineReadsOnlyAroundTheCaret) {
  TextDocument doc;
  doc.SetText(std::string(1 << 20, 'a'));
  const Utf16Index& index = doc.Utf16();
  EXPECT_EQ(index.OffsetOf(1 << 19), 1 << 19);  // one walk to the caret
  const long long start = index.BytesRead();
  // Keys typed one after another, the caret asked for after each, and the line's start too.
  for (int i = 0; i < 1000; ++i) {
    const int caret = (1 << 19) + 2 * i;
    doc.Replace(caret, 0, "\x82\xA0");
    EXPECT_EQ(index.OffsetOf(caret + 2), (1 << 19) + i + 1);
    EXPECT_EQ(index.OffsetOf(0), 0);
  }
  EXPECT_LE(index.BytesRead() - start, 1000 * 16);
}
