#!/usr/bin/env bash
# End to end on a real X server: Zendrile started on a CP932 file under Xvfb, text typed with
# xdotool (ASCII and Japanese, through the keyboard), saved with Ctrl+S; the file's bytes
# must be exactly the old ones with the typing in them.
# Usage: e2e_save.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_lib.sh"

# The file: "日本語のテキスト" CR LF "2行目" CR LF, in CP932.
file="$e2e_work/memo.txt"
printf '\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\r\n2\x8d\x73\x96\xda\r\n' >"$file"
e2e_start "$zendrile" "$file"
e2e_shot opened

# At the start of the text: "abc"; at the end of the first line: Japanese typed through the
# keyboard, then a new paragraph.
xdotool type --delay 60 "abc"
xdotool key --delay 60 End
xdotool type --delay 120 "漢字"
xdotool key --delay 60 Return
e2e_shot typed
xdotool key --delay 60 ctrl+s

e2e_expect_file "$file" "$(printf 'abc\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\x8a\xbf\x8e\x9a\r\n\r\n2\x8d\x73\x96\xda\r\n' | e2e_hex)"
e2e_shot saved
echo "saved bytes match"
