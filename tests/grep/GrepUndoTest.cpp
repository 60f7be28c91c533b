// The special undo of the Grep dialog's replace next and replace all, through the dialog's
// buttons and Ctrl+Z: each window a replace-all changed gets back exactly its text, every
// other window stays as it is, the next Undo makes the same replacements again, and a record
// that no longer fits leaves Undo to the control.
#include <map>
#include <random>

#include "GrepFixture.h"
#include "editor/UndoRecord.h"

namespace zen::test {
namespace {

class GrepUndoTest : public GrepTest {
 protected:
  void ReplaceAll(std::string_view find, std::string_view replace, bool allFiles, bool matchCase = false) {
    g_nAllFiles = allFiles ? 1 : 0;
    g_nMatchCase = matchCase ? 1 : 0;
    CGrepDlg* dlg = OpenGrepWith(find, replace);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
    tk->Activate(ActiveChild()->m_hWnd);  // back to the text, as a click into it would
  }
  void CtrlZ() { Press('Z', false, true); }
  bool UndoEnabled() {
    const auto item = tk->MenuItemAsShown(MainHwnd(), ID_EDIT_UNDO);
    return item && (item->flags & (MF_GRAYED | MF_DISABLED)) == 0;
  }
  // Undo, checking the walk: the texts swapped, every window visited as a chain visits them
  // from the active one (the third visited is active at the end), the record pending again.
  void UndoAndCheckTheWalk(const std::string& find, const std::string& replace) {
    const Windows order = Children();
    ASSERT_TRUE(UndoEnabled());
    CtrlZ();
    EXPECT_EQ(g_strFind.str(), replace);
    EXPECT_EQ(g_strReplace.str(), find);
    EXPECT_EQ(g_nAllFiles, 1);
    EXPECT_EQ(g_nMatchCase, 0);
    EXPECT_EQ(g_nChainIndex, static_cast<int>(order.size()));
    EXPECT_EQ(g_nUndoKind, 4);
    EXPECT_EQ(ActiveChild(), order.back()) << "the last window in next-window order is active";
  }
};

// ---- Replace all ----

struct WindowsCase {
  const char* name;
  bool allFiles;
  std::vector<std::string> after;  // the three windows after the replace-all
};

class ReplaceAllUndoCases : public GrepUndoTest, public ::testing::WithParamInterface<WindowsCase> {};

TEST_P(ReplaceAllUndoCases, EachChangedWindowGetsBackExactlyItsTextAndRedoReplacesTheSame) {
  // The active window already held the replacement text; "Cat" is matched without case. The
  // second window is visited only with all files; the third holds only the replacement text.
  const std::vector<std::string> before{"cat Cat dog", Sj("dog cat 猫"), "dog DOG"};
  const Windows w = OpenWindows(before);
  ASSERT_EQ(w.size(), 3u);
  ReplaceAll("cat", "dog", GetParam().allFiles);
  ASSERT_EQ(TextsOf(w), GetParam().after);

  for (int round = 0; round < 2; ++round) {
    UndoAndCheckTheWalk("cat", "dog");
    EXPECT_EQ(TextsOf(w), before) << "round " << round << ": undone";
    UndoAndCheckTheWalk("dog", "cat");
    EXPECT_EQ(TextsOf(w), GetParam().after) << "round " << round << ": redone";
  }
  CGrepDlg* dlg = OpenGrep();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(Ticked(dlg, IDC_ALL_FILES)) << "the next dialog shows all files ticked";
}

INSTANTIATE_TEST_SUITE_P(
    AllFiles, ReplaceAllUndoCases,
    ::testing::Values(WindowsCase{"Off", false, {"dog dog dog", Sj("dog cat 猫"), "dog DOG"}},
                      WindowsCase{"On", true, {"dog dog dog", Sj("dog dog 猫"), "dog DOG"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The undo sets all files and clears match case; every open dialog shows that at once, so
// that its boxes say what the next replace-all does, and a click there sets what it shows.
TEST_F(GrepUndoTest, OpenDialogsShowTheFlagsTheUndoSets) {
  const Windows w = OpenWindows({"Cat cat", "cat"});
  CGrepDlg* first = OpenGrep();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Click(first, IDC_ALL_FILES));   // unticked
  ASSERT_TRUE(Click(first, IDC_MATCH_CASE));  // ticked
  tk->Activate(MainHwnd());
  CGrepDlg* second = OpenGrepWith("cat", "dog");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(Click(second, IDC_REPLACE_ALL));
  ASSERT_EQ(TextsOf(w), (std::vector<std::string>{"Cat dog", "cat"})) << "one window, case matched";
  tk->Activate(ActiveChild()->m_hWnd);

  CtrlZ();
  ASSERT_EQ(TextsOf(w), (std::vector<std::string>{"Cat cat", "cat"}));
  for (CGrepDlg* dlg : {first, second}) {
    EXPECT_TRUE(Ticked(dlg, IDC_ALL_FILES)) << (dlg == first ? "first" : "second");
    EXPECT_FALSE(Ticked(dlg, IDC_MATCH_CASE)) << (dlg == first ? "first" : "second");
  }
  CtrlZ();
  ASSERT_EQ(TextsOf(w), (std::vector<std::string>{"Cat dog", "cat"})) << "the same replacement again";

  // What the boxes show is what the next replace-all does: unticking all files in the first
  // dialog shows in the second, whose replace-all then stays in the active window and, as
  // its match-case box shows, replaces any case.
  ASSERT_TRUE(Click(first, IDC_ALL_FILES));
  EXPECT_FALSE(Ticked(second, IDC_ALL_FILES));
  CMDIChildWnd* active = ActiveChild();
  CMDIChildWnd* other = active == w[0] ? w[1] : w[0];
  const std::string otherText = TextOf(ViewOf(other));
  TypeInto(second, IDC_FIND_TEXT, "CAT");
  TypeInto(second, IDC_REPLACE_TEXT, "x");
  ASSERT_TRUE(Click(second, IDC_REPLACE_ALL));
  EXPECT_EQ(ActiveChild(), active);
  EXPECT_EQ(TextOf(ViewOf(other)), otherText) << "the other window is left alone";
  EXPECT_EQ(Text().find("at"), std::string::npos) << Text();
  EXPECT_NE(Text().find('x'), std::string::npos) << Text();
}

TEST_F(GrepUndoTest, TheUndoWalksFromTheWindowThatIsActiveThen) {
  const Windows w = OpenWindows({"ab", "xab", "b"});
  ReplaceAll("ab", "c", true);
  ASSERT_EQ(TextsOf(w), (std::vector<std::string>{"c", "xc", "b"}));
  tk->Activate(w[1]->m_hWnd);
  UndoAndCheckTheWalk("ab", "c");
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"ab", "xab", "b"}));
}

TEST_F(GrepUndoTest, ADocumentInTwoWindowsIsRestoredOnce) {
  SetText("a-a");
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  ASSERT_EQ(Children().size(), 2u);
  ReplaceAll("a", "aa", true);
  ASSERT_EQ(Text(), "aa-aa") << "one pass over the document";
  UndoAndCheckTheWalk("a", "aa");
  for (CMDIChildWnd* child : Children()) EXPECT_EQ(TextOf(ViewOf(child)), "a-a");
  UndoAndCheckTheWalk("aa", "a");
  for (CMDIChildWnd* child : Children()) EXPECT_EQ(TextOf(ViewOf(child)), "aa-aa");
}

// A document in two windows keeps its replace-all undoable when either window is closed,
// the one the replacements were made in as well as the other.
TEST_F(GrepUndoTest, ADocumentStillOpenAfterOneOfItsWindowsClosedIsRestored) {
  for (const bool closeTheReplacingWindow : {true, false}) {
    SetText("a-a");
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    ASSERT_EQ(Children().size(), 2u);
    CMDIChildWnd* replacing = ActiveChild();
    ReplaceAll("a", "b", true);
    ASSERT_EQ(Text(), "b-b");
    const Windows w = Children();
    CMDIChildWnd* closed = closeTheReplacingWindow ? replacing : (w[0] == replacing ? w[1] : w[0]);
    tk->ClickClose(closed->m_hWnd);
    tk->RunUntilIdle();
    ASSERT_EQ(Children().size(), 1u) << closeTheReplacingWindow;
    ASSERT_TRUE(UndoEnabled()) << closeTheReplacingWindow;
    CtrlZ();
    EXPECT_EQ(Text(), "a-a") << closeTheReplacingWindow;
    EXPECT_EQ(g_nUndoKind, 4) << closeTheReplacingWindow;
    CtrlZ();
    EXPECT_EQ(Text(), "b-b") << closeTheReplacingWindow << ": the next Undo replaces again";
  }
}

TEST_F(GrepUndoTest, TypingInAReplacedWindowLeavesUndoToTheControl) {
  const Windows w = OpenWindows({"one one", "one"});
  ReplaceAll("one", "two", true);
  ASSERT_EQ(TextsOf(w), (std::vector<std::string>{"two two", "two"}));
  // The second window is active at the end; typing there changes a replaced text.
  Select(0, 0);
  Type("x");
  CtrlZ();
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"two two", "two"})) << "only the typing is undone";
  EXPECT_EQ(g_nUndoKind, 0);
  EXPECT_EQ(g_strFind.str(), "one") << "nothing swapped";
}

