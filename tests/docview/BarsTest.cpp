// The toolbar and the status bar: button states from command updating, prompts while a
// command is highlighted, the idle text, the lock-key indicators, showing and hiding, layout.
#include "docview/TestProgram.h"

namespace zen::test::docview {
namespace {

// The bars are members of the main frame, and their peers show what would be on the screen. Tests
// change the program through commands, keys or lock states, let the loop reach idle where updating
// depends on it, and then read the peers. The accessors look the peer up anew each time and keep
// no copy.
class BarsTest : public DocViewTest {
 protected:
  CToolBar& Toolbar() { return Main().m_wndToolBar; }
  CStatusBar& StatusBar() { return Main().m_wndStatusBar; }
  const ScriptedPeer& ToolbarPeer() { return tk.Peer(Toolbar().m_hWnd); }
  const ScriptedPeer& StatusPeer() { return tk.Peer(StatusBar().m_hWnd); }
  std::vector<std::string> PaneTexts() {
    std::vector<std::string> texts;
    for (const auto& pane : StatusPeer().statusPanes) texts.push_back(pane.text);
    return texts;
  }
  const toolkit::ToolButton& Button(UINT id) {
    for (const auto& button : ToolbarPeer().toolButtons) {
      if (button.id == id) return button;
    }
    // A reference must be returned, so a missing id raises an error that fails the test.
    throw ScriptError("no such button");
  }
};

TEST_F(BarsTest, TheToolbarShowsTheResourcesButtonsWithTooltipsAndImages) {
  ASSERT_TRUE(Start());
  const auto& buttons = ToolbarPeer().toolButtons;
  // The separator counts as an entry: three buttons and a separator at index 2.
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0].id, ID_FILE_NEW);
  EXPECT_EQ(buttons[0].image, 0);
  EXPECT_EQ(buttons[0].tooltip, J("新規ﾌｧｲﾙ"));
  EXPECT_EQ(buttons[2].id, ID_SEPARATOR);
  // Images are numbered over real buttons alone. Index 3 has image 2, because the separator at
  // index 2 used none up.
  EXPECT_EQ(buttons[3].image, 2) << "separators take no image";
  EXPECT_NE(ToolbarPeer().toolImages, nullptr);
  EXPECT_TRUE(Toolbar().GetStyle() & TBSTYLE_FLAT);
}

// A button is enabled when the command route has a handler for it that does not disable it. Copy
// has a handler but no selection; save loses its handler along with the document.
TEST_F(BarsTest, ButtonsFollowCommandUpdatingWhenTheLoopIsIdle) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Button(ID_FILE_NEW).enabled);
  EXPECT_TRUE(Button(ID_FILE_SAVE).enabled) << "the document handles save";
  EXPECT_FALSE(Button(ID_EDIT_COPY).enabled) << "nothing selected";
  Command(ID_FILE_CLOSE);
  EXPECT_FALSE(Button(ID_FILE_SAVE).enabled) << "no handler on the route without a document";
  // A disabled button refuses the click, and the false return shows it.
  EXPECT_FALSE(tk.ClickToolButton(Toolbar().m_hWnd, ID_FILE_SAVE));
  EXPECT_TRUE(tk.ClickToolButton(Toolbar().m_hWnd, ID_FILE_NEW));
  // The number goes on to X2 although X1 is closed; numbers are not used again within a run.
  EXPECT_EQ(TitlesByZ(), (std::vector<std::string>{"X2"}));
}

TEST_F(BarsTest, TheStatusBarShowsTheIdleTextAndPromptsOfHighlightedCommands) {
  ASSERT_TRUE(Start());
  // One stretching pane for messages, followed by the four lock indicators.
  ASSERT_EQ(StatusPeer().statusPanes.size(), 5u);
  EXPECT_TRUE(StatusPeer().statusPanes[0].stretch);
  EXPECT_EQ(PaneTexts()[0], J("ﾚﾃﾞｨ"));
  // Stands for the toolkit reporting a highlighted command; the id 0 further down reports that the
  // highlight has ended, which brings the idle text back.
  toolkit::sink::MenuSelect(MainHwnd(), ID_FILE_NEW);
  EXPECT_EQ(PaneTexts()[0], J("新規にﾌｧｲﾙを作成")) << "the part before the tooltip";
  toolkit::sink::MenuSelect(Toolbar().m_hWnd, ID_FILE_SAVE);
  EXPECT_EQ(PaneTexts()[0], J("作業中のﾌｧｲﾙを上書きして保存")) << "a button under the mouse, too";
  // The entries of the window list show one general prompt, not one per document.
  toolkit::sink::MenuSelect(MainHwnd(), AFX_IDM_FIRST_MDICHILD);
  EXPECT_EQ(PaneTexts()[0], J("指定のｳｨﾝﾄﾞｳを表示"));
  toolkit::sink::MenuSelect(MainHwnd(), 0);
  EXPECT_EQ(PaneTexts()[0], J("ﾚﾃﾞｨ"));
}

