#!/usr/bin/env bash
# End to end on a real X server with a window manager: Japanese file names through the
# dialogs. "日本語名.txt" typed into the open dialog's name field opens that file; Ctrl+S
# writes it back; "新規メモ" typed into the save-as dialog creates "新規メモ.txt", spelt in
# UTF-8 as the file system shows it, and the recent-file list keeps both names.
# Usage: e2e_file_names.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

# "日本" in CP932, in a file with a Japanese name.
printf '\x93\xfa\x96\x7b' >"$e2e_work/日本語名.txt"
e2e_start "$zendrile"
main=$(e2e_main_window)

xdotool key --delay 100 ctrl+o
e2e_wait_dialog "^開く$"
xdotool type --delay 120 "日本語名.txt"
e2e_shot names-open-dialog
xdotool key --delay 100 Return
e2e_wait_closed "$e2e_dialog" "the open dialog"
e2e_wait_focus "$main"
e2e_wait_quiet  # the file open
e2e_shot names-opened
xdotool key --delay 100 ctrl+End
xdotool type --delay 100 "x"
xdotool key --delay 100 ctrl+s
e2e_expect_file "$e2e_work/日本語名.txt" "$(printf '\x93\xfa\x96\x7bx' | e2e_hex)"

# Save as "新規メモ": the menu's item through its access keys.
xdotool key --delay 150 alt+f a
e2e_wait_dialog "^名前を付けて保存$"
xdotool key --delay 100 ctrl+a
xdotool type --delay 120 "新規メモ"
e2e_shot names-save-dialog
xdotool key --delay 100 Return
e2e_expect_file "$e2e_work/新規メモ.txt" "$(printf '\x93\xfa\x96\x7bx' | e2e_hex)"
e2e_shot names-saved-as
ls "$e2e_work" | grep -qx "新規メモ.txt" || { echo "the new file's name is not UTF-8"; ls "$e2e_work" | od -c; exit 1; }

# The recent-file list has both names as the file system spells them.
e2e_wait_closed "$e2e_dialog" "the save dialog"
e2e_wait_focus "$main"
xdotool key --delay 150 alt+f
e2e_wait_menu
e2e_shot names-recent-files
xdotool key Escape
e2e_wait_menu_closed
xdotool key --delay 150 alt+f x
e2e_wait_gone
e2e_app_pid=""
recent=$(cat "$XDG_CONFIG_HOME"/Zendrile/*.ini 2>/dev/null || true)
echo "$recent" | grep -q "$e2e_work/新規メモ.txt" || { echo "the recent files lack 新規メモ.txt"; echo "$recent"; exit 1; }
echo "$recent" | grep -q "$e2e_work/日本語名.txt" || { echo "the recent files lack 日本語名.txt"; echo "$recent"; exit 1; }
echo "Japanese file names open, save and are remembered"
