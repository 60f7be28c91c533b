// The framework's own texts, in Japanese, by number (FrameworkStrings.h).
#include "FrameworkStrings.h"

#include <array>

#include "Constants.h"
#include "StringTable.h"

namespace zen::res {
namespace {

// The entries aren't in numeric order (0xEF30 comes after 0xF266), so a binary search over the
// table as it stands would fail. std::to_array counts them, so a new text needs only its line here
// and its number in the header. Keep each text's placeholders in step with the arguments its
// number is documented to take. In menu and button texts "&" marks the access key and "\t" sets
// off the shortcut; in the preview commands' texts "\n" parts the prompt from the tooltip.
// AFX_IDP_RECOVERY_LEFT ends in a newline because one of the two AFX_IDP_RECOVERY_ASK_ questions
// follows it.
constexpr auto kStrings = std::to_array<String>({
    // Files.
    {AFX_IDP_FILE_NONE, "エラーは発生していません。"},
    {AFX_IDP_FILE_NOT_FOUND, "ファイル %1 が見つかりません。"},
    {AFX_IDP_FILE_BAD_PATH, "パス %1 は無効です。"},
    {AFX_IDP_FILE_TOO_MANY_OPEN, "開いているファイルが多すぎるため、%1 を開けません。"},
    {AFX_IDP_FILE_ACCESS_DENIED, "%1 へのアクセスが拒否されました。"},
    {AFX_IDP_FILE_INVALID_FILE, "%1 は開かれていないか、無効なファイルです。"},
    {AFX_IDP_FILE_REMOVE_CURRENT, "現在のディレクトリ %1 は削除できません。"},
    {AFX_IDP_FILE_DIR_FULL, "ディレクトリがいっぱいのため、%1 を作成できません。"},
    {AFX_IDP_FILE_BAD_SEEK, "%1 の読み書き位置を移動できません。"},
    {AFX_IDP_FILE_HARD_IO, "%1 の読み書き中に入出力エラーが発生しました。"},
    {AFX_IDP_FILE_SHARING, "%1 は他のプログラムが使用中です。"},
    {AFX_IDP_FILE_LOCKING, "%1 のロックされた部分にはアクセスできません。"},
    {AFX_IDP_FILE_DISK_FULL, "ディスクがいっぱいのため、%1 に書き込めません。"},
    {AFX_IDP_FILE_EOF, "%1 の終わりを越えて読み込もうとしました。"},
    {AFX_IDP_FILE_NOT_REGULAR, "%1 は通常のファイルではない (デバイスやパイプなど) ため開けません。"},
    {AFX_IDP_FILE_TOO_LARGE, "%1 は大きすぎるため開けません。開けるのは 2 GB 足らずまでのテキストです。"},
    {AFX_IDP_FILE_GENERIC, "%1 のアクセス中に予期しないエラーが発生しました。"},
    {AFX_IDS_FILE_UNNAMED, "(名前なし)"},
    {AFX_IDP_FILE_NO_COPY_KEPT, "%1\n元の内容のコピーを残せないため、書き込みませんでした。ファイルは元のままです。"},
    {AFX_IDP_FILE_NOT_PUT_BACK, "%1\n元の内容にも戻せませんでした。元の内容は %2 に残っています。"},
    {AFX_IDP_FILE_LINK_LOOP, "シンボリック リンクが循環しているため、%1 に書き込めません。"},

    // Operations that failed.
    {AFX_IDP_FAULT_UNEXPECTED, "予期しないエラーのため、操作を完了できませんでした。"},
    {AFX_IDP_FAULT_NO_MEMORY, "メモリが足りないため、操作を完了できませんでした。開いている文書はそのまま保存できます。"},
    {AFX_IDP_FAULT_TEXT_TOO_LARGE,
     "テキストが大きすぎるため、操作を完了できませんでした。扱えるのは 2 GB 足らずまでのテキストです。"},

    // Documents and their files.
    {AFX_IDP_NO_DOC_TEMPLATE, "ドキュメントの種類が登録されていません。"},
    {AFX_IDS_ALL_FILES_FILTER, "すべてのﾌｧｲﾙ (*.*)|*.*||"},
    {AFX_IDS_UNTITLED, "無題"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "ドキュメントを作成できません。"},
    {AFX_IDP_FAILED_TO_CREATE_WINDOW, "ウィンドウを作成できません。"},
    {AFX_IDP_OPEN_NO_MEMORY, "メモリが足りないため、%1 を開けません。"},
    {AFX_IDP_CHANGED_SINCE_OPENED,
     "%1 は、開いた後に他のプログラムによって変更されています。\n保存すると、その変更は失われます。上書きしますか?"},
    {AFX_IDP_FAILED_TO_SAVE, "ファイル %1 に保存できません。"},
    {AFX_IDP_FAILED_TO_OPEN, "ファイル %1 を開けません。"},
    {AFX_IDP_ASK_TO_SAVE, "%1 への変更を保存しますか?"},
    {AFX_IDP_FILE_GONE, "%1 は、他のプログラムによって削除されたか、移動されています。\n保存すると、もう一度作成されます。"},
    {AFX_IDP_FILE_CHANGED_UNSAVED,
     "%1 は、他のプログラムによって変更されています。\n読み込み直すと、保存していない変更は失われます。読み込み直しますか?"},
    {AFX_IDP_FILE_CHANGED, "%1 は、他のプログラムによって変更されています。\n読み込み直しますか?"},
    {AFX_IDS_NO_WINDOW_TO_COPY, "複写するｳｨﾝﾄﾞｳがありません"},

    // Saves cut short.
    {AFX_IDP_SAVE_INTERRUPTED,
     "%1 の保存が途中で中断されたため、ファイルが書きかけになっている可能性があります。\n"
     "保存前の内容のコピーが %2 に残っています。\n"
     "保存前の内容に戻しますか?\n\n"
     "[はい] ファイルを保存前の内容に戻します。\n"
     "[いいえ] ファイルは今のままにして、コピーを削除します。\n"
     "[キャンセル] コピーを残し、次に起動したときにもう一度尋ねます。"},
    {AFX_IDP_SAVE_COPY_KEPT, "%1\n保存前の内容のコピーは %2 に残してあります。"},

    // Unsaved work kept for the next start.
    {AFX_IDP_RECOVERY_CHANGED, "%1 は、前回の編集の後に変更されているため、変更を復元できません。"},
    {AFX_IDP_RECOVERY_CANNOT_OPEN, "%1 を開けないため、変更を復元できません。"},
    {AFX_IDP_RECOVERY_NOT_FOUND, "%1 が見つからないため、ファイルはそのままにして、変更は新しいウィンドウに復元します。"},
    {AFX_IDP_RECOVERY_UNSURE,
     "%1 は、前回の編集の後に変更されたか、前回編集していたファイルと確かめられないため、"
     "ファイルはそのままにして、変更は新しいウィンドウに復元します。"},
    {AFX_IDP_RECOVERY_READ_ONLY, "%1 には書き込めないため、ファイルはそのままにして、変更は新しいウィンドウに復元します。"},
    {AFX_IDP_RECOVERY_OPEN_ALREADY, "%1 はもう開いているため、ファイルはそのままにして、変更は新しいウィンドウに復元します。"},
    {AFX_IDP_RECOVERY_BASE_MISMATCH, "%1 の記録が元の内容と合わないため、変更を復元できません。"},
    {AFX_IDP_RECOVERY_BROKEN, "%1 の記録が壊れているため、変更を復元できません。"},
    {AFX_IDP_RECOVERY_TOO_LARGE, "%1 の記録は大きすぎる (%2) ため、変更を復元できません。この記録は削除します。"},
    {AFX_IDP_RECOVERY_LEFT, "前回 %1 が正しく終了しなかったため、%2 (%3 から) の保存されていない変更が残っています。\n"},
    {AFX_IDP_RECOVERY_ASK_OPEN,
     "復元しますか?\n\n[はい] 変更を復元して開きます。\n[いいえ] 変更を破棄します。\n"
     "[キャンセル] 次に起動したときにもう一度尋ねます。"},
    {AFX_IDP_RECOVERY_ASK_NEW_WINDOW,
     "復元しますか?\n\n[はい] 変更を新しいウィンドウに復元します。\n[いいえ] 変更を破棄します。\n"
     "[キャンセル] 次に起動したときにもう一度尋ねます。"},
    {AFX_IDP_RECOVERY_ASK_AGAIN, "%1\n記録は次に起動したときにもう一度示されます。"},
    {AFX_IDP_RECOVERY_NOT_KEPT,
     "%1 の保存されていない変更を、復元のために記録できません (記録先: %2)。\n"
     "ディスクに空きがないか、書き込めません。%3 が正しく終了しなかったときは、この変更は失われます。早めに保存してください。"},

    // A document window's system menu.
    {AFX_IDS_SYSMENU_RESTORE, "元のサイズに戻す(&R)"},
    {AFX_IDS_SYSMENU_MOVE, "移動(&M)"},
    {AFX_IDS_SYSMENU_SIZE, "サイズ変更(&S)"},
    {AFX_IDS_SYSMENU_MINIMIZE, "最小化(&N)"},
    {AFX_IDS_SYSMENU_MAXIMIZE, "最大化(&X)"},
    {AFX_IDS_SYSMENU_CLOSE, "閉じる(&C)\tCtrl+F4"},
    {AFX_IDS_SYSMENU_NEXTWINDOW, "次のウィンドウ(&T)\tCtrl+F6"},

    // The Window menu's list of windows (the item's prompt is the list's, AFX_IDS_MDICHILD).
    {AFX_IDS_MORE_WINDOWS, "その他のｳｨﾝﾄﾞｳ(&M)..."},
    {AFX_IDS_SELECT_WINDOW, "ｳｨﾝﾄﾞｳの選択"},
    {AFX_IDS_SELECT_WINDOW_LABEL, "ｱｸﾃｨﾌﾞにするｳｨﾝﾄﾞｳ(&W):"},

    // Print preview: the toolbar's buttons and their commands' prompts and tooltips; closing
    // has the string AFX_IDS_PREVIEW_CLOSE, which the program's table holds.
    {AFX_IDS_PREVIEW_PRINT, "印刷(&P)..."},
    {AFX_IDS_PREVIEW_NEXT, "次ﾍﾟｰｼﾞ(&N)"},
    {AFX_IDS_PREVIEW_PREV, "前ﾍﾟｰｼﾞ(&V)"},
    {AFX_IDS_ONEPAGE, "1 ﾍﾟｰｼﾞ(&O)"},
    {AFX_IDS_TWOPAGE, "2 ﾍﾟｰｼﾞ(&T)"},
    {AFX_IDS_PREVIEW_ZOOMIN, "拡大(&I)"},
    {AFX_IDS_PREVIEW_ZOOMOUT, "縮小(&O)"},
    {AFX_IDS_PREVIEW_CLOSE_BUTTON, "閉じる(&C)"},
    {AFX_ID_PREVIEW_PRINT, "ﾌﾟﾚﾋﾞｭｰしている文書を印刷\n印刷"},
    {AFX_ID_PREVIEW_NEXT, "次のﾍﾟｰｼﾞを表示\n次ﾍﾟｰｼﾞ"},
    {AFX_ID_PREVIEW_PREV, "前のﾍﾟｰｼﾞを表示\n前ﾍﾟｰｼﾞ"},
    {AFX_ID_PREVIEW_NUMPAGE, "1 ﾍﾟｰｼﾞ表示と 2 ﾍﾟｰｼﾞ表示の切り替え\n1 ﾍﾟｰｼﾞ/2 ﾍﾟｰｼﾞ"},
    {AFX_ID_PREVIEW_ZOOMIN, "ﾌﾟﾚﾋﾞｭｰのﾍﾟｰｼﾞを拡大\n拡大"},
    {AFX_ID_PREVIEW_ZOOMOUT, "ﾌﾟﾚﾋﾞｭｰのﾍﾟｰｼﾞを縮小\n縮小"},

    // Printing.
    {AFX_IDP_NO_PRINTER, "ﾌﾟﾘﾝﾀがｲﾝｽﾄｰﾙされていません。ﾌﾟﾘﾝﾀをｲﾝｽﾄｰﾙしてから印刷してください。"},
    {AFX_IDP_PRINT_CANNOT_START, "印刷を開始できませんでした。ﾌﾟﾘﾝﾀまたは出力先を確かめてください。"},
    {AFX_IDP_PRINT_FAILED, "印刷できませんでした。ﾌﾟﾘﾝﾀまたは出力先を確かめてください。"},
    {AFX_IDS_PRINTING_PAGE, "ﾍﾟｰｼﾞ %1"},

    // Editing.
    {AFX_IDS_TEXT_NOT_FOUND, "「%1」が見つかりません"},
    {AFX_IDS_NO_WINDOW_TO_SEARCH, "検索するｳｨﾝﾄﾞｳがありません"},
    {AFX_IDS_REPLACED_NOT_CP932, "CP932 で表せない文字を ? に置き換えました (%1 文字)"},
    {AFX_IDS_REPLACED_TABLE_FULL, "この文書にはこれ以上の文字を登録できないため ? に置き換えました (%1 文字)"},
    {AFX_IDS_ENCODING_LABEL, "文字コード(&E):"},
    {AFX_IDS_ENCODING_DETECT, "自動判別"},
    {AFX_IDP_ENCODING_READ_RAW,
     "%1 には、CP932 にない文字 (または文字でないバイト) が、ひとつの文書で扱える種類の数を超えて"
     "含まれているため、%2 として読むことができません。\nファイルのバイトはそのまま SJIS として開きます "
     "(保存しても内容は変わりません)。"},
    {AFX_IDP_ENCODING_LOSES,
     "%1 に書く文字コード %2 では表せない文字が %3 文字あります。\nそれらの文字は \"?\" として保存されます。保存しますか?"},
    {AFX_IDP_REGEX_INVALID, "正規表現が正しくありません。\n%1"},
    {AFX_IDP_REGEX_LIMIT, "正規表現の照合が上限を超えたため、検索を中止しました。\n%1"},
    {AFX_IDS_READ_ONLY_NO_REPLACE, "このｳｨﾝﾄﾞｳの文字列は置換できません"},
});

}  // namespace

// The span views the constant array without copying it, and stays valid for the whole run because
// the array has static storage. It carries the length, so callers need no end marker and no count
// of their own. FrameworkStrings.h only declares String, so code that walks the entries must also
// include StringTable.h, where the type is defined. The usage numbers AFX_IDS_USAGE and
// AFX_IDS_USAGE_JAPANESE have no entry in this span; their texts come from the program's table.
std::span<const String> FrameworkStrings() { return kStrings; }

}  // namespace zen::res
