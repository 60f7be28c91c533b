// Menus: the menu bar without a document (128), with a document (129), the container's part
// while an object is active in place (6), the editing view's context menu (136) and the
// program's own menu bar of a folder search's results window (138).
#include <string_view>
#include <vector>

#include "framework/base/Constants.h"
#include "res/Resource.h"
#include "res/ResourceParts.h"

namespace zendrile::resources {
namespace {

using zen::res::Menu;
using zen::res::MenuItem;

// The three builders fill a MenuItem in one order: text, command, flags, child items. In a text, &
// marks the access key, and what follows \t is only a label: the shortcut itself works through an
// accelerator table, so the two must be changed together. MF_STRING is 0, so flags given in its
// place, such as MF_GRAYED, still make a text item.
MenuItem Item(std::string_view text, UINT id, UINT flags = MF_STRING) { return {text, id, flags, {}}; }
MenuItem Separator() { return {{}, 0, MF_SEPARATOR, {}}; }
// The number is 0 because choosing a popup opens its items and sends no command. The list is this
// function's own, taken by value, so it can be moved into the result.
MenuItem Popup(std::string_view text, std::vector<MenuItem> items) { return {text, 0, MF_POPUP, std::move(items)}; }

// Items that several menus share.
MenuItem FileNew() { return Item("新規作成(&N)\tCtrl+N", ID_FILE_NEW); }
MenuItem FileOpen() { return Item("開く(&O)...\tCtrl+O", ID_FILE_OPEN); }
MenuItem FileClose() { return Item("閉じる(&C)", ID_FILE_CLOSE); }
MenuItem FileSave() { return Item("上書き保存(&S)\tCtrl+S", ID_FILE_SAVE); }
MenuItem FileSaveAs() { return Item("名前を付けて保存(&A)...", ID_FILE_SAVE_AS); }
MenuItem PrintSetup() { return Item("ﾌﾟﾘﾝﾀの設定(&R)...", ID_FILE_PRINT_SETUP); }
MenuItem PrintPreview() { return Item("印刷ﾌﾟﾚﾋﾞｭｰ(&V)", ID_FILE_PRINT_PREVIEW); }
MenuItem Print() { return Item("印刷(&P)...\tCtrl+P", ID_FILE_PRINT); }
// One greyed item holds the place of the list, under the first of the sixteen consecutive commands
// that have a prompt in the string table (ID_FILE_MRU_FILE1 + 0 to + 15).
MenuItem RecentFiles() { return Item("最近使ったﾌｧｲﾙ", ID_FILE_MRU_FILE1, MF_GRAYED); }
MenuItem Exit() { return Item("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT); }
MenuItem Undo() { return Item("元に戻す(&U)\tCtrl+Z", ID_EDIT_UNDO); }
MenuItem Cut() { return Item("切り取り(&T)\tCtrl+X", ID_EDIT_CUT); }
MenuItem Copy() { return Item("ｺﾋﾟｰ(&C)\tCtrl+C", ID_EDIT_COPY); }
MenuItem Paste() { return Item("貼り付け(&P)\tCtrl+V", ID_EDIT_PASTE); }
MenuItem SelectAll() { return Item("すべて選択(&L)\tCtrl+A", ID_EDIT_SELECT_ALL); }
MenuItem Find() { return Item("検索(&F)...\tCtrl+F", ID_EDIT_FIND); }
MenuItem Grep() { return Item("検索・置換( Grep機能 )", ID_EDIT_GREP); }
MenuItem InsertDateTime() { return Item("日付/時間の挿入", ID_EDIT_INSERT_DATETIME); }
MenuItem Toolbar() { return Item("ﾂｰﾙ ﾊﾞｰ(&T)", ID_VIEW_TOOLBAR); }
MenuItem StatusBar() { return Item("ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR); }
MenuItem About() { return Item("Zendrile のﾊﾞｰｼﾞｮﾝ情報(&A)...", ID_APP_ABOUT); }
// The program's own items, after a menu's last item below one separator.
MenuItem Redo() { return Item("やり直し(&Y)\tCtrl+Y", ID_EDIT_REDO); }
MenuItem ReopenInEncoding() { return Item("文字コードを指定して開き直す(&E)...", ID_FILE_REOPEN_ENCODING); }
MenuItem FileSearch() { return Item("ﾌｫﾙﾀﾞ内を検索(&G)...\tCtrl+G", ID_EDIT_FILE_SEARCH); }

// Used alone in the in-place menu and as the first part of WindowItems. Each call returns a new
// list, so what WindowItems appends does not reach the in-place menu.
std::vector<MenuItem> WindowArrangeItems() {
  return {Item("新しいｳｨﾝﾄﾞｳを開く(&N)", ID_WINDOW_NEW), Item("重ねて表示(&C)", ID_WINDOW_CASCADE),
          Item("並べて表示(&T)", ID_WINDOW_TILE_HORZ), Item("ｱｲｺﾝの整列(&A)", ID_WINDOW_ARRANGE)};
}

// The Window menu of the menu bars with a window open: arranging, then moving between windows.
std::vector<MenuItem> WindowItems() {
  std::vector<MenuItem> window = WindowArrangeItems();
  // The finished menu has eight items: four for arranging, this separator and three for moving.
  window.push_back(Separator());
  // Shown enabled or not by command updating; the resource marks them disabled.
  window.push_back(Item("前方のｳｲﾝﾄﾞｳ", ID_WINDOW_FORWARD, MF_DISABLED));
  window.push_back(Item("後方のｳｲﾝﾄﾞｳ", ID_WINDOW_BACKWARD, MF_DISABLED));
  window.push_back(Item("直前のｳｲﾝﾄﾞｳ", ID_WINDOW_PREVIOUS, MF_DISABLED));
  return window;
}

Menu MainFrameMenu() {
  return {IDR_MAINFRAME,
          {Popup("ﾌｧｲﾙ(&F)", {FileNew(), FileOpen(), Separator(), PrintSetup(), Separator(), RecentFiles(),
                              Separator(), Exit()}),
           Popup("表示(&V)", {Toolbar(), StatusBar()}),
           Popup("ﾍﾙﾌﾟ(&H)", {About()})}};
}

Menu DocumentMenu() {
  // Neither "find next" nor "replace" is in this bar; the context menu offers both. The items for
  // the bars, indenting and word wrap carry no check mark here, so their state has to be set while
  // the program runs.
  return {IDR_ZENDRITYPE,
          {Popup("ﾌｧｲﾙ(&F)", {FileNew(), FileOpen(), FileClose(), Separator(), FileSave(), FileSaveAs(),
                              Item("すべて保存", ID_FILE_SAVE_ALL), Separator(), PrintSetup(), PrintPreview(),
                              Print(), Separator(), RecentFiles(), Separator(), Exit(), Separator(),
                              ReopenInEncoding()}),
           Popup("編集(&E)", {Undo(), Separator(), Cut(), Copy(), Paste(), Separator(), SelectAll(), Separator(),
                              Find(), Grep(), Separator(), InsertDateTime(), Separator(), Redo(), FileSearch()}),
           Popup("表示(&V)", {Toolbar(), StatusBar(), Separator(), Item("ﾌｫﾝﾄ属性の設定(&S)...", ID_VIEW_FONT),
                              Item("背景ｶﾗｰの変更(&C)...", ID_VIEW_BACKCOLOR),
                              Item("環境を初期設定に戻す", ID_VIEW_RESET), Separator(),
                              Item("ｲﾝﾃﾞﾝﾄを使う", ID_VIEW_AUTOINDENT), Item("ﾜｰﾄﾞﾗｯﾌﾟ(&W)", ID_VIEW_WORDWRAP)}),
           Popup("ｳｨﾝﾄﾞｳ(&W)", WindowItems()),
           Popup("ﾍﾙﾌﾟ(&H)", {Item("Zendrileﾍﾙﾌﾟ", ID_HELP_OPEN), About()})}};
}

// The menu bar while a results window of a folder search is active: what works on its text.
Menu ResultsMenu() {
  // Save, undo, cut, paste and printing are left out, while "save as" stays, so the results can
  // still be written to a file.
  return {IDR_RESULTSTYPE,
          {Popup("ﾌｧｲﾙ(&F)", {FileNew(), FileOpen(), FileClose(), Separator(), FileSaveAs(),
                              Item("すべて保存", ID_FILE_SAVE_ALL), Separator(), RecentFiles(), Separator(), Exit()}),
           Popup("編集(&E)", {Copy(), Separator(), SelectAll(), Separator(), Find(), Item("次を検索(&I)\tF3", ID_EDIT_REPEAT),
                              Separator(), FileSearch(), Item("結果の場所を開く(&O)\tEnter", ID_SEARCH_OPEN_RESULT),
                              Item("検索の中止(&S)\tEsc", ID_SEARCH_STOP)}),
           Popup("表示(&V)", {Toolbar(), StatusBar()}),
           Popup("ｳｨﾝﾄﾞｳ(&W)", WindowItems()),
           Popup("ﾍﾙﾌﾟ(&H)", {About()})}};
}

// The two top-level separators are the gaps the embedded object's own menus go into.
Menu InPlaceMenu() {
  // The bar has four top-level entries: File, two separators, Window. The separators look
  // redundant side by side, but their number and place matter: with one removed, the object's
  // menus would have one gap instead of two.
  return {IDR_CNTR_INPLACE,
          {Popup("ﾌｧｲﾙ(&F)", {FileNew(), FileOpen(), FileClose(), FileSave(), FileSaveAs(), Separator(), Print(),
                              PrintPreview(), PrintSetup(), Separator(), RecentFiles(), Separator(), Exit()}),
           Separator(), Separator(), Popup("ｳｨﾝﾄﾞｳ(&W)", WindowArrangeItems())}};
}

Menu ContextMenu() {
  // The whole menu hangs below a single popup with an empty text, because a context menu is shown
  // from a popup and not from a bar. Its first item is a title with a command number of its own.
  return {IDR_POPUP,
          {Popup("", {Item("ポップアップメニュー", ID_POPUP_TITLE), Separator(), Undo(), Separator(), Cut(), Copy(),
                      Paste(), InsertDateTime(), Separator(), SelectAll(), Separator(), Find(),
                      Item("次を検索(&I)\tF3", ID_EDIT_REPEAT), Item("置換(&R)...\tCtrl+H", ID_EDIT_REPLACE),
                      Grep(), Separator(), Redo()})}};
}

}  // namespace

std::span<const Menu> Menus() {
  // Built on the first call and kept until the program ends, so the returned span stays valid; the
  // list is const because a change could move its storage. Position says nothing about the number
  // (menu 6 is third), so a menu has to be found by the number it carries.
  static const std::vector<Menu> menus{MainFrameMenu(), DocumentMenu(), InPlaceMenu(), ContextMenu(), ResultsMenu()};
  return menus;
}

}  // namespace zendrile::resources
