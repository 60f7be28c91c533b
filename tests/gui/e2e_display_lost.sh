#!/usr/bin/env bash
# End to end on a real X server: the display goes away under the program while a document has
# unsaved changes. The program ends with status 1 (not a crash while tearing its windows down)
# and leaves the recovery record of the typed text, which its next start restores.
# Usage: e2e_display_lost.sh PATH-TO-ZENDRILE
set -euo pipefail
zendrile=$(realpath "$1")
source "$(dirname "$0")/e2e_lib.sh"

fail() { echo "$*"; cat "$e2e_work/app.log" 2>/dev/null || true; exit 1; }

e2e_display
file="$e2e_work/memo.txt"
: >"$file"
e2e_launch "$zendrile" "$file"
xdotool type --delay 60 "abc"
e2e_wait_quiet  # typed; whether it is in a journal yet is for the lost display to settle
kill "$e2e_xvfb_pid"
wait "$e2e_xvfb_pid" 2>/dev/null || true
e2e_xvfb_pid=""
status=0
e2e_poll e2e_not e2e_running || fail "the program went on without its display"
wait "$e2e_app_pid" || status=$?
e2e_app_pid=""
[ "$status" -eq 1 ] || fail "the program ended with status $status when its display went away"
[ -s "$file" ] && fail "the program wrote the document"
ls "$XDG_STATE_HOME/Zendrile/"*.journal >/dev/null 2>&1 || fail "no recovery record was left"

# On a new display the program offers the record; restored and saved, the file holds the text.
e2e_display
"$zendrile" >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
e2e_wait_box
e2e_answer_box alt+y
e2e_wait_main '^Zendrile'
xdotool key --delay 60 ctrl+s
e2e_expect_file "$file" "$(printf 'abc' | e2e_hex)"
echo "the program ended cleanly without its display, and the typed text was restored"
