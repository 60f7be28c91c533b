// The menus as a user sees them: every item's text, command and state, in order.
#include <string>
#include <vector>

#include "ResFixture.h"
#include "framework/base/Constants.h"

namespace {

using zen::res::MenuItem;

// One line of a menu outline: depth 0 for the menu bar, 1 for items of its popups.
struct Line {
  int depth;
  std::string text;
  UINT id;
  UINT flags;
  // Compares all four fields, so an item with the right text but another command, state or depth
  // is a mismatch.
  friend bool operator==(const Line&, const Line&) = default;
};

// Lets a failed comparison print a readable line, indented two spaces a level: {1, "X", 5, 0}
// prints as "X" 5 flags 0 after two spaces.
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << std::string(static_cast<std::size_t>(l.depth) * 2, ' ') << '"' << l.text << "\" " << l.id << " flags "
            << l.flags;
}

// Walks the tree depth first, adding each item before the items of its popup, which gives the
// order a reader sees from top to bottom. An item with no items of its own ends the recursion.
void Flatten(const std::vector<MenuItem>& items, int depth, std::vector<Line>& out) {
  for (const MenuItem& item : items) {
    // The text is copied into a std::string, so an outline doesn't depend on the table's storage.
    out.push_back({depth, std::string(item.text), item.id, item.flags});
    Flatten(item.items, depth + 1, out);
  }
}

std::vector<Line> Outline(UINT menu) {
  const zen::res::Menu* m = zen::res::FindMenu(menu);
  // An unknown menu gives an empty outline, which the test reports as a wrong number of lines
  // instead of crashing.
  if (!m) return {};
  std::vector<Line> out;
  Flatten(m->items, 0, out);
  return out;
}

// Short names keep the outlines below readable. Grayed and disabled are different flags, so an
// item that is disabled without being grayed has to be listed with D and not G.
constexpr UINT P = MF_POPUP;
constexpr UINT G = MF_GRAYED;
constexpr UINT D = MF_DISABLED;
// A separator inside a popup. It is defined ahead of the test instantiation because Cases() copies
// it and it must have been constructed by then. Separators on the menu bar itself have depth 0 and
// are written out in full, as in menu 6.
const Line S1{1, "", 0, MF_SEPARATOR};

// A menu's id and its whole outline, one Line for each item, separators included.
struct MenuCase {
  UINT id;
  std::vector<Line> expected;
};

