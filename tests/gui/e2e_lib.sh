# Shared steps of the end-to-end scripts: a private Xvfb display (with the openbox window
# manager when the script sets e2e_wm=openbox before sourcing this), Zendrile started on a
# file, screenshots, the program's CPU use, and waits for what a next step needs (a window
# shown or focused, a menu, a file's bytes, the clipboard's owner, a process gone, the program
# quiet) in place of fixed pauses. Source it, then call e2e_start ZENDRILE [FILE]. Exits 77
# (skipped) when a tool is missing.

e2e_wm=${e2e_wm:-}
for tool in Xvfb xdotool xdpyinfo xwininfo xprop $e2e_wm; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

e2e_work=$(mktemp -d)
e2e_xvfb_pid=""
e2e_wm_pid=""
e2e_app_pid=""
e2e_clip_pid=""
e2e_cleanup() {
  if [ -n "$e2e_app_pid" ] && kill "$e2e_app_pid" 2>/dev/null; then
    # Gone before its folders are: a program still writing its settings or journals as it
    # ends would leave the removal below a folder that is not empty.
    for _ in $(seq 100); do kill -0 "$e2e_app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$e2e_app_pid" 2>/dev/null || true
    wait "$e2e_app_pid" 2>/dev/null || true
  fi
  [ -n "${e2e_bus_pid:-}" ] && kill "$e2e_bus_pid" 2>/dev/null || true
  [ -n "$e2e_clip_pid" ] && kill "$e2e_clip_pid" 2>/dev/null || true
  [ -n "$e2e_wm_pid" ] && kill "$e2e_wm_pid" 2>/dev/null || true
  [ -n "$e2e_xvfb_pid" ] && kill "$e2e_xvfb_pid" 2>/dev/null || true
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

# ---- Waiting ----
# Every wait polls its condition ten times a second and fails the script, saying what it
# waited for, after e2e_wait_seconds (ZEN_E2E_WAIT, 30 unless set): a busy machine makes each
# step slow, never wrong, so the limit is generous and is only reached when something is.
e2e_wait_seconds=${ZEN_E2E_WAIT:-30}

# e2e_fail MESSAGE [LOG...]: the message and the logs (the program's unless others are named),
# then the end of the script with status 1.
e2e_fail() {
  echo "$1"
  shift
  [ $# -gt 0 ] || set -- "$e2e_work/app.log"
  cat "$@" 2>/dev/null || true
  exit 1
}

# e2e_poll [-t SECONDS] COMMAND...: runs COMMAND until it succeeds (status 0) or the time is up
# (status 1).
e2e_poll() {
  local seconds=$e2e_wait_seconds deadline
  if [ "$1" = -t ]; then
    seconds=$2
    shift 2
  fi
  deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# e2e_wait_until [-t SECONDS] WHAT COMMAND...: e2e_poll, failing with "waited N s for WHAT".
e2e_wait_until() {
  local limit=()
  if [ "$1" = -t ]; then
    limit=(-t "$2")
    shift 2
  fi
  local what=$1
  shift
  e2e_poll "${limit[@]}" "$@" || e2e_fail "waited ${limit[1]:-$e2e_wait_seconds} s for $what"
}

# e2e_not COMMAND...: the command's success turned round, for waiting until something stops.
e2e_not() { ! "$@"; }

# e2e_running [PID]: whether the program (or PID) still runs.
e2e_running() { kill -0 "${1:-$e2e_app_pid}" 2>/dev/null; }

# e2e_wait_gone [PID]: waits for the program (or PID) to end.
e2e_wait_gone() {
  local pid=${1:-$e2e_app_pid}
  e2e_wait_until "process $pid to end" e2e_not e2e_running "$pid"
}

# e2e_alive COMMAND...: the command, in a wait that needs the program: fails at once, rather
# than at the end of the wait, when the program has ended.
e2e_alive() {
  [ -z "$e2e_app_pid" ] || e2e_running || e2e_fail "zendrile ended by itself"
  "$@"
}

# e2e_quiet [PID]: whether the program (or PID) has done what it was given (keys, a click, a
# file) and waits for more: with its children (the program under a launcher such as unshare,
# a helper of its own), at most one clock tick of CPU over half a second (the caret's
# blinking takes less), and at the end none of their threads, nor the X server's, running,
# waiting for a processor or for the disk.
e2e_quiet() {
  local pid=${1:-$e2e_app_pid} pids before after
  pids=$(echo "$pid"; pgrep -P "$pid" || true)
  before=$(e2e_ticks $pids) || return 1
  sleep 0.5  # the span watched
  after=$(e2e_ticks $pids) || return 1
  [ $((after - before)) -le 1 ] || return 1
  for pid in $pids $e2e_xvfb_pid; do
    ! e2e_busy "$pid" || return 1
  done
}
# e2e_ticks PID...: the CPU time they used so far, in clock ticks.
e2e_ticks() {
  local pid ticks total=0
  for pid; do
    ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null) || return 1
    total=$((total + ticks))
  done
  echo "$total"
}
# e2e_busy PID: whether a thread of PID runs or waits for a processor or the disk.
e2e_busy() { sed 's/.*) //' /proc/"$1"/task/*/stat 2>/dev/null | cut -d' ' -f1 | grep -q '[RD]'; }

# e2e_wait_quiet [PID]: waits until the program (or PID) is quiet; fails should it end. For
# steps whose effect cannot be seen from outside, before the next one relies on it.
e2e_wait_quiet() {
  local pid=${1:-$e2e_app_pid}
  e2e_wait_until "process $pid to settle (no CPU used for half a second)" e2e_alive e2e_quiet "$pid"
}

# e2e_wait_done: waits until the program is quiet or has ended, after a step that must not
# end it (whether it still runs is the caller's check).
e2e_quiet_or_ended() { ! e2e_running || e2e_quiet; }
e2e_wait_done() { e2e_wait_until "process $e2e_app_pid to settle or end" e2e_quiet_or_ended; }

# e2e_viewable WINDOW: whether the window is mapped and shows.
e2e_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# e2e_focused WINDOW: whether the window has the keyboard focus.
e2e_focused() {
  local focus
  focus=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
  [ "$((focus))" -eq "$(($1))" ]
}

# e2e_wait_focus WINDOW: waits for the keyboard focus on the window (keys typed before it
# comes go elsewhere), asking for it once a second as a click on the window would: through the
# window manager when there is one.
e2e_focus_asked=0
e2e_take_focus() {
  e2e_focused "$1" && return 0
  if [ $((e2e_focus_asked++ % 10)) -eq 0 ]; then
    if e2e_wm_ready; then xdotool windowactivate "$1" 2>/dev/null || true; else xdotool windowfocus "$1" 2>/dev/null || true; fi
  fi
  return 1
}
e2e_wait_focus() {
  e2e_focus_asked=0
  e2e_wait_until "the keyboard focus on window $1 \"$(xdotool getwindowname "$1" 2>/dev/null || true)\"" e2e_alive e2e_take_focus "$1"
}

# e2e_wait_window PATTERN: waits for a shown window titled PATTERN (not a menu); its id in
# $e2e_window.
e2e_window=""
e2e_find_window() {
  local window
  for window in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: no' || continue
    e2e_window=$window
    return 0
  done
  return 1
}
e2e_wait_window() { e2e_wait_until "a window titled \"$1\"" e2e_alive e2e_find_window "$1"; }

# e2e_wait_dialog PATTERN: waits for a window titled PATTERN and for the keyboard focus on it;
# its id in $e2e_dialog.
e2e_dialog=""
e2e_wait_dialog() {
  e2e_wait_window "$1"
  e2e_dialog=$e2e_window
  e2e_wait_focus "$e2e_dialog"
}

# e2e_wait_closed WINDOW [WHAT]: waits for the window to go from the screen.
e2e_wait_closed() { e2e_wait_until "${2:-window $1} to close" e2e_not e2e_viewable "$1"; }

# e2e_menu_shown: whether one of the program's menus shows (a window over the others that no
# window manager handles, and not a tooltip).
e2e_menu_shown() {
  local window
  for window in $(xdotool search --onlyvisible --classname zendrile 2>/dev/null || true); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || return 0
  done
  return 1
}
# e2e_wait_menu: waits for a menu to open (the menu bar's, or a context menu): the key or click
# that opens it has been handled, and what a screenshot shows is the menu.
e2e_wait_menu() { e2e_wait_until "a menu to open" e2e_alive e2e_menu_shown; }
# e2e_wait_menu_closed: waits for the menus to close: the item chosen has run.
e2e_wait_menu_closed() { e2e_wait_until "the menu to close" e2e_alive e2e_not e2e_menu_shown; }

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
  e2e_poll test -s "$e2e_work/display" || e2e_fail "Xvfb did not start" "$e2e_work/xvfb.log"
  display=":$(tr -d '[:space:]' <"$e2e_work/display")"
  e2e_poll xdpyinfo -display "$display" >/dev/null 2>&1 || e2e_fail "Xvfb did not start" "$e2e_work/xvfb.log"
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
    e2e_poll e2e_wm_up && e2e_wm_ready && break
    kill "$e2e_wm_pid" 2>/dev/null || true
    wait "$e2e_wm_pid" 2>/dev/null || true
  done
  [ -z "$e2e_wm" ] || e2e_wm_ready || e2e_fail "$e2e_wm did not start" "$e2e_work/wm.log"
}
# Whether the window manager is ready, or has given up.
e2e_wm_up() { e2e_wm_ready || ! e2e_running "$e2e_wm_pid"; }

# e2e_session_bus: a session bus of this run's own (dbus-daemon), DBUS_SESSION_BUS_ADDRESS
# pointing there; stopped with the run. Exits 77 without dbus-daemon.
e2e_bus_pid=""
e2e_session_bus() {
  command -v dbus-daemon >/dev/null || { echo "skipped: dbus-daemon is not installed"; exit 77; }
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$e2e_work/session-bus" \
    --print-address=1 >"$e2e_work/bus-address" 2>"$e2e_work/bus.log" &
  e2e_bus_pid=$!
  e2e_poll test -s "$e2e_work/bus-address" || e2e_fail "the session bus did not start" "$e2e_work/bus.log"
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
# a pattern is given), for the keyboard focus on it and for the program to be done starting.
e2e_wait_main() {
  local pattern=${1:-^Zendrile Version 1.77$}
  # The main window, once it has its caption and is mapped (a slow start on a busy machine
  # takes its time); the program's end ends the wait.
  if ! e2e_poll -t $((2 * e2e_wait_seconds)) e2e_main_or_end "$pattern" || ! e2e_running; then
    echo "the main window did not appear"
    cat "$e2e_work/app.log"
    for w in $(xdotool search --name "Zendrile" 2>/dev/null); do xwininfo -id "$w" | grep -E "xwininfo|Map State"; done
    echo "window manager ($(kill -0 "$e2e_wm_pid" 2>/dev/null && echo running || echo gone)):"
    cat "$e2e_work/wm.log" 2>/dev/null
    exit 1
  fi
  e2e_wait_focus "$e2e_window"
  e2e_wait_quiet
}
e2e_main_or_end() { e2e_find_window "$1" || ! e2e_running; }

# e2e_shot NAME: a screenshot into $SHOTS when that is set, once the program has drawn what it
# was given; a shot is for a person to look at, so a program still busy (printing, say) is
# taken as it stands after a few seconds.
e2e_shot() {
  [ -n "${SHOTS:-}" ] || return 0
  [ -z "$e2e_app_pid" ] || ! e2e_running || e2e_poll -t 5 e2e_quiet || true
  mkdir -p "$SHOTS"
  import -display "$DISPLAY" -window root "$SHOTS/$1.png"
}

e2e_hex() { od -An -tx1 | tr -s ' \n' ' '; }

# e2e_expect_file FILE EXPECTED-HEX: waits for FILE to hold exactly those bytes (it may not be
# there yet).
e2e_file_bytes=""
e2e_file_holds() {
  e2e_file_bytes="(no file)"
  [ -f "$1" ] || return 1
  e2e_file_bytes=$(e2e_hex <"$1") || return 1
  [ "$e2e_file_bytes" = "$2" ]
}
e2e_expect_file() {
  local file=$1 expected=$2
  if ! e2e_poll e2e_file_holds "$file" "$expected"; then
    echo "the saved file differs: $file"
    echo "expected:$expected"
    echo "actual:  $e2e_file_bytes"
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

# e2e_wait_pixel X Y COLOUR WHAT: waits for the screen to show COLOUR ("R,G,B") at that point;
# fails saying that WHAT is missing and the colour there is.
e2e_seen=""
e2e_pixel_is() { e2e_seen=$(e2e_pixel "$1" "$2") && [ "$e2e_seen" = "$3" ]; }
e2e_wait_pixel() {
  e2e_poll e2e_pixel_is "$1" "$2" "$3" || e2e_fail "$4 missing: the screen at $1,$2 shows $e2e_seen, not $3"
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

# e2e_open FILE: FILE opened through the open dialog (Ctrl+O, its name typed, Enter), the
# keyboard focus back on the main window once the file is open.
e2e_open() {
  local main
  main=$(e2e_main_window)
  e2e_wait_focus "$main"
  xdotool key ctrl+o
  e2e_wait_dialog '^開く$'
  xdotool type --delay 30 "$1"
  xdotool key Return
  e2e_wait_closed "$e2e_dialog" "the open dialog"
  e2e_wait_focus "$main"
  e2e_wait_quiet
}

# e2e_toolbar_click DX: a click on the toolbar DX pixels from the client area's left edge
# (the toolbar's row below the menu bar); e2e_client_corner first.
e2e_toolbar_click() {
  xdotool mousemove $((X + $1)) $((Y + 34)) click 1
  e2e_wait_quiet  # the button's command has run
}

# e2e_grep_replace_all FIND REPLACE [SHOT]: the Grep dialog from its toolbar button replaces
# FIND by REPLACE (in every open window, as the dialog's box stands), then goes; SHOT names a
# screenshot of the filled-in dialog.
e2e_grep_replace_all() {
  local main
  main=$(e2e_main_window)
  e2e_toolbar_click 309
  e2e_wait_dialog "GREP機能"
  xdotool type --delay 50 "$1"
  xdotool key --delay 80 Tab
  xdotool type --delay 50 "$2"
  [ -z "${3:-}" ] || e2e_shot "$3"
  xdotool key --delay 80 alt+a
  e2e_wait_quiet  # every window replaced
  # The replacement leaves the keyboard focus in the main window.
  e2e_wait_focus "$e2e_dialog"
  xdotool key --delay 80 Escape
  e2e_wait_closed "$e2e_dialog" "the Grep dialog"
  e2e_wait_focus "$main"
}

# e2e_cpu_percent SECONDS: the program's CPU time over that many seconds, in hundredths of a
# percent of one core (so 200 is 2 %).
e2e_cpu_percent() {
  local seconds=$1 before after ticks
  ticks=$(getconf CLK_TCK)
  before=$(e2e_ticks "$e2e_app_pid")
  sleep "$seconds"  # the time measured
  after=$(e2e_ticks "$e2e_app_pid")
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

# e2e_wait_box: waits for the program's message box (captioned "Zendrile") and for the
# keyboard focus on it; its window in $e2e_box.
e2e_box=""
e2e_wait_box() {
  e2e_wait_until "a message box" e2e_alive e2e_find_window '^Zendrile$'
  e2e_box=$e2e_window
  e2e_wait_focus "$e2e_box"
}

# e2e_answer_box KEY: KEY pressed in the message box, once it has the keyboard focus; waits
# for the box to go.
e2e_answer_box() {
  e2e_wait_focus "$e2e_box"
  xdotool key "$1"
  e2e_wait_closed "$e2e_box" "the message box"
}

# e2e_offer_clipboard [TARGET]: another program (xclip) takes the clipboard and serves the bytes
# read from the input (as TARGET, text unless given) until someone else takes it or the run
# ends; waits until the clipboard gives those bytes.
e2e_offer_clipboard() {
  local target=${1:-}
  command -v xclip >/dev/null || { echo "skipped: xclip is not installed"; exit 77; }
  cat >"$e2e_work/offered"
  [ -z "$e2e_clip_pid" ] || { kill "$e2e_clip_pid" 2>/dev/null || true; wait "$e2e_clip_pid" 2>/dev/null || true; }
  xclip -selection clipboard ${target:+-t "$target"} -quiet "$e2e_work/offered" >/dev/null 2>&1 &
  e2e_clip_pid=$!
  e2e_wait_until "xclip to own the clipboard" e2e_clipboard_is "$e2e_work/offered" "$target"
}
# e2e_clipboard_is FILE [TARGET]: whether the clipboard gives the bytes of FILE (as TARGET).
e2e_clipboard_is() {
  [ "$(xclip -o -selection clipboard ${2:+-t "$2"} 2>/dev/null | e2e_hex)" = "$(e2e_hex <"$1")" ]
}

# e2e_journals: the program's recovery journals, one a line; e2e_journaled: whether there is one.
e2e_journals() { ls "$XDG_STATE_HOME/Zendrile/"*.journal 2>/dev/null || true; }
e2e_journaled() { [ -n "$(e2e_journals)" ]; }
# e2e_wait_journal [PID]: waits for what was typed to be in a recovery journal: one is there
# and the program (or PID) is quiet, so that the idle time that writes it has passed.
e2e_wait_journal() {
  e2e_wait_until "a recovery journal" e2e_journaled
  e2e_wait_quiet "${1:-}"
}