TEST_F(GrepUndoTest, AClosedReplacedWindowLeavesUndoToTheControl) {
  const Windows w = OpenWindows({"one", "one"});
  ReplaceAll("one", "two", true);
  CMDIChildWnd* other = ActiveChild() == w[0] ? w[1] : w[0];
  tk->AnswerMessageBox(IDNO);  // do not save
  tk->ClickClose(other->m_hWnd);
  tk->RunUntilIdle();
  ASSERT_EQ(Children().size(), 1u);
  // The record needs every document it changed: Undo is this control's own.
  CtrlZ();
  EXPECT_EQ(Text(), "one");
  EXPECT_EQ(g_nUndoKind, 0);
  EXPECT_EQ(g_strFind.str(), "one") << "nothing swapped";
}

TEST_F(GrepUndoTest, AReplaceAllThatReplacedNothingLeavesUndoToTheControl) {
  SetText("abc");
  Select(3, 3);
  Type("d");
  ReplaceAll("zzz", "y", true);
  ASSERT_EQ(g_nUndoKind, 4);
  CtrlZ();
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(g_strFind.str(), "zzz");
}

// ---- Replace next ----

TEST_F(GrepUndoTest, ReplaceNextIsUndoneAndThenTheControlTakesThatBack) {
  SetText("ab ab");
  View().GetRichEditCtrl().EmptyUndoBuffer();
  CGrepDlg* dlg = OpenGrepWith("ab", "xyz");
  ASSERT_NE(dlg, nullptr);
  Select(0, 2);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  ASSERT_EQ(Text(), "xyz ab");
  tk->Activate(ActiveChild()->m_hWnd);
  // The dialog's search text changing afterwards does not change what comes back.
  g_strFind = "q";
  CtrlZ();
  EXPECT_EQ(Text(), "ab ab");
  EXPECT_EQ(Sel(), std::make_pair(2L, 2L));
  EXPECT_EQ(g_nUndoKind, 0);
  CtrlZ();  // the control's undo takes back the special undo's replacement
  EXPECT_EQ(Text(), "xyz ab");
}

