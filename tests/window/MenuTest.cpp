// CMenu: menus from resources with CP932 texts, edited item by item, and popup menus.
#include "StandIns.h"

#include "framework/resource/Resources.h"

namespace standin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zen::res::MenuItem;

// Menu 200 is a bar of two popups with a separator, a greyed and a disabled item. Menu 201 wraps
// its items in one untitled popup, because the tests track what GetSubMenu(0) returns, not the
// loaded menu itself.
const zen::res::Menu kJapanese[] = {
    {200,
     {MenuItem{"ﾌｧｲﾙ(&F)", 0, MF_POPUP,
               {MenuItem{"新規作成(&N)\tCtrl+N", 57600, 0, {}}, MenuItem{"", 0, MF_SEPARATOR, {}},
                MenuItem{"最近使ったﾌｧｲﾙ", 57616, MF_GRAYED, {}}}},
      MenuItem{"ｳｨﾝﾄﾞｳ(&W)", 0, MF_POPUP, {MenuItem{"前方のｳｲﾝﾄﾞｳ", 32791, MF_DISABLED, {}}}}}},
    {201,
     {MenuItem{"", 0, MF_POPUP,
               {MenuItem{"At view", ID_AT_VIEW, 0, {}}, MenuItem{"Disabled", ID_DISABLED, 0, {}},
                MenuItem{"Nobody", ID_NOBODY, 0, {}}}}}},
};

// Fixture::SetUp must come first: it installs its own table and loads menu 100 for the main frame.
// Run the other way round, it would overwrite the table set here, and kJapanese has no menu 100.
class Menus : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Start from the installed table and replace only the menus, so the fixture's accelerators
    // stay.
    zen::res::Table table = zen::res::GetTable();
    table.menus = kJapanese;
    zen::res::SetTable(table);
  }
};

TEST_F(Menus, LoadMenuBuildsTheResourceWithCp932Texts) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(200));
  ASSERT_EQ(menu.GetMenuItemCount(), 2u);
  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));  // a popup
  CString text;
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString::FromUtf8("ｳｨﾝﾄﾞｳ(&W)"));
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetMenuItemCount(), 3u);
  EXPECT_EQ(file->GetMenuItemID(0), 57600u);
  EXPECT_EQ(file->GetMenuItemID(1), 0u);  // separator
  menu.GetMenuString(57600, text, MF_BYCOMMAND);  // found in the submenu
  EXPECT_EQ(text, CString::FromUtf8("新規作成(&N)\tCtrl+N"));
  char buffer[5];
  // Five bytes leave room for four of text and the terminator. In CP932 those four are 新規, two
  // characters of two bytes each.
  EXPECT_EQ(menu.GetMenuString(57600, buffer, sizeof buffer, MF_BYCOMMAND), 4);
  EXPECT_EQ(menu.GetMenuState(57616, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(menu.GetMenuState(32791, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), MF_DISABLED);
  EXPECT_FALSE(menu.LoadMenu(200));  // already holds a menu
  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(999));
}

TEST_F(Menus, ItemStatesChangeAndReportWhatTheyWere) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(200));
  // The call returns the state before the change, so each result confirms the line before it.
  // MF_ENABLED and MF_UNCHECKED are zero, and 57616 and 57600 are found although they sit in a
  // submenu.
  EXPECT_EQ(menu.EnableMenuItem(57616, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(menu.EnableMenuItem(57616, MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(menu.CheckMenuItem(57600, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(menu.CheckMenuItem(57600, MF_UNCHECKED), MF_CHECKED);
  // An unknown number gives -1, which cannot be confused with the zero of MF_ENABLED.
  EXPECT_EQ(menu.EnableMenuItem(12345, MF_GRAYED), 0xFFFFFFFFu);
}

TEST_F(Menus, ItemsAreInsertedAppendedDeletedAndRemoved) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(200));
  CMenu* file = menu.GetSubMenu(0);
  // By command, the new item goes in front of 57616. With the append below, the order is 57600,
  // separator, 57617, 57616, 57665, so 57617 has index 2 and the last item index 4.
  ASSERT_TRUE(file->InsertMenu(57616, MF_BYCOMMAND | MF_STRING, 57617, "&1 a.txt"));
  ASSERT_TRUE(file->AppendMenu(MF_STRING, 57665, "Exit"));
  EXPECT_EQ(file->GetMenuItemCount(), 5u);
  EXPECT_EQ(file->GetMenuItemID(2), 57617u);
  EXPECT_EQ(file->GetMenuItemID(4), 57665u);
  ASSERT_TRUE(file->DeleteMenu(57617, MF_BYCOMMAND));
  EXPECT_FALSE(file->DeleteMenu(57617, MF_BYCOMMAND));
  EXPECT_EQ(file->GetMenuItemID(2), 57616u);

  // Removing a popup leaves it alive; deleting one destroys it.
  CMenu* window = menu.GetSubMenu(1);
  // Keep the raw handle: once the item is removed, position 1 no longer leads to this popup, and
  // AppendMenu takes the handle to put it back.
  const HMENU windowMenu = window->m_hMenu;
  ASSERT_TRUE(menu.RemoveMenu(1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(windowMenu));
  ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), "Window"));
  const HMENU fileMenu = file->m_hMenu;
  // Position 0 is the file popup. Deleting it moves the window popup, appended at position 1, down
  // to 0.
  ASSERT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(fileMenu));
  EXPECT_EQ(menu.GetSubMenu(0)->m_hMenu, windowMenu);
}

