// How a print job lays the text out: display lines wrapped at the width inside the half-inch
// margins whatever the window's wrap, pages broken between lines, tabs at the control's stops,
// double-byte characters whole, the formats of the text and bytes that form no character.
// The scripted printer: Letter at 1440 dots per inch, 120 dots per byte and 240 per line, so
// that the margins leave 90 bytes to a line and 60 lines to a page.
#include <vector>

#include "framework/base/Cp932.h"
#include "editor/ZendrileView.h"
#include "print/PrintFixture.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

constexpr int kMargin = 720;

// The texts of a page line by line (texts on one baseline joined), as CP932 bytes: a page
// is drawn with the characters the text shows.
std::vector<std::string> Lines(const PrintedPage& page) {
  std::vector<std::string> lines;
  int baseline = -1;
  for (const DrawnText& drawn : page.texts) {
    if (drawn.baseline != baseline) lines.emplace_back();
    baseline = drawn.baseline;
    lines.back() += Sj(drawn.text);
  }
  return lines;
}

struct PageCase {
  const char* name;
  std::string text;
  bool wrapOnScreen;
  // Per page: its number of lines, its first and its last line.
  struct Page {
    std::size_t lines;
    std::string first;
    std::string last;
  };
  std::vector<Page> pages;
};

std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

class PaginationTest : public PrintFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PaginationTest, PagesHoldTheLinesTheyShould) {
  const PageCase& c = GetParam();
  ASSERT_TRUE(Start());
  SetText(c.text);
  if (c.wrapOnScreen) {
    ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
  }
  ASSERT_TRUE(PrintAll());
  ASSERT_EQ(Printer().jobs.size(), 1u);
  const auto& pages = Printer().jobs[0].pages;
  ASSERT_EQ(pages.size(), c.pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::vector<std::string> lines = Lines(pages[i]);
    ASSERT_EQ(lines.size(), c.pages[i].lines) << "page " << i + 1;
    if (lines.empty()) continue;
    EXPECT_EQ(lines.front(), c.pages[i].first) << "page " << i + 1;
    EXPECT_EQ(lines.back(), c.pages[i].last) << "page " << i + 1;
  }
}

const std::string kKana = "\x82\xa0";  // "あ", two bytes
const std::string kFullStop = "\x81\x42";  // "。"
const std::string kOpening = "\x81\x75";   // "「"

INSTANTIATE_TEST_SUITE_P(
    Texts, PaginationTest,
    ::testing::Values(
        PageCase{"LinesOverThreePages", NumberedLines(130), false,
                 {{60, "line 000", "line 059"}, {60, "line 060", "line 119"}, {10, "line 120", "line 129"}}},
        PageCase{"TheWindowsWrapChangesNothing", NumberedLines(130), true,
                 {{60, "line 000", "line 059"}, {60, "line 060", "line 119"}, {10, "line 120", "line 129"}}},
        PageCase{"FullPagesLeaveNoEmptyPage", NumberedLines(120), false,
                 {{60, "line 000", "line 059"}, {60, "line 060", "line 119"}}},
        PageCase{"ABreakAtTheEndAddsNoPage", NumberedLines(60) + "\r\n", false,
                 {{60, "line 000", "line 059"}}},
        PageCase{"ALongLineWrapsAtThePrintableWidth", std::string(200, 'x') + "\r\nend", false,
                 {{4, std::string(90, 'x'), "end"}}},
        PageCase{"ALongLineBreaksAfterASpace", Repeat("word ", 20) + "\r\nend", false,
                 {{3, Repeat("word ", 18), "end"}}},
        PageCase{"DoubleByteCharactersAreNeverSplit", "a" + Repeat(kKana, 100), false,
                 {{3, "a" + Repeat(kKana, 44), Repeat(kKana, 11)}}},
        // Japanese line breaking as on the screen: "。" never starts a line and "「" never
        // ends one, so the character before each goes to the next line with it.
        PageCase{"APrintedLineNeverStartsWithAFullStop", "a" + Repeat(kKana, 44) + kFullStop + Repeat(kKana, 10),
                 false, {{2, "a" + Repeat(kKana, 43), kKana + kFullStop + Repeat(kKana, 10)}}},
        PageCase{"APrintedLineNeverEndsWithAnOpeningBracket",
                 "a" + Repeat(kKana, 43) + kOpening + Repeat(kKana, 10), false,
                 {{2, "a" + Repeat(kKana, 43), kOpening + Repeat(kKana, 10)}}},
        PageCase{"AVeryLongParagraphRunsOverPages", std::string(9000, 'y'), false,
                 {{60, std::string(90, 'y'), std::string(90, 'y')}, {40, std::string(90, 'y'), std::string(90, 'y')}}},
        PageCase{"AnEmptyTextPrintsOneEmptyPage", "", false, {{0, "", ""}}}),
    [](const auto& test) { return std::string(test.param.name); });

