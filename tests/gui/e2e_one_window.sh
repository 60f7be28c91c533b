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
# expect_main_windows N WHAT: waits up to 10 s for N main windows.
expect_main_windows() {
  local count=""
  for _ in $(seq 100); do
    count=$(main_windows)
    [ "$count" = "$1" ] && return 0
    sleep 0.1
  done
  echo "$count main windows, not $1: $2"
  cat "$e2e_work/app.log"
  exit 1
}
# A start that is expected to end by itself within 20 s; its status in $ended.
ended=""
start_and_wait() {
  local pid
  (cd "$e2e_work/elsewhere" && exec "$zendrile" "$@") >>"$e2e_work/second.log" 2>&1 &
  pid=$!
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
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
  other=$(timeout 20 xdotool search --sync --onlyvisible --name "^other program$" | head -1)
  xdotool windowactivate --sync "$other" 2>/dev/null || true
fi
start_and_wait second.txt
[ "$ended" = 0 ] || { echo "the second start ended with $ended"; cat "$e2e_work/second.log"; exit 1; }
expect_main_windows 1 "after a second start"
kill -0 "$first_pid" || { echo "the running program ended"; exit 1; }
sleep 1
e2e_shot handed-over
if [ -n "${other_pid:-}" ]; then
  [ "$(xdotool getactivewindow)" = "$main" ] || { echo "the running main window did not come to the front"; exit 1; }
  kill "$other_pid"
fi
# The file came to the front in the running main window: what is typed now goes into it.
xdotool windowfocus --sync "$(e2e_main_window)" || true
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
sleep 1
(cd "$e2e_work" && exec "$zendrile" --new-instance) >"$e2e_work/third.log" 2>&1 &
third_pid=$!
expect_main_windows 2 "after --new-instance"
sleep 2
if xdotool search --onlyvisible --name '^Zendrile$' >/dev/null 2>&1; then
  e2e_shot offered
  echo "the new instance offered the running program's unsaved work"
  exit 1
fi
e2e_shot two-programs
xdotool type --delay 60 "other"
sleep 1
journals=$(ls "$XDG_STATE_HOME/Zendrile" | grep -c '\.journal$' || true)
[ "$journals" = 2 ] || { echo "$journals journals, not one per program"; ls -l "$XDG_STATE_HOME/Zendrile"; exit 1; }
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
sleep 3
expect_main_windows 1 "two starts at once, a while later"
running=0
for pid in "$x_pid" "$y_pid"; do kill -0 "$pid" 2>/dev/null && running=$((running + 1)); done
[ "$running" = 1 ] || { echo "$running programs run after two starts at once"; cat "$e2e_work/x.log" "$e2e_work/y.log"; exit 1; }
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
