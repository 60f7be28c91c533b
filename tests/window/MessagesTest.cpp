// Sending, posting, creation and destruction of windows.
#include "StandIns.h"

namespace standin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr UINT WM_RELAY = WM_USER + 1;
constexpr UINT WM_NOTE = WM_USER + 2;

// A window that relays a message to the next one in a line and notes what reaches it.
class Relay : public CWnd {
 public:
  // Null marks the end of the line; OnRelay stops there and returns the depth it was given.
  Relay* m_pNext = nullptr;
  std::string m_name;
  // The depth grows by one per hop and the last window returns it, so the value comes back through
  // every nested SendMessage. Started at 1 in a line of three windows, it returns 3.
  LRESULT OnRelay(WPARAM depth, LPARAM) {
    if (!m_pNext) return static_cast<LRESULT>(depth);
    return m_pNext->SendMessage(WM_RELAY, depth + 1);
  }
  LRESULT OnNote(WPARAM w, LPARAM) {
    TheLog().push_back(m_name + ":note " + std::to_string(w));
    return 0;
  }
  // The entry is logged before the outcome is chosen, so a creation that fails with -1 still shows
  // up in the log.
  int OnCreate(LPCREATESTRUCT cs) {
    TheLog().push_back(m_name + ":create");
    return m_bFailCreate ? -1 : CWnd::OnCreate(cs);
  }
  // The child query comes before the base call, while the window still has its handle and
  // children. The suffix is what lets a test see that a parent hears of its destruction before its
  // children go.
  void OnDestroy() {
    TheLog().push_back(m_name + ":destroy" + (GetWindow(GW_CHILD) ? " (children alive)" : ""));
    CWnd::OnDestroy();
  }
  void OnNcDestroy() {
    TheLog().push_back(m_name + ":ncdestroy");
    CWnd::OnNcDestroy();
  }
  // Only logs and doesn't delete the object: the tests hold each Relay in a unique_ptr or on the
  // stack, so a delete here would free it twice.
  void PostNcDestroy() override { TheLog().push_back(m_name + ":gone"); }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.style |= m_dwAddStyle;
    return m_bRefuse ? FALSE : TRUE;
  }
  DWORD m_dwAddStyle = 0;
  bool m_bFailCreate = false;
  bool m_bRefuse = false;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Relay, CWnd)
  ON_MESSAGE(WM_RELAY, OnRelay)
  ON_MESSAGE(WM_NOTE, OnNote)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

class Messages : public Fixture {
 protected:
  // The caller owns the returned object. A null parent means the main frame, and each successful
  // call leaves a "name:create" entry, which is why several tests clear the log afterwards.
  std::unique_ptr<Relay> Make(const std::string& name, CWnd* parent = nullptr, DWORD style = WS_CHILD) {
    auto w = std::make_unique<Relay>();
    w->m_name = name;
    w->CreateEx(0, nullptr, name.c_str(), style, CRect(0, 0, 10, 10), parent ? parent : &main, 0);
    return w;
  }
};

// The first send carries 1 and 1999 hops follow, so the last window returns 2000. By then all 2000
// OnRelay calls are on the stack at once.
TEST_F(Messages, SendsNestTwoThousandDeep) {
  constexpr int kDepth = 2000;
  std::vector<std::unique_ptr<Relay>> line;
  for (int i = 0; i < kDepth; ++i) line.push_back(Make("r" + std::to_string(i)));
  for (int i = 0; i + 1 < kDepth; ++i) line[i]->m_pNext = line[i + 1].get();
  EXPECT_EQ(line.front()->SendMessage(WM_RELAY, 1), kDepth);
}

TEST_F(Messages, PostedMessagesWaitForTheLoopAndArriveInOrder) {
  auto a = Make("a");
  auto b = Make("b");
  a->PostMessage(WM_NOTE, 1);
  b->PostMessage(WM_NOTE, 2);
  a->PostMessage(WM_NOTE, 3);
  // Only the creations are logged so far, which shows that posting runs no handler by itself.
  EXPECT_THAT(TheLog(), ElementsAre("a:create", "b:create"));
  TheLog().clear();
  tk.RunUntilIdle();
  EXPECT_THAT(TheLog(), ElementsAre("a:note 1", "b:note 2", "a:note 3"));
}

