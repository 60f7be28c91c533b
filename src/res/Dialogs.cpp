// Dialog templates: the about box (100), the Grep dialog (132) and the program's own dialog
// of a folder search (140). Positions and sizes are in dialog units.
#include <vector>

#include "framework/base/Constants.h"
#include "framework/resource/TemplateStyles.h"
#include "res/Resource.h"
#include "res/ResourceParts.h"

namespace zendrile::resources {
namespace {

using zen::res::ControlClass;
using zen::res::Dialog;
using zen::res::DialogItem;

using namespace zen::res::styles;

// The icon item has an empty caption and names its picture in the last field. SS_NOPREFIX on the
// version line has an "&" drawn as it is, not taken as a key mark.
Dialog AboutBox() {
  // The sunken frame, 158 by 31 at (7, 38), encloses the two-line text at (31, 43), which ends at
  // 146 across and 63 down; a longer text needs both enlarged.
  return {IDD_ABOUTBOX, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 235, 75,
          "Zendrileのﾊﾞｰｼﾞｮﾝ情報", kPoints, kFace,
          {
              {ControlClass::Static, IDC_STATIC, "", kControl | SS_ICON, 7, 7, 20, 20, IDR_ZENDRITYPE},
              {ControlClass::Static, IDC_STATIC, "Zendrile Version 1.77", kLabel | SS_NOPREFIX, 40, 9, 119, 8},
              {ControlClass::Button, IDOK, "OK", kDefaultButton | WS_GROUP, 178, 7, 50, 14},
              {ControlClass::Static, IDC_STATIC, "(C) 2026 The Zendrile Project", kLabel, 38, 21, 129, 8},
              {ControlClass::Static, IDC_STATIC, "", kControl | SS_BLACKFRAME | SS_SUNKEN, 7, 38, 158, 31},
              {ControlClass::Static, IDC_STATIC, "The Zendrile Project\nZendrile is free software", kLabel, 31,
               43, 115, 20},
          }};
}

Dialog GrepDialog() {
  // The three buttons that search or replace start disabled, while the next-window button and
  // Cancel can be used at once. The default button is the search, so Enter is not bound to a
  // replacement. The buttons stand in one column, 16 units apart from y 1 to y 65, though the
  // items are listed in another order.
  return {IDD_GREP, kDialogStyle, 0, 0, 275, 89, "置換 ( GREP機能 )", kPoints, kFace,
          {
              {ControlClass::Static, IDC_STATIC, "検索する文字列(&N):", kLabel, 7, 11, 60, 11},
              {ControlClass::Static, IDC_STATIC, "置換後の文字列(&P):", kLabel, 7, 30, 62, 11},
              {ControlClass::Edit, IDC_FIND_TEXT, "", kEdit, 80, 10, 118, 12},
              {ControlClass::Edit, IDC_REPLACE_TEXT, "", kEdit, 80, 29, 118, 12},
              {ControlClass::Button, IDC_REPLACE_ALL, "全て置換(&A)", kButton | WS_DISABLED, 204, 33, 64, 14},
              {ControlClass::Button, IDCANCEL, "キャンセル", kButton, 204, 65, 64, 14},
              {ControlClass::Button, IDC_ALL_FILES, "開いている全てのファイルを対象とする", kCheckBox, 7, 53, 128, 11},
              {ControlClass::Button, IDC_MATCH_CASE, "大文字と小文字を区別する", kCheckBox, 7, 65, 128, 11},
              {ControlClass::Button, IDC_NEXT_WINDOW, "次のｳｲﾝﾄﾞｳ", kButton, 204, 49, 64, 14},
              {ControlClass::Button, IDC_FIND_NEXT, "次を検索(&F)", kDefaultButton | WS_DISABLED, 204, 1, 64, 14},
              {ControlClass::Button, IDC_REPLACE_NEXT, "置換して次に(&R)", kButton | WS_DISABLED, 204, 17, 64, 14},
          }};
}

// Each label names the edit on its row.
Dialog FileSearchDialog() {
  // Each label comes directly before its edit, because a static's "&" key moves the focus to the
  // control after it; an item put between them would take that key. The keys N, D, B, T, S, C, X
  // and F are each used once here. The edits are 18 units apart and the check boxes 13, the last
  // ending at 98 of the 104 units. The search button starts disabled.
  return {IDD_FILE_SEARCH, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 286, 104,
          "ﾌｫﾙﾀﾞ内の検索 ( Grep )", kPoints, kFace,
          {
              {ControlClass::Static, IDC_STATIC, "検索する文字列(&N):", kLabel, 7, 10, 68, 9},
              {ControlClass::Edit, IDC_SEARCH_TEXT, "", kEdit, 78, 8, 140, 12},
              {ControlClass::Static, IDC_STATIC, "フォルダ(&D):", kLabel, 7, 28, 68, 9},
              {ControlClass::Edit, IDC_SEARCH_FOLDER, "", kEdit, 78, 26, 140, 12},
              {ControlClass::Button, IDC_BROWSE_FOLDER, "参照(&B)...", kButton, 222, 25, 56, 14},
              {ControlClass::Static, IDC_STATIC, "ファイルの種類(&T):", kLabel, 7, 46, 68, 9},
              {ControlClass::Edit, IDC_SEARCH_PATTERNS, "", kEdit, 78, 44, 140, 12},
              {ControlClass::Button, IDC_SEARCH_SUBFOLDERS, "サブフォルダも検索する(&S)", kCheckBox, 7, 62, 140, 10},
              {ControlClass::Button, IDC_SEARCH_MATCH_CASE, "大文字と小文字を区別する(&C)", kCheckBox, 7, 75, 140, 10},
              {ControlClass::Button, IDC_SEARCH_REGEX, "正規表現(&X)", kCheckBox, 7, 88, 140, 10},
              {ControlClass::Button, IDOK, "検索(&F)", kDefaultButton | WS_DISABLED, 222, 66, 56, 14},
              {ControlClass::Button, IDCANCEL, "キャンセル", kButton, 222, 83, 56, 14},
          }};
}

}  // namespace

std::span<const Dialog> Dialogs() {
  // Built once, on the first call. A dialog function does nothing until it is listed here, since
  // the list is what callers see.
  static const std::vector<Dialog> dialogs{AboutBox(), GrepDialog(), FileSearchDialog()};
  // A view of the static vector, valid until the program exits; the caller owns nothing.
  return dialogs;
}

}  // namespace zendrile::resources
