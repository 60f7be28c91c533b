// Redo through what a user does: Ctrl+Y, Ctrl+Shift+Z, the Edit menu's and the context menu's
// "やり直し(&Y)". After each kind of Undo the text comes back as it was before the Undo, with
// the selection it had, and the next Undo takes it back again as the first one did; a new edit
// forgets what could be redone; Redo belongs to its window, and spans the windows of a
// replace-all's undo.
#include "grep/GrepFixture.h"

namespace zen::test {
namespace {

// Drives Undo and Redo through key presses and dialog clicks and judges them by the text, the
// selection and the menu item. The helpers act on whichever window is active, so a test with
// several windows activates the one it means first.
class RedoTest : public GrepTest {
 protected:
  // Press takes the key, then Shift, then Ctrl: (false, true) is Ctrl alone, and a lone true after
  // VK_TAB is Shift+Tab.
  void CtrlZ() { Press('Z', false, true); }
  void CtrlY() { Press('Y', false, true); }
  bool Enabled(UINT id) {
    // An item missing from the menu counts as disabled, and either flag is enough to make it so.
    const auto item = tk->MenuItemAsShown(MainHwnd(), id);
    return item && (item->flags & (MF_GRAYED | MF_DISABLED)) == 0;
  }
  bool RedoEnabled() { return Enabled(ID_EDIT_REDO); }
  // The scope goes through the global g_nAllFiles, which ReplaceNext leaves as it finds it. A
  // failed ASSERT in here returns from this helper alone; the calling test runs on, so callers
  // check the text afterwards.
  void ReplaceAll(std::string_view find, std::string_view replace, bool allFiles) {
    g_nAllFiles = allFiles ? 1 : 0;
    CGrepDlg* dlg = OpenGrepWith(find, replace);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
    tk->Activate(ActiveChild()->m_hWnd);  // back to the text
  }
  void ReplaceNext(std::string_view find, std::string_view replace) {
    CGrepDlg* dlg = OpenGrepWith(find, replace);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
    tk->Activate(ActiveChild()->m_hWnd);
  }
};

// ---- After each kind of Undo ----

enum class Edit { Type, Indent, Unindent, Enter, ReplaceNext, ReplaceAll };

// SpecialUndoTest.cpp has a different struct of this name; the unnamed namespaces keep the two
// apart.
struct KindCase {
  const char* name;
  std::string text;
  // Positions count CR and LF as one each: in "a\r\nb\r\nc" b starts at 3, and 4 is just after it.
  long selStart, selEnd;
  Edit edit;  // what the Undo takes back
  std::string edited;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class RedoKindCases : public RedoTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  void Make(Edit edit) {
    switch (edit) {
      case Edit::Type: Type("1"); break;
      case Edit::Indent: Press(VK_TAB); break;
      case Edit::Unindent: Press(VK_TAB, true); break;
      case Edit::Enter: Press(VK_RETURN); break;
      // Replaces the occurrence that is already selected: with 0 to 3 selected, "cat cat" becomes
      // "dog cat".
      case Edit::ReplaceNext: ReplaceNext("cat", "dog"); break;
      case Edit::ReplaceAll: ReplaceAll("cat", "dog", false); break;
    }
  }
};

TEST_P(RedoKindCases, RedoGivesBackTheTextAndSelectionAndTheNextUndoTakesItBackAgain) {
  const KindCase& c = GetParam();
  SetText(c.text);
  Select(c.selStart, c.selEnd);
  Make(c.edit);
  ASSERT_EQ(Text(), c.edited);
  const std::pair<long, long> before = Sel();
  EXPECT_FALSE(RedoEnabled()) << "nothing taken back yet";

  CtrlZ();
  // What the first Undo leaves is recorded rather than compared with c.text; it is the measure for
  // the second Undo below.
  const std::string undone = Text();
  const std::pair<long, long> undoneSel = Sel();
  ASSERT_NE(undone, c.edited);
  EXPECT_TRUE(RedoEnabled());
  CtrlY();
  EXPECT_EQ(Text(), c.edited);
  // This is the selection the edit left, read after Make, not the case's selStart and selEnd.
  EXPECT_EQ(Sel(), before) << "the selection as it was before the Undo";
  EXPECT_FALSE(RedoEnabled());

  // Redo has to restore the undo record along with the text, or this Undo would give another text
  // or selection than the first.
  CtrlZ();
  EXPECT_EQ(Text(), undone) << "the same Undo again";
  EXPECT_EQ(Sel(), undoneSel);
  Press('Z', true, true);  // Ctrl+Shift+Z
  EXPECT_EQ(Text(), c.edited);
}

// The blocks stop short of the last line to show that it is left alone: BlockUnindent selects 1 to
// 5, from a to just before b, so c keeps its tab. In ReplaceAllInOneWindow the caret at 5 does not
// limit the search, and "Cat" matches "cat". The names become part of the test names, so they must
// be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RedoKindCases,
    ::testing::Values(KindCase{"Typing", "one two", 3, 3, Edit::Type, "one1 two"},
                      KindCase{"TypingOverASelection", "one two", 0, 3, Edit::Type, "1 two"},
                      KindCase{"BlockIndent", "a\r\nb\r\nc", 0, 4, Edit::Indent, "\ta\r\n\tb\r\nc"},
                      KindCase{"BlockUnindent", "\ta\r\n\tb\r\n\tc", 1, 5, Edit::Unindent, "a\r\nb\r\n\tc"},
                      KindCase{"AutoIndent", "\t x", 3, 3, Edit::Enter, "\t x\r\n\t "},
                      KindCase{"ReplaceNext", "cat cat", 0, 3, Edit::ReplaceNext, "dog cat"},
                      KindCase{"ReplaceAllInOneWindow", "cat Cat", 5, 5, Edit::ReplaceAll, "dog dog"}),
    [](const auto& test) { return std::string(test.param.name); });

// A run of Undos, of the control's and a special one, walked back by a run of Redos.
TEST_F(RedoTest, ARunOfRedosWalksBackThroughARunOfUndos) {
  SetText("a\r\nb\r\n");
  Select(6, 6);
  Type("x");
  Select(0, 3);
  // The selection 0 to 3 ends where b's line starts, so a alone gets a tab.
  Press(VK_TAB);
  std::vector<std::string> states{Text()};
  for (int i = 0; i < 3; ++i) {
    CtrlZ();  // the indent, then its undo's paste taken back by the control, then the typing
    states.push_back(Text());
  }
  // The first and third states are equal because undoing the indent pastes the old block back, and
  // the control can undo that paste, which brings the tab back. The third Undo then removes the x
  // and leaves the tab.
  ASSERT_EQ(states, (std::vector<std::string>{"\ta\r\nb\r\nx", "a\r\nb\r\nx", "\ta\r\nb\r\nx", "\ta\r\nb\r\n"}));
  // Starts at 2 because the text is already at states[3]; each Redo must land on the state before
  // it, down to the indented text in states[0].
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(RedoEnabled()) << i;
    CtrlY();
    EXPECT_EQ(Text(), states[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_FALSE(RedoEnabled());
}

// The text the issue starts from: a replace-all that replaced nothing, and Undo took back the
// typing before it.
TEST_F(RedoTest, TypingThatAnUndoAfterAReplaceAllOfNothingTookBackComesBack) {
  SetText("text");
  Select(4, 4);
  Type(" typed");
  // Nothing matches, so the text stays as it is and the next Undo must still reach the typing.
  ReplaceAll("absent", "x", true);
  ASSERT_EQ(Text(), "text typed");
  CtrlZ();
  ASSERT_EQ(Text(), "text");
  CtrlY();
  EXPECT_EQ(Text(), "text typed");
}

TEST_F(RedoTest, ANewEditForgetsWhatCouldBeRedone) {
  enum class Other { Typing, Indent, Enter, ReplaceAll, Paste };
  for (const Other other : {Other::Typing, Other::Indent, Other::Enter, Other::ReplaceAll, Other::Paste}) {
    SCOPED_TRACE(static_cast<int>(other));
    SetText("one");
    Select(3, 3);
    Type(" two");
    CtrlZ();
    ASSERT_TRUE(RedoEnabled());
    switch (other) {
      case Other::Typing: Type("z"); break;
      case Other::Indent:
        Select(0, 2);
        Press(VK_TAB);
        break;
      case Other::Enter: Press(VK_RETURN); break;
      case Other::ReplaceAll: ReplaceAll("one", "1", false); break;
      case Other::Paste:
        tk->clipboard = "p";
        Press('V', false, true);
        break;
    }
    const std::string edited = Text();
    // Makes sure the edit did something; otherwise the checks below would say nothing about a new
    // edit.
    ASSERT_NE(edited, "one");
    EXPECT_FALSE(RedoEnabled());
    // The key is tried as well as the menu item, since a greyed item alone does not show that
    // Ctrl+Y leaves the text as it is.
    CtrlY();
    EXPECT_EQ(Text(), edited);
  }
}

TEST_F(RedoTest, MovingTheCaretOrColouringTheTextKeepsWhatCanBeRedone) {
  SetText("one two");
  Select(7, 7);
  Type(" three");
  CtrlZ();
  Select(0, 3);
  CGrepDlg* dlg = OpenGrepWith("two", "2");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_FIND_NEXT));  // colours the occurrence red
  tk->Activate(ActiveChild()->m_hWnd);
  // A change of colour leaves the characters as they were, so it must not count as a new edit.
  EXPECT_TRUE(RedoEnabled());
  CtrlY();
  EXPECT_EQ(Text(), "one two three");
}

// ---- Replace all over several windows ----

TEST_F(RedoTest, RedoOfAReplaceAllsUndoReplacesAgainInEveryWindowFromAnyWindow) {
  const std::vector<std::string> before{"cat one", "two cat", "three"};
  const Windows w = OpenWindows(before);
  ASSERT_EQ(w.size(), 3u);
  ReplaceAll("cat", "dog", true);
  const std::vector<std::string> replaced{"dog one", "two dog", "three"};
  ASSERT_EQ(TextsOf(w), replaced);
  CtrlZ();
  ASSERT_EQ(TextsOf(w), before);
  // The walk left another window active; any window redoes it.
  tk->Activate(w[2]->m_hWnd);
  // This window's text, "three", had nothing replaced, so what can be redone here comes from the
  // replace-all's record and not from the window's own edits.
  ASSERT_TRUE(RedoEnabled());
  CtrlY();
  EXPECT_EQ(TextsOf(w), replaced);
  EXPECT_FALSE(RedoEnabled());
  // The record is back: the next Undo takes the replace-all back again.
  CtrlZ();
  EXPECT_EQ(TextsOf(w), before);
}

TEST_F(RedoTest, TheSecondUndoOfAReplaceAllStillReplacesAgainAndRedoWalksBackThroughBoth) {
  const std::vector<std::string> before{"cat", "a cat"};
  const Windows w = OpenWindows(before);
  ReplaceAll("cat", "dog", true);
  const std::vector<std::string> replaced{"dog", "a dog"};
  CtrlZ();
  ASSERT_EQ(TextsOf(w), before);
  CtrlZ();
  ASSERT_EQ(TextsOf(w), replaced) << "the second Undo makes the replacements again";
  // The first Redo takes back the second Undo, which had put "dog" in, so "cat" returns; the one
  // after it takes back the first Undo.
  CtrlY();
  EXPECT_EQ(TextsOf(w), before);
  CtrlY();
  EXPECT_EQ(TextsOf(w), replaced);
  EXPECT_FALSE(RedoEnabled());
}

TEST_F(RedoTest, AReplaceAllOverADocumentInTwoWindowsIsRedoneOnce) {
  const Windows w = OpenWindows({"cat cat", "cat"});
  tk->Activate(w[0]->m_hWnd);
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  const Windows all = Children();
  ASSERT_EQ(all.size(), 3u);
  // The replacement is shorter on purpose: the second occurrence starts at 4 in "cat cat" but at 2
  // in "c c", so repeating the change for the document's second window at old positions would
  // spoil the text.
  ReplaceAll("cat", "c", true);
  CtrlZ();
  CtrlZ();
  CtrlY();
  CtrlY();
  EXPECT_EQ(TextsOf(all), (std::vector<std::string>{"c c", "c c", "c"}));
  CtrlY();
  EXPECT_EQ(TextsOf(all), (std::vector<std::string>{"c c", "c c", "c"})) << "nothing more to redo";
}

// ---- Per window ----

TEST_F(RedoTest, EachWindowRedoesItsOwnUndos) {
  const Windows w = OpenWindows({"first", "second"});
  tk->Activate(w[0]->m_hWnd);
  Select(5, 5);
  Type(" 1");
  CtrlZ();
  tk->Activate(w[1]->m_hWnd);
  Select(6, 6);
  Type(" 2");
  // Both windows now have an Undo outstanding before either redoes; a single record for the
  // program would have lost the first one.
  CtrlZ();
  tk->Activate(w[0]->m_hWnd);
  ASSERT_TRUE(RedoEnabled());
  CtrlY();
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"first 1", "second"}));
  EXPECT_FALSE(RedoEnabled()) << "the other window's undo is not this window's";
  tk->Activate(w[1]->m_hWnd);
  CtrlY();
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"first 1", "second 2"}));
}

