#!/usr/bin/env bash
# End to end on a real X server: in the Replace dialog (Ctrl+H), Alt+A replaces every "cat"
# and nothing is pressed after it; the recovery journal appears while the program waits, the
# program is killed with SIGKILL, started again, offers the unsaved work and restores the
# replaced text. The same for Alt+R (replace next).
# Usage: e2e_replace_recovered.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$(realpath "$1")
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

fail() { echo "$*"; cat "$e2e_work/app.log" 2>/dev/null || true; exit 1; }

e2e_display
file="$e2e_work/memo.txt"

# replaced "KEY..." EXPECTED-BYTES: the file back at its start, the Replace dialog with "cat"
# and "dog", the keys pressed there, the journal waited for, the kill, the restore and its save.
replaced() {
  local keys=$1 expected=$2
  printf 'one cat\r\ntwo cat\r\n' >"$file"
  e2e_launch "$zendrile" "$file"
  xdotool key ctrl+h
  e2e_wait_dialog "^置換$"
  xdotool type --delay 50 "cat"
  xdotool key --delay 80 Tab
  xdotool type --delay 50 "dog"
  e2e_wait_quiet
  [ -z "$(e2e_journals)" ] || fail "a journal before anything changed"
  # Each key pressed and released quickly, as a user types it (the button's click comes after
  # the release), and done with before the next, as a user looks before going on; then
  # nothing more.
  for key in $keys; do
    xdotool key "$key"
    e2e_wait_quiet
  done
  e2e_poll e2e_journaled || true
  e2e_shot "replaced-${keys// /-}"
  e2e_journaled || fail "no recovery journal $e2e_wait_seconds s after $keys"
  kill -KILL "$e2e_app_pid"
  wait "$e2e_app_pid" 2>/dev/null || true
  e2e_app_pid=""

  "$zendrile" >"$e2e_work/app.log" 2>&1 &
  e2e_app_pid=$!
  e2e_wait_box
  e2e_shot "offered-${keys// /-}"
  e2e_answer_box alt+y
  e2e_wait_main '^Zendrile'
  xdotool key --delay 60 ctrl+s
  e2e_expect_file "$file" "$(printf "$expected" | e2e_hex)"
  e2e_shot "restored-${keys// /-}"
  kill "$e2e_app_pid"
  wait "$e2e_app_pid" 2>/dev/null || true
  e2e_app_pid=""
  echo "after $keys the replaced text was restored"
}

replaced alt+a 'one dog\r\ntwo dog\r\n'
replaced "alt+r alt+r" 'one dog\r\ntwo cat\r\n'
