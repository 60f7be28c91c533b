// The dialog templates: the Grep dialog's eleven controls and the about box, as laid out in
// dialog units, with the styles that decide how each control behaves.
#include <string>
#include <vector>

#include "ResFixture.h"
#include "framework/base/Constants.h"

namespace {

using zen::res::ControlClass;
using zen::res::DialogItem;

// Pins the dialog templates to literal values: each test looks a dialog up by its number and
// compares style, caption, font and controls. The Grep dialog is checked control by control
// against a table of these structs, in template order, and its button column once more by id. The
// about box is checked by position in its item list, so reordering controls in a template fails
// these tests even when the picture stays the same.
struct Control {
  ControlClass cls;
  int id;
  std::string text;
  DWORD style;  // class style in the low word, WS_* bits (without WS_CHILD | WS_VISIBLE) above
  int x, y, cx, cy;
};

// The expected style leaves out WS_CHILD and WS_VISIBLE, which are checked apart, so the tables
// show only what differs between controls. A wrong count ends this helper before the loop could
// index past the items, but not the calling test.
void ExpectControls(const zen::res::Dialog& dialog, const std::vector<Control>& expected) {
  ASSERT_EQ(dialog.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const DialogItem& a = dialog.items[i];
    const Control& e = expected[i];
    SCOPED_TRACE("control #" + std::to_string(i + 1));
    EXPECT_EQ(a.cls, e.cls);
    EXPECT_EQ(a.id, e.id);
    EXPECT_EQ(std::string(a.text), e.text);
    EXPECT_EQ(a.style & ~(WS_CHILD | WS_VISIBLE), e.style);
    EXPECT_EQ(a.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE) << "every control is a visible child";
    // Compared as one vector so that a failure prints the whole rectangle.
    EXPECT_EQ((std::vector<int>{a.x, a.y, a.cx, a.cy}), (std::vector<int>{e.x, e.y, e.cx, e.cy}));
  }
}

TEST_F(ProgramResources, GrepDialogTemplate) {
  const zen::res::Dialog* d = zen::res::FindDialog(132);
  ASSERT_NE(d, nullptr);
  // Compared as a whole, so any added or lost style bit fails.
  EXPECT_EQ(d->style, 0x90C800C0u);
  EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{0, 0, 275, 89}));
  EXPECT_EQ(d->caption, "置換 ( GREP機能 )");
  EXPECT_EQ(d->fontPoints, 9);
  EXPECT_EQ(d->fontFace, "ＭＳ Ｐゴシック");

  // SS_LEFT and ES_LEFT are zero and only name the alignment. Labels carry no WS_TABSTOP, so the
  // Tab key passes over them.
  constexpr DWORD label = SS_LEFT | WS_GROUP;
  constexpr DWORD edit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  constexpr DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
  // Replace all, find next and replace-then-next start out disabled; cancel and next window do
  // not. Both labels have the id -1 and can be told apart only by their place in the list.
  ExpectControls(*d, {
                         {ControlClass::Static, -1, "検索する文字列(&N):", label, 7, 11, 60, 11},
                         {ControlClass::Static, -1, "置換後の文字列(&P):", label, 7, 30, 62, 11},
                         {ControlClass::Edit, 1003, "", edit, 80, 10, 118, 12},
                         {ControlClass::Edit, 1004, "", edit, 80, 29, 118, 12},
                         {ControlClass::Button, 3, "全て置換(&A)", button | WS_DISABLED, 204, 33, 64, 14},
                         {ControlClass::Button, 2, "キャンセル", button, 204, 65, 64, 14},
                         {ControlClass::Button, 1008, "開いている全てのファイルを対象とする", check, 7, 53, 128, 11},
                         {ControlClass::Button, 1011, "大文字と小文字を区別する", check, 7, 65, 128, 11},
                         {ControlClass::Button, 4, "次のｳｲﾝﾄﾞｳ", button, 204, 49, 64, 14},
                         {ControlClass::Button, 1009, "次を検索(&F)", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED, 204,
                          1, 64, 14},
                         {ControlClass::Button, 1010, "置換して次に(&R)", button | WS_DISABLED, 204, 17, 64, 14},
                     });
}

