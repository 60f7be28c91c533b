// Save all over the document windows, the date and time at a fixed clock, the auto-indent
// switch with its check mark, and the context menu of the text.
#include <algorithm>
#include <ctime>
#include <filesystem>

#include "commands/CommandsFixture.h"
#include "framework/base/CTime.h"
#include "framework/docview/Document.h"
#include "framework/docview/MDIFrameWnd.h"

namespace zen::test {
namespace {

// Runs the save-all, date and time, auto-indent and context-menu commands on the scripted toolkit,
// and checks the text, the saved bytes and the dialogs and popups that the toolkit recorded. A
// test queues its dialog or popup answers before the command that uses them, and reads the records
// afterwards. Tests that check a date first stop the clock, which is static state outside the
// fixture and so has to be cleared when a test ends.
class UtilityTest : public CommandsFixture {
 protected:
  // Runs even when a failed ASSERT leaves the test body early, so a stopped clock cannot reach the
  // next test.
  ~UtilityTest() override { CTime::SetClock({}); }
  void StopClockAt(int year, int month, int day, int hour, int minute) {
    // Worked out once and captured by value: the function outlives this call and gives the same
    // instant at each reading.
    const std::time_t at = CTime(year, month, day, hour, minute, 0).GetTime();
    CTime::SetClock([at] { return at; });
  }
};

// ---- Save all ----

TEST_F(UtilityTest, SaveAllAsksForEachUntitledNameInMdiOrderGoesOnAfterACancelAndEndsOnTheFirstWindow) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_FILE_NEW));
  ASSERT_TRUE(Command(ID_FILE_NEW));
  // Start leaves one untitled window and each new one goes in front, so the order is newest first.
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Zendri3", "Zendri2", "Zendri1"}));
  CMDIChildWnd* first = ActiveChild();
  Type("three");
  const std::string path3 = DataFile("three.txt");
  const std::string path1 = DataFile("one.txt");
  // The answers are used in the order they are queued, which has to match the window order:
  // three.txt for Zendri3, the cancel for Zendri2, one.txt for Zendri1.
  tk->AnswerFileDialog(toolkit::FileDialogResult{path3, 0, false});
  tk->AnswerFileDialog(std::nullopt);  // Zendri2: cancelled
  tk->AnswerFileDialog(toolkit::FileDialogResult{path1, 0, false});

  ASSERT_TRUE(Command(ID_FILE_SAVE_ALL));
  ASSERT_EQ(tk->fileDialogs.size(), 3u);
  EXPECT_EQ(tk->fileDialogs[0].initialName, "Zendri3.txt");
  EXPECT_EQ(tk->fileDialogs[1].initialName, "Zendri2.txt");
  EXPECT_EQ(tk->fileDialogs[2].initialName, "Zendri1.txt");
  EXPECT_EQ(ReadBytes(path3), "three");
  // Zendri1 was never typed in, yet it is written. An empty string means that the file exists; a
  // missing file would give nullopt and fail here.
  EXPECT_EQ(ReadBytes(path1), "");
  EXPECT_EQ(ActiveChild(), first);
  EXPECT_EQ(g_nChainIndex, 0);
  // Sorted so that only the names count, not the window order that the command leaves behind.
  std::vector<std::string> titles = Titles();
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Zendri2", "one.txt", "three.txt"}));
}

TEST_F(UtilityTest, SaveAllWritesEveryNamedDocumentChangedOrNot) {
  const std::string a = DataFile("a.txt");
  const std::string b = DataFile("b.txt");
  WriteBytes(a, "alpha");
  WriteBytes(b, "beta");
  ASSERT_TRUE(Start({a}));
  OpenThroughDialog(b);
  RetypeAll("BETA");
  // If save all skipped unmodified documents, the file would stay missing and ReadBytes would give
  // nullopt instead of "alpha".
  std::filesystem::remove(a);  // unchanged, and written all the same
  CMDIChildWnd* active = ActiveChild();
  ASSERT_TRUE(Command(ID_FILE_SAVE_ALL));
  EXPECT_EQ(ReadBytes(a), "alpha");
  EXPECT_EQ(ReadBytes(b), "BETA");
  EXPECT_TRUE(tk->fileDialogs.size() == 1u);  // only the open dialog
  EXPECT_EQ(ActiveChild(), active);
  EXPECT_FALSE(ActiveDocument()->IsModified());
}

