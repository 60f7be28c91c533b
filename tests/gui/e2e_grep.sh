#!/usr/bin/env bash
# End to end on a real X server: two CP932 files open, the Grep dialog opened from the Edit
# menu, the search text typed, the Japanese replacement pasted from the clipboard, the
# all-files box ticked, replace all clicked, both files saved; their bytes must be those of
# the same replacement done by sed on copies.
# Usage: e2e_grep.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_lib.sh"
command -v xclip >/dev/null || { echo "skipped: xclip is not installed"; exit 77; }

# A copy of the program of its own, so that its settings file (all files off to start with)
# lies in this run's directory.
cp "$zendrile" "$e2e_work/zendrile"
printf '12,,255,255,255,0,0,0,0' >"$e2e_work/Zendrile.ini"

cp932() { iconv -f UTF-8 -t CP932; }
first="$e2e_work/first.txt"
second="$e2e_work/second.txt"
printf '検索の例: 検索 abc 検索\r\n二行目は検索ソフト\r\n' | cp932 >"$first"
printf '別のファイルで検索する\r\n検索\r\n最後の行' | cp932 >"$second"
# The expected bytes: sed on copies, byte for byte (the C locale).
find=$(printf '検索' | cp932)
replace=$(printf '置換後' | cp932)
LC_ALL=C sed "s/$find/$replace/g" "$first" >"$e2e_work/first.expected"
LC_ALL=C sed "s/$find/$replace/g" "$second" >"$e2e_work/second.expected"

# With a window manager where there is one, so that the dialog's place above the main
# window can be checked: started after the program, which is then already on the screen.
e2e_start "$e2e_work/zendrile" "$first"
main=$(e2e_main_window)
if command -v openbox >/dev/null; then
  openbox >"$e2e_work/openbox.log" 2>&1 &
  e2e_wm_pid=$!
  e2e_wait_until "openbox to start" e2e_wm_ready
  managed() { xprop -root _NET_CLIENT_LIST | grep -q "$(printf '0x%x' "$main")"; }
  e2e_wait_until "openbox to manage the main window" managed
fi

# The second file through the open dialog: its path typed into the file name field.
e2e_open "$second"
e2e_shot grep-two-files

# Edit menu: with nothing selected and nothing to paste, the first item it offers is select
# all, then find, then the Grep item.
xdotool key --delay 150 alt+e Down Down Return
e2e_wait_dialog "GREP機能"
dialog=$e2e_dialog

# Left alone with the dialog open, the editor uses next to no CPU (at most 5 % of a core over
# two seconds: 10 of the 200 clock ticks there are). Measured before another program owns the
# clipboard.
e2e_wait_quiet
idle=$(e2e_cpu_percent 2)
[ "$idle" -le 500 ] || { echo "the editor used $((idle / 100)).$((idle % 100 / 10)) % of a core while idle"; exit 1; }
# The find edit has the focus: both texts pasted through the clipboard, since keys typed
# for characters outside the X keymap are remapped on the fly and can be lost on a busy machine.
printf '検索' | e2e_offer_clipboard
xdotool key --delay 80 ctrl+v
xdotool key --delay 80 Tab
e2e_wait_quiet  # pasted, before the clipboard changes
printf '置換後' | e2e_offer_clipboard
xdotool key --delay 80 ctrl+v
# Clicks on the dialog's controls, at their places in the template (275 x 89 dialog units
# over the dialog's client area): the all-files box (7, 53, 128 x 11), then replace all
# (204, 33, 64 x 14).
client=$(xwininfo -id "$dialog")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$client")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$client")
WIDTH=$(sed -n 's/.*Width: *//p' <<<"$client")
HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$client")
click_at() { xdotool mousemove $((X + WIDTH * $1 / 275)) $((Y + HEIGHT * $2 / 89)) click 1; }
click_at 40 58
e2e_shot grep-dialog-filled
click_at 236 40
e2e_shot grep-replaced

# A click into the text: the main window is active, and the dialog stays above it.
xdotool mousemove --window "$main" 300 150 click 1
if [ -n "$e2e_wm_pid" ]; then
  active() { [ "$(($(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')))" -eq "$main" ]; }
  e2e_wait_until "the main window to be active" active
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,//g')
  position() { local i=0 w; for w in $stacking; do [ $((w)) -eq "$1" ] && echo $i; i=$((i + 1)); done; }
  [ "$(position "$dialog")" -gt "$(position "$main")" ] || { echo "the dialog went behind the main window"; exit 1; }
fi
e2e_shot grep-main-active

# Save the active window, go to the other and save it.
e2e_wait_focus "$main"
xdotool key --delay 150 ctrl+s ctrl+F6 ctrl+s
e2e_shot grep-saved

e2e_expect_file "$first" "$(e2e_hex <"$e2e_work/first.expected")"
e2e_expect_file "$second" "$(e2e_hex <"$e2e_work/second.expected")"
echo "both files replaced as sed does; $((idle / 100)).$((idle % 100 / 10)) % of a core in two idle seconds with the dialog open"
