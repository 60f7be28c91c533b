// Selection, lines and replacement on small fixtures with CR LF ends and double-byte text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EditTestSupport.h"
#include "framework/base/Constants.h"

using namespace edittest;
using zen::edit::EditModel;
using zen::edit::TextChange;

TEST(EditModelLines, CountIndexAndLengthOverCrLfParagraphs) {
  EditModel m;
  m.Load("ab\r\n" + kA + "c\r\n\r\nlast");
  ASSERT_EQ(m.GetLineCount(), 4);
  const int starts[] = {0, 4, 9, 11};
  const int lengths[] = {2, 3, 0, 4};
  for (int line = 0; line < 4; ++line) {
    EXPECT_EQ(m.LineIndex(line), starts[line]) << line;
    EXPECT_EQ(m.LineLength(starts[line]), lengths[line]) << line;
  }
  EXPECT_EQ(m.LineIndex(4), -1);  // past the last line
  EXPECT_EQ(m.GetTextLength(), 15);
}

TEST(EditModelLines, LineFromCharTakesTheBreakWithItsLine) {
  EditModel m;
  m.Load("ab\r\ncd");
  const int expected[] = {0, 0, 0, 0, 1, 1, 1};  // positions 0..6; 2 is CR, 3 is between CR and LF
  for (int pos = 0; pos <= 6; ++pos) EXPECT_EQ(m.LineFromChar(pos), expected[pos]) << pos;
  EXPECT_EQ(m.LineFromChar(100), 1);
}

TEST(EditModelLines, MinusOneMeansTheCaretsLine) {
  EditModel m;
  m.Load("one\r\ntwo\r\nthree");
  m.SetSel(2, 6);  // the caret is the end that was given last
  EXPECT_EQ(m.LineIndex(-1), 5);
  EXPECT_EQ(m.LineFromChar(-1), 1);
  EXPECT_EQ(m.LineLength(-1), 3);
}

TEST(EditModelLines, EmptyTextAndFinalBreakHaveAnEmptyLastLine) {
  EditModel m;
  EXPECT_EQ(m.GetLineCount(), 1);
  EXPECT_EQ(m.LineIndex(0), 0);
  EXPECT_EQ(m.LineIndex(1), -1);
  m.Load("x\r\n");
  EXPECT_EQ(m.GetLineCount(), 2);
  EXPECT_EQ(m.LineIndex(1), 3);
  EXPECT_EQ(m.LineLength(3), 0);
}

TEST(EditModelLines, GetLineCopiesAtMostTheLimitWithoutTerminatorOrHalfCharacters) {
  EditModel m;
  m.Load("\tab" + kSo + "\r\nx");
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(m.GetLine(0, buffer, 16), 7);  // the text and its CR LF
  EXPECT_EQ(std::string(buffer, 7), "\tab" + kSo + "\r\n");
  EXPECT_EQ(buffer[7], '#');  // nothing written after the copy
  EXPECT_EQ(Line(m, 0, 1), "\t");
  EXPECT_EQ(Line(m, 0, 4), "\tab");  // the limit falls inside "ソ": it is left out whole
  EXPECT_EQ(Line(m, 0, 5), "\tab" + kSo);
  EXPECT_EQ(Line(m, 1), "x");
  EXPECT_EQ(m.GetLine(2, buffer, 16), 0);
  EXPECT_EQ(m.GetLine(0, buffer, 0), 0);
}

TEST(EditModelSelection, MinusOneEndsAndClamping) {
  EditModel m;
  m.Load("hello");
  m.SetSel(0, -1);
  EXPECT_EQ(GetSel(m), (Sel{0, 5}));
  m.SetSel(2, 99);
  EXPECT_EQ(GetSel(m), (Sel{2, 5}));
  m.SetSel(4, 1);  // reversed: the caret at 1
  EXPECT_EQ(GetSel(m), (Sel{1, 4}));
  EXPECT_EQ(m.GetCaret(), 1);
  m.SetSel(-1, 0);  // removes the selection, the caret stays
  EXPECT_EQ(GetSel(m), (Sel{1, 1}));
}

TEST(EditModelSelection, EndsInsideADoubleByteCharacterCoverItWhole) {
  EditModel m;
  m.Load("a" + kSo + "b");
  m.SetSel(2, 2);  // inside "ソ": the caret goes after it
  EXPECT_EQ(GetSel(m), (Sel{3, 3}));
  m.SetSel(2, 4);
  EXPECT_EQ(GetSel(m), (Sel{1, 4}));
  m.SetSel(0, 2);
  EXPECT_EQ(GetSel(m), (Sel{0, 3}));
}