TEST_F(RedoTest, TwoWindowsOnOneDocumentEachRedoTheirOwnAndAnUndoInOneForgetsTheOthers) {
  SetText("text");
  CMDIChildWnd* first = ActiveChild();
  Select(4, 4);
  Type(" one");
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  CMDIChildWnd* second = ActiveChild();
  ASSERT_NE(second, first);
  tk->Activate(first->m_hWnd);
  CtrlZ();
  ASSERT_EQ(Text(), "text");
  tk->Activate(second->m_hWnd);
  EXPECT_FALSE(RedoEnabled()) << "the first window's Undo";
  tk->Activate(first->m_hWnd);
  EXPECT_TRUE(RedoEnabled());

  // Typing in the second window and its Undo: the first window's text changed under it.
  tk->Activate(second->m_hWnd);
  Select(0, 0);
  Type("> ");
  CtrlZ();
  ASSERT_EQ(Text(), "text");
  tk->Activate(first->m_hWnd);
  // The text reads "text" again, yet the Redo is gone: what counts is that the document was
  // changed from another window, not whether its text ends up the same.
  EXPECT_FALSE(RedoEnabled());
  tk->Activate(second->m_hWnd);
  CtrlY();
  EXPECT_EQ(Text(), "> text");
}

TEST_F(RedoTest, ClosingTheWindowForgetsItsRedo) {
  SetText("text");
  Select(4, 4);
  Type("!");
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  CMDIChildWnd* second = ActiveChild();
  // Both windows show "text!", so 5 is its end; the "?" and its Undo belong to the second window,
  // which is then closed.
  Select(5, 5);
  Type("?");
  CtrlZ();
  ASSERT_TRUE(RedoEnabled());
  second->SendMessage(WM_CLOSE);
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_FALSE(RedoEnabled());
  CtrlY();
  EXPECT_EQ(Text(), "text!");
}