TEST_F(BarsTest, F10OrAltPressedAloneActivatesTheMenuBar) {
  ASSERT_TRUE(Start());
  // Reads the counter anew at each call, so the expected numbers are running totals.
  const auto activations = [this] { return tk.Peer(MainHwnd()).menuBarActivations; };
  tk.PressKey(VK_F10);
  EXPECT_EQ(activations(), 1);
  tk.PressKey(VK_MENU, {.alt = true});
  EXPECT_EQ(activations(), 2);
  // Alt held for another key, or F10 with Shift or Ctrl: not the menu bar.
  const HWND view = ActiveView()->m_hWnd;
  // Alt goes down, F is pressed, Alt comes up. The release by itself looks like a lone Alt, so the
  // key in between has to be remembered to keep the menu bar out of it.
  toolkit::sink::Key(view, {VK_MENU, true, false, {.alt = true}, {}});
  tk.PressKey('F', {.alt = true});
  toolkit::sink::Key(view, {VK_MENU, false, false, {.alt = true}, {}});
  tk.PressKey(VK_F10, {.shift = true});
  tk.PressKey(VK_F10, {.control = true});
  // Still 2, so none of the three attempts above has counted.
  EXPECT_EQ(activations(), 2);
}

TEST_F(BarsTest, IndicatorsShowTheirTextWhileTheLockIsOn) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(PaneTexts(), (std::vector<std::string>{J("ﾚﾃﾞｨ"), "", "", "", ""}));
  tk.locks = {.caps = true, .num = false, .scroll = true, .kana = true};
  // The indicators are refreshed when the loop goes idle; without this the panes would still show
  // the old state.
  tk.RunUntilIdle();
  // The panes stand in the order kana, caps, num, scroll after the message pane. Num is off, so
  // its text stays empty between "CAP" and "SCRL".
  EXPECT_EQ(PaneTexts(), (std::vector<std::string>{J("ﾚﾃﾞｨ"), J("ｶﾅ"), "CAP", "", "SCRL"}));
  tk.locks.caps = false;
  tk.RunUntilIdle();
  EXPECT_EQ(PaneTexts()[2], "");
  EXPECT_GT(StatusPeer().statusPanes[2].width, 0) << "indicators keep their width when dark";
}

// The check mark is worked out from the bar's visibility, so it must follow in both directions.
// Hiding the status bar in between must not disturb the toolbar's state.
TEST_F(BarsTest, ViewCommandsHideAndShowTheBarsWithACheckMark) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Item(ID_VIEW_TOOLBAR)->flags & MF_CHECKED);
  Command(ID_VIEW_TOOLBAR);
  EXPECT_FALSE(ToolbarPeer().visible);
  EXPECT_FALSE(Item(ID_VIEW_TOOLBAR)->flags & MF_CHECKED);
  Command(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(StatusPeer().visible);
  Command(ID_VIEW_TOOLBAR);
  EXPECT_TRUE(ToolbarPeer().visible);
  EXPECT_TRUE(Item(ID_VIEW_TOOLBAR)->flags & MF_CHECKED);
}

// The bars and the document area must share the frame's height without gaps or overlap: toolbar,
// documents, status bar, each starting where the one before it ends.
TEST_F(BarsTest, TheBarsTakeTheTopAndBottomAndTheDocumentsTheRest) {
  ASSERT_TRUE(Start());
  RECT frame, client, toolbar, status;
  Main().GetClientRect(&frame);
  CWnd::FromHandle(Main().m_hWndMDIClient)->GetWindowRect(&client);
  Toolbar().GetWindowRect(&toolbar);
  StatusBar().GetWindowRect(&status);
  // GetWindowRect gives screen coordinates; converted to the frame's client area, the edges can be
  // compared with GetClientRect, whose top is 0.
  Main().ScreenToClient(&client);
  Main().ScreenToClient(&toolbar);
  Main().ScreenToClient(&status);
  EXPECT_EQ(toolbar.top, 0);
  EXPECT_EQ(client.top, toolbar.bottom);
  EXPECT_EQ(client.bottom, status.top);
  EXPECT_EQ(status.bottom, frame.bottom);
  Command(ID_VIEW_TOOLBAR);
  // The rectangles are copies, so they are fetched and converted again after each change of
  // layout.
  CWnd::FromHandle(Main().m_hWndMDIClient)->GetWindowRect(&client);
  Main().ScreenToClient(&client);
  EXPECT_EQ(client.top, 0) << "a hidden toolbar leaves its room to the documents";
  tk.Resize(MainHwnd(), 900, 700);
  StatusBar().GetWindowRect(&status);
  Main().ScreenToClient(&status);
  Main().GetClientRect(&frame);
  EXPECT_EQ(status.bottom, frame.bottom);
  // After the resize the status bar must also span the full new width, not just move to the
  // bottom.
  EXPECT_EQ(status.right - status.left, frame.right);
}

}  // namespace
}  // namespace zen::test::docview
