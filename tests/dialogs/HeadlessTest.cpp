// The headless toolkit, in use whenever no other is installed (a run without a display): the
// answers a program gets from it through the framework's own calls.
#include <gtest/gtest.h>

#include <string>

#include "framework/dialogs/ColorDialog.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/FontDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/resource/Resources.h"
#include "framework/window/App.h"
#include "framework/window/Menu.h"
#include "framework/window/Session.h"
#include "framework/window/Wnd.h"
#include "res/ZendrileResources.h"

namespace {

// No toolkit is installed here: the framework runs on the headless one.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::res::SetTable(ZendrileResources());
    ASSERT_TRUE(main.CreateEx(0, ZEN_WC_GENERIC, "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr));
  }
  zen::window::Session session;  // declared first, it closes last
  CWnd main;
};

RECT WindowRect(const CWnd& wnd) {
  RECT rect{};
  wnd.GetWindowRect(&rect);
  return rect;
}

TEST_F(Headless, AMessageBoxAnswersWithTheButtonThatChangesNothingAndWritesItsTextToStderr) {
  const struct Case {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONEXCLAMATION, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
      {MB_YESNO, IDNO},
      {MB_YESNO | MB_ICONQUESTION, IDNO},
  };
  const CString text = CString::FromUtf8("保存しますか?");
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AfxMessageBox(text, c.type), c.answer) << c.type;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Zendrile: 保存しますか?\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(main.MessageBox(text, "Caption", c.type), c.answer) << c.type;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption: 保存しますか?\n");
  }
}

TEST_F(Headless, TheCommonDialogsAndPopupMenusAreCancelled) {
  CFileDialog open(TRUE, "txt", nullptr, 0, "Text|*.txt||", &main);
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  EXPECT_TRUE(open.GetPathName().IsEmpty());
  CColorDialog color(RGB(1, 2, 3), 0, &main);
  EXPECT_EQ(color.DoModal(), IDCANCEL);
  EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
  LOGFONT font{};
  CFontDialog fonts(&font, 0, nullptr, &main);
  EXPECT_EQ(fonts.DoModal(), IDCANCEL);

  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 100, "&Item");
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &main), 0);
}

TEST_F(Headless, AWindowOfNoGivenSizeTakesThreeQuartersOfA1024By768ScreenAndAChild800By600) {
  EXPECT_EQ(WindowRect(main), (RECT{0, 0, 768, 576}));
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, ZEN_WC_GENERIC, "", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             main.m_hWnd, reinterpret_cast<HMENU>(1)));
  RECT client{};
  child.GetClientRect(&client);
  EXPECT_EQ(client, (RECT{0, 0, 800, 600}));
  main.CenterWindow();
  EXPECT_EQ(WindowRect(main), (RECT{128, 96, 896, 672}));
}

// Handles WM_USER by ending the loop it was posted for.
class Ender : public CWnd {
 public:
  bool ended = false;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER) ended = true;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(Headless, AModalLoopDeliversWhatWasPostedAndReturnsWhenNothingIsLeft) {
  Ender ender;
  ASSERT_TRUE(ender.CreateEx(0, ZEN_WC_GENERIC, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
  ender.PostMessage(WM_USER);
  zen::window::RunModalLoop([&] { return ender.ended; });
  EXPECT_TRUE(ender.ended);
  // Nothing will ever end this one: no input can come, so the loop gives up at once.
  bool never = false;
  zen::window::RunModalLoop([&] { return never; });
  EXPECT_FALSE(never);
}

}  // namespace
