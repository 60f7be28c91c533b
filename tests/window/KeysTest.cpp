// The key path: PreTranslateMessage from the focus window up through its parents (where the
// frame applies its accelerators), then the focus window; GetKeyState for the message being
// handled; typing into native edits; beeps.
#include "StandIns.h"

#include "framework/base/Cp932.h"

namespace standin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zen::toolkit::sink::KeyResult;

class Keys : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Window& w = AddWindow("view");
    w.view.SetFocus();
    view = &w.view;
  }
  View* view = nullptr;
};

TEST_F(Keys, TheViewTakesTabBeforeTheFramesAccelerator) {
  EXPECT_EQ(tk.PressKey(VK_TAB), KeyResult::Consumed);
  EXPECT_EQ(tk.PressKey(VK_TAB, {.shift = true}), KeyResult::Consumed);
  // The hook saw Shift through GetKeyState; the accelerator (Tab) and the view's own key
  // handler never saw the key.
  EXPECT_THAT(TheLog(), ElementsAre("view:hook tab", "view:hook tab shift"));
}

TEST_F(Keys, AKeyTheViewLeavesGoesOnToTheAccelerator) {
  view->m_bConsumeTab = false;
  EXPECT_EQ(tk.PressKey(VK_TAB), KeyResult::Consumed);
  EXPECT_THAT(TheLog(), ElementsAre("main:main"));
}

TEST_F(Keys, AcceleratorsMatchTheirModifiersExactly) {
  tk.PressKey('V', {.control = true});                  // Ctrl+V: the view's command
  tk.PressKey('V', {.shift = true, .control = true});   // Ctrl+Shift+V: no entry, a key
  tk.PressKey(VK_F6, {.shift = true});                  // Shift+F6
  EXPECT_THAT(TheLog(), ElementsAre("view:view", "view:keydown 86", "child:child"));
}

TEST_F(Keys, OtherKeysReachTheFocusWindowWithTheirCharacters) {
  EXPECT_EQ(tk.PressKey('A'), KeyResult::Handled);
  tk.PressKey('A', {.shift = true});
  EXPECT_THAT(TheLog(), ElementsAre("view:keydown 65", "view:char 97", "view:keydown 65", "view:char 65"));
}

TEST_F(Keys, ADoubleByteCharacterArrivesAsOneCharacterMessage) {
  const CString a = CString::FromUtf8("あソ");  // 82 A0, 83 5C: the trail byte of ソ is '\'
  tk.Type(a.view());
  EXPECT_THAT(TheLog(), ElementsAre("view:char " + std::to_string(0x82A0), "view:char " + std::to_string(0x835C)));
}

