// Replace all from the Grep dialog: a pass in the active window and, with the all-files box
// ticked, in every other open window in next-window order, each activated in turn; the
// counter against the window count, match case, windows without occurrences, two windows on
// one document, and a chain over 500 windows.
#include <pthread.h>

#include <map>

#include "GrepFixture.h"
#include "framework/richedit/FindReplaceDialog.h"

namespace zen::test {
namespace {

// Runs f on a thread of its own with a stack of the given size, and waits for it. The
// program runs on one thread at a time all the same.
template <class F>
void RunOnStackOf(std::size_t bytes, F f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  const auto body = [](void* p) -> void* {
    (*static_cast<F*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, &f), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

class ReplaceAllTest : public GrepTest {
 protected:
  // Types the texts into a new dialog, sets its boxes and clicks replace all.
  void ReplaceAll(std::string_view find, std::string_view replace) {
    CGrepDlg* dlg = OpenGrepWith(find, replace);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
  }
  // Every activation of a document window while the chain runs: the window, the counter at
  // that moment, and the texts of all windows then.
  struct Activation {
    CMDIChildWnd* window;
    int chainIndex;
    std::vector<std::string> texts;
    bool operator==(const Activation&) const = default;
  };
  void RecordActivations(const Windows& windows) {
    tk->onActivate = [this, windows](HWND hwnd) {
      for (CMDIChildWnd* w : windows) {
        if (w->m_hWnd == hwnd) activations.push_back({w, g_nChainIndex, TextsOf(windows)});
      }
    };
  }
  std::vector<Activation> activations;
};

TEST_F(ReplaceAllTest, ThreeWindowsAreReplacedOnceEachInNextWindowOrder) {
  const Windows w = OpenWindows({"a1 a", "a2", "3a"});
  ASSERT_EQ(w.size(), 3u);
  CGrepDlg* dlg = OpenGrepWith("a", Sj("あ"));
  ASSERT_NE(dlg, nullptr);
  RecordActivations(w);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));

  const std::string a = Sj("あ");
  EXPECT_EQ(activations, (std::vector<Activation>{
                             {w[1], 1, {a + "1 " + a, "a2", "3a"}},
                             {w[2], 2, {a + "1 " + a, a + "2", "3a"}},
                         }));
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{a + "1 " + a, a + "2", "3" + a}));
  EXPECT_EQ(ActiveChild(), w[2]) << "the third window visited is active at the end";
  EXPECT_EQ(Children(), (Windows{w[2], w[0], w[1]}));
  EXPECT_EQ(g_nChainIndex, 3);
  EXPECT_EQ(g_nUndoKind, 4);
  EXPECT_EQ(g_strFind.str(), "a");
  EXPECT_EQ(g_strReplace.str(), a);
  for (CMDIChildWnd* window : w) EXPECT_EQ(ViewOf(window).m_strReplace.str(), a);
}

TEST_F(ReplaceAllTest, OneWindowHasOnePassAndStaysActive) {
  SetText("banana");
  RecordActivations(Children());
  ReplaceAll("an", "AN");
  EXPECT_EQ(Text(), "bANANa");
  EXPECT_EQ(g_nChainIndex, 1);
  EXPECT_TRUE(activations.empty());
  EXPECT_EQ(g_nUndoKind, 4);
}

struct AllFilesCase {
  const char* name;
  bool untick;    // click the box before replacing
  int allFiles;   // else: the value the settings file left
};

class AllFilesOff : public ReplaceAllTest, public ::testing::WithParamInterface<AllFilesCase> {};

TEST_P(AllFilesOff, OnlyTheActiveWindowIsReplacedAndStaysActive) {
  const Windows w = OpenWindows({"xx", "xx", "xx"});
  g_nAllFiles = GetParam().allFiles;
  CGrepDlg* dlg = OpenGrepWith("x", "y");
  ASSERT_NE(dlg, nullptr);
  if (GetParam().untick) {
    ASSERT_TRUE(Click(dlg, IDC_ALL_FILES));
  }
  RecordActivations(w);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"yy", "xx", "xx"}));
  EXPECT_EQ(ActiveChild(), w[0]);
  EXPECT_TRUE(activations.empty());
  EXPECT_EQ(g_nChainIndex, 0);
  EXPECT_EQ(g_nUndoKind, 4);
}

