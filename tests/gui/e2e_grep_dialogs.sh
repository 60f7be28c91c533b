#!/usr/bin/env bash
# End to end on a real X server with a window manager: a second Grep dialog opens down and
# right of the first by the height of the first one's title bar, so that the title of the
# one under it still shows.
# Usage: e2e_grep_dialogs.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

file="$e2e_work/memo.txt"
printf 'Cat cat dog\r\n' >"$file"
e2e_start "$zendrile" "$file"
main=$(e2e_main_window)

# The dialog windows, oldest first (xdotool lists them in the order they were mapped).
dialogs() { xdotool search --onlyvisible --name "GREP機能" 2>/dev/null || true; }
# field WINDOW NAME: a number of xwininfo's report.
field() { xwininfo -id "$1" | sed -n "s/.*$2: *//p"; }
# open_grep COUNT: one more Grep dialog from the Edit menu (with nothing selected and nothing
# to paste, the third item it offers is Grep), COUNT of them then showing.
open_grep() {
  e2e_wait_focus "$main"
  xdotool key --delay 150 alt+e Down Down Return
  shown() { [ "$(dialogs | wc -l)" -ge "$1" ]; }
  e2e_wait_until "Grep dialog number $1" e2e_alive shown "$1"
}

open_grep 1
open_grep 2
e2e_wait_quiet  # both placed for good
mapfile -t found < <(dialogs)
[ "${#found[@]}" -eq 2 ] || { echo "expected two Grep dialogs, found ${#found[@]}"; cat "$e2e_work/app.log"; exit 1; }
e2e_shot grep-two-dialogs

first=${found[0]} second=${found[1]}
dx=$(($(field "$second" "Absolute upper-left X") - $(field "$first" "Absolute upper-left X")))
dy=$(($(field "$second" "Absolute upper-left Y") - $(field "$first" "Absolute upper-left Y")))
# Where the window manager put the first dialog's client area inside its frame: its title bar.
title=$(field "$first" "Relative upper-left Y")
echo "second dialog offset by $dx,$dy; the first one's title bar is $title pixels high"
[ "$title" -gt 0 ] || { echo "no title bar to measure"; exit 1; }
[ "$dx" -eq "$title" ] && [ "$dy" -eq "$title" ] || { echo "the second dialog is not offset by the title bar"; exit 1; }
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the second Grep dialog opens below the first one's title"