// The untitled window lies between the two named ones, so the cancel falls in the middle of the
// round and the document after it must still be saved.
TEST_F(UtilityTest, SaveAllSavesTheNamedDocumentsAroundAnUntitledOneWhoseNameIsCancelled) {
  const std::string a = DataFile("a.txt");
  const std::string b = DataFile("b.txt");
  WriteBytes(a, "1");
  WriteBytes(b, "2");
  ASSERT_TRUE(Start({a}));
  RetypeAll("one");
  ASSERT_TRUE(Command(ID_FILE_NEW));
  Type("untitled");
  OpenThroughDialog(b);
  RetypeAll("two");
  CMDIChildWnd* active = ActiveChild();
  // Queued only after OpenThroughDialog is done, so that the cancel goes to the untitled
  // document's save dialog and not to the open dialog.
  tk->AnswerFileDialog(std::nullopt);
  ASSERT_TRUE(Command(ID_FILE_SAVE_ALL));
  EXPECT_EQ(ReadBytes(a), "one");
  EXPECT_EQ(ReadBytes(b), "two");
  ASSERT_EQ(tk->fileDialogs.size(), 2u);  // the open dialog, then the untitled one's name
  EXPECT_FALSE(tk->fileDialogs[1].open);
  EXPECT_EQ(ActiveChild(), active);
  // Writing clears the modified flag of a.txt and b.txt, while the cancelled document keeps its
  // flag and its text, which leaves a count of one.
  int unsaved = 0;
  for (CMDIChildWnd* child : Children()) {
    if (child->GetActiveDocument()->IsModified()) ++unsaved;
  }
  EXPECT_EQ(unsaved, 1);
  EXPECT_EQ(g_nChainIndex, 0);
}

// The smallest round: the only window is both its start and its end, and the chain index must
// still be 0 afterwards.
TEST_F(UtilityTest, SaveAllWithOneWindowSavesItOnceAndKeepsItActive) {
  const std::string a = DataFile("only.txt");
  WriteBytes(a, "x");
  ASSERT_TRUE(Start({a}));
  RetypeAll("y");
  ASSERT_TRUE(Command(ID_FILE_SAVE_ALL));
  EXPECT_EQ(ReadBytes(a), "y");
  EXPECT_EQ(Children().size(), 1u);
  EXPECT_EQ(g_nChainIndex, 0);
}

// ---- Date and time ----

struct DateCase {
  const char* name;
  long selStart;
  long selEnd;
  std::string expected;
  // Both ends of the selection afterwards, in bytes: the old start plus the 22 bytes of the stamp,
  // as in 3 + 22 = 25 or 1 + 22 = 23.
  long caret;
};

TEST_F(UtilityTest, TheDateAndTimeReplaceTheSelectionOrGoInAtTheCaretWithoutUndo) {
  StopClockAt(2000, 5, 24, 9, 30);
  const std::string stamp = Sj("2000年05月24日09時30分");
  // 12 digits of one byte and 5 kanji of two bytes in code page 932 make 22. The caret numbers
  // below rest on this, so the test stops here if it does not hold.
  ASSERT_EQ(stamp.size(), 22u);
  const DateCase cases[] = {
      {"at the caret", 3, 3, "abc" + stamp + "def", 25},
      {"over a selection", 1, 5, "a" + stamp + "f", 23},
      {"at the end", 6, 6, "abcdef" + stamp, 28},
  };
  ASSERT_TRUE(Start());
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetText("abcdef");
    // Cleared after SetText so that the modified flag checked below can only come from the
    // command.
    ActiveDocument()->SetModifiedFlag(FALSE);
    Select(c.selStart, c.selEnd);
    ASSERT_TRUE(Command(ID_EDIT_INSERT_DATETIME));
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(Sel(), std::make_pair(c.caret, c.caret));
    EXPECT_FALSE(View().GetRichEditCtrl().CanUndo());
    EXPECT_EQ(g_nUndoKind, 0);
    EXPECT_TRUE(ActiveDocument()->IsModified());
  }
}

