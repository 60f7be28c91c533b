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
stamp() { date +%Y年%m月%d日%H時%M分; }
early=$(stamp)
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
e2e_wait_menu
e2e_shot popup
# The first items: ポップアップメニュー, 元に戻す, (切り取り, ｺﾋﾟｰ, 貼り付け greyed), 日付/時間の挿入.
xdotool key --delay 150 Down Down Down Return
e2e_wait_menu_closed
xdotool key ctrl+s
e2e_shot saved

# The file: a, a date and time between the start and the save, b.
saved_stamp() {
  inserted=$(iconv -f CP932 -t UTF-8 <"$file" 2>/dev/null) || return 1
  [[ "$inserted" =~ ^a([0-9]{4}年[0-9]{2}月[0-9]{2}日[0-9]{2}時[0-9]{2}分)b$ ]]
}
e2e_poll saved_stamp || e2e_fail "the saved file is not a, the date and time, b: $(e2e_hex <"$file")"
late=$(stamp)
inserted=${BASH_REMATCH[1]}
# Their digits alone, as numbers, are in the order of the times.
digits() { echo "${1//[^0-9]/}"; }
[ "$(digits "$early")" -le "$(digits "$inserted")" ] && [ "$(digits "$inserted")" -le "$(digits "$late")" ] ||
  e2e_fail "the date and time $inserted is not between $early and $late"
echo "the date and time from the context menu were saved: $inserted"
