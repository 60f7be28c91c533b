// The string table: titles, messages, indicators and the prompt of every command, loaded as
// the framework loads them (CP932).
#include <set>
#include <string>
#include <vector>

#include "ResFixture.h"
#include "framework/base/FrameworkStrings.h"

namespace {

// One string the table must hold. The text is kept in UTF-8, so the tests convert what they load
// before comparing, and a mismatch prints readably.
struct Entry {
  UINT id;
  std::string text;  // UTF-8
};

// Both the loading test and the completeness test read this list, so a string added to the
// program's table has to be added here too, or TheTableHoldsNothingElse fails. The newlines inside
// a text are part of the string and are compared like any other character. The list is built anew
// at each call.
std::vector<Entry> Expected() {
  std::vector<Entry> e{
      {100, "OLE の初期化に失敗しました。 OLE ﾗｲﾌﾞﾗﾘのﾊﾞｰｼﾞｮﾝが正しいことを確認してください。"},
      {128, "Zendrile"},
      {129, "\nZendri\nZendri\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt\nZendrile.Document\nZendri Document"},
      {57344, "Zendrile"},
      {57345, "ﾚﾃﾞｨ"},
      {32771, "検索と全てのウィンドウの文字列一括置換\n全てのウィンドウの文字列を置換する"},
      {32776, "ﾌｫﾝﾄ属性を設定\nﾌｫﾝﾄ属性"},
      {32777, "背景ｶﾗｰを変更する\n背景カラー"},
      {32778, "作業中のﾌｧｲﾙをすべて上書きして保存\nすべて保存"},
      {32779, "日付と時間の挿入\n日付/時間の挿入"},
      {32780, "次を検索"},
      {32781, "置換して次に"},
      {32787, "ｲﾝﾃﾞﾝﾄを使う\nｲﾝﾃﾞﾝﾄを使う"},
      {32790, "Zendrileﾍﾙﾌﾟ\nZendrileﾍﾙﾌﾟを表示する"},
      {32791, "前方のｳｲﾝﾄﾞｳ\n前方のｳｲﾝﾄﾞｳを表示する"},
      {32792, "後方のｳｲﾝﾄﾞｳ\n後方のｳｲﾝﾄﾞｳを表示する"},
      {32793, "直前のｳｲﾝﾄﾞｳ\n直前のｳｲﾝﾄﾞｳを表示する"},
      {32798, "ポップアップメニュータイトル"},
      {32805, "環境を初期設定に戻す\n環境を初期設定に戻す"},
      {57684, "全ての文字列を置換する"},
      {57685, "フレームクラスで子ウインドウを次のウインドウに切り替える"},
      {57694, "次のｳｲﾝﾄﾞｳに移動する\n次のウインドウ"},
      {57600, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
      {57601, "既存のﾌｧｲﾙを開く\n開く"},
      {57602, "作業中のﾌｧｲﾙを閉じる\n閉じる"},
      {57603, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
      {57604, "作業中のﾌｧｲﾙを新しい名前で保存\n名前をつけて保存"},
      {57606, "ﾌﾟﾘﾝﾀ/印刷ｵﾌﾟｼｮﾝの変更\n印刷設定"},
      {57607, "作業中のﾌｧｲﾙを印刷\n印刷"},
      {57609, "印刷ｲﾒｰｼﾞを表示\n印刷ﾌﾟﾚﾋﾞｭｰ"},
      {57634, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"},
      {57635, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り"},
      {57636, "指定した文字列の検索\n検索"},
      {57637, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"},
      {57640, "直前に行った動作を繰り返す\n繰り返し"},
      {57641, "指定した文字列を他の文字列で置換\n置換"},
      {57642, "ﾌｧｲﾙ内のすべてを選択\nすべて選択"},
      {57643, "直前に行った動作を元に戻す\n元に戻す"},
      {57648, "作業中のｳｨﾝﾄﾞｳを複写して表示\n新規ｳｨﾝﾄﾞｳ"},
      {57649, "ｳｨﾝﾄﾞｳの下部にｱｲｺﾝを整列\nｱｲｺﾝの整列"},
      {57650, "ｳｨﾝﾄﾞｳを重ねて表示\n重ねて表示"},
      {57651, "ｳｨﾝﾄﾞｳを並べて表示\n並べて表示"},
      {57664, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
      {57665, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
      {57680, "次のｳｨﾝﾄﾞｳに切り替える\n次のﾍﾟｲﾝ"},
      {57681, "前のｳｨﾝﾄﾞｳに切り替える\n前のﾍﾟｲﾝ"},
      {59392, "ﾂｰﾙ ﾊﾞｰの 表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え"},
      {59393, "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"},
      {59142, "ｶﾅ"},
      {59137, "CAP"},
      {59138, "NUM"},
      {59139, "SCRL"},
      {61184, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
      {61185, "ｳｨﾝﾄﾞｳの位置を変更"},
      {61186, "ｳｨﾝﾄﾞｳを最小化する"},
      {61187, "ｳｨﾝﾄﾞｳを最大化する"},
      {61188, "次のｳｨﾝﾄﾞｳに切り替える"},
      {61189, "前のｳｨﾝﾄﾞｳに切り替える"},
      {61190, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
      {61202, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
      {61203, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
      {61215, "指定のｳｨﾝﾄﾞｳを表示"},
      {61445, "印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞの終わり\nﾌﾟﾚﾋﾞｭｰのｷｬﾝｾﾙ"},
      // The program's own commands beyond the ones above, and its results window's template.
      {57644, "元に戻した動作をやり直す\nやり直し"},
      {32807, "作業中のﾌｧｲﾙを、文字コードを指定して開き直す\n文字コードを指定して開き直す"},
      // The encoding pane's widest name, which sets its width.
      {59143, "UTF-8 BOM"},
      {32820, "ﾌｫﾙﾀﾞ内のﾌｧｲﾙから文字列を検索\nﾌｫﾙﾀﾞ内を検索"},
      {32821, "選択した行のﾌｧｲﾙを開いて一致した箇所を選択\n結果の場所を開く"},
      {32822, "実行中のﾌｫﾙﾀﾞ内の検索を中止\n検索の中止"},
      {138, "\n検索結果\n\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt\n\n"},
      // The usage --help prints, in English and in Japanese ("%1" the command's name).
      {62112,
       "Usage: %1 [OPTION]... [FILE]...\n"
       "  or:  %1 --grep TEXT [FOLDER] [--files PATTERNS] [--subfolders] [--regex]\n"
       "         [--match-case]\n"
       "  or:  %1 --detect-encoding FILE...\n"
       "Edit plain-text files in Shift_JIS (code page 932), each in its own window.\n"
       "Without a FILE, a new empty document is opened.\n"
       "Where Zendrile runs already, they open in its main window.\n"
       "\n"
       "  --new-instance     start a separate program even where one runs\n"
       "  --help             display this help and exit\n"
       "  --version          output version information and exit\n"
       "  --detect-encoding  print the encoding of each FILE as the status bar names it\n"
       "                     (SJIS, UTF-8, UTF-8 BOM, UTF-16LE, UTF-16BE, EUC-JP, JIS)\n"
       "                     and exit\n"
       "  --grep TEXT        search the files of FOLDER (the current folder if none) for\n"
       "                     TEXT and show the matches in a window\n"
       "  --files PATTERNS   the files to search, as *.txt;*.c (default *.*)\n"
       "  --subfolders       search the subfolders too\n"
       "  --regex            TEXT is a regular expression\n"
       "  --match-case       match upper and lower case exactly\n"},
      {62113,
       "使い方: %1 [オプション] [ファイル...]\n"
       "  または: %1 --grep 文字列 [フォルダ] [--files パターン] [--subfolders] [--regex]\n"
       "          [--match-case]\n"
       "  または: %1 --detect-encoding ファイル...\n"
       "シフト JIS (コードページ 932) のテキストファイルを編集します。\n"
       "ファイルを指定しないときは新しい文書を開きます。\n"
       "すでに起動しているときは、そのメインウィンドウで開きます。\n"
       "\n"
       "  --new-instance     起動中のものとは別に起動する\n"
       "  --help             この説明を表示して終了する\n"
       "  --version          バージョンを表示して終了する\n"
       "  --detect-encoding  各ファイルの文字コードをステータスバーと同じ名前 (SJIS, UTF-8,\n"
       "                     UTF-8 BOM, UTF-16LE, UTF-16BE, EUC-JP, JIS) で表示して終了する\n"
       "  --grep 文字列      フォルダ (省略時は現在のフォルダ) のファイルから文字列を検索し、\n"
       "                     結果をウィンドウに表示する\n"
       "  --files パターン   検索するファイル (*.txt;*.c のように ; で区切る。既定は *.*)\n"
       "  --subfolders       サブフォルダも検索する\n"
       "  --regex            文字列を正規表現として検索する\n"
       "  --match-case       大文字と小文字を区別する\n"},
  };
  // Both ends are included, so 16 consecutive ids get the same text.
  for (UINT id = 57616; id <= 57631; ++id) e.push_back({id, "指定のﾌｧｲﾙを開く"});
  return e;
}

// This checks from the list to the table: a listed id must load and have exactly the listed text.
// An id the table holds beyond the list goes unnoticed here, and TheTableHoldsNothingElse catches
// it.
TEST_F(ProgramResources, EveryStringLoadsAsItsCp932Text) {
  for (const Entry& e : Expected()) {
    CString loaded;
    // An id that does not load ends the test, since there is no text to compare. A wrong text
    // below only records a failure, so one run reports the wrong texts together.
    ASSERT_TRUE(zen::res::LoadString(e.id, loaded)) << e.id;
    EXPECT_EQ(loaded.ToUtf8(), e.text) << e.id;
  }
}

// This checks from the table to the list, by ids alone; the texts are the first test's part.
TEST_F(ProgramResources, TheTableHoldsNothingElse) {
  const auto strings = zen::res::GetTable().strings;
  std::set<UINT> ids;
  // insert() returns false in its second member when the id is already there. Duplicates have to
  // be caught here, because the finished set holds an id once however often the table has it.
  for (const auto& s : strings) EXPECT_TRUE(ids.insert(s.id).second) << "string " << s.id << " appears twice";
  std::set<UINT> expected;
  for (const Entry& e : Expected()) expected.insert(e.id);
  // Comparing whole sets fails both for an id missing from the table and for one too many.
  EXPECT_EQ(ids, expected);
}

// The first test compares after a conversion to UTF-8. This one looks at the bytes as the CString
// holds them, which code counting in bytes relies on.
TEST_F(ProgramResources, LoadedTextsAreCp932Bytes) {
  CString ready;
  ASSERT_TRUE(zen::res::LoadString(57345, ready));
  // The voiced mark is a character of its own here, so the four bytes are DA, C3, DE and A8. In
  // UTF-8 the same text would take twelve.
  EXPECT_EQ(ready.str(), "\xDA\xC3\xDE\xA8");  // "ﾚﾃﾞｨ", one byte per half-width kana
  CString grep;
  ASSERT_TRUE(zen::res::LoadString(32780, grep));
  // Four full-width characters of two bytes each: 8E9F, 82F0, 8C9F and 8DF5.
  EXPECT_EQ(grep.str(), "\x8E\x9F\x82\xF0\x8C\x9F\x8D\xF5");  // "次を検索"
}

TEST_F(ProgramResources, CommandsWithoutAPromptHaveNoString) {
  // Word wrap, the in-place cancel key, direct printing, object properties and closing the
  // window with Ctrl+W show no prompt.
  for (UINT id : {32774u, 32768u, 57608u, 57860u, 32806u}) {
    // The string starts out filled so that the check for emptiness means something: a failed load
    // has to clear it. Otherwise the prompt of an earlier command could stay in a caller's string.
    CString text("left over");
    EXPECT_FALSE(zen::res::LoadString(id, text)) << id;
    EXPECT_TRUE(text.IsEmpty()) << id;
  }
}

}  // namespace

namespace {

// Walks a menu depth first and adds its command ids to the set. The set is not cleared, so a
// caller can gather several menus into one, and a command found in two places counts once. An item
// with no entries below it ends the recursion.
void CollectCommands(const std::vector<zen::res::MenuItem>& items, std::set<UINT>& out) {
  for (const auto& item : items) {
    // An item with id 0 adds nothing itself, but the entries below it are still walked.
    if (item.id != 0) out.insert(item.id);
    CollectCommands(item.items, out);
  }
}

TEST_F(ProgramResources, EveryMenuCommandButWordWrapHasAPrompt) {
  std::set<UINT> commands;
  for (const auto& menu : zen::res::GetTable().menus) CollectCommands(menu.items, commands);
  // With empty or unread menus the loop below would have nothing to check and pass; this stops the
  // test instead.
  ASSERT_GE(commands.size(), 30u);
  for (UINT id : commands) {
    CString text;
    // Comparing the two truth values checks both ways: 32774 must fail to load and any other menu
    // command must load. So another command from the list without prompts above cannot be put on a
    // menu without failing here.
    EXPECT_EQ(zen::res::LoadString(id, text), id != 32774) << id;
  }
}

// The framework's own texts are its own: the program's table holds none of their numbers, and
// no command of the program has one of them, so no prompt of its shows a framework text.
TEST_F(ProgramResources, NeitherStringsNorCommandsOfTheProgramTakeTheNumberOfAFrameworkString) {
  // Collected first, so that strings and commands can both be looked up in it.
  std::set<UINT> framework;
  for (const auto& s : zen::res::FrameworkStrings()) framework.insert(s.id);
  for (const auto& s : zen::res::GetTable().strings) EXPECT_FALSE(framework.contains(s.id)) << "string " << s.id;
  std::set<UINT> commands;
  for (const auto& menu : zen::res::GetTable().menus) CollectCommands(menu.items, commands);
  // A command may be reachable by a key or a toolbar button alone, so the menus do not give the
  // full set. Keys and buttons are added to the same set.
  for (const auto& table : zen::res::GetTable().accelerators) {
    for (const auto& key : table.entries) commands.insert(key.command);
  }
  for (const auto& bar : zen::res::GetTable().toolbars) commands.insert(bar.buttons.begin(), bar.buttons.end());
  // As above, too few commands would mean the tables were not read, and the check below would
  // prove little.
  ASSERT_GE(commands.size(), 30u);
  for (UINT id : commands) EXPECT_FALSE(framework.contains(id)) << "command " << id;
}

}  // namespace
