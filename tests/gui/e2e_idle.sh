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
e2e_expect_idle "after start"

xdotool key --delay 100 ctrl+a ctrl+c
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null | wc -l)" -eq 163840 ]; }
e2e_poll copied || e2e_fail "the copy did not reach the clipboard"
e2e_shot idle-copied
e2e_expect_idle "after Ctrl+A Ctrl+C of 10 MB"

# Another program takes the clipboard and keeps it (xclip serves it until the end).
printf 'text of another program' | e2e_offer_clipboard
e2e_wait_quiet  # the program has let the clipboard go
e2e_expect_idle "while another program owns the clipboard"
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
