// The test program's resources: two menus, an accelerator table, strings, a toolbar.
#include <array>
#include <string>
#include <vector>

#include "docview/TestProgram.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/resource/Resources.h"

namespace zen::test::docview {
namespace {

using zen::res::MenuItem;

MenuItem Sep() { return {"", 0, MF_SEPARATOR, {}}; }
MenuItem Cmd(std::string_view text, UINT id, UINT flags = 0) { return {text, id, flags, {}}; }
MenuItem Popup(std::string_view text, std::vector<MenuItem> items) { return {text, 0, MF_POPUP, std::move(items)}; }

// One bar for the bare frame and one for an open document, which adds closing, saving, editing and
// window commands. Text after \t is only a displayed hint; the keys themselves are bound in
// Accelerators. The grayed recent-file item is a placeholder that the framework's recent-file list
// takes over.
std::vector<zen::res::Menu> Menus() {
  return {
      {IDR_MAIN,
       {Popup("ﾌｧｲﾙ(&F)", {Cmd("新規作成(&N)\tCtrl+N", ID_FILE_NEW), Cmd("開く(&O)...", ID_FILE_OPEN), Sep(),
                           Cmd("最近使ったﾌｧｲﾙ", ID_FILE_MRU_FILE1, MF_GRAYED), Sep(), Cmd("終了(&X)", ID_APP_EXIT)}),
        Popup("表示(&V)", {Cmd("ﾂｰﾙ ﾊﾞｰ(&T)", ID_VIEW_TOOLBAR), Cmd("ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR)})}},
      {IDR_XTYPE,
       {Popup("ﾌｧｲﾙ(&F)", {Cmd("新規作成(&N)\tCtrl+N", ID_FILE_NEW), Cmd("開く(&O)...", ID_FILE_OPEN),
                           Cmd("閉じる(&C)", ID_FILE_CLOSE), Sep(), Cmd("上書き保存(&S)\tCtrl+S", ID_FILE_SAVE),
                           Cmd("名前を付けて保存(&A)...", ID_FILE_SAVE_AS), Sep(),
                           Cmd("最近使ったﾌｧｲﾙ", ID_FILE_MRU_FILE1, MF_GRAYED), Sep(), Cmd("終了(&X)", ID_APP_EXIT)}),
        Popup("編集(&E)", {Cmd("元に戻す(&U)", ID_EDIT_UNDO), Sep(), Cmd("切り取り(&T)", ID_EDIT_CUT),
                           Cmd("ｺﾋﾟｰ(&C)", ID_EDIT_COPY), Cmd("貼り付け(&P)", ID_EDIT_PASTE), Sep(),
                           Cmd("すべて選択(&L)", ID_EDIT_SELECT_ALL), Sep(), Cmd("検索(&F)...", ID_EDIT_FIND),
                           Cmd("次を検索", ID_EDIT_REPEAT), Cmd("置換(&R)...", ID_EDIT_REPLACE)}),
        Popup("表示(&V)", {Cmd("ﾂｰﾙ ﾊﾞｰ(&T)", ID_VIEW_TOOLBAR), Cmd("ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR)}),
        Popup("ｳｨﾝﾄﾞｳ(&W)", {Cmd("新しいｳｨﾝﾄﾞｳを開く(&N)", ID_WINDOW_NEW), Cmd("重ねて表示(&C)", ID_WINDOW_CASCADE),
                             Cmd("並べて表示(&T)", ID_WINDOW_TILE_HORZ), Cmd("ｱｲｺﾝの整列(&A)", ID_WINDOW_ARRANGE)})}},
  };
}

// FVIRTKEY makes the entry match a virtual key rather than a character, so 'N' means the N key
// whatever the state of Caps Lock. F3 below uses it without FCONTROL and needs no Ctrl.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

std::vector<zen::res::AcceleratorTable> Accelerators() {
  return {{IDR_MAIN,
           {{kCtrl, 'N', ID_FILE_NEW},
            {kCtrl, 'S', ID_FILE_SAVE},
            {kCtrl, 'F', ID_EDIT_FIND},
            {kCtrl, 'H', ID_EDIT_REPLACE},
            {FVIRTKEY, VK_F3, ID_EDIT_REPEAT},
            {kCtrl, 'C', ID_EDIT_COPY},
            {kCtrl, 'V', ID_EDIT_PASTE}}}};
}

// The IDR_XTYPE string is split at \n by position: window title (empty here), document name,
// new-file name, filter name, filter extension, registered type id and its name. An empty field
// must keep its \n or the later ones shift. The document name "X" gives the titles X1, X2. In the
// command strings, the part before \n is the status bar prompt and the part after it the tooltip.
std::vector<zen::res::String> Strings() {
  return {
      {IDR_MAIN, "Xapp"},
      {IDR_XTYPE, "\nX\nX\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt\nX.Document\nX Document"},
      {AFX_IDS_APP_TITLE, "Xapp"},
      {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
      {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
      {ID_FILE_SAVE, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
      {ID_EDIT_COPY, "選択範囲をｺﾋﾟｰ\nｺﾋﾟｰ"},
      {ID_INDICATOR_CAPS, "CAP"},
      {ID_INDICATOR_NUM, "NUM"},
      {ID_INDICATOR_SCRL, "SCRL"},
      {ID_INDICATOR_KANA, "ｶﾅ"},
      {AFX_IDS_MDICHILD, "指定のｳｨﾝﾄﾞｳを表示"},
      {AFX_IDS_USAGE, "Usage: %1 [OPTION]... [FILE]...\nEdit X files.\n\n  --version  output version information and exit\n"},
      {AFX_IDS_USAGE_JAPANESE, "使い方: %1 [オプション] [ファイル...]\n"},
  };
}

constexpr std::array<COLORREF, 16> kPalette{};

std::vector<zen::res::Bitmap> Bitmaps() {
  // Static because the image holds string_views into this row, which must stay valid after the
  // function returns. The width is 18 * 3 = 54 pixels, one 18-pixel cell for each toolbar button.
  static const std::string row(18 * 3, '.');
  zen::res::Image image{18 * 3, 15, std::vector<std::string_view>(15, row)};
  return {{IDR_MAIN, kPalette, image}};
}

std::vector<zen::res::Toolbar> Toolbars() {
  // Four entries but three images, as the separator takes none. The 18 by 15 button size has to
  // agree with the bitmap's cells.
  return {{IDR_MAIN, 18, 15, IDR_MAIN, {ID_FILE_NEW, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_COPY}}};
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The lists come first because the table is initialised from them.
const zen::res::Table& TestResources() {
  static const auto menus = Menus();
  static const auto accelerators = Accelerators();
  static const auto strings = Strings();
  static const auto bitmaps = Bitmaps();
  static const auto toolbars = Toolbars();
  // Filled by position: each {} leaves that kind of resource empty and must stay to keep the
  // others in place.
  static const zen::res::Table table{menus, accelerators, strings, bitmaps, {}, toolbars, {}};
  return table;
}

}  // namespace zen::test::docview