INSTANTIATE_TEST_SUITE_P(Box, AllFilesOff,
                         ::testing::Values(AllFilesCase{"Unticked", true, 1},
                                           AllFilesCase{"NeitherZeroNorOne", false, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReplaceAllTest, TheChainStartsFromTheWindowActiveWhenTheCommandArrives) {
  const Windows w = OpenWindows({"o", "o", "o"});
  CGrepDlg* dlg = OpenGrepWith("o", "0");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(Click(dlg, IDC_NEXT_WINDOW));  // the dialog was opened from w[0]
  ASSERT_EQ(ActiveChild(), w[1]);
  RecordActivations(w);
  ASSERT_TRUE(Click(dlg, IDC_REPLACE_ALL));
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].window, w[2]);
  EXPECT_EQ(activations[1].window, w[0]);
  EXPECT_EQ(ActiveChild(), w[0]);
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"0", "0", "0"}));
}

TEST_F(ReplaceAllTest, TheWholeTextIsReplacedWhateverTheCaretPosition) {
  SetText("cut cat cut\r\ncut");
  Select(16, 16);
  ReplaceAll("cut", "CUT");
  EXPECT_EQ(Text(), "CUT cat CUT\r\nCUT");
}

TEST_F(ReplaceAllTest, AWindowWithoutOccurrencesIsLeftAsItIsAndTheChainGoesOn) {
  const Windows w = OpenWindows({"qq", "none", "q"});
  RecordActivations(w);
  ReplaceAll("q", "Q");
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"QQ", "none", "Q"}));
  EXPECT_EQ(activations.size(), 2u);
  EXPECT_EQ(g_nChainIndex, 3);
  EXPECT_FALSE(ViewOf(w[1]).GetRichEditCtrl().GetModify());
}

// The chain passes a window without the text silently, first or later in the chain; the
// replace dialog's own replace-all (Ctrl+H) still beeps and says so.
TEST_F(ReplaceAllTest, AWindowWithoutTheTextIsPassedWithoutABeepOrANotice) {
  for (const std::vector<std::string>& texts : {std::vector<std::string>{"q", "none", "none"},
                                                std::vector<std::string>{"none", "q", "none"}}) {
    const Windows w = OpenWindows(texts);
    ReplaceAll("q", "Q");
    ASSERT_EQ(g_nChainIndex, 3);
    EXPECT_TRUE(tk->beeps.empty()) << texts[0];
    EXPECT_EQ(MessagePane(), Sj("ﾚﾃﾞｨ")) << texts[0];
    for (CMDIChildWnd* child : Children()) {
      tk->AnswerMessageBox(IDNO);
      tk->ClickClose(child->m_hWnd);
    }
    tk->RunUntilIdle();
    ASSERT_EQ(Command(ID_FILE_NEW), true);
  }
  tk->Activate(ActiveChild()->m_hWnd);
  SetText("none");
  Press('H', false, true);
  CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
  ASSERT_NE(dialog, nullptr);
  const HWND findWhat = dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd;
  while (!tk->Peer(findWhat).text.empty()) tk->PressKeyIn(findWhat, VK_BACK);
  tk->TypeIn(findWhat, "q");
  ASSERT_TRUE(tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_REPLACE_ALL));
  EXPECT_EQ(tk->beeps, std::vector<UINT>{MB_ICONHAND});
  EXPECT_EQ(MessagePane(), Sj("「q」が見つかりません"));
}

TEST_F(ReplaceAllTest, WithMatchCaseOnlyTheSameCaseIsReplacedInEveryWindow) {
  const Windows w = OpenWindows({"Go go GO", "go Go"});
  g_nMatchCase = 1;
  ReplaceAll("go", "run");
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"Go run GO", "run Go"}));
}