TEST_F(UtilityTest, TheDateFollowsTheClockWithLeadingZeros) {
  ASSERT_TRUE(Start());
  // The clock is moved between the two commands, so a time read once and kept would fail. The
  // second stamp follows the first because the caret stays behind the inserted text.
  StopClockAt(2026, 12, 31, 23, 5);
  ASSERT_TRUE(Command(ID_EDIT_INSERT_DATETIME));
  StopClockAt(2001, 1, 2, 0, 0);
  ASSERT_TRUE(Command(ID_EDIT_INSERT_DATETIME));
  EXPECT_EQ(Text(), Sj("2026年12月31日23時05分2001年01月02日00時00分"));
}

// ---- Auto-indent switch ----

TEST_F(UtilityTest, TheAutoIndentSwitchTogglesItsCheckMarkAndEnterInEveryWindow) {
  ASSERT_TRUE(Start());
  // A missing item also gives false, so it is the checks for true that prove the item is there.
  const auto checked = [&] {
    const auto item = tk->MenuItemAsShown(MainHwnd(), ID_VIEW_AUTOINDENT);
    return item && (item->flags & MF_CHECKED);
  };
  EXPECT_TRUE(checked());
  Type("\tx");
  Press(VK_RETURN);
  // Enter repeats the leading tab of the line it leaves.
  EXPECT_EQ(Text(), "\tx\r\n\t");

  ASSERT_TRUE(Command(ID_VIEW_AUTOINDENT));
  EXPECT_FALSE(checked());
  EXPECT_EQ(g_nAutoIndent, 0);
  ASSERT_TRUE(Command(ID_FILE_NEW));  // shared by every window
  EXPECT_FALSE(checked());
  Type("\ty");
  Press(VK_RETURN);
  EXPECT_EQ(Text(), "\ty\r\n");

  ASSERT_TRUE(Command(ID_VIEW_AUTOINDENT));
  EXPECT_TRUE(checked());
  // The caret is on an empty line here, so even with the switch on there is no indent to repeat
  // and only a line break is added.
  Press(VK_RETURN);
  EXPECT_EQ(Text(), "\ty\r\n\r\n");
  Type("\tz");
  Press(VK_RETURN);
  EXPECT_EQ(Text(), "\ty\r\n\r\n\tz\r\n\t");
}

// ---- Context menu ----

std::vector<std::pair<UINT, std::string>> Items(const std::vector<toolkit::MenuEntry>& entries) {
  std::vector<std::pair<UINT, std::string>> items;
  for (const toolkit::MenuEntry& e : entries) items.emplace_back(e.id, e.text);
  return items;
}