class PageContentTest : public PrintFixture {};

TEST_F(PageContentTest, TextStartsInsideTheMarginsAndTabsStopEveryEightSpaces) {
  ASSERT_TRUE(Start());
  SetText("ab\tc\r\n\td");
  ASSERT_TRUE(PrintAll());
  const auto& texts = Printer().jobs.at(0).pages.at(0).texts;
  ASSERT_EQ(texts.size(), 3u);
  const int firstBaseline = kMargin + Printer().ascent;
  EXPECT_EQ(texts[0].text, "ab");
  EXPECT_EQ(texts[0].x, kMargin);
  EXPECT_EQ(texts[0].baseline, firstBaseline);
  EXPECT_EQ(texts[1].text, "c");
  EXPECT_EQ(texts[1].x, kMargin + 8 * Printer().charWidth);
  EXPECT_EQ(texts[2].text, "d");  // the second line's tab
  EXPECT_EQ(texts[2].x, kMargin + 8 * Printer().charWidth);
  EXPECT_EQ(texts[2].baseline, firstBaseline + Printer().lineHeight);
}

TEST_F(PageContentTest, FoundAndReplacedColoursPrintAsTheyShow) {
  ASSERT_TRUE(Start());
  SetText("abc def ghi");
  Select(4, 7);
  CHARFORMAT red;
  red.dwMask = CFM_COLOR;
  red.crTextColor = RGB(255, 0, 0);
  View().SetCharFormat(red);
  Select(8, 11);
  CHARFORMAT blue;
  blue.dwMask = CFM_COLOR;
  blue.crTextColor = RGB(0, 0, 255);
  View().SetCharFormat(blue);
  ASSERT_TRUE(PrintAll());
  const auto& texts = Printer().jobs.at(0).pages.at(0).texts;
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "abc ");
  EXPECT_EQ(texts[1].text, "def");
  EXPECT_EQ(texts[1].format.crTextColor, RGB(255, 0, 0));
  EXPECT_EQ(texts[1].x, kMargin + 4 * Printer().charWidth);
  EXPECT_EQ(texts[2].text, " ");
  EXPECT_EQ(texts[3].text, "ghi");
  EXPECT_EQ(texts[3].format.crTextColor, RGB(0, 0, 255));
  EXPECT_EQ(texts[3].x, kMargin + 8 * Printer().charWidth);
}

// Each goes as the character it shows as (which the toolkit draws as the replacement glyph),
// and the text around them as its own.
TEST_F(PageContentTest, BytesThatFormNoCharacterGoToThePageAsTheCharactersTheyShowAs) {
  ASSERT_TRUE(Start());
  const std::string text = std::string("a\x80z") + "\xff" + kKana + "\x82";
  SetText(text);
  ASSERT_TRUE(PrintAll());
  const auto& texts = Printer().jobs.at(0).pages.at(0).texts;
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, cp932::ToUtf8(text));
  EXPECT_EQ(texts[0].text.substr(texts[0].text.size() - 6), "あ\uFFFD");
}

TEST_F(PageContentTest, APageRangePrintsOnlyThosePages) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(200));
  ASSERT_TRUE(PrintAll(2, 3));
  const auto& pages = Printer().jobs.at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Lines(pages[0]).front(), "line 060");
  EXPECT_EQ(Lines(pages[1]).back(), "line 179");
}

TEST_F(PageContentTest, APrinterWithWiderUnprintableEdgesKeepsTheTextInside) {
  ASSERT_TRUE(Start());
  Printer().geometry.printable = {1000, 1000, 11240, 14840};
  SetText("abc");
  ASSERT_TRUE(PrintAll());
  const auto& texts = Printer().jobs.at(0).pages.at(0).texts;
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, 1000);
  EXPECT_EQ(texts[0].baseline, 1000 + Printer().ascent);
}

// A text read from UTF-8 has codes of its own for what CP932 lacks: the page shows their
// characters, as wide as they are.
TEST_F(PageContentTest, ACodeOfTheTextPrintsAsTheCharacterItShows) {
  ASSERT_TRUE(Start());
  const std::string path = DataFile("utf8.txt");
  WriteBytes(path, "😀é〜a\tb\n");
  OpenThroughDialog(path);
  ASSERT_TRUE(PrintAll());
  const auto& texts = Printer().jobs.at(0).pages.at(0).texts;
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "😀é〜a");
  EXPECT_EQ(texts[1].text, "b");
  // The tab stops eight columns on, after 2 + 1 + 2 + 1.
  EXPECT_EQ(texts[1].x, kMargin + 8 * Printer().charWidth);
}

}  // namespace
}  // namespace zen::test