// ---- The ways to Redo ----

enum class Way { CtrlY, CtrlShiftZ, EditMenu, ContextMenu };

class RedoWayCases : public RedoTest, public ::testing::WithParamInterface<Way> {
 protected:
  void Redo() {
    switch (GetParam()) {
      case Way::CtrlY: CtrlY(); break;
      case Way::CtrlShiftZ: Press('Z', true, true); break;
      case Way::EditMenu: ASSERT_TRUE(Command(ID_EDIT_REDO)); break;
      case Way::ContextMenu:
        // The answer is set before the click because the menu opens and is answered while the
        // click is handled.
        tk->AnswerPopupMenu(ID_EDIT_REDO);
        tk->Click(View().m_hWnd, {30, 30}, WM_RBUTTONDOWN, MK_RBUTTON);
        ASSERT_FALSE(tk->popups.empty());
        break;
    }
  }
  bool ContextMenuRedoEnabled() {
    tk->Click(View().m_hWnd, {30, 30}, WM_RBUTTONDOWN, MK_RBUTTON);
    // Earlier menus stay in the list, so the last one is the menu this click opened.
    const auto& items = tk->popups.back().items;
    const auto it = std::find_if(items.begin(), items.end(), [](const auto& e) { return e.id == ID_EDIT_REDO; });
    return it != items.end() && (it->flags & (MF_GRAYED | MF_DISABLED)) == 0;
  }
};

