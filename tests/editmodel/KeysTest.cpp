// Keyboard editing: caret moves by whole characters and words, Shift selection, vertical
// moves that keep their x, deletion and typing.
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "framework/base/Constants.h"

using namespace edittest;
using zen::edit::EditModel;

namespace {

// Presses keys from a caret position and reports where the caret ends.
int CaretAfter(EditModel& m, int from, std::initializer_list<UINT> keys, bool ctrl = false) {
  m.SetSel(from, from);
  for (UINT vk : keys) EXPECT_TRUE(m.KeyDown(vk, false, ctrl));
  return m.GetCaret();
}

}  // namespace

TEST(Keys, LeftAndRightStepOverDoubleByteCharactersAndCrLf) {
  EditModel m;
  m.Load("a" + kSo + "\r\nb");  // a=0, ソ=1..2, CR LF=3..4, b=5
  EXPECT_EQ(CaretAfter(m, 0, {VK_RIGHT}), 1);
  EXPECT_EQ(CaretAfter(m, 1, {VK_RIGHT}), 3);
  EXPECT_EQ(CaretAfter(m, 3, {VK_RIGHT}), 5);
  EXPECT_EQ(CaretAfter(m, 5, {VK_LEFT}), 3);
  EXPECT_EQ(CaretAfter(m, 3, {VK_LEFT}), 1);
  EXPECT_EQ(CaretAfter(m, 0, {VK_LEFT}), 0);
  EXPECT_EQ(CaretAfter(m, 6, {VK_RIGHT}), 6);
}

TEST(Keys, ShiftExtendsAndPlainArrowsCollapse) {
  EditModel m;
  m.Load("abcdef");
  m.SetSel(2, 2);
  m.KeyDown(VK_RIGHT, true, false);
  m.KeyDown(VK_RIGHT, true, false);
  EXPECT_EQ(GetSel(m), (Sel{2, 4}));
  m.KeyDown(VK_LEFT, true, false);
  m.KeyDown(VK_LEFT, true, false);
  m.KeyDown(VK_LEFT, true, false);
  EXPECT_EQ(GetSel(m), (Sel{1, 2}));
  EXPECT_EQ(m.GetAnchor(), 2);
  m.KeyDown(VK_RIGHT, false, false);  // collapses to the selection's right end
  EXPECT_EQ(GetSel(m), (Sel{2, 2}));
  m.SetSel(1, 4);
  m.KeyDown(VK_LEFT, false, false);
  EXPECT_EQ(GetSel(m), (Sel{1, 1}));
  m.KeyDown(VK_END, true, false);
  EXPECT_EQ(GetSel(m), (Sel{1, 6}));
}

TEST(Keys, CtrlArrowsMoveByWords) {
  EditModel m;
  m.Load("one two,  three\r\n" + kA + kA + "ab");
  // o0 n1 e2 _3 t4 w5 o6 ,7 _8 _9 t10..e14 CR15 LF16 あ17 あ19 a21 b22 end23
  EXPECT_EQ(CaretAfter(m, 0, {VK_RIGHT}, true), 4);
  EXPECT_EQ(CaretAfter(m, 4, {VK_RIGHT}, true), 7);
  EXPECT_EQ(CaretAfter(m, 7, {VK_RIGHT}, true), 10);
  EXPECT_EQ(CaretAfter(m, 10, {VK_RIGHT}, true), 15);
  EXPECT_EQ(CaretAfter(m, 15, {VK_RIGHT}, true), 17);  // a line break is a stop of its own
  EXPECT_EQ(CaretAfter(m, 17, {VK_RIGHT}, true), 21);  // a run of double-byte characters
  EXPECT_EQ(CaretAfter(m, 21, {VK_RIGHT}, true), 23);
  EXPECT_EQ(CaretAfter(m, 23, {VK_LEFT}, true), 21);
  EXPECT_EQ(CaretAfter(m, 21, {VK_LEFT}, true), 17);
  EXPECT_EQ(CaretAfter(m, 17, {VK_LEFT}, true), 15);
  EXPECT_EQ(CaretAfter(m, 15, {VK_LEFT}, true), 10);
  EXPECT_EQ(CaretAfter(m, 10, {VK_LEFT}, true), 7);
  EXPECT_EQ(CaretAfter(m, 3, {VK_LEFT}, true), 0);
}

TEST(Keys, HomeEndAndCtrlHomeEnd) {
  EditModel m;
  m.Load("abc\r\ndefg\r\nhi");
  EXPECT_EQ(CaretAfter(m, 7, {VK_HOME}), 5);
  EXPECT_EQ(CaretAfter(m, 7, {VK_END}), 9);
  EXPECT_EQ(CaretAfter(m, 7, {VK_HOME}, true), 0);
  EXPECT_EQ(CaretAfter(m, 7, {VK_END}, true), 13);
}

TEST(Keys, UpAndDownKeepTheCaretsX) {
  EditModel m;
  m.Load("abcdef\r\nab\r\n" + kA + kA + "cd");
  // Line 0 at 0, line 1 at 8, line 2 at 12; x of a position is its offset in bytes.
  m.SetSel(5, 5);
  m.KeyDown(VK_DOWN, false, false);
  EXPECT_EQ(m.GetCaret(), 10);  // line 1 is shorter: its end
  m.KeyDown(VK_DOWN, false, false);
  EXPECT_EQ(m.GetCaret(), 17);  // back at x 5, which is after "c" (x 4..5)
  m.KeyDown(VK_UP, false, false);
  m.KeyDown(VK_UP, false, false);
  EXPECT_EQ(m.GetCaret(), 5);
  m.KeyDown(VK_UP, false, false);  // already on the first line
  EXPECT_EQ(m.GetCaret(), 5);
  m.SetSel(3, 3);  // x 3 on line 0: on line 2 that is inside the second "あ"
  m.KeyDown(VK_DOWN, true, false);
  m.KeyDown(VK_DOWN, true, false);
  EXPECT_EQ(GetSel(m), (Sel{3, 16}));
}

