// The window tree: parents, owners, Z order among siblings, visibility, geometry.
#include "StandIns.h"

namespace standin {
namespace {

// The tests' expected orders rest on creation order, and windows[0] and windows[1] are the entries
// behind w1 and w2.
class Tree : public Fixture {
 protected:
  // Three document windows; the last created is on top: w3, w2, w1.
  void SetUp() override {
    Fixture::SetUp();
    // These pointers only borrow the frames that AddWindow hands back by reference; nothing in
    // this class frees them.
    w1 = &AddWindow("w1").frame;
    w2 = &AddWindow("w2").frame;
    w3 = &AddWindow("w3").frame;
  }
  // Starts at the topmost child and steps down until there is no next sibling, so the first
  // element is the top window. ElementsAre also checks the length, so a stray sibling would fail
  // the test.
  std::vector<CWnd*> Order() const {
    std::vector<CWnd*> order;
    for (CWnd* w = main.m_wndMDIClient.GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) order.push_back(w);
    return order;
  }
  CWnd* w1 = nullptr;
  CWnd* w2 = nullptr;
  CWnd* w3 = nullptr;
};

using ::testing::ElementsAre;

TEST_F(Tree, GetWindowWalksTheSiblingsInZOrder) {
  EXPECT_THAT(Order(), ElementsAre(w3, w2, w1));
  EXPECT_EQ(main.m_wndMDIClient.GetWindow(GW_CHILD), w3);
  EXPECT_EQ(w3->GetWindow(GW_HWNDLAST), w1);
  EXPECT_EQ(w2->GetWindow(GW_HWNDFIRST), w3);
  EXPECT_EQ(w1->GetWindow(GW_HWNDPREV), w2);
  EXPECT_EQ(w3->GetWindow(GW_HWNDPREV), nullptr);
  EXPECT_EQ(w1->GetWindow(GW_HWNDNEXT), nullptr);
  EXPECT_EQ(w1->GetWindow(GW_OWNER), nullptr);
}

TEST_F(Tree, BringWindowToTopAndSetWindowPosRestack) {
  w1->BringWindowToTop();
  EXPECT_THAT(Order(), ElementsAre(w1, w3, w2));
  EXPECT_GE(tk.Peer(w1->m_hWnd).raises, 1);
  // The two flags make the zeros count for nothing; without them the window would also be moved to
  // 0,0 and shrunk to no size.
  w1->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_THAT(Order(), ElementsAre(w3, w2, w1));
  w1->SetWindowPos(w3, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // just below w3
  EXPECT_THAT(Order(), ElementsAre(w3, w1, w2));
}

TEST_F(Tree, ParentsOwnersAndTopLevels) {
  View& view = windows[0]->view;
  EXPECT_EQ(view.GetParent(), w1);
  // The climb goes on while a window is a child, so it passes w1 and stops at main. The pop-up
  // below is no child, so it stops at itself, while GetTopLevelParent goes on through the owner to
  // main.
  EXPECT_EQ(view.GetParentOwner(), &main);
  EXPECT_EQ(view.GetTopLevelParent(), &main);
  EXPECT_EQ(main.GetParentOwner(), &main);
  EXPECT_TRUE(main.IsChild(&view));
  EXPECT_FALSE(w2->IsChild(&view));
  EXPECT_EQ(w1->GetDlgItem(AFX_IDW_PANE_FIRST), &view);
  EXPECT_EQ(view.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));

  // A pop-up made with the view as parent belongs to the view's top-level window.
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, ZEN_WC_DIALOG, "p", WS_POPUP, CRect(0, 0, 50, 50), &view, 0));
  EXPECT_EQ(popup.GetWindow(GW_OWNER), &main);
  EXPECT_EQ(popup.GetParent(), &main);
  EXPECT_EQ(popup.GetParentOwner(), &popup);
  EXPECT_EQ(popup.GetTopLevelParent(), &main);
}

