/*
 * Builds the framework's three dialog templates, find, replace and printing, and serves them as a
 * table whose other kinds of resource are all empty. Each template comes from a function of its
 * own, called once when FrameworkTable first runs; the lookups in Resources.cpp fall back on the
 * result.
 */
#include "FrameworkResources.h"

#include <vector>

#include "Resources.h"
#include "TemplateStyles.h"

namespace zen::res {
namespace {

using namespace styles;

// Shared by the labels no code needs to address, so a search by this id cannot tell them apart.
constexpr int kIdStatic = -1;

Dialog FindDialog() {
  // The search button starts disabled, like the text field starts empty, and stays so until code
  // enables it.
  return {AFX_IDD_FIND, kDialogStyle, 0, 0, 262, 72, "検索", kPoints, kFace,
          {
              {ControlClass::Static, kIdStatic, "検索する文字列(&N):", kLabel, 6, 9, 64, 8},
              {ControlClass::Edit, AFX_IDC_FIND_WHAT, "", kEdit, 72, 7, 102, 12},
              {ControlClass::Button, AFX_IDC_WHOLE_WORD, "単語単位で探す(&W)", kCheckBox, 6, 28, 110, 10},
              {ControlClass::Button, AFX_IDC_MATCH_CASE, "大文字と小文字を区別する(&C)", kCheckBox, 6, 42, 130, 10},
              {ControlClass::Button, AFX_IDC_REGEX, "正規表現(&X)", kCheckBox, 6, 56, 110, 10},
              {ControlClass::Button, IDOK, "次を検索(&F)", kDefaultButton | WS_DISABLED, 180, 6, 76, 14},
              {ControlClass::Button, IDCANCEL, "キャンセル", kButton, 180, 23, 76, 14},
          }};
}

Dialog ReplaceDialog() {
  // The find dialog with one more row: the check boxes sit 22 units lower (28 becomes 50) and the
  // height grows by as much, 72 to 94. Controls common to both keep their ids.
  return {AFX_IDD_REPLACE, kDialogStyle, 0, 0, 262, 94, "置換", kPoints, kFace,
          {
              {ControlClass::Static, kIdStatic, "検索する文字列(&N):", kLabel, 6, 9, 64, 8},
              {ControlClass::Edit, AFX_IDC_FIND_WHAT, "", kEdit, 72, 7, 102, 12},
              {ControlClass::Static, kIdStatic, "置換後の文字列(&P):", kLabel, 6, 26, 64, 8},
              {ControlClass::Edit, AFX_IDC_REPLACE_WITH, "", kEdit, 72, 24, 102, 12},
              {ControlClass::Button, AFX_IDC_WHOLE_WORD, "単語単位で探す(&W)", kCheckBox, 6, 50, 110, 10},
              {ControlClass::Button, AFX_IDC_MATCH_CASE, "大文字と小文字を区別する(&C)", kCheckBox, 6, 64, 130, 10},
              {ControlClass::Button, AFX_IDC_REGEX, "正規表現(&X)", kCheckBox, 6, 78, 110, 10},
              {ControlClass::Button, IDOK, "次を検索(&F)", kDefaultButton | WS_DISABLED, 180, 6, 76, 14},
              {ControlClass::Button, AFX_IDC_REPLACE, "置換して次に(&R)", kButton | WS_DISABLED, 180, 23, 76, 14},
              {ControlClass::Button, AFX_IDC_REPLACE_ALL, "すべて置換(&A)", kButton | WS_DISABLED, 180, 40, 76, 14},
              {ControlClass::Button, IDCANCEL, "キャンセル", kButton, 180, 57, 76, 14},
          }};
}

// No close box: the job is cancelled with the button only.
Dialog PrintingDialog() {
  // kDialogStyle less WS_SYSMENU, the bit that brings the close box.
  constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
  // The document and page lines start empty and have ids of their own, so that they can be filled
  // in.
  return {AFX_IDD_PRINTING, kStyle, 0, 0, 160, 70, "印刷中", kPoints, kFace,
          {
              {ControlClass::Static, AFX_IDC_PRINT_DOCUMENT, "", kControl | SS_LEFT, 5, 8, 150, 8},
              {ControlClass::Static, kIdStatic, "を印刷しています。", kControl | SS_LEFT, 5, 20, 150, 8},
              {ControlClass::Static, AFX_IDC_PRINT_PAGE, "", kControl | SS_LEFT, 5, 32, 150, 8},
              {ControlClass::Button, IDCANCEL, "ｷｬﾝｾﾙ", kDefaultButton, 55, 48, 50, 14},
          }};
}

}  // namespace

const Table& FrameworkTable() {
  // Static because the table holds only a span over this vector; it must be built before the table
  // and outlive it.
  static const std::vector<Dialog> dialogs{FindDialog(), ReplaceDialog(), PrintingDialog()};
  static const Table table{{}, {}, {}, {}, {}, {}, dialogs};
  return table;
}

}  // namespace zen::res
