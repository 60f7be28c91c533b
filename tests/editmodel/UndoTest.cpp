// The control's own undo and redo: steps, merging of typing runs, caret restore, the rebase of
// recorded steps past changes made without undo, and what forgets a redo.
#include <gtest/gtest.h>

#include <functional>

#include "EditTestSupport.h"
#include "framework/base/Constants.h"

using namespace edittest;
using zen::edit::EditModel;
using zen::edit::UndoGroup;

namespace {

void Type(EditModel& m, const std::string& characters) {
  for (char c : characters) m.Char(std::string(1, c));
}

}  // namespace

TEST(Undo, ARunOfTypedCharactersIsOneStep) {
  EditModel m;
  m.Load("x");
  m.SetSel(1, 1);
  Type(m, "abc");
  m.Char(kA);  // a double-byte character is one keystroke of the same run
  Type(m, "d");
  EXPECT_EQ(m.GetText(), "xabc" + kA + "d");
  ASSERT_TRUE(m.CanUndo());
  EXPECT_TRUE(m.Undo());
  EXPECT_EQ(m.GetText(), "x");
  EXPECT_EQ(GetSel(m), (Sel{1, 1}));  // the caret as it was before the run
  EXPECT_FALSE(m.CanUndo());
  EXPECT_FALSE(m.Undo());
}

TEST(Undo, MovingTheCaretOrEnterEndsARun) {
  EditModel m;
  Type(m, "ab");
  m.SetSel(2, 2);  // a selection change, even to the same place
  Type(m, "cd");
  m.Char("\r");
  Type(m, "ef");
  EXPECT_EQ(m.GetText(), "abcd\r\nef");
  m.Undo();
  EXPECT_EQ(m.GetText(), "abcd\r\n");
  m.Undo();
  EXPECT_EQ(m.GetText(), "abcd");
  m.Undo();
  EXPECT_EQ(m.GetText(), "ab");
  m.Undo();
  EXPECT_EQ(m.GetText(), "");
  EXPECT_FALSE(m.CanUndo());
}

TEST(Undo, TypingElsewhereStartsANewStepByPosition) {
  EditModel m;
  m.Load("0123456789");
  m.SetSel(2, 2);
  Type(m, "a");
  m.KeyDown(VK_RIGHT, false, false);  // the key closes the run as well
  Type(m, "b");
  EXPECT_EQ(m.GetText(), "01a2b3456789");
  m.Undo();
  EXPECT_EQ(m.GetText(), "01a23456789");
}

TEST(Undo, BackspaceAndDeleteRunsMergeByWholeCharacters) {
  EditModel m;
  m.Load("ab" + kSo + "cd\r\nef");
  m.SetSel(5, 5);  // after "c"
  m.Char("\b");
  m.Char("\b");  // "ソ" goes whole
  m.Char("\b");
  EXPECT_EQ(m.GetText(), "ad\r\nef");
  m.Undo();
  EXPECT_EQ(m.GetText(), "ab" + kSo + "cd\r\nef");
  EXPECT_EQ(GetSel(m), (Sel{5, 5}));
  m.SetSel(6, 6);  // before the CR LF
  m.KeyDown(VK_DELETE, false, false);
  m.KeyDown(VK_DELETE, false, false);
  EXPECT_EQ(m.GetText(), "ab" + kSo + "cdf");
  m.Undo();
  EXPECT_EQ(m.GetText(), "ab" + kSo + "cd\r\nef");
}

TEST(Undo, TypingOverASelectionUndoesToTheSelectedText) {
  EditModel m;
  m.Load("hello world");
  m.SetSel(6, 11);
  Type(m, "you");
  EXPECT_EQ(m.GetText(), "hello you");
  m.Undo();
  EXPECT_EQ(m.GetText(), "hello world");
  EXPECT_EQ(GetSel(m), (Sel{6, 11}));
}

TEST(Undo, MultipleLevelsInOrder) {
  EditModel m;
  m.ReplaceSel("one");
  m.ReplaceSel(" two");
  m.SetSel(0, 3);
  m.ReplaceSel("1");
  EXPECT_EQ(m.GetText(), "1 two");
  m.Undo();
  EXPECT_EQ(m.GetText(), "one two");
  m.Undo();
  EXPECT_EQ(m.GetText(), "one");
  m.Undo();
  EXPECT_EQ(m.GetText(), "");
}

TEST(Undo, LimitDropsTheOldestSteps) {
  EditModel m;
  m.SetUndoLimit(2);
  m.ReplaceSel("a");
  m.ReplaceSel("b");
  m.ReplaceSel("c");
  m.Undo();
  m.Undo();
  EXPECT_FALSE(m.CanUndo());
  EXPECT_EQ(m.GetText(), "a");
}

