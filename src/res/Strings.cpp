// The string table: titles, the document template's description, fixed messages, the
// status-bar indicators, the prompt of every command ("prompt\ntooltip") and the usage that
// --help prints ("%1" the command's name).
#include <array>

#include "framework/base/Constants.h"
#include "framework/base/FrameworkStrings.h"
#include "res/Resource.h"
#include "res/ResourceParts.h"

namespace zendrile::resources {
namespace {

using zen::res::String;

// Shared by the sixteen entries ID_FILE_MRU_FILE1 + 0 to + 15, so that every place in the list of
// recent files shows the same prompt. A longer list would need further entries, since each number
// is looked up as its own string. The text has no \n and therefore gives a prompt without a
// tooltip. The view refers to a string literal, which lives for the whole run, so the entries can
// share it without owning anything.
constexpr std::string_view kRecentFile = "指定のﾌｧｲﾙを開く";

// The array's length comes from the entries, so one can be added without changing a count. The
// meaning of \n depends on the entry. In a command's string it parts prompt and tooltip:
// ID_FILE_SAVE has the tooltip "保存". In the document strings IDR_ZENDRITYPE and IDR_RESULTSTYPE,
// six of them part seven fields, and an empty field keeps its \n so that the later ones stay in
// place: ".txt" is the fifth in both. In the usage texts it ends a line. Both usage texts describe
// the same options, so a new option belongs in each, with the %1 kept.
constexpr auto kStrings = std::to_array<String>({
    // Titles, the document type and fixed messages.
    {IDP_OLE_INIT_FAILED, "OLE の初期化に失敗しました。 OLE ﾗｲﾌﾞﾗﾘのﾊﾞｰｼﾞｮﾝが正しいことを確認してください。"},
    {IDR_MAINFRAME, "Zendrile"},
    {IDR_ZENDRITYPE, "\nZendri\nZendri\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt\nZendrile.Document\nZendri Document"},
    {AFX_IDS_APP_TITLE, "Zendrile"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},

    // The program's own commands.
    {ID_EDIT_GREP, "検索と全てのウィンドウの文字列一括置換\n全てのウィンドウの文字列を置換する"},
    {ID_VIEW_FONT, "ﾌｫﾝﾄ属性を設定\nﾌｫﾝﾄ属性"},
    {ID_VIEW_BACKCOLOR, "背景ｶﾗｰを変更する\n背景カラー"},
    {ID_FILE_SAVE_ALL, "作業中のﾌｧｲﾙをすべて上書きして保存\nすべて保存"},
    {ID_EDIT_INSERT_DATETIME, "日付と時間の挿入\n日付/時間の挿入"},
    {ID_GREP_FIND_NEXT, "次を検索"},
    {ID_GREP_REPLACE_NEXT, "置換して次に"},
    {ID_VIEW_AUTOINDENT, "ｲﾝﾃﾞﾝﾄを使う\nｲﾝﾃﾞﾝﾄを使う"},
    {ID_HELP_OPEN, "Zendrileﾍﾙﾌﾟ\nZendrileﾍﾙﾌﾟを表示する"},
    {ID_WINDOW_FORWARD, "前方のｳｲﾝﾄﾞｳ\n前方のｳｲﾝﾄﾞｳを表示する"},
    {ID_WINDOW_BACKWARD, "後方のｳｲﾝﾄﾞｳ\n後方のｳｲﾝﾄﾞｳを表示する"},
    {ID_WINDOW_PREVIOUS, "直前のｳｲﾝﾄﾞｳ\n直前のｳｲﾝﾄﾞｳを表示する"},
    {ID_POPUP_TITLE, "ポップアップメニュータイトル"},
    {ID_VIEW_RESET, "環境を初期設定に戻す\n環境を初期設定に戻す"},
    {ID_GREP_REPLACE_ALL, "全ての文字列を置換する"},
    {ID_GREP_CHAIN_NEXT, "フレームクラスで子ウインドウを次のウインドウに切り替える"},
    {ID_WINDOW_NEXT_CHILD, "次のｳｲﾝﾄﾞｳに移動する\n次のウインドウ"},

    // The framework's standard commands.
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    {ID_FILE_CLOSE, "作業中のﾌｧｲﾙを閉じる\n閉じる"},
    {ID_FILE_SAVE, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
    {ID_FILE_SAVE_AS, "作業中のﾌｧｲﾙを新しい名前で保存\n名前をつけて保存"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀ/印刷ｵﾌﾟｼｮﾝの変更\n印刷設定"},
    {ID_FILE_PRINT, "作業中のﾌｧｲﾙを印刷\n印刷"},
    {ID_FILE_PRINT_PREVIEW, "印刷ｲﾒｰｼﾞを表示\n印刷ﾌﾟﾚﾋﾞｭｰ"},
    {ID_FILE_MRU_FILE1 + 0, kRecentFile},
    {ID_FILE_MRU_FILE1 + 1, kRecentFile},
    {ID_FILE_MRU_FILE1 + 2, kRecentFile},
    {ID_FILE_MRU_FILE1 + 3, kRecentFile},
    {ID_FILE_MRU_FILE1 + 4, kRecentFile},
    {ID_FILE_MRU_FILE1 + 5, kRecentFile},
    {ID_FILE_MRU_FILE1 + 6, kRecentFile},
    {ID_FILE_MRU_FILE1 + 7, kRecentFile},
    {ID_FILE_MRU_FILE1 + 8, kRecentFile},
    {ID_FILE_MRU_FILE1 + 9, kRecentFile},
    {ID_FILE_MRU_FILE1 + 10, kRecentFile},
    {ID_FILE_MRU_FILE1 + 11, kRecentFile},
    {ID_FILE_MRU_FILE1 + 12, kRecentFile},
    {ID_FILE_MRU_FILE1 + 13, kRecentFile},
    {ID_FILE_MRU_FILE1 + 14, kRecentFile},
    {ID_FILE_MRU_FILE1 + 15, kRecentFile},
    {ID_EDIT_COPY, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"},
    {ID_EDIT_CUT, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り"},
    {ID_EDIT_FIND, "指定した文字列の検索\n検索"},
    {ID_EDIT_PASTE, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"},
    {ID_EDIT_REPEAT, "直前に行った動作を繰り返す\n繰り返し"},
    {ID_EDIT_REPLACE, "指定した文字列を他の文字列で置換\n置換"},
    {ID_EDIT_SELECT_ALL, "ﾌｧｲﾙ内のすべてを選択\nすべて選択"},
    {ID_EDIT_UNDO, "直前に行った動作を元に戻す\n元に戻す"},
    {ID_WINDOW_NEW, "作業中のｳｨﾝﾄﾞｳを複写して表示\n新規ｳｨﾝﾄﾞｳ"},
    {ID_WINDOW_ARRANGE, "ｳｨﾝﾄﾞｳの下部にｱｲｺﾝを整列\nｱｲｺﾝの整列"},
    {ID_WINDOW_CASCADE, "ｳｨﾝﾄﾞｳを重ねて表示\n重ねて表示"},
    {ID_WINDOW_TILE_HORZ, "ｳｨﾝﾄﾞｳを並べて表示\n並べて表示"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {ID_NEXT_PANE, "次のｳｨﾝﾄﾞｳに切り替える\n次のﾍﾟｲﾝ"},
    {ID_PREV_PANE, "前のｳｨﾝﾄﾞｳに切り替える\n前のﾍﾟｲﾝ"},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの 表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"},

    // Status-bar indicators.
    {ID_INDICATOR_KANA, "ｶﾅ"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},

    // The system menu's items and leaving print preview.
    {AFX_IDS_SCSIZE, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
    {AFX_IDS_SCMOVE, "ｳｨﾝﾄﾞｳの位置を変更"},
    {AFX_IDS_SCMINIMIZE, "ｳｨﾝﾄﾞｳを最小化する"},
    {AFX_IDS_SCMAXIMIZE, "ｳｨﾝﾄﾞｳを最大化する"},
    {AFX_IDS_SCNEXTWINDOW, "次のｳｨﾝﾄﾞｳに切り替える"},
    {AFX_IDS_SCPREVWINDOW, "前のｳｨﾝﾄﾞｳに切り替える"},
    {AFX_IDS_SCCLOSE, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
    {AFX_IDS_SCRESTORE, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
    {AFX_IDS_SCTASKLIST, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
    {AFX_IDS_MDICHILD, "指定のｳｨﾝﾄﾞｳを表示"},
    {AFX_IDS_PREVIEW_CLOSE, "印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞの終わり\nﾌﾟﾚﾋﾞｭｰのｷｬﾝｾﾙ"},

    // The program's own commands beyond the ones above.
    {ID_EDIT_REDO, "元に戻した動作をやり直す\nやり直し"},
    {ID_FILE_REOPEN_ENCODING, "作業中のﾌｧｲﾙを、文字コードを指定して開き直す\n文字コードを指定して開き直す"},
    {ID_INDICATOR_ENCODING, "UTF-8 BOM"},
    {ID_EDIT_FILE_SEARCH, "ﾌｫﾙﾀﾞ内のﾌｧｲﾙから文字列を検索\nﾌｫﾙﾀﾞ内を検索"},
    {ID_SEARCH_OPEN_RESULT, "選択した行のﾌｧｲﾙを開いて一致した箇所を選択\n結果の場所を開く"},
    {ID_SEARCH_STOP, "実行中のﾌｫﾙﾀﾞ内の検索を中止\n検索の中止"},
    {IDR_RESULTSTYPE, "\n検索結果\n\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt\n\n"},

    // The command line's usage.
    {AFX_IDS_USAGE,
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
    {AFX_IDS_USAGE_JAPANESE,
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
});

}  // namespace

// The array is a constant with static storage, so the span is valid at any time, with no building
// on a first call as in Menus(). The entries are grouped by subject and not sorted by number:
// ID_FILE_REOPEN_ENCODING (32807) is followed by ID_INDICATOR_ENCODING (59143) and then
// ID_EDIT_FILE_SEARCH (32820). A search that relies on ascending numbers would miss entries. The
// compiler accepts a number entered twice, so a new entry's number must be checked against the
// table by hand.
std::span<const String> Strings() { return kStrings; }

}  // namespace zendrile::resources
