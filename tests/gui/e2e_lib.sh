# Shared steps of the end-to-end scripts: a private Xvfb display (with the openbox window
# manager when the script sets e2e_wm=openbox before sourcing this), Zendrile started on a
# file, screenshots, waiting for a file's bytes, the program's CPU use. Source it, then call
# e2e_start ZENDRILE [FILE]. Exits 77 (skipped) when a tool is missing.

e2e_wm=${e2e_wm:-}
for tool in Xvfb xdotool xdpyinfo $e2e_wm; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

e2e_work=$(mktemp -d)
e2e_xvfb_pid=""
e2e_wm_pid=""
e2e_app_pid=""
e2e_cleanup() {
  [ -n "$e2e_app_pid" ] && kill "$e2e_app_pid" 2>/dev/null || true
  [ -n "${e2e_bus_pid:-}" ] && kill "$e2e_bus_pid" 2>/dev/null || true
  [ -n "$e2e_wm_pid" ] && kill "$e2e_wm_pid" 2>/dev/null || true
  [ -n "$e2e_xvfb_pid" ] && kill "$e2e_xvfb_pid" 2>/dev/null || true
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

# Whether the window manager has announced itself on the root window.
e2e_wm_ready() {
  case "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" in *"window id"*) return 0 ;; *) return 1 ;; esac
}

# e2e_display: a display of its own (with the window manager asked for), a fresh home,
# configuration and state.
e2e_display() {
  local display=""
  # Xvfb picks a free display itself and writes its number, so parallel runs never collide.
  # It never resets: by default the server starts over whenever its last client leaves (the
  # check below, a window manager given up on), and a client connecting in that moment is
  # turned away ("could not connect to display"), the more often the busier the machine.
  # A display started before in this script left its number there: gone first, so that only
  # the new server's number is read.
  rm -f "$e2e_work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$e2e_work/display" >"$e2e_work/xvfb.log" 2>&1 &
  e2e_xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$e2e_work/display" ] && break; sleep 0.1; done
  display=":$(tr -d '[:space:]' <"$e2e_work/display")"
  [ "$display" != ":" ] || { echo "Xvfb did not start"; cat "$e2e_work/xvfb.log"; exit 1; }
  for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "Xvfb did not start"; cat "$e2e_work/xvfb.log"; exit 1; }
  export DISPLAY=$display XDG_CONFIG_HOME="$e2e_work/config" XDG_STATE_HOME="$e2e_work/state" HOME="$e2e_work"
  # No session bus but one of the script's own (e2e_atspi.sh's, e2e_session_bus): two runs
  # beside each other never hand their files to one another through the user's session.
  [ -n "${E2E_PRIVATE_BUS:-}" ] || export DBUS_SESSION_BUS_ADDRESS="unix:path=$e2e_work/no-session-bus"
  # Nor the user's session manager (e2e_logout.sh starts one of its own).
  unset SESSION_MANAGER
  # The window manager, started again should it give up on a busy machine.
  for _ in 1 2 3; do
    [ -n "$e2e_wm" ] || break
    "$e2e_wm" >"$e2e_work/wm.log" 2>&1 &
    e2e_wm_pid=$!
    for _ in $(seq 100); do
      e2e_wm_ready && break
      kill -0 "$e2e_wm_pid" 2>/dev/null || break
      sleep 0.1
    done
    e2e_wm_ready && break
    kill "$e2e_wm_pid" 2>/dev/null || true
    sleep 1
  done
  [ -z "$e2e_wm" ] || e2e_wm_ready || { echo "openbox did not start"; cat "$e2e_work/wm.log"; exit 1; }
}

