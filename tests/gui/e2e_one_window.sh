#!/usr/bin/env bash
# End to end under openbox with a session bus of the run's own: a second start of Zendrile
# hands its file to the running main window and ends; --new-instance starts a second one,
# which keeps its own recovery journal and offers none of the first's; --help is never handed
# over; two starts at the same moment make exactly one running program; without a session bus
# every start is a program of its own.
# Usage: e2e_one_window.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$(readlink -f "$1")
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

main_windows() { { xdotool search --onlyvisible --name "^Zendrile Version 1.77$" 2>/dev/null || true; } | wc -l; }
# expect_main_windows N WHAT: waits for N main windows.
count_is() { count=$(main_windows) && [ "$count" = "$1" ]; }
expect_main_windows() {
  count=""
  e2e_poll count_is "$1" || e2e_fail "$count main windows, not $1: $2"
}
# A start that is expected to end by itself; its status in $ended.
ended=""
start_and_wait() {
  local pid
  (cd "$e2e_work/elsewhere" && exec "$zendrile" "$@") >>"$e2e_work/second.log" 2>&1 &
  pid=$!
  if ! e2e_poll e2e_not e2e_running "$pid"; then
    echo "the start with $* did not end"
    kill "$pid"
    exit 1
  fi
  wait "$pid" && ended=0 || ended=$?
}

mkdir -p "$e2e_work/elsewhere"
printf 'first\r\n' >"$e2e_work/first.txt"
printf 'second\r\n' >"$e2e_work/elsewhere/second.txt"
e2e_display
e2e_session_bus
e2e_launch "$zendrile" "$e2e_work/first.txt"
first_pid=$e2e_app_pid
e2e_shot first

# Another program's window in front, then a second start with a name relative to its own
# folder: handed over, it ends with status 0, and the running main window comes to the front.
main=$(e2e_main_window)
if command -v xmessage >/dev/null; then
  xmessage -title "other program" "another program" &
  other_pid=$!
  e2e_wait_window "^other program$"
  e2e_wait_focus "$e2e_window"
fi
start_and_wait second.txt
[ "$ended" = 0 ] || { echo "the second start ended with $ended"; cat "$e2e_work/second.log"; exit 1; }
expect_main_windows 1 "after a second start"
kill -0 "$first_pid" || { echo "the running program ended"; exit 1; }
in_front() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
if [ -n "${other_pid:-}" ]; then
  e2e_poll in_front || { echo "the running main window did not come to the front"; exit 1; }
fi
e2e_shot handed-over
[ -z "${other_pid:-}" ] || kill "$other_pid"
# The file came to the front in the running main window: what is typed now goes into it.
e2e_wait_focus "$main"
e2e_wait_quiet  # the file open
xdotool type --delay 60 "X"
xdotool key --delay 60 ctrl+s
e2e_expect_file "$e2e_work/elsewhere/second.txt" "$(printf 'Xsecond\r\n' | e2e_hex)"
echo "a second start's file opened in the running main window"

# --help prints and ends; nothing is handed over.
start_and_wait --help
[ "$ended" = 0 ] && grep -q -- "--new-instance" "$e2e_work/second.log" || { echo "--help failed"; cat "$e2e_work/second.log"; exit 1; }
expect_main_windows 1 "after --help"

# Unsaved typing in the first program keeps a journal of its own; a --new-instance start is a
# second program that offers none of it and keeps its own.
xdotool type --delay 60 "unsaved"
e2e_wait_journal
(cd "$e2e_work" && exec "$zendrile" --new-instance) >"$e2e_work/third.log" 2>&1 &
third_pid=$!
expect_main_windows 2 "after --new-instance"
e2e_wait_quiet "$third_pid"  # started: an offer would show now
if e2e_find_window '^Zendrile$'; then
  e2e_shot offered
  echo "the new instance offered the running program's unsaved work"
  exit 1
fi
e2e_shot two-programs
xdotool type --delay 60 "other"
two_journals() { journals=$(e2e_journals | wc -l) && [ "$journals" = 2 ]; }
e2e_poll two_journals || { echo "$journals journals, not one per program"; ls -l "$XDG_STATE_HOME/Zendrile"; exit 1; }
kill "$third_pid" "$first_pid"
wait "$third_pid" "$first_pid" 2>/dev/null || true
e2e_app_pid=""
rm -f "$XDG_STATE_HOME"/Zendrile/*
expect_main_windows 0 "after both ended"
echo "--new-instance is a program of its own with its own journal"

# Two starts at the same moment: the bus gives the name to one, the other hands over and ends.
printf 'x\r\n' >"$e2e_work/x.txt"
printf 'y\r\n' >"$e2e_work/y.txt"
(cd "$e2e_work" && exec "$zendrile" x.txt) >"$e2e_work/x.log" 2>&1 &
x_pid=$!
(cd "$e2e_work" && exec "$zendrile" y.txt) >"$e2e_work/y.log" 2>&1 &
y_pid=$!
expect_main_windows 1 "two starts at once"
running=0
one_ended() {
  running=0
  for pid in "$x_pid" "$y_pid"; do kill -0 "$pid" 2>/dev/null && running=$((running + 1)); done
  [ "$running" -lt 2 ]
}
e2e_poll one_ended || true
[ "$running" = 1 ] || { echo "$running programs run after two starts at once"; cat "$e2e_work/x.log" "$e2e_work/y.log"; exit 1; }
expect_main_windows 1 "two starts at once, the one that handed over gone"
for pid in "$x_pid" "$y_pid"; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    [ "$status" = 0 ] || { echo "the start that handed over ended with $status"; exit 1; }
  else
    e2e_app_pid=$pid
  fi
done
e2e_shot two-at-once
kill "$e2e_app_pid"
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""
echo "two starts at once made one running program"

# Without a session bus every start is a program of its own, as before.
kill "$e2e_bus_pid"
wait "$e2e_bus_pid" 2>/dev/null || true
e2e_bus_pid=""
export DBUS_SESSION_BUS_ADDRESS="unix:path=$e2e_work/no-session-bus"
(cd "$e2e_work" && exec "$zendrile" x.txt) >"$e2e_work/x.log" 2>&1 &
x_pid=$!
(cd "$e2e_work" && exec "$zendrile" y.txt) >"$e2e_work/y.log" 2>&1 &
y_pid=$!
expect_main_windows 2 "without a session bus"
kill "$x_pid" "$y_pid"
echo "without a session bus each start is a program of its own"