TEST_F(ProgramResources, GrepDialogButtonsFormOneColumnFromFindNextToCancel) {
  const zen::res::Dialog* d = zen::res::FindDialog(132);
  ASSERT_NE(d, nullptr);
  std::vector<int> top_to_bottom;
  const DialogItem* above = nullptr;
  // Goes through the ids in screen order and searches for each, because the template stores these
  // buttons in another order: 3, 2, 4, 1009, 1010.
  for (int id : {1009, 1010, 3, 4, 2}) {
    for (const DialogItem& item : d->items) {
      if (item.id != id) continue;
      EXPECT_EQ(item.x, 204) << id;
      if (above) {
        // A button may start at the earliest where the one above ends: 1009 spans 1 to 15 and 1010
        // starts at 17, and the others follow in the same steps of 16 down to cancel at 65.
        EXPECT_GE(item.y, above->y + above->cy) << "button " << id << " overlaps the one above";
      }
      above = &item;
      top_to_bottom.push_back(id);
    }
  }
  // The inner loop does not stop at a match, so this catches a missing id as well as one used
  // twice.
  EXPECT_EQ(top_to_bottom, (std::vector<int>{1009, 1010, 3, 4, 2}));
}

TEST_F(ProgramResources, AboutBoxTemplate) {
  const zen::res::Dialog* d = zen::res::FindDialog(100);
  ASSERT_NE(d, nullptr);
  // DS_SETFONT is masked out, so the style matches with or without it; the font itself is checked
  // below.
  EXPECT_EQ(d->style & ~DS_SETFONT, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  EXPECT_EQ(d->style & WS_VISIBLE, 0u) << "a modal box is shown by running it";
  EXPECT_EQ((std::vector<int>{d->cx, d->cy}), (std::vector<int>{235, 75}));
  EXPECT_EQ(d->caption, "Zendrileのﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(d->fontPoints, 9);
  EXPECT_EQ(d->fontFace, "ＭＳ Ｐゴシック");

  // Guards the fixed indexes 0 to 5 used from here on.
  ASSERT_EQ(d->items.size(), 6u);
  const auto& icon = d->items[0];
  // The low byte holds the kind of static control; window styles above it are not compared. The
  // picture is given by the icon number, not by the text.
  EXPECT_EQ(icon.style & 0xFF, SS_ICON);
  EXPECT_EQ(icon.icon, 129u);
  EXPECT_EQ((std::vector<int>{icon.x, icon.y, icon.cx, icon.cy}), (std::vector<int>{7, 7, 20, 20}));

  const auto& version = d->items[1];
  EXPECT_EQ(version.text, "Zendrile Version 1.77");
  // With SS_NOPREFIX an ampersand in the text is drawn as it is instead of underlining the next
  // letter.
  EXPECT_NE(version.style & SS_NOPREFIX, 0u);
  EXPECT_EQ((std::vector<int>{version.x, version.y, version.cx, version.cy}), (std::vector<int>{40, 9, 119, 8}));

  const auto& ok = d->items[2];
  EXPECT_EQ(ok.id, IDOK);
  EXPECT_EQ(ok.text, "OK");
  // The low four bits are the button type; the default push button is the one Enter presses.
  EXPECT_EQ(ok.style & 0xF, BS_DEFPUSHBUTTON);
  EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.cx, ok.cy}), (std::vector<int>{178, 7, 50, 14}));

  const auto& rights = d->items[3];
  // Only the program's name is required here; the rest of the wording may change.
  EXPECT_NE(rights.text.find("Zendrile"), std::string_view::npos);
  EXPECT_EQ((std::vector<int>{rights.x, rights.y, rights.cx, rights.cy}), (std::vector<int>{38, 21, 129, 8}));

  const auto& frame = d->items[4];
  // SS_SUNKEN lies above the low byte, so this mask takes the whole low word, unlike the icon's.
  EXPECT_EQ(frame.style & 0xFFFF, SS_BLACKFRAME | SS_SUNKEN);
  EXPECT_EQ((std::vector<int>{frame.x, frame.y, frame.cx, frame.cy}), (std::vector<int>{7, 38, 158, 31}));

  const auto& contact = d->items[5];
  EXPECT_NE(contact.text.find('\n'), std::string_view::npos) << "two lines";
  EXPECT_EQ((std::vector<int>{contact.x, contact.y, contact.cx, contact.cy}), (std::vector<int>{31, 43, 115, 20}));
  // The contact text sits inside the frame.
  EXPECT_GE(contact.x, frame.x);
  // In numbers, the text runs from 31 to 146 across and 43 to 63 down, within the frame's 7 to 165
  // and 38 to 69.
  EXPECT_GE(contact.y, frame.y);
  EXPECT_LE(contact.x + contact.cx, frame.x + frame.cx);
  EXPECT_LE(contact.y + contact.cy, frame.y + frame.cy);
}

}  // namespace
