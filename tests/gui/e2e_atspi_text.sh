#!/usr/bin/env bash
# End to end on a real X server, read as a screen reader reads it over the accessibility bus:
# the editing window is a text named after its file, whose text is the file's as the screen
# shows it (a byte that is no character as U+FFFD); the caret's offset follows the keys; a
# character typed and taken back again is announced as it happens; the line at an offset is
# read whole; and a screen reader's insertion is an edit of the document, saved as CP932. A
# folder search's results window is read the same way: a text named after the search.
# Usage: e2e_atspi_text.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_atspi.sh"
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

# "日本語" CR LF "abc", a byte that is no character, CR LF.
file="$e2e_work/memo.txt"
printf '\x93\xfa\x96\x7b\x8c\xea\r\nabc\x80\r\n' >"$file"
atspi_launch "$zendrile" "$file"
tab=$'\t'

# expect_text EXPECTED: waits for the focused text as atspi.py reads it (its role, name, caret
# offset and length, then the text).
actual=""
text_reads() {
  actual=$(atspi text Zendrile 2>&1) || true
  [ "$actual" = "$1" ]
}
expect_text() {
  e2e_poll e2e_alive text_reads "$1" && return 0
  echo "the text as a screen reader reads it differs"
  echo "expected:"
  echo "$1"
  echo "actual:"
  echo "$actual"
  cat "$e2e_work/app.log"
  exit 1
}
# keys_then_caret KEYS OFFSET: the keys pressed, then the caret's offset read.
keys_then_caret() {
  xdotool key --delay 80 $1
  expect_text "text${tab}memo.txt${tab}$2${tab}9
日本語
abc�"
}

e2e_shot atspi-text
expect_text "text${tab}memo.txt${tab}0${tab}9
日本語
abc�"
keys_then_caret "Right Right" 2
keys_then_caret "End" 3
keys_then_caret "Right" 4
keys_then_caret "ctrl+End" 9
keys_then_caret "ctrl+Home" 0

line=$(atspi line Zendrile 5)
[ "$line" = "4${tab}9${tab}abc�" ] || { echo "the line at offset 5 reads \"$line\""; exit 1; }

# A character typed at the end and taken back, as a screen reader hears it.
atspi listen Zendrile 8 >"$e2e_work/events" 2>"$e2e_work/listen.log" &
listener=$!
e2e_poll grep -qx ready "$e2e_work/events" || e2e_fail "the listener did not start" "$e2e_work/listen.log"
sleep 1.5  # the program learns of the new listener
xdotool key --delay 150 ctrl+End x BackSpace
wait "$listener" || { echo "the listener failed"; cat "$e2e_work/listen.log"; exit 1; }
heard=$(grep -vx ready "$e2e_work/events")
expected="caret${tab}9
insert${tab}9${tab}1${tab}x
caret${tab}10
delete${tab}9${tab}1${tab}x
caret${tab}9"
if [ "$heard" != "$expected" ]; then
  echo "a screen reader heard"
  echo "$heard"
  echo "instead of"
  echo "$expected"
  exit 1
fi

# A screen reader's insertion is the document's: saved as CP932.
atspi insert Zendrile 0 "新"
expect_text "text${tab}memo.txt${tab}1${tab}10
新日本語
abc�"
e2e_shot atspi-inserted
xdotool key --delay 80 ctrl+s
e2e_expect_file "$file" "$(printf '\x90\x56\x93\xfa\x96\x7b\x8c\xea\r\nabc\x80\r\n' | e2e_hex)"

kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the editing window's text, caret, changes and lines read over the accessibility bus"

# The results of --grep, with the caret on the first result line: read as any text is.
kill "$e2e_app_pid"
wait "$e2e_app_pid" 2>/dev/null || true
mkdir "$e2e_work/tree"
printf 'one\r\nthe \xe7\x8c\xab \xf0\x9f\x98\x80\r\n' >"$e2e_work/tree/u.txt"
e2e_launch "$zendrile" --grep "猫" "$e2e_work/tree"
header="検索する文字列「猫」 フォルダ $e2e_work/tree ファイルの種類 *.*"
result="$e2e_work/tree/u.txt(2,5): the 猫 😀"
summary_start="1 件 (1 ファイル) 見つかりました。1 ファイルを検索、スキップ 0。"
actual=""
for _ in $(seq 50); do
  actual=$(atspi text Zendrile 2>&1) || true
  case "$actual" in "text${tab}「猫」の検索結果${tab}"*) break ;; esac
  sleep 0.2
done
e2e_shot atspi-results
# The caret at the first result's line, after the header and its line break.
caret=$("$e2e_python" -c 'import sys; print(len(sys.argv[1]) + 1)' "$header")
first=$(printf '%s\n' "$actual" | head -1)
body=$(printf '%s\n' "$actual" | tail -n +2)
case "$first" in
  "text${tab}「猫」の検索結果${tab}${caret}${tab}"*) ;;
  *) echo "the results window reads as \"$first\""; cat "$e2e_work/app.log"; exit 1 ;;
esac
case "$body" in
  "$header"$'\n'"$result"$'\n'"$summary_start"*" 秒") ;;
  *) echo "the results window's text reads"; echo "$body"; exit 1 ;;
esac
echo "the results window's text read over the accessibility bus"
