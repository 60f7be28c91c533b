// Strings by number: the program's table before the framework's own, and the places "%1" to
// "%9" of a text filled with what the caller gives.
#include "framework/base/StringTable.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "framework/base/FrameworkStrings.h"

namespace {

using zen::res::String;

// The program's table outlives the test that sets it, so it is emptied after each one; otherwise
// the next test would find the last one's texts before the framework's.
class StringTableTest : public ::testing::Test {
 protected:
  void TearDown() override { zen::res::SetProgramStrings({}); }
};

// CString holds CP932 bytes here and the literals in this file are UTF-8, so texts are converted
// before they are compared.
std::string Utf8(const CString& text) { return text.ToUtf8(); }

TEST_F(StringTableTest, TheFrameworksStringsNeedNoProgramTable) {
  zen::res::SetProgramStrings({});
  CString untitled;
  ASSERT_TRUE(zen::res::LoadString(AFX_IDS_UNTITLED, untitled));
  EXPECT_EQ(untitled.str(), "\x96\xB3\x91\xE8");  // "無題" in CP932
  EXPECT_EQ(Utf8(zen::res::FormatString(AFX_IDP_ASK_TO_SAVE, {CString("memo.txt")})), "memo.txt への変更を保存しますか?");
}

// The table has one entry, so the second lookup misses it and must fall through to the framework's
// table.
TEST_F(StringTableTest, TheProgramsTableSaysAFrameworkTextItsOwnWay) {
  static constexpr std::array<String, 1> kOwn{{{AFX_IDS_UNTITLED, "Untitled"}}};
  zen::res::SetProgramStrings(kOwn);
  EXPECT_EQ(Utf8(zen::res::FormatString(AFX_IDS_UNTITLED)), "Untitled");
  EXPECT_EQ(Utf8(zen::res::FormatString(AFX_IDS_NO_WINDOW_TO_COPY)), "複写するｳｨﾝﾄﾞｳがありません") << "the rest stays";
}

// Number 1 is in neither table. LoadString must clear what the caller's string held as well as
// return false; FormatString has no such result, and its empty text is the only sign.
TEST_F(StringTableTest, AMissingStringIsEmptyAndSaysSo) {
  CString text("left over");
  EXPECT_FALSE(zen::res::LoadString(1, text));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(zen::res::FormatString(1, {CString("x")}).IsEmpty());
}

struct FormatCase {
  const char* name;
  const char* format;  // UTF-8, as are the rest
  const char* first;   // the arguments given; null: none
  const char* second;
  const char* expected;
};

// Deriving from the fixture gives each case its TearDown, so table entry 100 is gone before the
// next.
class FormatCases : public StringTableTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatCases, PlacesAreFilledOnceInOnePass) {
  const FormatCase& c = GetParam();
  const std::array<String, 1> table{{{100, c.format}}};
  zen::res::SetProgramStrings(table);
  // The length of a braced list is fixed when compiled, so no, one and two arguments each need a
  // call of their own. A null first means that second is not looked at.
  const CString made = !c.first    ? zen::res::FormatString(100)
                       : !c.second ? zen::res::FormatString(100, {CString::FromUtf8(c.first)})
                                   : zen::res::FormatString(100, {CString::FromUtf8(c.first), CString::FromUtf8(c.second)});
  EXPECT_EQ(Utf8(made), c.expected);
}

// In AnArgumentIsNotReadAgain, "%1" becomes "%2 の %1" and reading goes on behind it; a second pass
// would replace the places inside it too. With two arguments "%3" has nothing to take and stays as
// written. A "%" before a space or at the end of the text is an ordinary character. In CP932 the
// second byte of "ソ" is 0x5C, the code of a backslash, so that argument also shows that its bytes
// come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormatCases,
    ::testing::Values(FormatCase{"InOrder", "%1 を %2 に", "a", "b", "a を b に"},
                      FormatCase{"ByNumber", "%2 の前に %1", "a", "b", "b の前に a"},
                      FormatCase{"EveryPlace", "%1 (%1)", "x", nullptr, "x (x)"},
                      FormatCase{"AnArgumentIsNotReadAgain", "「%1」と %2", "%2 の %1", "z", "「%2 の %1」と z"},
                      FormatCase{"APlaceWithoutAnArgumentStays", "%1 と %3", "a", "b", "a と %3"},
                      FormatCase{"APercentSignAlone", "100% の %1", "ソ", nullptr, "100% の ソ"},
                      FormatCase{"NoArguments", "%1 の記録", nullptr, nullptr, "%1 の記録"},
                      FormatCase{"APercentSignAtTheEnd", "終わり%", "a", nullptr, "終わり%"}),
    [](const ::testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

TEST_F(StringTableTest, EveryFrameworkStringHasANumberOfItsOwnAndIsCp932) {
  std::set<UINT> ids;
  // insert reports false in second when the number is already in the set, which names the
  // duplicate in the message.
  for (const String& s : zen::res::FrameworkStrings()) {
    EXPECT_TRUE(ids.insert(s.id).second) << s.id << " twice";
    // Every character has its CP932 code: the text comes back as it was written.
    EXPECT_EQ(zen::res::Text(s.text).ToUtf8(), s.text) << s.id;
  }
}

}  // namespace
