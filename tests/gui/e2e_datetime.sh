#!/usr/bin/env bash
# End to end on a real X server: a right click in the text opens the context menu at the
# pointer, "日付/時間の挿入" is chosen with the keyboard, and Ctrl+S saves the file with the
# date and time between the two characters it held.
# Usage: e2e_datetime.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
zendrile=$(e2e_copy_program "$1")
file="$e2e_work/memo.txt"
printf 'ab' >"$file"
e2e_start "$zendrile" "$file"

# The caret between a and b, with one edit made and taken back so that Undo is enabled.
xdotool key --delay 80 ctrl+Home Right x BackSpace
eval "$(xdotool getwindowgeometry --shell "$(e2e_main_window)")"
stamp() { date +%Y年%m月%d日%H時%M分 | iconv -f UTF-8 -t CP932; }
early=$(stamp)
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 0.5
e2e_shot popup
# The first items: ポップアップメニュー, 元に戻す, (切り取り, ｺﾋﾟｰ, 貼り付け greyed), 日付/時間の挿入.
xdotool key --delay 150 Down Down Down Return
late=$(stamp)
sleep 0.3
xdotool key ctrl+s
e2e_shot saved

for _ in $(seq 100); do
  actual=$(e2e_hex <"$file")
  [ "$actual" = "$(printf 'a%sb' "$early" | e2e_hex)" ] && break
  [ "$actual" = "$(printf 'a%sb' "$late" | e2e_hex)" ] && break
  sleep 0.1
done
case "$actual" in
  "$(printf 'a%sb' "$early" | e2e_hex)" | "$(printf 'a%sb' "$late" | e2e_hex)") ;;
  *) echo "the saved file is not a, the date and time, b:$actual"; cat "$e2e_work/app.log"; exit 1 ;;
esac
echo "the date and time from the context menu were saved"