TEST_P(RedoWayCases, RedoMakesTheUndoneTypingAgainAndTheItemsShowWhenThereIsSomething) {
  SetText("abc");
  Select(3, 3);
  Type("def");
  EXPECT_FALSE(RedoEnabled());
  EXPECT_FALSE(ContextMenuRedoEnabled());
  CtrlZ();
  ASSERT_EQ(Text(), "abc");
  EXPECT_TRUE(RedoEnabled());
  EXPECT_TRUE(ContextMenuRedoEnabled());
  Redo();
  EXPECT_EQ(Text(), "abcdef");
  EXPECT_FALSE(RedoEnabled());
  EXPECT_FALSE(ContextMenuRedoEnabled());
  EXPECT_TRUE(ActiveDocument()->IsModified());
}

std::string WayName(const ::testing::TestParamInfo<Way>& info) {
  // Indexed by the value of Way, so the order must match the enum: ContextMenu is 3, the fourth
  // name. A new way needs its name here too, or the index runs past the array.
  static const char* const kNames[] = {"CtrlY", "CtrlShiftZ", "EditMenu", "ContextMenu"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, RedoWayCases, ::testing::Values(Way::CtrlY, Way::CtrlShiftZ, Way::EditMenu, Way::ContextMenu),
                         WayName);

TEST_F(RedoTest, TheEditMenuItemShowsItsPromptInTheStatusBar) {
  toolkit::sink::MenuSelect(MainHwnd(), ID_EDIT_REDO);
  EXPECT_EQ(MessagePane(), Sj("元に戻した動作をやり直す"));
  // Selecting id 0 ends the selection, and the pane must go back to its idle text.
  toolkit::sink::MenuSelect(MainHwnd(), 0);
  EXPECT_EQ(MessagePane(), Sj("ﾚﾃﾞｨ"));
}

// Redo gives back the text before the Undo, which may not be what was last saved: the
// document stays modified, so closing it asks.
TEST_F(RedoTest, ARedoneDocumentCountsAsModified) {
  SetText("saved");
  Select(5, 5);
  Type("!");
  CtrlZ();
  // Stands in for a save made after the Undo, without writing a file; the flag found set at the
  // end can then come from the Redo alone.
  ActiveDocument()->SetModifiedFlag(FALSE);
  CtrlY();
  EXPECT_EQ(Text(), "saved!");
  EXPECT_TRUE(ActiveDocument()->IsModified());
}

}  // namespace
}  // namespace zen::test
