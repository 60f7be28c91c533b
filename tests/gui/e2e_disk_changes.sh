#!/usr/bin/env bash
# End to end under openbox: while another program's window (xmessage) is in front, the file
# open in Zendrile is changed, then deleted; when Zendrile's window is activated again it asks
# whether to read the changed file (Yes reads it) and says once that the file is gone.
# Usage: e2e_disk_changes.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"
command -v xmessage >/dev/null || { echo "skipped: xmessage is not installed"; exit 77; }

file="$e2e_work/memo.txt"
printf 'mine\r\n' >"$file"
e2e_start "$zendrile" "$file"
main=$(e2e_main_window)
xmessage -name other -title "other program" "another program" &
other_pid=$!
trap 'kill $other_pid 2>/dev/null || true; e2e_cleanup' EXIT
e2e_wait_window "^other program$"
other=$e2e_window

# to_other_and_back COMMAND...: Zendrile goes behind another program's window (and has seen
# that it is no longer in front), COMMAND runs, and Zendrile comes to the front: the focus on
# its main window, or on the question that coming back asks.
back() { e2e_focused "$main" || { e2e_find_window '^Zendrile$' && e2e_focused "$e2e_window"; }; }
to_other_and_back() {
  e2e_wait_focus "$other"
  e2e_wait_quiet
  "$@"
  xdotool windowactivate "$main"
  e2e_wait_until "Zendrile to come to the front" back
}

other_program_writes() {
  printf "$1" >"$file.new"
  mv "$file.new" "$file"
}
to_other_and_back other_program_writes 'theirs\r\n'
e2e_wait_box
e2e_shot changed
e2e_answer_box Return  # Yes, the default for a document without unsaved changes
e2e_wait_focus "$main"
xdotool type --delay 60 "Q"
xdotool key --delay 60 ctrl+s
e2e_expect_file "$file" "$(printf 'Qtheirs\r\n' | e2e_hex)"
echo "the changed file was read again"

to_other_and_back rm "$file"
e2e_wait_box
e2e_shot deleted
e2e_answer_box Return
to_other_and_back true
e2e_wait_quiet  # the coming to the front handled: a question would show now
if e2e_find_window '^Zendrile$'; then
  echo "the file's absence was said twice"
  exit 1
fi
# The text is still there and saving writes the file again.
xdotool key --delay 60 ctrl+s
e2e_expect_file "$file" "$(printf 'Qtheirs\r\n' | e2e_hex)"
echo "a deleted file was said once and saved again"
