#!/usr/bin/env bash
# End to end under openbox with an X session manager of the test's own (zen_session_manager):
# logging out with unsaved work. Where the user may be asked, the save question comes; Cancel
# cancels the logout and the program goes on, Yes saves and the program ends with the session.
# Where nobody may be asked, nothing is asked, nothing is saved, and the next start offers the
# unsaved work back. The program asks not to be restarted with the next session.
# Usage: e2e_logout.sh PATH-TO-ZENDRILE PATH-TO-SESSION-MANAGER
set -euo pipefail
zendrile=$(readlink -f "$1")
manager=$2
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

sm_pid=""
trap '[ -n "$sm_pid" ] && kill "$sm_pid" 2>/dev/null; e2e_cleanup' EXIT
# start_manager: a new session manager, its commands through a pipe on descriptor 5.
start_manager() {
  # The last manager's log goes first, so that only the new one's address is read.
  rm -f "$e2e_work/sm-in" "$e2e_work/sm.log"
  mkfifo "$e2e_work/sm-in"
  "$manager" <"$e2e_work/sm-in" >"$e2e_work/sm.log" 2>&1 &
  sm_pid=$!
  exec 5>"$e2e_work/sm-in"
  e2e_poll test -s "$e2e_work/sm.log" || e2e_fail "the session manager did not start" "$e2e_work/sm.log"
  SESSION_MANAGER=$(head -1 "$e2e_work/sm.log")
  export SESSION_MANAGER
}
# expect_manager_says LINE [TIMES]: waits for the manager to print LINE (that many times in
# all).
said() { [ "$(grep -cx "$1" "$e2e_work/sm.log")" -ge "$2" ]; }
expect_manager_says() {
  e2e_poll said "$1" "${2:-1}" ||
    e2e_fail "the session manager never said '$1' (${2:-1} times)" "$e2e_work/sm.log" "$e2e_work/app.log"
}
# expect_program_ends: the program ends by itself, with status 0.
expect_program_ends() {
  local status
  e2e_poll e2e_not e2e_running || { echo "the program did not end with the session"; exit 1; }
  wait "$e2e_app_pid" && status=0 || status=$?
  [ "$status" = 0 ] || { echo "the program ended with $status"; cat "$e2e_work/app.log"; exit 1; }
  e2e_app_pid=""
}

# expect_bytes EXPECTED-HEX: the file holds exactly these bytes (the program may have ended).
expect_bytes() {
  [ "$(e2e_hex <"$file")" = "$1" ] || { echo "the file holds$(e2e_hex <"$file"), not$1"; exit 1; }
}

file="$e2e_work/memo.txt"
printf 'text\r\n' >"$file"
e2e_display
start_manager
e2e_launch "$zendrile" "$file"
expect_manager_says ready
xdotool type --delay 60 "unsaved "
e2e_wait_quiet  # typed

# The user may be asked: the save question; Cancel cancels the logout.
echo "logout any" >&5
expect_manager_says interact-request
e2e_wait_box
e2e_shot logout-question
e2e_answer_box Escape
expect_manager_says "interact-done cancel=1"
expect_manager_says shutdown-cancelled
e2e_wait_done
kill -0 "$e2e_app_pid" || { echo "the program ended although the logout was cancelled"; exit 1; }
e2e_expect_file "$file" "$(printf 'text\r\n' | e2e_hex)"
grep -qx "restart-hint=3" "$e2e_work/sm.log" || { echo "the program did not ask not to be restarted"; cat "$e2e_work/sm.log"; exit 1; }
echo "Cancel in the save question cancelled the logout"

# Asked again, Yes saves and the session ends the program.
echo "logout any" >&5
expect_manager_says interact-request 2
e2e_wait_box
e2e_answer_box Return
expect_manager_says die
expect_program_ends
expect_bytes "$(printf 'unsaved text\r\n' | e2e_hex)"
echo "Yes saved the file and the program ended with the session"

# Nobody may be asked: nothing is asked or saved, and the work comes back at the next start.
exec 5>&-
wait "$sm_pid" 2>/dev/null || true
start_manager
e2e_launch "$zendrile" "$file"
expect_manager_says ready
xdotool type --delay 60 "kept "
e2e_wait_quiet  # typed; whether it is in a journal yet is the logout's business
echo "logout none" >&5
expect_manager_says die
expect_program_ends
if grep -q interact-request "$e2e_work/sm.log"; then echo "the program asked the user although it may not"; exit 1; fi
expect_bytes "$(printf 'unsaved text\r\n' | e2e_hex)"
ls "$XDG_STATE_HOME/Zendrile" | grep -q '\.journal$' || { echo "no recovery journal was kept"; exit 1; }
exec 5>&-
wait "$sm_pid" 2>/dev/null || true
sm_pid=""
unset SESSION_MANAGER
(cd "$e2e_work" && exec "$zendrile") >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
e2e_wait_box
e2e_shot offered-back
e2e_answer_box Return
e2e_wait_main
xdotool key --delay 60 ctrl+s
e2e_expect_file "$file" "$(printf 'kept unsaved text\r\n' | e2e_hex)"
echo "without the user, the unsaved work was kept and offered back at the next start"