TEST(Undo, ChangesWithoutUndoRebaseOrDropTheSteps) {
  struct Case {
    const char* name;
    int start, end;
    const char* text;
    const char* afterOneUndo;  // nullptr: nothing left to undo
  };
  // The recorded step replaced "BBB" (at 4..7) by "bb" in "aaa BBB ccc": "aaa bb ccc".
  const Case cases[] = {
      {"before", 0, 3, "A", "A BBB ccc"},
      {"just before", 3, 3, "--", "aaa-- BBB ccc"},
      {"after", 7, 10, "C", "aaa BBB C"},
      {"just after", 7, 7, "!", "aaa BBB !ccc"},
      {"at its start", 4, 4, "\t", nullptr},
      {"at its end", 6, 6, "!", nullptr},
      {"overlapping", 5, 8, "x", nullptr},
      {"inside", 5, 5, "x", nullptr},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load("aaa BBB ccc");
    m.SetSel(4, 7);
    m.ReplaceSel("bb");
    m.SetSel(c.start, c.end);
    m.ReplaceSel(c.text, false);
    if (c.afterOneUndo) {
      ASSERT_TRUE(m.CanUndo()) << c.name;
      m.Undo();
      EXPECT_EQ(m.GetText(), c.afterOneUndo) << c.name;
    } else {
      EXPECT_FALSE(m.CanUndo()) << c.name;
    }
  }
}

TEST(Undo, OverlapDropsOnlyTheStepsFromTheOverlappedOneDown) {
  EditModel m;
  m.Load("0123456789");
  m.SetSel(0, 1);
  m.ReplaceSel("A");  // step 1 at 0
  m.SetSel(8, 9);
  m.ReplaceSel("B");  // step 2 at 8
  m.SetSel(0, 1);
  m.ReplaceSel("z", false);  // overlaps step 1 only
  ASSERT_TRUE(m.CanUndo());
  m.Undo();
  EXPECT_EQ(m.GetText(), "z1234567" "89");
  EXPECT_FALSE(m.CanUndo());
}

TEST(Undo, AStepMovedByTheProgramsOwnInsertionsBeforeItStillRestores) {
  EditModel m;
  m.Load("abc\r\n");
  m.SetSel(5, 5);
  Type(m, "xyz");
  m.SetSel(0, 0);
  m.ReplaceSel("\t", false);
  m.SetSel(1, 1);
  m.ReplaceSel("\t", false);
  EXPECT_EQ(m.GetText(), "\t\tabc\r\nxyz");
  m.Undo();  // both insertions lie well before the typed run: it moved, and undo removes just it
  EXPECT_EQ(m.GetText(), "\t\tabc\r\n");
}

// Sequences a user meets: a change without undo (an indent, an auto-indented line break) put
// in right before or right after a typed run; undo then never takes back part of that text.
TEST(Undo, AChangeWithoutUndoAtTheEdgeOfAStepDropsIt) {
  struct Case {
    const char* name;
    std::function<void(EditModel&)> act;
    const char* afterUndo;
  };
  const Case cases[] = {
      {"tab before each typed line",
       [](EditModel& m) {
         Type(m, "aaa");
         m.ReplaceSel("\r\n", false);  // Enter with auto-indent
         Type(m, "bbb");
         m.SetSel(0, 0);
         m.ReplaceSel("\t", false);  // Tab over the block: a tab before each line
         m.SetSel(6, 6);
         m.ReplaceSel("\t", false);
       },
       "\taaa\r\n\tbbb"},
      {"line break right after typing",
       [](EditModel& m) {
         Type(m, "\tabc");
         m.ReplaceSel("\r\n\t", false);  // Enter with auto-indent
       },
       "\tabc\r\n\t"},
  };
  for (const Case& c : cases) {
    EditModel m;
    c.act(m);
    EXPECT_FALSE(m.CanUndo()) << c.name;
    EXPECT_FALSE(m.Undo()) << c.name;
    EXPECT_EQ(m.GetText(), c.afterUndo) << c.name;
  }
}

TEST(Undo, GroupMakesSeveralEditsOneStepWithTheCaretBeforeThem) {
  EditModel m;
  m.Load("a b c");
  m.SetSel(1, 1);
  {
    UndoGroup group(m);
    m.ReplaceSel("1");
    m.SetSel(4, 4);
    m.ReplaceSel("2");
  }
  EXPECT_EQ(m.GetText(), "a1 b2 c");
  m.Undo();
  EXPECT_EQ(m.GetText(), "a b c");
  EXPECT_EQ(GetSel(m), (Sel{1, 1}));
  EXPECT_FALSE(m.CanUndo());
}

