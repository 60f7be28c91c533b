// Command updating: update handlers set what menus and toolbar buttons show; a command with a
// handler and no update handler is enabled, one without a handler disabled; a disabled
// command never runs from its menu item, toolbar button or accelerator.
#include "StandIns.h"

namespace standin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zen::window::QueryCommandState;

// A toolbar that, while the loop is idle, asks its frame for each button's state.
class ToolBar : public CWnd {
 public:
  std::vector<UINT> m_buttons;
  LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    std::vector<zen::toolkit::ToolButton> shown;
    for (UINT id : m_buttons) {
      zen::toolkit::ToolButton button;
      button.id = id;
      button.enabled = QueryCommandState(*GetOwner(), id).enabled;
      shown.push_back(button);
    }
    if (auto* peer = GetPeer()) peer->SetToolBarButtons(shown);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ToolBar, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class CmdUI : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    toolbar.m_buttons = {ID_AT_VIEW, ID_DISABLED, ID_NOBODY};
    ASSERT_TRUE(toolbar.CreateEx(0, ZEN_WC_TOOLBAR, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 24), &main,
                                 AFX_IDW_TOOLBAR));
  }
  bool Shown(UINT id, UINT flag) {
    auto item = tk.MenuItemAsShown(main.m_hWnd, id);
    return item && (item->flags & flag) != 0;
  }
  bool ButtonEnabled(UINT id) {
    tk.RunUntilIdle();
    for (const auto& b : tk.Peer(toolbar.m_hWnd).toolButtons) {
      if (b.id == id) return b.enabled;
    }
    ADD_FAILURE() << "no button " << id;
    return false;
  }
  ToolBar toolbar;
};

TEST_F(CmdUI, MenuItemsShowHandlersAndUpdateHandlers) {
  AddWindow("view");
  struct Case {
    UINT id;
    bool grey;
    const char* why;
  } cases[] = {
      {ID_AT_VIEW, false, "a handler, no update handler"},
      {ID_NOBODY, true, "no handler anywhere"},
      {ID_DISABLED, true, "its update handler disables it"},
      {ID_AT_MAIN, false, "grey in the resource, but the main frame handles it"},
      {ID_RANGE_FIRST + 2, false, "in a submenu, handled by a range"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.id, MF_GRAYED), c.grey) << c.why;
    EXPECT_EQ(Shown(c.id, MF_DISABLED), c.grey) << c.why;
  }
  auto checked = tk.MenuItemAsShown(main.m_hWnd, ID_CHECKED);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->flags & MF_CHECKED);
  EXPECT_EQ(checked->text, "Checked item");
  EXPECT_FALSE(checked->flags & MF_GRAYED);  // SetCheck alone leaves the default enabling
}

TEST_F(CmdUI, ItemsFollowTheActiveWindowAsTheyOpen) {
  EXPECT_TRUE(Shown(ID_DISABLED, MF_GRAYED));  // no window: no handler
  Window& w = AddWindow("view");
  w.view.m_bDisabled = false;
  EXPECT_FALSE(Shown(ID_DISABLED, MF_GRAYED));
  w.view.m_bDisabled = true;
  EXPECT_TRUE(Shown(ID_DISABLED, MF_GRAYED));
}

TEST_F(CmdUI, ToolbarButtonsFollowTheSameRulesWhenIdle) {
  Window& w = AddWindow("view");
  EXPECT_TRUE(ButtonEnabled(ID_AT_VIEW));
  EXPECT_FALSE(ButtonEnabled(ID_DISABLED));
  EXPECT_FALSE(ButtonEnabled(ID_NOBODY));
  w.view.m_bDisabled = false;
  EXPECT_TRUE(ButtonEnabled(ID_DISABLED));
}

TEST_F(CmdUI, ADisabledCommandRunsFromNoMenuButtonOrKey) {
  Window& w = AddWindow("view");
  w.view.SetFocus();
  EXPECT_FALSE(tk.ChooseMenuItem(main.m_hWnd, ID_DISABLED));
  EXPECT_FALSE(tk.ClickToolButton(toolbar.m_hWnd, ID_DISABLED));
  EXPECT_EQ(tk.PressKey('D', {.control = true}), zen::toolkit::sink::KeyResult::Consumed);
  // Even when a toolkit delivers the command anyway, it is checked when it arrives.
  zen::toolkit::sink::Command(main.m_hWnd, ID_DISABLED);
  zen::toolkit::sink::Command(toolbar.m_hWnd, ID_DISABLED);
  EXPECT_THAT(TheLog(), IsEmpty());

  w.view.m_bDisabled = false;
  EXPECT_TRUE(tk.ChooseMenuItem(main.m_hWnd, ID_DISABLED));
  EXPECT_TRUE(tk.ClickToolButton(toolbar.m_hWnd, ID_DISABLED));
  tk.PressKey('D', {.control = true});
  EXPECT_THAT(TheLog(), ElementsAre("view:disabled", "view:disabled", "view:disabled"));
}

TEST_F(CmdUI, AChosenItemRunsThroughTheRoute) {
  AddWindow("view");
  EXPECT_TRUE(tk.ChooseMenuItem(main.m_hWnd, ID_AT_VIEW));
  EXPECT_TRUE(tk.ChooseMenuItem(main.m_hWnd, ID_RANGE_FIRST + 2));
  EXPECT_FALSE(tk.ChooseMenuItem(main.m_hWnd, ID_NOBODY));
  EXPECT_FALSE(tk.ChooseMenuItem(main.m_hWnd, 12345));  // not on the menu bar
  EXPECT_THAT(TheLog(), ElementsAre("view:view", "main:range 40012"));
}

TEST_F(CmdUI, QueriedStateReportsCheckAndText) {
  AddWindow("view");
  auto state = QueryCommandState(main, ID_CHECKED);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.check, 1);
  EXPECT_EQ(state.text, CString("Checked item"));
  EXPECT_FALSE(QueryCommandState(main, ID_NOBODY).enabled);
  EXPECT_TRUE(QueryCommandState(main, ID_NOBODY, false).enabled);  // no default disabling asked
}

// An update handler that hands the decision to the next target on the route.
class Deferring : public CCmdTarget {
 public:
  void OnUpdate(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Deferring, CCmdTarget)
  ON_UPDATE_COMMAND_UI(1, OnUpdate)
END_MESSAGE_MAP()

TEST_F(CmdUI, ContinueRoutingReportsTheUpdateAsNotHandled) {
  Deferring target;
  CCmdUI ui;
  ui.m_nID = 1;
  EXPECT_FALSE(target.OnCmdMsg(1, CN_UPDATE_COMMAND_UI, &ui, nullptr));
}

}  // namespace
}  // namespace standin
