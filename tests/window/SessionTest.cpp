// Sessions: what the window layer keeps of a run lives in the session that is open, a fresh
// one shows none of another's, and closing it brings back the one before as it was.
#include "StandIns.h"
#include "framework/window/Font.h"
#include "framework/window/Session.h"

namespace standin {
namespace {

// Logs what reaches it.
class Logger : public CWnd {
 public:
  explicit Logger(std::string name) : m_name(std::move(name)) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER) TheLog().push_back(m_name + ":user");
    if (message == WM_DESTROY) TheLog().push_back(m_name + ":destroy");
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::string m_name;
};

class Sessions : public Fixture {};

TEST_F(Sessions, AFreshSessionShowsNothingOfTheOneBefore) {
  Logger outer("outer");
  ASSERT_TRUE(outer.CreateEx(0, ZEN_WC_GENERIC, "outer", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  main.SetFocus();
  ASSERT_NE(main.GetMenu(), nullptr);
  const HMENU outerMenu = main.GetMenu()->m_hMenu;
  const HACCEL outerAccel = main.m_hAccel;
  ASSERT_NE(outerAccel, nullptr);
  outer.PostMessage(WM_USER);  // waits in the outer session's queue
  {
    const zen::window::Session inner;
    EXPECT_FALSE(IsWindow(main.m_hWnd));
    EXPECT_EQ(CWnd::FromHandle(outer.m_hWnd), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(AfxGetAppTarget(), nullptr);
    EXPECT_EQ(::GetFocus(), nullptr);
    EXPECT_FALSE(IsMenu(outerMenu));
    MSG key{main.m_hWnd, WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(main.m_hWnd, outerAccel, &key), 0);
    // Its own table is loaded afresh, under a handle of its own.
    EXPECT_NE(LoadAccelerators(100), nullptr);
    EXPECT_NE(LoadAccelerators(100), outerAccel);
    tk.RunUntilIdle();  // the outer queue is not this session's
    EXPECT_TRUE(TheLog().empty());
  }
  EXPECT_TRUE(IsWindow(main.m_hWnd));
  EXPECT_TRUE(IsMenu(outerMenu));
  EXPECT_EQ(AfxGetMainWnd(), &main);
  EXPECT_EQ(AfxGetAppTarget(), &app);
  EXPECT_EQ(::GetFocus(), main.m_hWnd);
  // The message posted before waited in its queue: the next delivery brings it, then this one.
  outer.PostMessage(WM_USER);
  tk.RunUntilIdle();
  EXPECT_THAT(TheLog(), ::testing::ElementsAre("outer:user", "outer:user"));
}

TEST_F(Sessions, WhatAClosedSessionHeldGoesWithItAndItsHandlesNameNothingAfter) {
  Logger left("left");  // outlives the session it is made in
  CFont font;
  HWND leftHwnd = nullptr;
  HFONT innerFont = nullptr;
  {
    const zen::window::Session inner;
    ASSERT_TRUE(left.CreateEx(0, ZEN_WC_GENERIC, "left", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    leftHwnd = left.m_hWnd;
    ASSERT_NE(tk.PeerOf(leftHwnd), nullptr);
    left.PostMessage(WM_USER);
    ASSERT_TRUE(font.CreatePointFont(120, "Inner"));
    innerFont = static_cast<HFONT>(font.m_hObject);
  }
  // The window vanished with its session: no message, no peer, and its queued message is gone.
  EXPECT_FALSE(IsWindow(leftHwnd));
  EXPECT_EQ(tk.PeerOf(leftHwnd), nullptr);
  tk.RunUntilIdle();
  EXPECT_TRUE(TheLog().empty());
  EXPECT_EQ(CFont::FromHandle(innerFont), nullptr);

  // A new session numbers its handles on: the old font object cannot take a new session's font.
  const zen::window::Session next;
  CFont other;
  ASSERT_TRUE(other.CreatePointFont(90, "Next"));
  EXPECT_NE(other.m_hObject, innerFont);
  font.DeleteObject();
  ASSERT_NE(CFont::FromHandle(static_cast<HFONT>(other.m_hObject)), nullptr);
  EXPECT_EQ(zen::window::GetFontInfo(static_cast<HFONT>(other.m_hObject))->pointTenths, 90);
  Logger fresh("fresh");
  ASSERT_TRUE(fresh.CreateEx(0, ZEN_WC_GENERIC, "fresh", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  EXPECT_NE(fresh.m_hWnd, leftHwnd);
}

}  // namespace
}  // namespace standin