// The expected outlines, in the order Flatten produces. The depth alone ties an item to its popup:
// lines of depth 1 belong to the nearest line of depth 0 above them. An item added to a menu needs
// its line at the same position here.
std::vector<MenuCase> Cases() {
  // Popups have id 0 and the flag P, because they open a list and give no command. A tab in a text
  // separates the label from the shortcut shown beside it; that shortcut is only text here, and
  // the keys themselves are checked in the accelerator tests.
  return {
      {128,
       {{0, "ﾌｧｲﾙ(&F)", 0, P},
        {1, "新規作成(&N)\tCtrl+N", 57600, 0},
        {1, "開く(&O)...\tCtrl+O", 57601, 0},
        S1,
        {1, "ﾌﾟﾘﾝﾀの設定(&R)...", 57606, 0},
        S1,
        {1, "最近使ったﾌｧｲﾙ", 57616, G},
        S1,
        {1, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665, 0},
        {0, "表示(&V)", 0, P},
        {1, "ﾂｰﾙ ﾊﾞｰ(&T)", 59392, 0},
        {1, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", 59393, 0},
        {0, "ﾍﾙﾌﾟ(&H)", 0, P},
        {1, "Zendrile のﾊﾞｰｼﾞｮﾝ情報(&A)...", 57664, 0}}},
      {129,
       {{0, "ﾌｧｲﾙ(&F)", 0, P},
        {1, "新規作成(&N)\tCtrl+N", 57600, 0},
        {1, "開く(&O)...\tCtrl+O", 57601, 0},
        {1, "閉じる(&C)", 57602, 0},
        S1,
        {1, "上書き保存(&S)\tCtrl+S", 57603, 0},
        {1, "名前を付けて保存(&A)...", 57604, 0},
        {1, "すべて保存", 32778, 0},
        S1,
        {1, "ﾌﾟﾘﾝﾀの設定(&R)...", 57606, 0},
        {1, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", 57609, 0},
        {1, "印刷(&P)...\tCtrl+P", 57607, 0},
        S1,
        {1, "最近使ったﾌｧｲﾙ", 57616, G},
        S1,
        {1, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665, 0},
        // The program's own item, below one separator after the others.
        S1,
        {1, "文字コードを指定して開き直す(&E)...", 32807, 0},
        {0, "編集(&E)", 0, P},
        {1, "元に戻す(&U)\tCtrl+Z", 57643, 0},
        S1,
        {1, "切り取り(&T)\tCtrl+X", 57635, 0},
        {1, "ｺﾋﾟｰ(&C)\tCtrl+C", 57634, 0},
        {1, "貼り付け(&P)\tCtrl+V", 57637, 0},
        S1,
        {1, "すべて選択(&L)\tCtrl+A", 57642, 0},
        S1,
        {1, "検索(&F)...\tCtrl+F", 57636, 0},
        {1, "検索・置換( Grep機能 )", 32771, 0},
        S1,
        {1, "日付/時間の挿入", 32779, 0},
        // The program's own items, below one separator after the others.
        S1,
        {1, "やり直し(&Y)\tCtrl+Y", 57644, 0},
        {1, "ﾌｫﾙﾀﾞ内を検索(&G)...\tCtrl+G", 32820, 0},
        {0, "表示(&V)", 0, P},
        {1, "ﾂｰﾙ ﾊﾞｰ(&T)", 59392, 0},
        {1, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", 59393, 0},
        S1,
        {1, "ﾌｫﾝﾄ属性の設定(&S)...", 32776, 0},
        {1, "背景ｶﾗｰの変更(&C)...", 32777, 0},
        {1, "環境を初期設定に戻す", 32805, 0},
        S1,
        {1, "ｲﾝﾃﾞﾝﾄを使う", 32787, 0},
        {1, "ﾜｰﾄﾞﾗｯﾌﾟ(&W)", 32774, 0},
        {0, "ｳｨﾝﾄﾞｳ(&W)", 0, P},
        {1, "新しいｳｨﾝﾄﾞｳを開く(&N)", 57648, 0},
        {1, "重ねて表示(&C)", 57650, 0},
        {1, "並べて表示(&T)", 57651, 0},
        {1, "ｱｲｺﾝの整列(&A)", 57649, 0},
        S1,
        {1, "前方のｳｲﾝﾄﾞｳ", 32791, D},
        {1, "後方のｳｲﾝﾄﾞｳ", 32792, D},
        {1, "直前のｳｲﾝﾄﾞｳ", 32793, D},
        {0, "ﾍﾙﾌﾟ(&H)", 0, P},
        {1, "Zendrileﾍﾙﾌﾟ", 32790, 0},
        {1, "Zendrile のﾊﾞｰｼﾞｮﾝ情報(&A)...", 57664, 0}}},
      {6,
       {{0, "ﾌｧｲﾙ(&F)", 0, P},
        {1, "新規作成(&N)\tCtrl+N", 57600, 0},
        {1, "開く(&O)...\tCtrl+O", 57601, 0},
        {1, "閉じる(&C)", 57602, 0},
        {1, "上書き保存(&S)\tCtrl+S", 57603, 0},
        {1, "名前を付けて保存(&A)...", 57604, 0},
        S1,
        {1, "印刷(&P)...\tCtrl+P", 57607, 0},
        {1, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", 57609, 0},
        {1, "ﾌﾟﾘﾝﾀの設定(&R)...", 57606, 0},
        S1,
        {1, "最近使ったﾌｧｲﾙ", 57616, G},
        S1,
        {1, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665, 0},
        {0, "", 0, MF_SEPARATOR},
        {0, "", 0, MF_SEPARATOR},
        {0, "ｳｨﾝﾄﾞｳ(&W)", 0, P},
        {1, "新しいｳｨﾝﾄﾞｳを開く(&N)", 57648, 0},
        {1, "重ねて表示(&C)", 57650, 0},
        {1, "並べて表示(&T)", 57651, 0},
        {1, "ｱｲｺﾝの整列(&A)", 57649, 0}}},
      {136,
       {{0, "", 0, P},
        {1, "ポップアップメニュー", 32798, 0},
        S1,
        {1, "元に戻す(&U)\tCtrl+Z", 57643, 0},
        S1,
        {1, "切り取り(&T)\tCtrl+X", 57635, 0},
        {1, "ｺﾋﾟｰ(&C)\tCtrl+C", 57634, 0},
        {1, "貼り付け(&P)\tCtrl+V", 57637, 0},
        {1, "日付/時間の挿入", 32779, 0},
        S1,
        {1, "すべて選択(&L)\tCtrl+A", 57642, 0},
        S1,
        {1, "検索(&F)...\tCtrl+F", 57636, 0},
        {1, "次を検索(&I)\tF3", 57640, 0},
        {1, "置換(&R)...\tCtrl+H", 57641, 0},
        {1, "検索・置換( Grep機能 )", 32771, 0},
        S1,
        {1, "やり直し(&Y)\tCtrl+Y", 57644, 0}}},
      // The program's own menu bar of a folder search's results window.
      {138,
       {{0, "ﾌｧｲﾙ(&F)", 0, P},
        {1, "新規作成(&N)\tCtrl+N", 57600, 0},
        {1, "開く(&O)...\tCtrl+O", 57601, 0},
        {1, "閉じる(&C)", 57602, 0},
        S1,
        {1, "名前を付けて保存(&A)...", 57604, 0},
        {1, "すべて保存", 32778, 0},
        S1,
        {1, "最近使ったﾌｧｲﾙ", 57616, G},
        S1,
        {1, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665, 0},
        {0, "編集(&E)", 0, P},
        {1, "ｺﾋﾟｰ(&C)\tCtrl+C", 57634, 0},
        S1,
        {1, "すべて選択(&L)\tCtrl+A", 57642, 0},
        S1,
        {1, "検索(&F)...\tCtrl+F", 57636, 0},
        {1, "次を検索(&I)\tF3", 57640, 0},
        S1,
        {1, "ﾌｫﾙﾀﾞ内を検索(&G)...\tCtrl+G", 32820, 0},
        {1, "結果の場所を開く(&O)\tEnter", 32821, 0},
        {1, "検索の中止(&S)\tEsc", 32822, 0},
        {0, "表示(&V)", 0, P},
        {1, "ﾂｰﾙ ﾊﾞｰ(&T)", 59392, 0},
        {1, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", 59393, 0},
        {0, "ｳｨﾝﾄﾞｳ(&W)", 0, P},
        {1, "新しいｳｨﾝﾄﾞｳを開く(&N)", 57648, 0},
        {1, "重ねて表示(&C)", 57650, 0},
        {1, "並べて表示(&T)", 57651, 0},
        {1, "ｱｲｺﾝの整列(&A)", 57649, 0},
        S1,
        {1, "前方のｳｲﾝﾄﾞｳ", 32791, D},
        {1, "後方のｳｲﾝﾄﾞｳ", 32792, D},
        {1, "直前のｳｲﾝﾄﾞｳ", 32793, D},
        {0, "ﾍﾙﾌﾟ(&H)", 0, P},
        {1, "Zendrile のﾊﾞｰｼﾞｮﾝ情報(&A)...", 57664, 0}}},
  };
}

// GoogleTest finds this by the argument's type and uses it to describe a parameter. Without it,
// the parameter would be printed as raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << "menu " << c.id; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class MenuTest : public ProgramResources, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTest, ItemsInOrderWithTextsCommandsAndStates) {
  const MenuCase& c = GetParam();
  const std::vector<Line> actual = Outline(c.id);
  // Has to stop the test on a mismatch, because the loop indexes both vectors by the length of the
  // first. With equal lengths, the loop goes on after a difference and reports each line that
  // differs.
  ASSERT_EQ(actual.size(), c.expected.size()) << "menu " << c.id;
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], c.expected[i]) << "menu " << c.id << " line " << i;
}

// The generated names, such as Menu128, must be unique within the suite, so a menu id can appear
// in only one case. They may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ProgramMenus, MenuTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param_info) { return "Menu" + std::to_string(param_info.param.id); });

// The outlines compare texts as the table stores them; this checks them after zen::res::Text has
// converted them. The first is 8 bytes long, four for the kana and four for "(&F)", where UTF-8
// would need three bytes for each kana.
TEST_F(ProgramResources, MenuTextsLoadAsCp932WithSingleByteHalfWidthKana) {
  // The first item of the menu bar, whose own first item is read below. Using at() makes an empty
  // list throw, which fails the test, instead of reading out of bounds.
  const MenuItem& file = zen::res::FindMenu(128)->items.at(0);
  // "ﾌｧｲﾙ(&F)": four half-width katakana, one byte each in CP932.
  EXPECT_EQ(zen::res::Text(file.text).str(), "\xCC\xA7\xB2\xD9(&F)");
  // "新規作成(&N)\tCtrl+N": four double-byte characters, then ASCII with the tab kept.
  EXPECT_EQ(zen::res::Text(file.items.at(0).text).str(), "\x90\x56\x8B\x4B\x8D\xEC\x90\xAC(&N)\tCtrl+N");
}

// The null result is what Outline relies on to tell a menu that doesn't exist from one that does.
TEST_F(ProgramResources, UnknownMenuIsNotFound) { EXPECT_EQ(zen::res::FindMenu(130), nullptr); }

}  // namespace
