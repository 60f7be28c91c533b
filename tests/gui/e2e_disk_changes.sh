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
other=$(timeout 20 xdotool search --sync --onlyvisible --name "^other program$" | head -1)

# to_other, then back: Zendrile goes behind another program's window and comes to the front.
to_other_and_back() {
  xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
  sleep 0.5
  "$@"
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
}

other_program_writes() {
  printf "$1" >"$file.new"
  mv "$file.new" "$file"
}
to_other_and_back other_program_writes 'theirs\r\n'
e2e_wait_box
e2e_shot changed
e2e_answer_box Return  # Yes, the default for a document without unsaved changes
sleep 0.5
xdotool windowfocus --sync "$main" || true
xdotool type --delay 60 "Q"
xdotool key --delay 60 ctrl+s
e2e_expect_file "$file" "$(printf 'Qtheirs\r\n' | e2e_hex)"
echo "the changed file was read again"

to_other_and_back rm "$file"
e2e_wait_box
e2e_shot deleted
e2e_answer_box Return
to_other_and_back true
sleep 2
if xdotool search --onlyvisible --name '^Zendrile$' >/dev/null 2>&1; then
  echo "the file's absence was said twice"
  exit 1
fi
# The text is still there and saving writes the file again.
xdotool key --delay 60 ctrl+s
e2e_expect_file "$file" "$(printf 'Qtheirs\r\n' | e2e_hex)"
echo "a deleted file was said once and saved again"