// Writes GetKeyState's answers for the key message being handled.
class KeyStateProbe : public CWnd {
 public:
  void OnKeyDown(UINT nChar, UINT, UINT) {
    TheLog().push_back(std::to_string(nChar) + (GetKeyState(VK_CONTROL) < 0 ? " ctrl" : "") +
                       (GetKeyState(VK_SHIFT) < 0 ? " shift" : "") + ((GetKeyState(VK_CAPITAL) & 1) ? " caps" : "") +
                       (GetKeyState(static_cast<int>(nChar)) < 0 ? " held" : ""));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(KeyStateProbe, CWnd)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(Keys, GetKeyStateAnswersForTheMessageBeingHandled) {
  KeyStateProbe probe;
  ASSERT_TRUE(probe.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0));
  probe.SetFocus();
  tk.PressKey('X', {.control = true});
  tk.locks.caps = true;
  tk.PressKey('Q');
  probe.SendMessage(WM_KEYDOWN, 'Z');  // sent after the keys were released
  EXPECT_THAT(TheLog(), ElementsAre("88 ctrl held", "81 caps held", "90 caps"));
}

// A modeless dialog outside the main frame: an edit, a check box and a button.
class Dialog : public CWnd {
 public:
  CWnd m_edit, m_check, m_button;
  BOOL Make(CWnd* parent) {
    if (!CreateEx(0, ZEN_WC_DIALOG, "Dialog", WS_POPUP | WS_VISIBLE | WS_CAPTION, CRect(0, 0, 200, 100), parent, 0)) {
      return FALSE;
    }
    return m_edit.CreateEx(0, ZEN_WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 100, 20), this, 1003) &&
           m_check.CreateEx(0, ZEN_WC_BUTTON, "Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                            CRect(5, 30, 100, 45), this, 1008) &&
           m_button.CreateEx(0, ZEN_WC_BUTTON, "Go", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(5, 50, 60, 65), this,
                             1009);
  }
  void OnEditUpdate() {
    CString text;
    GetDlgItemText(1003, text);
    TheLog().push_back("update " + text.str());
  }
  void OnCheck() { TheLog().push_back("check " + std::to_string(IsDlgButtonChecked(1008))); }
  void OnGo() {
    TheLog().push_back("go");
    PostMessage(WM_USER + 5);  // the work happens once the loop gets to it
  }
  LRESULT OnPostedGo(WPARAM, LPARAM) {
    TheLog().push_back("posted go");
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Dialog, CWnd)
  ON_MESSAGE(WM_USER + 5, OnPostedGo)
  ON_EN_UPDATE(1003, OnEditUpdate)
  ON_BN_CLICKED(1008, OnCheck)
  ON_BN_CLICKED(1009, OnGo)
END_MESSAGE_MAP()

TEST_F(Keys, TypingIntoANativeEditNotifiesItsDialog) {
  Dialog dlg;
  ASSERT_TRUE(dlg.Make(view));
  EXPECT_EQ(dlg.GetOwner(), &main);  // a pop-up made with the view as parent is owned by its top level
  dlg.m_edit.SetFocus();
  tk.Type("ab");
  EXPECT_EQ(tk.PressKey(VK_BACK), KeyResult::Native);
  EXPECT_EQ(tk.Peer(dlg.m_edit.m_hWnd).text, "a");
  dlg.m_edit.SetWindowText("xyz");  // text set by the program notifies too
  EXPECT_THAT(TheLog(), ElementsAre("update a", "update ab", "update a", "update xyz"));
  EXPECT_EQ(tk.Peer(dlg.m_edit.m_hWnd).text, "xyz");
}

TEST_F(Keys, AKeyInAWindowOutsideTheMainFrameStillMeetsItsAccelerators) {
  Dialog dlg;
  ASSERT_TRUE(dlg.Make(view));
  dlg.m_edit.SetFocus();
  EXPECT_EQ(tk.PressKey('V', {.control = true}), KeyResult::Consumed);
  EXPECT_THAT(TheLog(), ElementsAre("view:view"));
}

TEST_F(Keys, ButtonsAndCheckBoxesClickWhenEnabled) {
  Dialog dlg;
  ASSERT_TRUE(dlg.Make(view));
  EXPECT_TRUE(tk.ClickButton(dlg.m_check.m_hWnd));
  EXPECT_TRUE(tk.ClickButton(dlg.m_check.m_hWnd));
  EXPECT_FALSE(tk.ClickDlgButton(dlg.m_hWnd, 1009));  // disabled: nothing happens
  dlg.m_button.EnableWindow(TRUE);
  EXPECT_TRUE(tk.ClickDlgButton(dlg.m_hWnd, 1009));
  dlg.m_check.SetFocus();
  EXPECT_EQ(tk.PressKey(VK_SPACE), KeyResult::Native);  // Space presses the focused box
  EXPECT_THAT(TheLog(), ElementsAre("check 1", "check 0", "go", "posted go", "check 1"));
  EXPECT_EQ(tk.Peer(dlg.m_check.m_hWnd).check, 1);
}

TEST_F(Keys, AClickWaitingBehindAnotherInputMeetsItsConsequences) {
  Dialog dlg;
  ASSERT_TRUE(dlg.Make(view));
  dlg.m_button.EnableWindow(TRUE);
  {
    // The user clicks and closes before the program gets to the posted work.
    zen::test::ScriptedToolkit::Batch batch(tk);
    tk.ClickButton(dlg.m_button.m_hWnd);
    tk.ClickClose(dlg.m_hWnd);
  }
  EXPECT_FALSE(IsWindow(dlg.m_hWnd));
  EXPECT_THAT(TheLog(), ElementsAre("go"));  // the posted work went with the window
}

TEST_F(Keys, ABeepGoesToTheToolkit) {
  MessageBeep(MB_OK);
  MessageBeep(MB_ICONHAND);
  EXPECT_THAT(tk.beeps, ElementsAre(MB_OK, MB_ICONHAND));
}

}  // namespace
}  // namespace standin