TEST_F(Tree, AWindowIsVisibleOnlyWithAllItsParents) {
  View& view = windows[0]->view;
  EXPECT_TRUE(view.IsWindowVisible());
  // Only the frame is hidden; the view's answer changes because its parents are asked too.
  w1->ShowWindow(SW_HIDE);
  EXPECT_FALSE(view.IsWindowVisible());
  EXPECT_FALSE(tk.Peer(w1->m_hWnd).visible);
  w1->ShowWindow(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(view.IsWindowVisible());
  EXPECT_TRUE(w1->IsZoomed());
  EXPECT_TRUE(tk.Peer(w1->m_hWnd).style & WS_MAXIMIZE);
}

TEST_F(Tree, EnablingIsKeptAndShown) {
  // The result tells whether the window was disabled before the call, not whether the call worked.
  EXPECT_FALSE(w2->EnableWindow(FALSE));  // was enabled
  EXPECT_FALSE(w2->IsWindowEnabled());
  EXPECT_FALSE(tk.Peer(w2->m_hWnd).enabled);
  EXPECT_TRUE(w2->EnableWindow(TRUE));  // was disabled
  EXPECT_TRUE(tk.Peer(w2->m_hWnd).enabled);
}

// Notes the sizes its WM_SIZE reports.
class SizeProbe : public CWnd {
 public:
  std::vector<std::pair<int, int>> m_sizes;
  void OnSize(UINT, int cx, int cy) { m_sizes.emplace_back(cx, cy); }
  DECLARE_MESSAGE_MAP()
};
// OnSize is not virtual, so WM_SIZE reaches it only through this map.
BEGIN_MESSAGE_MAP(SizeProbe, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

TEST_F(Tree, GeometryMovesTellTheWindowAndThePeer) {
  SizeProbe w;
  // The rectangle holds edges, not a size: 110 - 10 by 70 - 20 gives the 100 by 50 recorded first,
  // at creation. MoveWindow takes a width and height instead.
  ASSERT_TRUE(w.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), &main, 0));
  w.MoveWindow(10, 20, 200, 100);
  tk.Resize(w.m_hWnd, 300, 150);  // the user drags the border
  EXPECT_THAT(w.m_sizes, ElementsAre(std::pair{100, 50}, std::pair{200, 100}, std::pair{300, 150}));
  CRect client;
  w.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 300, 150));
  POINT p{5, 5};
  w.ClientToScreen(&p);
  EXPECT_EQ(p, (POINT{15, 25}));  // the main frame sits at the screen's origin
  w.ScreenToClient(&p);
  EXPECT_EQ(p, (POINT{5, 5}));
}

// A pop-up's rectangle is where it was put on the screen, title bar included; a child's is
// where it shows in its parent's client area, below the parent's title bar.
TEST_F(Tree, AWindowRectangleHoldsATopLevelWindowsTitleBar) {
  tk.titleBarHeight = 20;
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(100, 50, 300, 150), &main, 0));
  CRect rect;
  popup.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(100, 50, 300, 150));
  POINT client{0, 0};
  popup.ClientToScreen(&client);
  EXPECT_EQ(client, (POINT{100, 70}));
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(5, 6, 25, 16), &popup, 0));
  child.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(105, 76, 125, 86));
}

TEST_F(Tree, FocusMovesWithNotices) {
  View& a = windows[0]->view;
  View& b = windows[1]->view;
  a.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &a);
  EXPECT_TRUE(tk.Peer(a.m_hWnd).focused);
  EXPECT_EQ(b.SetFocus(), &a);
  EXPECT_EQ(CWnd::GetFocus(), &b);
  EXPECT_FALSE(tk.Peer(a.m_hWnd).focused);
  // Destroying the focused window leaves no focus at all; it does not go back to a.
  b.DestroyWindow();
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

}  // namespace
}  // namespace standin