TEST(Keys, PageUpAndDownMoveByThePageSize) {
  EditModel m;
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line\r\n";
  m.Load(text);
  m.SetPageLines(10);
  m.SetSel(2, 2);
  m.KeyDown(VK_NEXT, false, false);
  EXPECT_EQ(m.LineFromChar(-1), 10);
  EXPECT_EQ(m.GetCaret() - m.LineIndex(-1), 2);
  m.KeyDown(VK_NEXT, false, false);
  m.KeyDown(VK_NEXT, false, false);
  EXPECT_EQ(m.LineFromChar(-1), 30);
  m.KeyDown(VK_PRIOR, true, false);
  EXPECT_EQ(m.LineFromChar(-1), 20);
  EXPECT_EQ(m.GetAnchor(), m.LineIndex(30));
}

TEST(Keys, BackspaceAndDeleteRemoveWholeCharacters) {
  struct Case {
    int caret;
    bool forward;
    std::string result;
  };
  const std::string text = "a" + kSo + "\r\nb";
  const Case cases[] = {
      {3, false, "a\r\nb"},      // the whole "ソ"
      {1, true, "a\r\nb"},
      {5, false, "a" + kSo + "b"},  // CR LF as one
      {3, true, "a" + kSo + "b"},
      {4, true, "a" + kSo + "b"},   // a caret between CR and LF still removes both
      {4, false, "a" + kSo + "b"},
      {0, false, text},
      {6, true, text},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load(text);
    m.SetSel(c.caret, c.caret);
    if (c.forward) {
      m.KeyDown(VK_DELETE, false, false);
    } else {
      m.Char("\b");
    }
    EXPECT_EQ(m.GetText(), c.result) << c.caret << (c.forward ? " delete" : " backspace");
  }
}

TEST(Keys, BackspaceAndDeleteRemoveTheSelection) {
  EditModel m;
  m.Load("abcdef");
  m.SetSel(1, 3);
  m.Char("\b");
  EXPECT_EQ(m.GetText(), "adef");
  m.SetSel(1, 3);
  m.KeyDown(VK_DELETE, false, false);
  EXPECT_EQ(m.GetText(), "af");
}

TEST(Keys, TypingEnterTabAndInputMethodText) {
  EditModel m;
  m.Char("a");
  m.Char("\r");
  m.Char("\t");
  m.Char(kA);
  m.Char(kSo + kHyo + "\n" + "x");  // a committed input-method string
  m.Char("\x03");  // Ctrl+C as a character does nothing
  EXPECT_EQ(m.GetText(), "a\r\n\t" + kA + kSo + kHyo + "\r\nx");
  EXPECT_EQ(m.GetCaret(), m.GetTextLength());
  EXPECT_FALSE(m.KeyDown(VK_F5, false, false));
  EXPECT_FALSE(m.KeyDown('C', false, true));
}

TEST(Keys, TypingReplacesTheSelection) {
  EditModel m;
  m.Load("hello");
  m.SetSel(0, 5);
  m.Char("j");
  EXPECT_EQ(m.GetText(), "j");
}

TEST(Keys, InsertSwitchesToOverwritingWholeCharactersButNeverALineBreak) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    std::string typed;  // character by character
    std::string after;
  };
  const Case cases[] = {
      {"letters", "abcd", 1, "xy", "axyd"},
      {"a double-byte character by a letter", "a" + kSo + "b", 1, "x", "axb"},
      {"a letter by a double-byte character", "abc", 1, kA, "a" + kA + "c"},
      {"at the end of a paragraph it inserts", "ab\r\ncd", 1, "xyz", "axyz\r\ncd"},
      {"at the end of the text it inserts", "ab", 2, "x", "abx"},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load(c.text);
    m.SetSel(c.caret, c.caret);
    ASSERT_TRUE(m.KeyDown(VK_INSERT, false, false));
    EXPECT_TRUE(m.GetOverwrite());
    for (std::size_t i = 0; i < c.typed.size();) {
      const std::size_t n = static_cast<unsigned char>(c.typed[i]) >= 0x81 ? 2 : 1;
      m.Char(c.typed.substr(i, n));
      i += n;
    }
    EXPECT_EQ(m.GetText(), c.after) << c.name;
    while (m.Undo()) {
    }
    EXPECT_EQ(m.GetText(), c.text) << c.name << ": undo gives every overwritten character back";
  }
  EditModel m;
  m.Load("abc");
  m.KeyDown(VK_INSERT, false, false);
  m.KeyDown(VK_INSERT, false, false);
  EXPECT_FALSE(m.GetOverwrite());
  m.Char("x");
  EXPECT_EQ(m.GetText(), "xabc") << "back to inserting";
  EXPECT_FALSE(m.KeyDown(VK_INSERT, true, false)) << "Shift+Insert is the window's paste";
  EXPECT_FALSE(m.KeyDown(VK_INSERT, false, true)) << "Ctrl+Insert is the window's copy";
}