TEST_F(ReplaceAllTest, WithoutMatchCaseEveryCaseIsReplaced) {
  const Windows w = OpenWindows({"Go go GO", "gO"});
  ReplaceAll("go", "-");
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"- - -", "-"}));
}

TEST_F(ReplaceAllTest, ADocumentShownInTwoWindowsIsReplacedOnceWhileBothAreVisitedAndCounted) {
  SetText("a-a");
  CMDIChildWnd* first = ActiveChild();
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  CMDIChildWnd* second = ActiveChild();
  ASSERT_NE(first, second);
  ASSERT_EQ(ViewOf(first).CView::GetDocument(), ViewOf(second).CView::GetDocument());
  RecordActivations({first, second});
  ReplaceAll("a", "aa");
  EXPECT_EQ(TextOf(ViewOf(first)), "aa-aa");
  EXPECT_EQ(TextOf(ViewOf(second)), "aa-aa");
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0].window, first);
  EXPECT_EQ(activations[0].chainIndex, 1);
  EXPECT_EQ(g_nChainIndex, 2);
  EXPECT_EQ(ActiveChild(), first);
}

TEST_F(ReplaceAllTest, ADocumentIsReplacedAgainInTheNextChain) {
  SetText("a");
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  ASSERT_TRUE(Command(ID_FILE_NEW));
  SetText("a");
  ReplaceAll("a", "aa");
  ReplaceAll("a", "aa");
  for (CMDIChildWnd* w : Children()) EXPECT_EQ(TextOf(ViewOf(w)), "aaaa");
}

TEST_F(ReplaceAllTest, ACommandArrivingWithTheCounterAtTheWindowCountMakesOnePass) {
  const Windows w = OpenWindows({"z", "z"});
  g_strFind = "z";
  g_strReplace = "Z";
  g_nChainIndex = 2;  // left by an earlier chain over these two windows
  RecordActivations(w);
  SendCommand(ID_GREP_REPLACE_ALL);
  EXPECT_EQ(TextsOf(w), (std::vector<std::string>{"Z", "z"}));
  EXPECT_TRUE(activations.empty());
  EXPECT_EQ(g_nChainIndex, 2);
}

// A chain whose passes nested would need more stack for 500 windows than the 256 KiB given.
TEST_F(ReplaceAllTest, FiveHundredWindowsAreAllReplacedInOneChainOnASmallStack) {
  constexpr int kWindows = 500;
  for (int i = 1; i < kWindows; ++i) ASSERT_TRUE(Command(ID_FILE_NEW));
  const Windows w = Children();
  ASSERT_EQ(w.size(), static_cast<std::size_t>(kWindows));
  ASSERT_EQ(g_nChildCount, kWindows);
  for (CMDIChildWnd* window : w) ViewOf(window).SetWindowText("x.x");
  std::map<CMDIChildWnd*, int> visits;
  int expectedIndex = 1;
  bool inOrder = true;
  tk->onActivate = [&](HWND hwnd) {
    for (CMDIChildWnd* window : w) {
      if (window->m_hWnd != hwnd) continue;
      ++visits[window];
      inOrder = inOrder && g_nChainIndex == expectedIndex++ && window == w[static_cast<std::size_t>(g_nChainIndex)];
    }
  };
  RunOnStackOf(256 * 1024, [this] { ReplaceAll("x", "yy"); });
  EXPECT_TRUE(inOrder) << "each window activated once, in next-window order, with the counter at its place";
  EXPECT_EQ(visits.size(), static_cast<std::size_t>(kWindows - 1));
  EXPECT_EQ(g_nChainIndex, kWindows);
  EXPECT_EQ(ActiveChild(), w.back());
  for (CMDIChildWnd* window : w) {
    if (TextOf(ViewOf(window)) != "yy.yy") ADD_FAILURE() << "a window was not replaced exactly once";
  }
}

}  // namespace
}  // namespace zen::test
