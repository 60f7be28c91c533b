#!/usr/bin/env bash
# End to end on a real X server with a window manager: two files open, the Grep dialog
# replaces "cat" in both; Ctrl+Z takes the replacements back in both and Ctrl+Y makes them
# again, which save all writes; typing taken back by Ctrl+Z comes back with Ctrl+Shift+Z and
# is saved too; the Edit menu shows "やり直し(&Y)"; Ctrl+W closes a document window and
# Ctrl+Q ends the program.
# Usage: e2e_redo.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"
zendrile=$(e2e_copy_program "$1")
first="$e2e_work/first.txt"
second="$e2e_work/second.txt"
printf 'cat dog Cat\r\n' >"$first"
printf 'a cat\r\n' >"$second"
e2e_start "$zendrile" "$first"

e2e_open "$second"
e2e_client_corner
save_all() { e2e_toolbar_click 105; }  # the toolbar's save-all button
e2e_grep_replace_all cat dog
e2e_shot redo-replaced

xdotool key --delay 80 ctrl+z
e2e_shot redo-undone
xdotool key --delay 80 ctrl+y
e2e_shot redo-redone
save_all
e2e_expect_file "$first" "$(printf 'dog dog dog\r\n' | e2e_hex)"
e2e_expect_file "$second" "$(printf 'a dog\r\n' | e2e_hex)"
echo "Ctrl+Z then Ctrl+Y: both files replaced again"

# Typing in the active window (the last one the replace-all's undo visited), taken back and
# made again.
xdotool key --delay 80 ctrl+End
xdotool type --delay 50 "new"
xdotool key --delay 80 ctrl+z
xdotool key --delay 80 ctrl+shift+z
save_all
typed_in() {
  typed=""
  e2e_file_holds "$first" "$(printf 'dog dog dog\r\nnew' | e2e_hex)" && typed=$first
  e2e_file_holds "$second" "$(printf 'a dog\r\nnew' | e2e_hex)" && typed=$second
  [ -n "$typed" ]
}
e2e_poll typed_in || e2e_fail "neither file was saved with the typing: $(e2e_hex <"$first") / $(e2e_hex <"$second")"
echo "Ctrl+Z then Ctrl+Shift+Z: the typing is back in $(basename "$typed")"

# The Edit menu, with the item below its last one.
xdotool key --delay 80 ctrl+z
xdotool key --delay 200 alt+e
e2e_wait_menu
e2e_shot redo-edit-menu
xdotool key --delay 80 Escape Escape
e2e_wait_menu_closed
xdotool key --delay 80 ctrl+y
save_all

# Ctrl+W closes the active window; Ctrl+Q ends the program, nothing being unsaved.
xdotool key --delay 80 ctrl+w
e2e_wait_done
e2e_shot redo-one-closed
kill -0 "$e2e_app_pid" || { echo "Ctrl+W ended the program"; cat "$e2e_work/app.log"; exit 1; }
xdotool key --delay 80 ctrl+q
if ! e2e_poll e2e_not e2e_running; then
  echo "Ctrl+Q did not end the program"
  e2e_shot redo-still-running
  exit 1
fi
e2e_app_pid=""
echo "Ctrl+W closed a window, Ctrl+Q ended the program"
