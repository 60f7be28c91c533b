#!/usr/bin/env bash
# End to end on a real X server, read as a screen reader reads it over the accessibility bus:
# in the Grep, find and replace dialogs each edit is named after the label on its row and
# labelled by it, and every control that takes the focus has a name; Alt+P in the Grep
# dialog puts the focus on the replacement text, Alt+N back on the search text.
# Usage: e2e_atspi_dialogs.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_atspi.sh"
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

file="$e2e_work/memo.txt"
printf 'Cat cat dog\r\n' >"$file"
atspi_launch "$zendrile" "$file"
main=$(e2e_main_window)

# dialog KEYS PATTERN: the dialog that the keys open in the main window, once it shows, has
# the keyboard focus and is done opening.
dialog() {
  e2e_wait_focus "$main"
  xdotool key --delay 150 $1
  e2e_wait_dialog "$2"
  e2e_wait_quiet
}
# expect_fields TITLE EXPECTED: the window's controls as atspi.py lists them.
expect_fields() {
  local actual
  actual=$(atspi fields Zendrile "$1")
  if [ "$actual" != "$2" ]; then
    echo "the controls of $1 as a screen reader reads them differ"
    echo "expected:"
    echo "$2"
    echo "actual:"
    echo "$actual"
    exit 1
  fi
  if printf '%s\n' "$actual" | awk -F '\t' '$2 == ""' | grep -q .; then
    echo "a control of $1 has no name"
    exit 1
  fi
}
# expect_focus TITLE EXPECTED: waits for the focused control of the window to be that one.
focus_on() { actual=$(atspi focus Zendrile "$1") && [ "$actual" = "$2" ]; }
expect_focus() {
  actual=""
  e2e_poll focus_on "$1" "$2" || { echo "expected the focus on \"$2\" in $1, found \"$actual\""; exit 1; }
}
tab=$'\t'

grep_title="置換 ( GREP機能 )"
# Edit menu: with nothing selected and nothing to paste, the third item it offers is Grep.
dialog "alt+e Down Down Return" "GREP機能"
e2e_shot atspi-grep
expect_fields "$grep_title" "text${tab}検索する文字列${tab}検索する文字列(N):
text${tab}置換後の文字列${tab}置換後の文字列(P):
push button${tab}全て置換(A)
push button${tab}キャンセル
check box${tab}開いている全てのファイルを対象とする
check box${tab}大文字と小文字を区別する
push button${tab}次のｳｲﾝﾄﾞｳ
push button${tab}次を検索(F)
push button${tab}置換して次に(R)"
expect_focus "$grep_title" "text${tab}検索する文字列"
xdotool key alt+p
expect_focus "$grep_title" "text${tab}置換後の文字列"
xdotool key alt+n
expect_focus "$grep_title" "text${tab}検索する文字列"
xdotool key Escape

dialog ctrl+f "^検索$"
expect_fields "検索" "text${tab}検索する文字列${tab}検索する文字列(N):
check box${tab}単語単位で探す(W)
check box${tab}大文字と小文字を区別する(C)
check box${tab}正規表現(X)
push button${tab}次を検索(F)
push button${tab}キャンセル"
xdotool key Escape

dialog ctrl+h "^置換$"
e2e_shot atspi-replace
expect_fields "置換" "text${tab}検索する文字列${tab}検索する文字列(N):
text${tab}置換後の文字列${tab}置換後の文字列(P):
check box${tab}単語単位で探す(W)
check box${tab}大文字と小文字を区別する(C)
check box${tab}正規表現(X)
push button${tab}次を検索(F)
push button${tab}置換して次に(R)
push button${tab}すべて置換(A)
push button${tab}キャンセル"
xdotool key alt+p
expect_focus "置換" "text${tab}置換後の文字列"
xdotool key Escape

kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "every field of the Grep, find and replace dialogs is named after its label on the accessibility bus"
