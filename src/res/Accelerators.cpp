// Accelerator tables: the main frame's (128), the in-place container's (6) and the program's
// own keys that the main frame looks up after table 128 (137). Every entry is a virtual key.
#include <vector>

#include "framework/base/Constants.h"
#include "res/Resource.h"
#include "res/ResourceParts.h"

namespace zendrile::resources {
namespace {

using zen::res::Accelerator;
using zen::res::AcceleratorTable;

// FVIRTKEY is in each combination, so a key is a virtual-key code and no character. The letters
// can still be written 'N' or 'O', because the virtual-key codes of A to Z equal the capital
// letters' ASCII codes.
constexpr BYTE kKey = FVIRTKEY;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;
constexpr BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

// Key and command are cut to 16 bits without a warning: a command numbered 65537 would become 1.
constexpr Accelerator Entry(BYTE flags, UINT key, UINT command) {
  return {flags, static_cast<WORD>(key), static_cast<WORD>(command)};
}

}  // namespace

std::span<const AcceleratorTable> Accelerators() {
  // Two keys for one command are two entries, as Ctrl+Z and Alt+Backspace are for undo.
  // Ctrl+Shift+Z differs from Ctrl+Z by its FSHIFT bit alone, yet means redo.
  static const std::vector<AcceleratorTable> tables{
      {IDR_MAINFRAME,
       {Entry(kCtrl, 'N', ID_FILE_NEW), Entry(kCtrl, 'O', ID_FILE_OPEN), Entry(kCtrl, 'S', ID_FILE_SAVE),
        Entry(kCtrl, 'P', ID_FILE_PRINT), Entry(kCtrl, 'Z', ID_EDIT_UNDO), Entry(kCtrl, 'X', ID_EDIT_CUT),
        Entry(kCtrl, 'C', ID_EDIT_COPY), Entry(kCtrl, 'V', ID_EDIT_PASTE), Entry(kCtrl, 'A', ID_EDIT_SELECT_ALL),
        Entry(kCtrl, 'F', ID_EDIT_FIND), Entry(kCtrl, 'H', ID_EDIT_REPLACE),
        Entry(kAlt, VK_RETURN, ID_OLE_EDIT_PROPERTIES), Entry(kAlt, VK_BACK, ID_EDIT_UNDO),
        Entry(kShift, VK_DELETE, ID_EDIT_CUT), Entry(kCtrl, VK_INSERT, ID_EDIT_COPY),
        Entry(kShift, VK_INSERT, ID_EDIT_PASTE), Entry(kKey, VK_F6, ID_NEXT_PANE),
        Entry(kShift, VK_F6, ID_PREV_PANE), Entry(kKey, VK_ESCAPE, ID_CANCEL_INPLACE),
        Entry(kKey, VK_F3, ID_EDIT_REPEAT)}},
      {IDR_CNTR_INPLACE,
       {Entry(kCtrl, 'N', ID_FILE_NEW), Entry(kCtrl, 'O', ID_FILE_OPEN), Entry(kCtrl, 'P', ID_FILE_PRINT),
        Entry(kCtrl, 'S', ID_FILE_SAVE), Entry(kKey, VK_ESCAPE, ID_CANCEL_INPLACE), Entry(kKey, VK_F6, ID_NEXT_PANE),
        Entry(kShift, VK_F6, ID_PREV_PANE)}},
      {IDR_MORE_KEYS,
       {Entry(kCtrl, 'Y', ID_EDIT_REDO), Entry(kCtrlShift, 'Z', ID_EDIT_REDO), Entry(kCtrl, 'W', ID_WINDOW_CLOSE_ACTIVE),
        Entry(kCtrl, 'Q', ID_APP_EXIT), Entry(kCtrl, 'G', ID_EDIT_FILE_SEARCH)}},
  };
  // The span points into the static vector, which is built on the first call and lasts until the
  // program exits, so callers may keep it.
  return tables;
}

}  // namespace zendrile::resources