TEST_F(Messages, AMessagePostedToAWindowDestroyedBeforeDeliveryIsDropped) {
  auto a = Make("a");
  auto b = Make("b");
  // The handle is copied first because destroying the window clears m_hWnd, and the checks below
  // need the old value.
  const HWND stale = a->m_hWnd;
  a->PostMessage(WM_NOTE, 1);
  b->PostMessage(WM_NOTE, 2);
  a->DestroyWindow();
  EXPECT_FALSE(IsWindow(stale));
  EXPECT_FALSE(::PostMessage(stale, WM_NOTE, 3));  // refused outright now
  // A new window never gets the dead one's handle.
  auto c = Make("c");
  EXPECT_NE(c->m_hWnd, stale);
  TheLog().clear();
  tk.RunUntilIdle();
  EXPECT_THAT(TheLog(), ElementsAre("b:note 2"));
}

TEST_F(Messages, PreCreateWindowMayChangeTheStyleOrRefuse) {
  Relay w;
  w.m_name = "w";
  w.m_dwAddStyle = WS_VISIBLE | WS_MAXIMIZE;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_CHILD, CRect(0, 0, 10, 10), &main, 0));
  EXPECT_TRUE(w.GetStyle() & WS_MAXIMIZE);
  EXPECT_TRUE(w.IsWindowVisible());
  EXPECT_TRUE(tk.Peer(w.m_hWnd).visible);

  Relay refused;
  refused.m_bRefuse = true;
  EXPECT_FALSE(refused.CreateEx(0, nullptr, "x", WS_CHILD, CRect(0, 0, 10, 10), &main, 0));
  EXPECT_EQ(refused.m_hWnd, nullptr);
}

TEST_F(Messages, OnCreateReturningMinusOneFailsTheCreation) {
  Relay w;
  w.m_name = "w";
  w.m_bFailCreate = true;
  // Counted before the attempt, so that the failed creation can be shown to leave no peer behind.
  const std::size_t peersBefore = tk.Peers().size();
  EXPECT_FALSE(w.CreateEx(0, nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0));
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(tk.Peers().size(), peersBefore);
  // A window that fails in OnCreate still goes through the whole destruction sequence, so its
  // destroy handlers must cope with a creation that never finished.
  EXPECT_THAT(TheLog(), ElementsAre("w:create", "w:destroy", "w:ncdestroy", "w:gone"));
}

// OnDestroy runs from the top down and OnNcDestroy from the bottom up: parent, child and
// grandchild hear destroy in that order, then grandchild, child and parent finish.
TEST_F(Messages, DestroyReachesTheWindowThenItsChildrenAndOwnedWindowsFirst) {
  auto parent = Make("parent");
  auto child = Make("child", parent.get());
  auto owned = Make("owned", parent.get(), WS_POPUP);  // owned by the main frame, parent's top level
  auto grandchild = Make("grandchild", child.get());
  EXPECT_EQ(owned->GetOwner(), &main);
  TheLog().clear();
  parent->DestroyWindow();
  EXPECT_THAT(TheLog(), ElementsAre("parent:destroy (children alive)", "child:destroy (children alive)",
                                    "grandchild:destroy", "grandchild:ncdestroy", "grandchild:gone",
                                    "child:ncdestroy", "child:gone", "parent:ncdestroy", "parent:gone"));
  EXPECT_EQ(child->m_hWnd, nullptr);
  EXPECT_TRUE(IsWindow(owned->m_hWnd));  // owned by the main frame, not by parent

  TheLog().clear();
  main.DestroyWindow();
  EXPECT_EQ(TheLog().front(), "owned:destroy");
  EXPECT_FALSE(IsWindow(owned->m_hWnd));
}

// Releases itself when its window is gone.
class SelfOwned : public CWnd {
 public:
  // The counter belongs to the test and must outlive this object, since the destructor writes to
  // it.
  explicit SelfOwned(int* alive) : m_alive(alive) { ++*m_alive; }
  ~SelfOwned() override { --*m_alive; }
  int* m_alive;
};

