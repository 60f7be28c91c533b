#!/usr/bin/env bash
# End to end on a real X server with a window manager: Zendrile left alone uses below 2 % of a
# core over 3 s: after start on a 10 MB text, after Ctrl+A Ctrl+C of all of it, and while
# another program (xclip) owns the clipboard.
# Usage: e2e_idle.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"
command -v xclip >/dev/null || { echo "skipped: xclip is not installed"; exit 77; }

# 10 MB: 163840 lines of 64 bytes, ASCII and Japanese in CP932, CR LF.
file="$e2e_work/big.txt"
line=$(printf 'idle test line with text and \x93\xfa\x96\x7b\x8c\xea, number 0123456789 end.....')
{ yes "$line" || true; } | head -n 163840 | LC_ALL=C sed 's/$/\r/' >"$file"
[ "$(stat -c %s "$file")" -ge 10000000 ] || { echo "the test file is too small"; exit 1; }

e2e_start "$zendrile" "$file"
sleep 2
e2e_expect_idle "after start"

xdotool key --delay 100 ctrl+a ctrl+c
sleep 3
e2e_shot idle-copied
[ "$(xclip -o -selection clipboard | wc -l)" -eq 163840 ] || { echo "the copy did not reach the clipboard"; exit 1; }
e2e_expect_idle "after Ctrl+A Ctrl+C of 10 MB"

# Another program takes the clipboard and keeps it (xclip serves it until it is killed).
printf 'text of another program' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
xclip_pid=$!
trap 'kill $xclip_pid 2>/dev/null || true; e2e_cleanup' EXIT
sleep 2
e2e_expect_idle "while another program owns the clipboard"
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
