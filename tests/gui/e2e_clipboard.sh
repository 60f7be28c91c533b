#!/usr/bin/env bash
# End to end on a real X server with a window manager: the clipboard between Zendrile and
# other programs. A copy gives other programs Unicode text with LF breaks and Zendrile's own
# format the exact CP932 bytes; "euro € end" from another program (xclip) pastes with "?" for
# the euro sign; bytes put into Zendrile's format by another process paste exactly.
# Usage: e2e_clipboard.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"
command -v xclip >/dev/null || { echo "skipped: xclip is not installed"; exit 77; }

# "日本" CR LF "b": copied whole.
file="$e2e_work/clip.txt"
printf '\x93\xfa\x96\x7b\r\nb' >"$file"
e2e_start "$zendrile" "$file"
xdotool key --delay 100 ctrl+a ctrl+c
printf '日本\nb' >"$e2e_work/unicode"
e2e_poll e2e_clipboard_is "$e2e_work/unicode" ||
  { echo "other programs do not get UTF-8 text with LF breaks"; xclip -o -selection clipboard | od -c; exit 1; }
e2e_clipboard_is "$file" application/x-zendrile-cp932 || { echo "the CP932 bytes are not in Zendrile's own format"; exit 1; }

# Another program's "euro € end", pasted at the end.
printf 'euro \xe2\x82\xac end' | e2e_offer_clipboard
xdotool key --delay 100 ctrl+End ctrl+v
e2e_shot clipboard-euro
xdotool key --delay 100 ctrl+s
e2e_expect_file "$file" "$(printf '\x93\xfa\x96\x7b\r\nbeuro ? end' | e2e_hex)"

# Bytes that are not Unicode text (a pair that holds no character) in Zendrile's
# format from another process: pasted exactly.
printf '[\x85\x40\r\n]' | e2e_offer_clipboard application/x-zendrile-cp932
xdotool key --delay 100 ctrl+v ctrl+s
e2e_expect_file "$file" "$(printf '\x93\xfa\x96\x7b\r\nbeuro ? end[\x85\x40\r\n]' | e2e_hex)"
echo "clipboard bytes match"
