#!/usr/bin/env bash
# End to end on a real X server with a window manager: characters CP932 lacks, typed into a
# CP932 file and into the Grep dialog. Typed into the text they become "?"; the dialog's find
# edit takes 😀 and a replace-all over the file finds none (not the file's F040, which is
# U+E000), while 😀 as the replacement text goes in as "?".
# Usage: e2e_characters.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

file="$e2e_work/chars.txt"
printf 'abc \xf0\x40 end\r\n' >"$file"
e2e_start "$zendrile" "$file"
e2e_client_corner

# Typed at the end: x, then 😀 and é, which CP932 lacks.
xdotool key --delay 100 ctrl+End
xdotool type --delay 200 'x😀é'
e2e_wait_quiet  # the typing handled
e2e_shot characters-typed
xdotool key --delay 100 ctrl+s
e2e_expect_file "$file" "$(printf 'abc \xf0\x40 end\r\nx??' | e2e_hex)"

# 😀 searched for: nothing in this file, whose F040 stays.
e2e_grep_replace_all '😀' 'R' characters-grep
xdotool key --delay 100 ctrl+s
e2e_wait_quiet  # the save done
e2e_expect_file "$file" "$(printf 'abc \xf0\x40 end\r\nx??' | e2e_hex)"

# 😀 as the replacement: "?" in a CP932 file.
e2e_grep_replace_all 'end' '😀'
xdotool key --delay 100 ctrl+s
e2e_expect_file "$file" "$(printf 'abc \xf0\x40 ?\r\nx??' | e2e_hex)"
echo "characters CP932 lacks: typed and searched as characters"