// Gives the first match, or nullptr. The pointer leads into the vector passed in and is good only
// as long as that is unchanged. Separators share the id 0, so only the first of them can be found.
const toolkit::MenuEntry* Find(const std::vector<toolkit::MenuEntry>& entries, UINT id) {
  for (const toolkit::MenuEntry& e : entries) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

TEST_F(UtilityTest, ARightClickOpensTheContextMenuAtThePointerWithTheMenuBarsItemStates) {
  // Has to be set before Start, which places the main window in it.
  tk->workArea = {200, 150, 1400, 1100};  // the main window is centred, away from the corner
  ASSERT_TRUE(Start());
  SetText("hello");
  Select(0, 0);
  const POINT click{37, 21};
  tk->Click(View().m_hWnd, click, WM_RBUTTONDOWN, MK_RBUTTON);

  ASSERT_EQ(tk->popups.size(), 1u);
  const PopupRecord& popup = tk->popups.back();
  CPoint expected = click;
  View().ClientToScreen(&expected);
  EXPECT_EQ(popup.screen.x, expected.x);
  EXPECT_EQ(popup.screen.y, expected.y);
  // Guards against client coordinates passed on as screen ones: the results must lie beyond 200 +
  // 37 = 237 and 150 + 21 = 171.
  EXPECT_GT(expected.x, 200 + click.x);
  EXPECT_GT(expected.y, 150 + click.y);
  EXPECT_EQ(popup.owner, MainHwnd());
  EXPECT_EQ(popup.flags, TPM_RIGHTBUTTON);
  // Separators appear as id 0 with an empty text.
  const std::vector<std::pair<UINT, std::string>> items = {
      {ID_POPUP_TITLE, Sj("ポップアップメニュー")},
      {0, ""},
      {ID_EDIT_UNDO, Sj("元に戻す(&U)\tCtrl+Z")},
      {0, ""},
      {ID_EDIT_CUT, Sj("切り取り(&T)\tCtrl+X")},
      {ID_EDIT_COPY, Sj("ｺﾋﾟｰ(&C)\tCtrl+C")},
      {ID_EDIT_PASTE, Sj("貼り付け(&P)\tCtrl+V")},
      {ID_EDIT_INSERT_DATETIME, Sj("日付/時間の挿入")},
      {0, ""},
      {ID_EDIT_SELECT_ALL, Sj("すべて選択(&L)\tCtrl+A")},
      {0, ""},
      {ID_EDIT_FIND, Sj("検索(&F)...\tCtrl+F")},
      {ID_EDIT_REPEAT, Sj("次を検索(&I)\tF3")},
      {ID_EDIT_REPLACE, Sj("置換(&R)...\tCtrl+H")},
      {ID_EDIT_GREP, Sj("検索・置換( Grep機能 )")},
      // The program's own item, below one separator after the others.
      {0, ""},
      {ID_EDIT_REDO, Sj("やり直し(&Y)\tCtrl+Y")},
  };
  EXPECT_EQ(Items(popup.items), items);

  // Greyed and enabled as on the menu bar: nothing selected, so no cut or copy.
  for (const UINT id :
       {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_INSERT_DATETIME, ID_EDIT_SELECT_ALL, ID_EDIT_REDO}) {
    SCOPED_TRACE(id);
    const toolkit::MenuEntry* item = Find(popup.items, id);
    ASSERT_NE(item, nullptr);
    const auto bar = tk->MenuItemAsShown(MainHwnd(), id);
    ASSERT_TRUE(bar.has_value());
    // Only the two disabling bits are compared; other flags may differ between popup and menu bar.
    EXPECT_EQ(item->flags & (MF_GRAYED | MF_DISABLED), bar->flags & (MF_GRAYED | MF_DISABLED));
  }
  // The loop would also pass if both menus were wrong in the same way, so one greyed item is
  // checked by itself.
  EXPECT_TRUE(Find(popup.items, ID_EDIT_CUT)->flags & MF_GRAYED);
  EXPECT_FALSE(Find(popup.items, ID_POPUP_TITLE)->flags & (MF_GRAYED | MF_DISABLED));

  Select(0, 5);
  tk->Click(View().m_hWnd, click, WM_RBUTTONDOWN, MK_RBUTTON);
  // Looked up again with back(), because popup still refers to the record of the first click.
  EXPECT_FALSE(Find(tk->popups.back().items, ID_EDIT_CUT)->flags & (MF_GRAYED | MF_DISABLED));
}

TEST_F(UtilityTest, ChoosingFromTheContextMenuRunsTheCommandInTheViewAndTheTitleDoesNothing) {
  StopClockAt(2000, 5, 24, 9, 30);
  ASSERT_TRUE(Start());
  SetText("ab");
  Select(1, 1);
  tk->AnswerPopupMenu(ID_POPUP_TITLE);
  tk->Click(View().m_hWnd, {5, 5}, WM_RBUTTONDOWN, MK_RBUTTON);
  EXPECT_EQ(Text(), "ab");
  EXPECT_FALSE(ActiveDocument()->IsModified());

  tk->AnswerPopupMenu(ID_EDIT_INSERT_DATETIME);
  tk->Click(View().m_hWnd, {5, 5}, WM_RBUTTONDOWN, MK_RBUTTON);
  // The stamp lands between the two letters, so neither the right clicks nor the title item may
  // move the caret from 1.
  EXPECT_EQ(Text(), "a" + Sj("2000年05月24日09時30分") + "b");
}

}  // namespace
}  // namespace zen::test