TEST_F(Menus, DestroyingAMenuDestroysItsSubmenusAndDetachesItsObject) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(200));
  const HMENU sub = menu.GetSubMenu(0)->m_hMenu;
  const HMENU top = menu.m_hMenu;
  EXPECT_EQ(CMenu::FromHandle(top), &menu);
  ASSERT_TRUE(menu.DestroyMenu());
  EXPECT_EQ(menu.m_hMenu, nullptr);
  EXPECT_FALSE(IsMenu(top));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_EQ(CMenu::FromHandle(top), nullptr);

  CMenu other;
  ASSERT_TRUE(other.LoadMenu(200));
  // Detach hands the handle over, leaving one owner at a time: holder destroys the menu at the end
  // of its scope, before other goes.
  const HMENU handle = other.Detach();
  {
    CMenu holder;
    ASSERT_TRUE(holder.Attach(handle));
  }  // the holder destroys what it holds
  EXPECT_FALSE(IsMenu(handle));
}

TEST_F(Menus, TheMenuBarShowsTheFramesMenuAndItsChanges) {
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(200));
  ASSERT_TRUE(main.SetMenu(&bar));
  auto& peer = tk.Peer(main.m_hWnd);
  ASSERT_TRUE(peer.menuBar);
  ASSERT_EQ(peer.menuBar->size(), 2u);
  EXPECT_EQ((*peer.menuBar)[0].text, CString::FromUtf8("ﾌｧｲﾙ(&F)").str());
  EXPECT_EQ((*peer.menuBar)[0].items[0].id, 57600u);
  EXPECT_EQ(main.GetMenu(), &bar);
  bar.AppendMenu(MF_STRING, 57664, "About");
  main.DrawMenuBar();
  EXPECT_EQ(peer.menuBar->size(), 3u);
  main.SetMenu(nullptr);
  EXPECT_FALSE(peer.menuBar);
}

TEST_F(Menus, APopupChoiceReachesItsOwnerAsAMenuCommand) {
  AddWindow("view");
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(201));
  CMenu* popup = menu.GetSubMenu(0);
  // The answer is scripted before the call, because TrackPopupMenu takes the choice while it runs.
  tk.AnswerPopupMenu(ID_AT_VIEW);
  ASSERT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 30, 40, &main));
  ASSERT_EQ(tk.popups.size(), 1u);
  EXPECT_EQ(tk.popups[0].screen, (POINT{30, 40}));
  EXPECT_EQ(tk.popups[0].owner, main.m_hWnd);
  // The items were updated like the menu bar's before the popup showed.
  const auto& items = tk.popups[0].items;
  ASSERT_EQ(items.size(), 3u);
  // The view handles the first number and greys the second through its update handler; the third
  // has no handler on the route.
  EXPECT_FALSE(items[0].flags & MF_GRAYED);
  EXPECT_TRUE(items[1].flags & MF_GRAYED);
  EXPECT_TRUE(items[2].flags & MF_GRAYED);
  // The command is posted: it runs once the loop gets to it.
  EXPECT_THAT(TheLog(), IsEmpty());
  tk.RunUntilIdle();
  EXPECT_THAT(TheLog(), ElementsAre("view:view"));
}

TEST_F(Menus, APopupDismissedOrAskedForItsChoiceRunsNothing) {
  AddWindow("view");
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(201));
  CMenu* popup = menu.GetSubMenu(0);
  EXPECT_TRUE(popup->TrackPopupMenu(0, 0, 0, &main));  // no answer: dismissed
  tk.AnswerPopupMenu(ID_DISABLED);                    // shown grey: cannot be picked
  EXPECT_TRUE(popup->TrackPopupMenu(0, 0, 0, &main));
  tk.AnswerPopupMenu(ID_AT_VIEW);
  // With TPM_RETURNCMD the result is the chosen number, 40001, instead of a plain success, and no
  // command is posted for the loop below.
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &main), static_cast<BOOL>(ID_AT_VIEW));
  tk.RunUntilIdle();
  EXPECT_THAT(TheLog(), IsEmpty());
}

}  // namespace
}  // namespace standin
