#!/usr/bin/env bash
# End to end on a real X server with openbox: a folder of CP932 files searched through the
# folder search dialog (Ctrl+G, the text typed, Enter), its results window saved with Ctrl+S
# (the results' text, UTF-8), Enter on the first result line jumping to the match in its file
# (typed over and saved), the program idle once the search is over; then a start with
# --grep, whose results window is saved the same way, and a later start with --grep from
# another folder, which hands its search to the running program over the session bus.
# Usage: e2e_file_search.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$(readlink -f "$1")
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

cp932() { iconv -f UTF-8 -t CP932; }
tree="$e2e_work/tree"
mkdir -p "$tree/sub"
printf '猫がいる\r\n猫の foo\r\n' | cp932 >"$tree/a.txt"
printf 'foo と bar\r\n' | cp932 >"$tree/sub/b.txt"
printf 'foo\0binary' >"$tree/c.dat"
# UTF-8, with a character CP932 lacks: searched, and shown, in its own encoding.
printf 'ここにも猫 \xf0\x9f\x98\x80\r\n' >"$tree/u.txt"

# e2e_save_results FILE: Ctrl+S in the active results window, FILE typed into the save
# dialog's name field.
e2e_save_results() {
  xdotool key --delay 80 ctrl+s
  sleep 1
  xdotool key --delay 80 ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key --delay 80 Return
  for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
  [ -s "$1" ] || { echo "the results were not saved"; cat "$e2e_work/app.log"; exit 1; }
}

# e2e_expect_results FILE HEADER RESULT-LINES... : the saved results hold these lines, then
# a summary of the matches found.
e2e_expect_results() {
  local file=$1 expected
  shift
  expected=$(printf '%s\r\n' "$@")
  if [ "$(head -n $# "$file")" != "$expected" ]; then
    echo "the saved results differ"
    cat "$file"
    exit 1
  fi
  local summary
  summary=$(tail -n 1 "$file")
  case "$summary" in
    "$(($# - 1)) 件 ("*" 見つかりました。"*" 秒") ;;
    *) echo "the summary says: $summary"; exit 1 ;;
  esac
}

e2e_display
e2e_session_bus
e2e_launch "$zendrile" "$tree/a.txt"
xdotool key --delay 80 ctrl+g
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "ﾌｫﾙﾀﾞ内の検索" | head -1) || true
[ -n "$dialog" ] || { echo "the folder search dialog did not open"; cat "$e2e_work/app.log"; exit 1; }
sleep 0.5
xdotool type --delay 60 "foo"
e2e_shot file-search-dialog
xdotool key --delay 80 Return
sleep 1.5
e2e_shot file-search-results

e2e_save_results "$e2e_work/results.txt"
e2e_expect_results "$e2e_work/results.txt" \
  "検索する文字列「foo」 フォルダ $tree ファイルの種類 *.* (サブフォルダも)" \
  "$tree/a.txt(2,4): 猫の foo" \
  "$tree/sub/b.txt(1,1): foo と bar"
grep -q 'バイナリ 1' "$e2e_work/results.txt" || { echo "the binary file is not counted"; exit 1; }
echo "the results saved from the dialog's search match"

# The search is over: nothing runs any more.
e2e_expect_idle "after the search"

# Enter on the first result (where the caret starts): a.txt's window with "foo" selected.
xdotool key --delay 80 Return
sleep 0.5
xdotool type --delay 60 "bar"
xdotool key --delay 80 ctrl+s
e2e_expect_file "$tree/a.txt" "$(printf '猫がいる\r\n猫の bar\r\n' | cp932 | e2e_hex)"
e2e_shot file-search-jumped
echo "the jump selected the match"

# A start with --grep: the search's results window, without subfolders unless asked.
kill "$e2e_app_pid"
wait "$e2e_app_pid" 2>/dev/null || true
e2e_launch "$zendrile" --grep "猫" "$tree" --files "*.txt"
sleep 1.5
e2e_shot file-search-command-line
e2e_save_results "$e2e_work/command-line.txt"
e2e_expect_results "$e2e_work/command-line.txt" \
  "検索する文字列「猫」 フォルダ $tree ファイルの種類 *.txt" \
  "$tree/a.txt(1,1): 猫がいる" \
  "$tree/a.txt(2,1): 猫の bar" \
  "$tree/u.txt(1,5): ここにも猫 😀"
echo "the results of --grep match"

# A later start, from the tree's folder: it hands the search over and ends, and the running
# program shows its results (FOLDER being that start's folder).
(cd "$tree" && exec "$zendrile" --grep "ここ" --files "*.txt") >"$e2e_work/second.log" 2>&1 &
second_pid=$!
for _ in $(seq 200); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$second_pid" 2>/dev/null; then echo "the second start did not end"; kill "$second_pid"; exit 1; fi
wait "$second_pid" || { echo "the second start failed"; cat "$e2e_work/second.log"; exit 1; }
[ "$(xdotool search --onlyvisible --name '^Zendrile Version 1.77$' | wc -l)" = 1 ] ||
  { echo "a second main window opened"; exit 1; }
sleep 1.5
e2e_shot file-search-handed-over
e2e_save_results "$e2e_work/handed-over.txt"
e2e_expect_results "$e2e_work/handed-over.txt" \
  "検索する文字列「ここ」 フォルダ $tree ファイルの種類 *.txt" \
  "$tree/u.txt(1,1): ここにも猫 😀"
echo "the search handed over by a later start shows in the running program"
