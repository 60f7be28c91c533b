#!/usr/bin/env bash
# End to end on a real X server: two files open, the Grep dialog from the toolbar replaces
# "cat" in both (one of them already held the replacement "dog" and "Cat" in other case, and
# an invalid pair); save all writes the replacements; the toolbar's Undo button takes them
# back, and save all must write both files back byte for byte.
# Usage: e2e_undo_replace_all.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
zendrile=$(e2e_copy_program "$1")
first="$e2e_work/first.txt"
second="$e2e_work/second.txt"
printf 'cat dog Cat\r\n\x81\x7f\x87\x90\r\n' >"$first"
printf 'a cat\r\n' >"$second"
first_bytes=$(e2e_hex <"$first")
second_bytes=$(e2e_hex <"$second")
e2e_start "$zendrile" "$first"

# The second file through the open dialog.
xdotool key ctrl+o
sleep 1
xdotool type --delay 30 "$second"
xdotool key Return
sleep 1
window=$(e2e_main_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
# Toolbar buttons, from the main window's corner: save all, undo, Grep.
save_all() { xdotool mousemove $((X + 105)) $((Y + 34)) click 1; sleep 0.5; }
undo_button() { xdotool mousemove $((X + 283)) $((Y + 34)) click 1; sleep 0.5; }
xdotool mousemove $((X + 309)) $((Y + 34)) click 1
sleep 1
xdotool type --delay 50 "cat"
xdotool key --delay 80 Tab
xdotool type --delay 50 "dog"
e2e_shot undo-all-dialog
xdotool key --delay 80 alt+a
sleep 0.5
xdotool key --delay 80 Escape
sleep 0.5
e2e_shot undo-all-replaced
save_all
e2e_expect_file "$first" "$(printf 'dog dog dog\r\n\x81\x7f\x87\x90\r\n' | e2e_hex)"
e2e_expect_file "$second" "$(printf 'a dog\r\n' | e2e_hex)"

undo_button
e2e_shot undo-all-undone
save_all
e2e_expect_file "$first" "$first_bytes"
e2e_expect_file "$second" "$second_bytes"
echo "both files are back byte for byte"