TEST_F(Messages, ASelfOwningWindowIsReleasedWithItsWindow) {
  int alive = 0;
  // Ownership moves away here, leaving w a plain pointer that dangles once the window is closed.
  // After the click only the counter is read.
  CWnd* w = zen::window::OwnUntilDestroyed(std::make_unique<SelfOwned>(&alive));
  ASSERT_TRUE(w->CreateEx(0, nullptr, "w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0));
  EXPECT_EQ(alive, 1);
  tk.ClickClose(w->m_hWnd);  // WM_CLOSE: the default handling destroys the window
  EXPECT_EQ(alive, 0);
}

// Handles WM_SETTEXT, passing it to the default handling only when told to.
class TextFilter : public CWnd {
 public:
  bool m_bPass = false;
  CWnd* m_pEcho = nullptr;  // gets a text of its own first, while this one's is being set
  // Without Default the stored text stays as it was, even though the sender gets TRUE. The echo is
  // sent before Default, so another WM_SETTEXT is handled in full while this one is still pending.
  LRESULT OnSetText(WPARAM, LPARAM) {
    if (m_pEcho) m_pEcho->SetWindowText("echo");
    return m_bPass ? Default() : TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TextFilter, CWnd)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

TEST_F(Messages, DefaultRunsTheDefaultHandlingOfTheCurrentMessage) {
  TextFilter w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "start", WS_CHILD, CRect(0, 0, 10, 10), &main, 0));
  w.SetWindowText("blocked");
  CString text;
  w.GetWindowText(text);
  EXPECT_EQ(text, "start");
  w.m_bPass = true;
  w.SetWindowText("passed");
  w.GetWindowText(text);
  EXPECT_EQ(text, "passed");
  EXPECT_EQ(w.GetWindowTextLength(), 6);
  EXPECT_EQ(tk.Peer(w.m_hWnd).text, "passed");
}

// Both filters pass their text on, so echo runs its own Default inside w's handler. Default takes
// no arguments, so the current message must be w's again after the nested send, or w would end up
// with "echo".
TEST_F(Messages, DefaultAfterAMessageSentMeanwhileStillHandlesItsOwnMessage) {
  TextFilter w;
  TextFilter echo;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "start", WS_CHILD, CRect(0, 0, 10, 10), &main, 0));
  ASSERT_TRUE(echo.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &main, 0));
  w.m_bPass = echo.m_bPass = true;
  w.m_pEcho = &echo;
  w.SetWindowText("own");
  CString text;
  w.GetWindowText(text);
  EXPECT_EQ(text, "own");
  echo.GetWindowText(text);
  EXPECT_EQ(text, "echo");
}

TEST_F(Messages, PaintingIsSuspendedWhileRedrawIsOff) {
  auto w = Make("w");
  auto& peer = tk.Peer(w->m_hWnd);
  w->SetRedraw(FALSE);
  w->Invalidate();
  w->Invalidate();
  EXPECT_EQ(peer.invalidations, 0);
  EXPECT_FALSE(peer.redraw);
  w->SetRedraw(TRUE);
  w->Invalidate();
  // The count is 1 after three Invalidate calls: the two made while redraw was off are not
  // replayed, and turning it on adds none.
  EXPECT_EQ(peer.invalidations, 1);
}

TEST_F(Messages, ClosingTheMainWindowThroughTheLoopEndsIt) {
  // A main window whose destruction quits, as an application's does.
  class Quitter : public CWnd {
   public:
    // The exit code 3 is what RunMessageLoop returns below.
    void PostNcDestroy() override { PostQuitMessage(3); }
  } q;
  ASSERT_TRUE(q.CreateEx(0, ZEN_WC_MAINFRAME, "q", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  // The click is scripted beforehand because RunMessageLoop doesn't return until the window has
  // quit.
  tk.Then([&] { tk.ClickClose(q.m_hWnd); });
  EXPECT_EQ(zen::window::RunMessageLoop(), 3);
  EXPECT_FALSE(IsWindow(q.m_hWnd));
  EXPECT_TRUE(tk.QuitRequested());
}

// The first step posts the note and the second ends the wait. The note is in the log when the loop
// returns, so posted messages are delivered inside a nested loop too.
TEST_F(Messages, ANestedLoopReturnsWhenItsConditionHolds) {
  auto w = Make("w");
  bool done = false;
  tk.Then([&] { w->PostMessage(WM_NOTE, 7); });
  tk.Then([&] { done = true; });
  TheLog().clear();
  zen::window::RunModalLoop([&] { return done; });
  EXPECT_THAT(TheLog(), ElementsAre("w:note 7"));
  // Waiting for input nobody scripted is a test error, not a hang.
  EXPECT_THROW(zen::window::RunModalLoop([] { return false; }), zen::test::ScriptError);
}

}  // namespace
}  // namespace standin
