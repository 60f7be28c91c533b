#!/usr/bin/env bash
# End to end on a real X server: a file whose line breaks are mixed (CR LF, LF, CR) opened,
# Insert pressed and "Z" typed over its first character and over the "b" of the second line,
# then Ctrl+S; every break must come back in its own kind and only the two characters differ.
# Usage: e2e_overwrite.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_lib.sh"

file="$e2e_work/mixed.txt"
printf 'abc\r\nbcd\nend\rlast' >"$file"
e2e_start "$zendrile" "$file"
e2e_shot overwrite-opened

xdotool key --delay 80 ctrl+Home Insert
xdotool type --delay 80 "Z"
xdotool key --delay 80 Down Home
xdotool type --delay 80 "Z"
e2e_shot overwrite-typed
xdotool key --delay 80 ctrl+s

e2e_expect_file "$file" "$(printf 'Zbc\r\nZcd\nend\rlast' | e2e_hex)"
echo "overwritten bytes and mixed breaks match"
