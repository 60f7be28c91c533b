// The program's user-interface resources as plain data: menus, accelerator tables, strings,
// toolbars, bitmaps, icons and dialog templates. Texts are written in UTF-8 in the tables
// and handed out as CP932 once loaded. The program registers its table once at start-up;
// the framework looks resources up by number, in the program's table and then in its own
// (FrameworkResources.h; its strings in base/FrameworkStrings.h), which is built in.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "framework/base/CString.h"
#include "framework/base/StringTable.h"
#include "framework/base/Types.h"

namespace zen::res {

// A menu item: a command (id != 0), a separator (MF_SEPARATOR) or a popup (MF_POPUP, with
// items). flags also carry MF_GRAYED, MF_DISABLED and MF_CHECKED. "&" marks the access key
// and "\t" starts the accelerator text.
struct MenuItem {
  std::string_view text;
  UINT id = 0;
  UINT flags = 0;
  std::vector<MenuItem> items;
};

struct Menu {
  UINT id = 0;
  std::vector<MenuItem> items;  // the top level: popups, and separators between them
};

struct Accelerator {
  BYTE flags = 0;  // FVIRTKEY with FSHIFT, FCONTROL, FALT
  WORD key = 0;    // virtual key
  WORD command = 0;
};

struct AcceleratorTable {
  UINT id = 0;
  std::vector<Accelerator> entries;
};

// A 16-colour image: one character per pixel, rows from the top. '0'-'9' and 'a'-'f' index
// the palette; '.' is transparent (the background of toolbar images and icons).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::string_view> rows;
};

struct Bitmap {
  UINT id = 0;
  std::span<const COLORREF, 16> palette;
  Image image;
};

struct Icon {
  UINT id = 0;
  std::span<const COLORREF, 16> palette;
  std::vector<Image> images;  // 32 x 32 and 16 x 16
};

struct Toolbar {
  UINT id = 0;
  int buttonWidth = 0;
  int buttonHeight = 0;
  UINT bitmap = 0;
  std::vector<UINT> buttons;  // command ids from left to right; ID_SEPARATOR (0) for a gap
};

enum class ControlClass { Static, Edit, Button };

// A control of a dialog template, in dialog units. style holds the class's own style bits
// (SS_*, ES_*, BS_*) and the WS_* bits. For an icon static, text is empty and icon names it.
struct DialogItem {
  ControlClass cls = ControlClass::Static;
  int id = -1;
  std::string_view text;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT icon = 0;
};

struct Dialog {
  UINT id = 0;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string_view caption;
  int fontPoints = 0;
  std::string_view fontFace;
  std::vector<DialogItem> items;  // template order, which is also the tab order
};

struct Table {
  std::span<const Menu> menus;
  std::span<const AcceleratorTable> accelerators;
  std::span<const String> strings;
  std::span<const Bitmap> bitmaps;
  std::span<const Icon> icons;
  std::span<const Toolbar> toolbars;
  std::span<const Dialog> dialogs;
};

// Registers the program's resources (a table that lives for the whole run), its strings too.
void SetTable(const Table& table);
const Table& GetTable();

const Menu* FindMenu(UINT id);
const AcceleratorTable* FindAccelerators(UINT id);
const Bitmap* FindBitmap(UINT id);
const Icon* FindIcon(UINT id);
const Toolbar* FindToolbar(UINT id);
const Dialog* FindDialog(UINT id);

}  // namespace zen::res