TEST(Undo, ReplaceAllIsOneStep) {
  EditModel m;
  m.Load("foo Foo foo\r\nfoofoo");
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll("foo", "bazz", true, false), 4);
  EXPECT_EQ(m.GetText(), "bazz Foo bazz\r\nbazzbazz");
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll("BAZZ", "x", false, false), 4);
  EXPECT_EQ(m.GetText(), "x Foo x\r\nxx");
  m.Undo();
  EXPECT_EQ(m.GetText(), "bazz Foo bazz\r\nbazzbazz");
  m.Undo();
  EXPECT_EQ(m.GetText(), "foo Foo foo\r\nfoofoo");
  EXPECT_FALSE(m.CanUndo());
}

// ---- Redo ----

TEST(Redo, MakesTheStepsTakenBackAgainNewestFirstWithTheSelectionsTheyLeft) {
  EditModel m;
  m.Load("x");
  m.SetSel(1, 1);
  Type(m, "ab");
  m.SetSel(0, 1);
  m.ReplaceSel("y");
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll("b", "cc", true, false), 1);
  const std::vector<std::string> states{"x", "xab", "yab", "yacc"};
  EXPECT_FALSE(m.CanRedo());
  for (int i = 3; i > 0; --i) ASSERT_TRUE(m.Undo()) << i;
  EXPECT_EQ(m.GetText(), states[0]);
  const std::vector<Sel> after{{3, 3}, {1, 1}, {4, 4}};  // where each step left the caret
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(m.CanRedo()) << i;
    ASSERT_TRUE(m.Redo()) << i;
    EXPECT_EQ(m.GetText(), states[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(GetSel(m), after[static_cast<std::size_t>(i) - 1]) << i;
  }
  EXPECT_FALSE(m.Redo());
  // Made again, each undoes as it did at first.
  m.Undo();
  EXPECT_EQ(m.GetText(), "yab");
}

namespace {

// " two" typed after "one" and taken back: the typing waits to be made again.
void TypedAndUndone(EditModel& m) {
  m.Load("one");
  m.SetSel(3, 3);
  Type(m, " two");
  m.Undo();
  ASSERT_TRUE(m.CanRedo());
}

}  // namespace

TEST(Redo, AnyEditForgetsWhatCouldBeMadeAgain) {
  struct Case {
    const char* name;
    std::function<void(EditModel&)> edit;
  };
  const Case cases[] = {
      {"typing", [](EditModel& m) { Type(m, "z"); }},
      {"a change without undo", [](EditModel& m) { m.ReplaceSel("\t", false); }},
      {"a replace-all", [](EditModel& m) {
         m.SetSel(0, 0);
         m.ReplaceAll("one", "1", true, false);
       }},
      {"a load", [](EditModel& m) { m.Load("new"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditModel m;
    TypedAndUndone(m);
    c.edit(m);
    EXPECT_FALSE(m.CanRedo());
    EXPECT_FALSE(m.Redo());
  }
}

TEST(Redo, MovingTheCaretOrFormattingKeepsIt) {
  EditModel m;
  TypedAndUndone(m);
  m.SetSel(0, 2);
  CHARFORMAT red;
  red.dwMask = CFM_COLOR;
  red.crTextColor = RGB(255, 0, 0);
  m.SetSelectionCharFormat(red);
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.GetText(), "one two");
}

TEST(Redo, AnEditThroughAnotherWindowOnTheTextForgetsIt) {
  EditModel a;
  EditModel b(a.SharedDocument());
  TypedAndUndone(a);
  b.SetSel(0, 0);
  Type(b, ">");
  EXPECT_FALSE(a.CanRedo());
  EXPECT_EQ(a.GetText(), ">one");
}

TEST(Redo, AStepKeepsItsIdBetweenUndoAndRedo) {
  EditModel m;
  EXPECT_EQ(m.UndoStepId(), 0u);
  Type(m, "a");
  m.SetSel(1, 1);
  Type(m, "b");
  const std::uint64_t second = m.UndoStepId();
  m.Undo();
  const std::uint64_t first = m.UndoStepId();
  EXPECT_NE(first, second);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(m.RedoStepId(), second);
  m.Redo();
  EXPECT_EQ(m.UndoStepId(), second);
  EXPECT_EQ(m.RedoStepId(), 0u);
  // Every new step gets an id no step had.
  EditModel other;
  Type(other, "c");
  EXPECT_NE(other.UndoStepId(), first);
  EXPECT_NE(other.UndoStepId(), second);
}
