#!/usr/bin/env bash
# End to end on a real X server: three lines selected with Shift+Down, indented with Tab,
# unindented with Shift+Tab, indented again; Enter at the end of a line that begins with two
# tabs starts the new line with two tabs; Ctrl+S; the file's bytes must be exactly that.
# Usage: e2e_indent.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_lib.sh"

file="$e2e_work/block.txt"
printf 'one\r\n\ttwo\r\nthree\r\nfour\r\n' >"$file"
e2e_start "$zendrile" "$file"
e2e_shot indent-opened

xdotool key --delay 80 ctrl+Home shift+Down shift+Down shift+Down Tab
e2e_shot indent-tab
xdotool key --delay 80 shift+Tab
e2e_shot indent-shift-tab
xdotool key --delay 80 Tab
xdotool key --delay 80 ctrl+Home Down End Return
xdotool type --delay 80 "x"
e2e_shot indent-enter
xdotool key --delay 80 ctrl+s

e2e_expect_file "$file" "$(printf '\tone\r\n\t\ttwo\r\n\t\tx\r\n\tthree\r\nfour\r\n' | e2e_hex)"
echo "indented bytes match"