# e2e_session_bus: a session bus of this run's own (dbus-daemon), DBUS_SESSION_BUS_ADDRESS
# pointing there; stopped with the run. Exits 77 without dbus-daemon.
e2e_bus_pid=""
e2e_session_bus() {
  command -v dbus-daemon >/dev/null || { echo "skipped: dbus-daemon is not installed"; exit 77; }
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$e2e_work/session-bus" \
    --print-address=1 >"$e2e_work/bus-address" 2>"$e2e_work/bus.log" &
  e2e_bus_pid=$!
  for _ in $(seq 100); do [ -s "$e2e_work/bus-address" ] && break; sleep 0.1; done
  [ -s "$e2e_work/bus-address" ] || { echo "the session bus did not start"; cat "$e2e_work/bus.log"; exit 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$e2e_work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

# e2e_launch ZENDRILE ARGS...: the program started in the work folder with these arguments, its
# main window focused.
e2e_launch() {
  local zendrile
  # A path is made absolute, since the program starts in the work folder; a bare name is
  # looked up on PATH.
  case "$1" in */*) zendrile=$(readlink -f "$1") ;; *) zendrile=$1 ;; esac
  shift
  (cd "$e2e_work" && exec "$zendrile" "$@") >"$e2e_work/app.log" 2>&1 &
  e2e_app_pid=$!
  e2e_wait_main
}

# e2e_start ZENDRILE [FILE]: a display of its own, the program started in the work folder (on
# FILE, if given), its main window focused.
e2e_start() {
  e2e_display
  e2e_launch "$1" ${2:+"$2"}
}

# e2e_wait_main [TITLE-PATTERN]: waits for the main window ("^Zendrile Version 1.77$" unless
# a pattern is given) and focuses it.
e2e_wait_main() {
  local window="" pattern=${1:-^Zendrile Version 1.77$}
  # The main window, once it has its caption and is mapped (a slow start on a busy machine
  # takes its time).
  for _ in $(seq 600); do
    for candidate in $(xdotool search --name "$pattern" 2>/dev/null); do
      case "$(xwininfo -id "$candidate" 2>/dev/null)" in *IsViewable*) window=$candidate; break ;; esac
    done
    [ -n "$window" ] && break
    kill -0 "$e2e_app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "the main window did not appear"
    cat "$e2e_work/app.log"
    for w in $(xdotool search --name "Zendrile" 2>/dev/null); do xwininfo -id "$w" | grep -E "xwininfo|Map State"; done
    echo "window manager ($(kill -0 "$e2e_wm_pid" 2>/dev/null && echo running || echo gone)):"
    cat "$e2e_work/wm.log"
    exit 1
  fi
  sleep 1
  xdotool windowfocus --sync "$window" || true
  sleep 0.3
}

# e2e_shot NAME: a screenshot into $SHOTS when that is set.
e2e_shot() {
  [ -n "${SHOTS:-}" ] || return 0
  mkdir -p "$SHOTS"
  import -display "$DISPLAY" -window root "$SHOTS/$1.png"
}

e2e_hex() { od -An -tx1 | tr -s ' \n' ' '; }

# e2e_expect_file FILE EXPECTED-HEX: waits up to 10 s for FILE to hold exactly those bytes.
e2e_expect_file() {
  local file=$1 expected=$2 actual=""
  for _ in $(seq 100); do
    actual=$(e2e_hex <"$file")
    [ "$actual" = "$expected" ] && break
    sleep 0.1
  done
  if [ "$actual" != "$expected" ]; then
    echo "the saved file differs"
    echo "expected:$expected"
    echo "actual:  $actual"
    cat "$e2e_work/app.log"
    exit 1
  fi
  kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
}

# e2e_copy_program ZENDRILE: the program (with its helper zendrile-open and the help file beside
# it, when they are there) copied into a directory of its own whose name holds a blank, so that
# the settings file and the help file the program keeps beside itself stay inside this run.
# Prints the copy's path.
e2e_copy_program() {
  local dir="$e2e_work/Zen drile"
  mkdir -p "$dir"
  cp "$1" "$dir/zendrile"
  [ -f "$(dirname "$1")/zendrile-open" ] && cp "$(dirname "$1")/zendrile-open" "$dir/"
  [ -f "$(dirname "$1")/Zendrile.chm" ] && cp "$(dirname "$1")/Zendrile.chm" "$dir/"
  echo "$dir/zendrile"
}

# e2e_pixel X Y: the screen's colour at that point as "R,G,B".
e2e_pixel() {
  import -display "$DISPLAY" -window root "$e2e_work/pixel.png"
  convert "$e2e_work/pixel.png" -crop "1x1+$1+$2" -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}

# e2e_main_window: the id of the program's main window.
e2e_main_window() { xdotool search --onlyvisible --name "Zendrile Version 1.77" | head -1; }

# e2e_client_corner: X and Y set to where the main window's client area starts on the screen
# (xwininfo's, right with or without a window manager, which xdotool counts twice).
e2e_client_corner() {
  local info
  info=$(xwininfo -id "$(e2e_main_window)")
  X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
}

# e2e_open FILE: FILE opened through the open dialog (Ctrl+O, its name typed, Enter).
e2e_open() {
  xdotool key ctrl+o
  sleep 1
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 1
}

# e2e_toolbar_click DX: a click on the toolbar DX pixels from the client area's left edge
# (the toolbar's row below the menu bar); e2e_client_corner first.
e2e_toolbar_click() { xdotool mousemove $((X + $1)) $((Y + 34)) click 1; sleep 0.5; }

# e2e_grep_replace_all FIND REPLACE [SHOT]: the Grep dialog from its toolbar button replaces
# FIND by REPLACE (in every open window, as the dialog's box stands), then goes; SHOT names a
# screenshot of the filled-in dialog.
e2e_grep_replace_all() {
  e2e_toolbar_click 309
  sleep 0.5
  xdotool type --delay 50 "$1"
  xdotool key --delay 80 Tab
  xdotool type --delay 50 "$2"
  [ -z "${3:-}" ] || e2e_shot "$3"
  xdotool key --delay 80 alt+a
  sleep 0.5
  xdotool key --delay 80 Escape
  sleep 0.5
}

# e2e_cpu_percent SECONDS: the program's CPU time over that many seconds, in hundredths of a
# percent of one core (so 200 is 2 %).
e2e_cpu_percent() {
  local seconds=$1 before after ticks
  ticks=$(getconf CLK_TCK)
  before=$(awk '{ print $14 + $15 }' "/proc/$e2e_app_pid/stat")
  sleep "$seconds"
  after=$(awk '{ print $14 + $15 }' "/proc/$e2e_app_pid/stat")
  echo $(( (after - before) * 10000 / (ticks * seconds) ))
}

# e2e_expect_idle WHAT: the program left alone for 3 s uses below 2 % of a core.
e2e_expect_idle() {
  local what=$1 used
  used=$(e2e_cpu_percent 3)
  printf 'idle CPU %s: %d.%02d %% of a core\n' "$what" $((used / 100)) $((used % 100))
  if [ "$used" -ge 200 ]; then
    echo "the program is not idle $what"
    cat "$e2e_work/app.log"
    exit 1
  fi
}

# e2e_wait_box: waits for the program's message box (captioned "Zendrile"); its window in
# $e2e_box.
e2e_box=""
e2e_wait_box() {
  e2e_box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zendrile$' | head -1) || true
  [ -n "$e2e_box" ] || { echo "no message box appeared"; cat "$e2e_work/app.log"; exit 1; }
  sleep 0.5
}

# e2e_answer_box KEY: presses KEY in the message box until it has gone (the focus can come
# late).
e2e_answer_box() {
  for _ in $(seq 20); do
    xdotool windowfocus --sync "$e2e_box" 2>/dev/null || true
    xdotool key "$1"
    sleep 0.5
    xdotool search --onlyvisible --name '^Zendrile$' | grep -qx "$e2e_box" || return 0
  done
  echo "the message box stayed"
  exit 1
}
