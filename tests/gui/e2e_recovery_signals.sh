#!/usr/bin/env bash
# End to end on a real X server: SIGTERM and SIGHUP are blocked in every one of the program's
# threads (Qt's too) and end it from its run loop, after the unsaved work is written out; and
# in a PID namespace, where every start has the same PID, a killed run's work is offered by
# the next one.
# Usage: e2e_recovery_signals.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$(realpath "$1")
source "$(dirname "$0")/e2e_lib.sh"

fail() { echo "$*"; cat "$e2e_work/app.log" 2>/dev/null || true; exit 1; }

# e2e_blocked PID: whether SIGHUP (bit 0) and SIGTERM (bit 14) are blocked in every thread.
e2e_blocked() {
  local status mask threads=0
  for status in /proc/"$1"/task/*/status; do
    mask=$((16#$(awk '/^SigBlk:/ { print $2 }' "$status")))
    [ $((mask & 0x4001)) -eq $((0x4001)) ] || { echo "not blocked in $(awk '/^Name:/ { print $2 }' "$status"): $status"; return 1; }
    threads=$((threads + 1))
  done
  echo "blocked in all $threads threads"
}

# e2e_restore_and_save EXPECTED-HEX [LAUNCHER...]: a new start offers the record; restored and
# saved, the file holds the bytes.
e2e_restore_and_save() {
  local expected=$1
  shift
  "$@" "$zendrile" >"$e2e_work/app.log" 2>&1 &
  e2e_app_pid=$!
  e2e_wait_box
  e2e_answer_box alt+y
  e2e_wait_main '^Zendrile'
  xdotool key --delay 60 ctrl+s
  e2e_expect_file "$file" "$expected"
}

e2e_display
file="$e2e_work/memo.txt"
for signal in TERM HUP; do
  : >"$file"
  e2e_launch "$zendrile" "$file"
  threads=$(ls /proc/"$e2e_app_pid"/task | wc -l)
  [ "$threads" -gt 1 ] || fail "expected Qt's threads beside the main one, found $threads"
  e2e_blocked "$e2e_app_pid" || fail "SIG$signal can reach a thread other than the run loop's"
  xdotool type --delay 60 "sig $signal"
  e2e_wait_quiet  # typed; whether it is in a journal yet is the signal's business
  kill -"$signal" "$e2e_app_pid"
  status=0
  wait "$e2e_app_pid" || status=$?
  e2e_app_pid=""
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal ended the program with status $status"
  [ -s "$file" ] && fail "the program wrote the document"
  ls "$XDG_STATE_HOME/Zendrile/"*.journal >/dev/null 2>&1 || fail "no recovery record was left after SIG$signal"
  ls "$XDG_STATE_HOME/Zendrile/"*.lock >/dev/null 2>&1 && fail "the lock of the run that SIG$signal ended was left"
  e2e_restore_and_save "$(printf 'sig %s' "$signal" | e2e_hex)"
  kill "$e2e_app_pid"
  wait "$e2e_app_pid" 2>/dev/null || true
  e2e_app_pid=""
  rm -f "$XDG_STATE_HOME/Zendrile/"*
done
echo "SIGTERM and SIGHUP were blocked in every thread and ended the program with the typed text kept"

if ! unshare --pid --fork true 2>/dev/null; then
  echo "skipped the PID namespace: unshare --pid --fork is not permitted here"
  exit 0
fi
# e2e_inner: the program's own PID in this namespace, below the unshare process.
e2e_inner() {
  inner=""
  below() { inner=$(pgrep -P "$e2e_app_pid" | head -1) && [ -n "$inner" ]; }
  e2e_wait_until "the program below unshare" below
}
: >"$file"
e2e_launch unshare --pid --fork "$zendrile" "$file"
e2e_inner
[ "$(awk '/^NSpid:/ { print $NF }' "/proc/$inner/status")" = 1 ] || fail "the program is not PID 1 in its namespace"
xdotool type --delay 60 "in a namespace"
e2e_wait_journal "$inner"
kill -KILL "$inner"
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""
ls "$XDG_STATE_HOME/Zendrile/"*.journal >/dev/null 2>&1 || fail "no recovery record was left in the namespace"
# Started again as PID 1 of a new namespace: the record is offered all the same.
e2e_restore_and_save "$(printf 'in a namespace' | e2e_hex)" unshare --pid --fork
e2e_shot namespace_restored
# The first process of a namespace gets SIGTERM only with a handler: it ends all the same.
e2e_inner
xdotool key --delay 60 ctrl+End
xdotool type --delay 60 " again"
e2e_wait_quiet "$inner"
kill -TERM "$inner"
e2e_poll e2e_not e2e_running "$inner" || fail "SIGTERM did not end the program as PID 1 of its namespace"
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""
e2e_restore_and_save "$(printf 'in a namespace again' | e2e_hex)" unshare --pid --fork
echo "in a PID namespace the killed run's work was offered and restored, and SIGTERM ended the program"