TEST_F(GrepUndoTest, AReplaceNextThatReplacedNothingLeavesUndoToTheControl) {
  const Windows w = OpenWindows({"ab ab", "ab"});
  // A replacement in the second window, then in the first one a replace next that replaces
  // nothing: the recorded range is the second window's.
  tk->Activate(w[1]->m_hWnd);
  CGrepDlg* dlg = OpenGrepWith("ab", "xyz");
  ASSERT_NE(dlg, nullptr);
  tk->Activate(w[1]->m_hWnd);
  Select(0, 2);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  ASSERT_EQ(TextOf(ViewOf(w[1])), "xyz");
  tk->Activate(w[0]->m_hWnd);
  Select(5, 5);
  Type("c");
  Select(0, 1);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  ASSERT_EQ(TextOf(ViewOf(w[0])), "ab abc");
  ASSERT_EQ(g_nUndoKind, 5);
  tk->Activate(w[0]->m_hWnd);
  CtrlZ();
  EXPECT_EQ(TextOf(ViewOf(w[0])), "ab ab") << "the control's undo: the typing";
  EXPECT_EQ(TextOf(ViewOf(w[1])), "xyz");
  EXPECT_EQ(g_nUndoKind, 0);

  // Also in the window of the replacement, with its text unchanged.
  tk->Activate(w[1]->m_hWnd);
  SetText("ab ab");
  View().GetRichEditCtrl().EmptyUndoBuffer();
  Select(0, 2);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  tk->Activate(w[1]->m_hWnd);
  Select(0, 1);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_NEXT));
  tk->Activate(w[1]->m_hWnd);
  CtrlZ();
  EXPECT_EQ(g_nUndoKind, 0);
  EXPECT_EQ(Text(), "ab ab") << "the control's undo of the replacement";
}

