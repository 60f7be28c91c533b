#!/usr/bin/env bash
# End to end on X and natively on Wayland: the status bar shows CAP and NUM as the lock keys
# go on and off, read over the accessibility bus. First on a plain X server; then as a client
# of weston (its X11 backend in the same Xvfb, which hands weston the keys xdotool types) with
# no X display of its own, so not through Xwayland.
# Usage: e2e_lock_indicators.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$(readlink -f "$1")
source "$(dirname "$0")/e2e_atspi.sh"
source "$(dirname "$0")/e2e_lib.sh"
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
qtgui=$(ldd "$zendrile" | awk '/libQt6Gui/ { print $3 }')
compgen -G "$(dirname "$qtgui")/qt6/plugins/platforms/libqwayland-*.so" >/dev/null ||
  { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }
title="Zendrile Version 1.77"

# expect_indicators EXPECTED: waits for the status bar's lock indicators that show to be
# those, e.g. "CAP NUM".
showing() {
  shown=$(atspi names Zendrile "$title" label | grep -xE 'CAP|NUM|SCRL|ｶﾅ' | paste -sd ' ') || true
  [ "$shown" = "$1" ]
}
expect_indicators() {
  shown=""
  e2e_poll showing "$1" || e2e_fail "expected the indicators \"$1\", the status bar shows \"$shown\""
}
# The locks on and off in turn; all are off at the start and the end.
toggle_locks() {
  xdotool key Caps_Lock
  expect_indicators "CAP"
  e2e_shot "$1-caps"
  xdotool key Num_Lock
  expect_indicators "CAP NUM"
  xdotool key Caps_Lock
  expect_indicators "NUM"
  xdotool key Num_Lock
  expect_indicators ""
  kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
}

e2e_display
# Started before the program, which looks for the bus once as it starts.
atspi ready

# On X the server's indicators are known from the start.
e2e_launch "$zendrile"
expect_indicators ""
toggle_locks x11
kill "$e2e_app_pid"
wait "$e2e_app_pid" 2>/dev/null || true

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$e2e_work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
socket="zendrile-e2e-$$"
# The kiosk shell gives the main window the whole output and the keyboard.
weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --socket="$socket" --width=1000 --height=700 \
  --idle-time=0 >"$e2e_work/weston.log" 2>&1 &
e2e_wm_pid=$!  # ended with the display, before Xvfb
e2e_poll test -S "$XDG_RUNTIME_DIR/$socket" || e2e_fail "weston did not start" "$e2e_work/weston.log"
# Under AddressSanitizer, Mesa's EGL set-up deadlocks in the sanitizer's regexec interceptor
# (reading its driconf XML); the indicators do not depend on how buffers reach weston, so the
# sanitized program is given plain shared-memory buffers.
buffers=()
ldd "$zendrile" | grep -q libasan && buffers=(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none)
(cd "$e2e_work" && exec env -u DISPLAY "${buffers[@]}" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$zendrile") \
  >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
atspi names Zendrile "$title" label >/dev/null || { cat "$e2e_work/app.log" "$e2e_work/weston.log"; exit 1; }
# A key typed first: Wayland tells a program the modifiers only with its key events.
xdotool key a
expect_indicators ""
toggle_locks wayland
echo "on X and on Wayland the status bar shows the lock keys as they go on and off"