TEST(EditModelSelection, APositionBetweenCrAndLfCanBeSelected) {
  EditModel m;
  m.Load("a\r\nb");
  m.SetSel(0, 2);
  EXPECT_EQ(GetSel(m), (Sel{0, 2}));
  EXPECT_EQ(m.GetSelText(), "a\r");
}

TEST(EditModelReplace, ReplacesTheSelectionAndPutsTheCaretAfterIt) {
  EditModel m;
  m.Load("one two");
  m.SetSel(4, 7);
  m.ReplaceSel("2\r\n3");
  EXPECT_EQ(m.GetText(), "one 2\r\n3");
  EXPECT_EQ(GetSel(m), (Sel{8, 8}));
  EXPECT_EQ(m.GetLineCount(), 2);
  EXPECT_EQ(m.LineIndex(1), 7);
}

TEST(EditModelReplace, LoneBreaksInInsertedTextBecomeCrLf) {
  EditModel m;
  m.ReplaceSel("a\nb\rc\r\nd");
  EXPECT_EQ(m.GetText(), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(m.GetLineCount(), 4);
}

TEST(EditModelReplace, EditsNeverSplitACrLf) {
  struct Case {
    int start, end;
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {2, 2, "x", "abx\r\ncd"},  // a caret between CR and LF inserts before the pair
      {2, 3, "", "abcd"},        // a range ending between them takes the LF too
      {3, 5, "", "abd"},         // a range starting between them takes the CR too
      {3, 3, "\r\n", "ab\r\n\r\ncd"},
  };
  for (const Case& c : cases) {
    EditModel m;
  m.Load("ab\r\ncd");
    m.SetSel(c.start, c.end);
    m.ReplaceSel(c.text);
    EXPECT_EQ(m.GetText(), c.result) << c.start << "," << c.end;
    const std::string text = m.GetText();
    EXPECT_EQ(m.GetLineCount(), 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
    // What was recorded is what really changed: undo gives the text back byte for byte.
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.GetText(), "ab\r\ncd") << c.start << "," << c.end;
  }
}

TEST(EditModelSelText, BoundedCopyNeverSplitsADoubleByteCharacter) {
  EditModel m;
  m.Load("ab" + kSo + "cd");
  m.SetSel(0, -1);
  struct Case {
    int capacity;
    std::string expected;
  };
  const Case cases[] = {
      {0, "ab" + kSo + "cd"},  // unbounded
      {1, ""},
      {3, "ab"},
      {4, "ab"},  // room for "ab" and half of "ソ": the half is left out
      {5, "ab" + kSo},
      {100, "ab" + kSo + "cd"},
  };
  for (const Case& c : cases) {
    char buffer[128];
    std::memset(buffer, '#', sizeof buffer);
    const int count = m.GetSelText(buffer, c.capacity);
    EXPECT_EQ(count, static_cast<int>(c.expected.size())) << c.capacity;
    EXPECT_EQ(std::string(buffer), c.expected) << c.capacity;
    EXPECT_EQ(buffer[count + 1], '#') << c.capacity;
  }
}

TEST(EditModelState, ModifiedFlagFollowsEditsAndIsClearedByLoad) {
  EditModel m;
  m.Load("text");
  EXPECT_FALSE(m.GetModify());
  m.SetSel(0, 0);
  m.ReplaceSel("");  // nothing changes
  EXPECT_FALSE(m.GetModify());
  m.ReplaceSel("x", false);
  EXPECT_TRUE(m.GetModify());
  m.SetModify(false);
  EXPECT_FALSE(m.GetModify());
  m.Undo();  // nothing to undo: no change
  EXPECT_FALSE(m.GetModify());
  m.Load("other");
  EXPECT_FALSE(m.GetModify());
  EXPECT_FALSE(m.CanUndo());
}

TEST(EditModelState, BackgroundColourAndRedraw) {
  EditModel m;
  RecordingClient client;
  m.SetClient(&client);
  EXPECT_EQ(m.GetBackgroundColor(), RGB(255, 255, 255));
  EXPECT_EQ(m.SetBackgroundColor(false, RGB(0, 0, 128)), RGB(255, 255, 255));
  EXPECT_EQ(m.GetBackgroundColor(), RGB(0, 0, 128));
  EXPECT_EQ(m.SetBackgroundColor(true, 0), RGB(0, 0, 128));
  EXPECT_EQ(m.GetBackgroundColor(), RGB(255, 255, 255));
  EXPECT_EQ(client.backgrounds, 2);
  m.SetRedraw(false);
  m.SetRedraw(false);
  m.SetRedraw(true);
  EXPECT_EQ(client.redraws, (std::vector<bool>{false, true}));
  EXPECT_TRUE(m.IsRedrawEnabled());
}

TEST(EditModelClient, EachOperationReportsOneBatchedChange) {
  EditModel m;
  m.Load("foo bar foo\r\nfoo");
  RecordingClient client;
  m.SetClient(&client);
  m.SetSel(4, 7);
  m.ReplaceSel("xy");  // a deletion and an insertion, reported as one change
  ASSERT_EQ(client.changes.size(), 1u);
  EXPECT_EQ(client.changes[0], (TextChange{4, 3, 2}));
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll("foo", "q", true, false), 3);
  ASSERT_EQ(client.changes.size(), 2u);
  EXPECT_EQ(client.changes[1], (TextChange{0, 15, 9}));  // from the first to the last occurrence
  EXPECT_EQ(m.GetText(), "q xy q\r\nq");
  m.Undo();
  ASSERT_EQ(client.changes.size(), 3u);
  EXPECT_EQ(client.changes[2], (TextChange{0, 9, 15}));
  EXPECT_GE(client.selections, 3);
}