// ---- Random texts and operations ----

TEST_F(GrepUndoTest, RandomOperationsAlwaysComeBackExactly) {
  std::mt19937 random(1224);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // CP932 with the NEC/IBM duplicates, a backslash trail byte, lone lead bytes, unused bytes.
  const std::vector<std::string> pieces{"\t", " ", "a", "A", "ab", "\x82\xA0", "\x87\x90", "\xED\x40", "\x83\x5C",
                                        "\\", "\x81", "\xFF", "\x80", "\r\n", "\r\n\t"};
  const auto text = [&](int most) {
    std::string t;
    for (int i = pick(most); i >= 0; --i) t += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
    return t;
  };
  const Windows w = OpenWindows({"a", "a"});
  ASSERT_EQ(w.size(), 2u);
  CGrepDlg* dlg = OpenGrep();  // one dialog for the whole run
  ASSERT_NE(dlg, nullptr);
  std::map<int, int> undone;  // special undos by kind
  for (int round = 0; round < 400; ++round) {
    for (CMDIChildWnd* child : w) ViewOf(child).SetWindowText(text(40).c_str());
    tk->Activate(w[static_cast<std::size_t>(pick(2))]->m_hWnd);
    if ((View().m_bWrap == 1) != (pick(2) == 1)) {
      ASSERT_TRUE(Command(ID_VIEW_WORDWRAP));
    }
    const std::vector<std::string> before = TextsOf(w);
    const long length = static_cast<long>(Text().size());
    long a = pick(static_cast<int>(length) + 1);
    long b = pick(static_cast<int>(length) + 1);
    if (a > b) std::swap(a, b);
    const int op = pick(5);
    if (op >= 3) {
      // Texts a user can type into the dialog's one-line edits.
      const std::vector<std::string> typable{"a", "A", "ab", " ", "\\", "\x82\xA0", "\x87\x90", "\xED\x40", "\x83\x5C"};
      const std::string find = typable[static_cast<std::size_t>(pick(static_cast<int>(typable.size())))];
      std::string replace;
      for (int i = pick(3); i > 0; --i) replace += typable[static_cast<std::size_t>(pick(static_cast<int>(typable.size())))];
      g_nAllFiles = pick(2);
      g_nMatchCase = pick(2);
      TypeInto(dlg, IDC_FIND_TEXT, find);
      TypeInto(dlg, IDC_REPLACE_TEXT, replace);
      tk->Activate(ActiveChild()->m_hWnd);
      // Often an occurrence is selected, so that replace next replaces it.
      const std::size_t at = Text().find(find, static_cast<std::size_t>(a));
      if (at != std::string::npos && pick(4) != 0) {
        Select(static_cast<long>(at), static_cast<long>(at + find.size()));
      } else {
        Select(a, b);
      }
      ASSERT_TRUE(Click(dlg, op == 3 ? IDC_REPLACE_NEXT : IDC_REPLACE_ALL));
      tk->Activate(ActiveChild()->m_hWnd);
    } else {
      Select(a, b > a || op == 2 ? b : std::min(length, a + 1));
      Press(op == 2 ? VK_RETURN : VK_TAB, op == 1);
    }
    if (!UndoEnabled()) continue;  // nothing done, nothing recorded
    const std::vector<std::string> changed = TextsOf(w);
    const bool special = g_undoRecord.Fits(View());
    if (special) ++undone[g_nUndoKind];
    CtrlZ();
    if (!special && changed == before) continue;
    ASSERT_EQ(TextsOf(w), before) << "round " << round << " op " << op << " find " << g_strFind.str();
  }
  for (int kind = 1; kind <= 5; ++kind) EXPECT_GE(undone[kind], 10) << "kind " << kind << " was taken back";
}

}  // namespace
}  // namespace zen::test