// Every operation, in the editor that makes it and in each other editor on the same text, is
// one report to the window: what changed, gathered.
TEST(EditModelClient, EveryOperationIsOneReportInEveryEditorOnTheText) {
  auto document = std::make_shared<zen::edit::TextDocument>();
  EditModel one(document);
  EditModel two(document);
  one.Load("foo bar foo\r\nfoo");
  two.SetSel(17, 17);
  RecordingClient heardByOne;
  RecordingClient heardByTwo;
  one.SetClient(&heardByOne);
  two.SetClient(&heardByTwo);
  MemoryClipboard clipboard;
  clipboard.m_text = "pasted";
  struct Case {
    const char* name;
    std::function<void()> act;
    int operations;  // what the user did in the first editor
    bool text;       // the text changed
  };
  const Case cases[] = {
      {"typing a character", [&] { one.Char("x"); }, 1, true},
      {"a key", [&] { one.KeyDown(VK_RIGHT, false, false); }, 1, false},
      {"backspace", [&] { one.Char("\b"); }, 1, true},
      {"a selection, then a replacement", [&] { one.SetSel(4, 7); one.ReplaceSel("xy"); }, 2, true},
      {"paste", [&] { one.Paste(clipboard); }, 1, true},
      {"a selection, then replace-all", [&] { one.SetSel(0, 0); one.ReplaceAll("foo", "q", true, false); }, 2, true},
      {"undo", [&] { one.Undo(); }, 1, true},
      {"a selection, then a colour", [&] { one.SetSel(0, 2); one.SetSelectionCharFormat(CHARFORMAT{}); }, 2, false},
  };
  for (const Case& c : cases) {
    const int before = heardByOne.reports;
    const int otherBefore = heardByTwo.reports;
    c.act();
    EXPECT_EQ(heardByOne.reports - before, c.operations) << c.name;
    EXPECT_EQ(heardByTwo.reports - otherBefore, c.text ? 1 : 0) << c.name;
  }
  EXPECT_EQ(two.GetText(), one.GetText());
  one.SetClient(nullptr);
  two.SetClient(nullptr);
}

TEST(EditModelClipboard, CopyCutAndPastePlainText) {
  EditModel m;
  m.Load("one\r\ntwo");
  MemoryClipboard clipboard;
  m.SetSel(0, 0);
  m.Copy(clipboard);  // nothing selected: the clipboard is untouched
  EXPECT_FALSE(clipboard.m_text);
  m.SetSel(0, 5);
  m.Copy(clipboard);
  EXPECT_EQ(clipboard.m_text, "one\r\n");
  m.Cut(clipboard);
  EXPECT_EQ(m.GetText(), "two");
  clipboard.m_text = "a\nb";  // pasted breaks become CR LF
  m.SetSel(-1, -1);
  m.SetSel(3, 3);
  m.Paste(clipboard);
  EXPECT_EQ(m.GetText(), "twoa\r\nb");
  EXPECT_EQ(GetSel(m), (Sel{7, 7}));
  m.Undo();
  EXPECT_EQ(m.GetText(), "two");
  m.Undo();
  EXPECT_EQ(m.GetText(), "one\r\ntwo");
  clipboard.m_text.reset();
  m.Paste(clipboard);  // no text on the clipboard
  EXPECT_EQ(m.GetText(), "one\r\ntwo");
}
