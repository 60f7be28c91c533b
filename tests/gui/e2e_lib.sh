# Shared steps of the end-to-end scripts: a private Xvfb display, Zendrile started on a file,
# screenshots, and waiting for a file's bytes. Source it, then call e2e_start FILE.
# Exits 77 (skipped) when Xvfb or xdotool is missing.

for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

e2e_work=$(mktemp -d)
e2e_xvfb_pid=""
e2e_app_pid=""
e2e_cleanup() {
  [ -n "$e2e_app_pid" ] && kill "$e2e_app_pid" 2>/dev/null || true
  [ -n "$e2e_xvfb_pid" ] && kill "$e2e_xvfb_pid" 2>/dev/null || true
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

# e2e_start ZENDRILE FILE: a display of its own, the program on FILE, its main window focused.
e2e_start() {
  local zendrile=$1 file=$2 display="" window=""
  # Xvfb picks a free display itself and writes its number, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$e2e_work/display" >"$e2e_work/xvfb.log" 2>&1 &
  e2e_xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$e2e_work/display" ] && break; sleep 0.1; done
  display=":$(tr -d '[:space:]' <"$e2e_work/display")"
  [ "$display" != ":" ] || { echo "Xvfb did not start"; cat "$e2e_work/xvfb.log"; exit 1; }
  for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "Xvfb did not start"; cat "$e2e_work/xvfb.log"; exit 1; }
  export DISPLAY=$display XDG_CONFIG_HOME="$e2e_work/config" HOME="$e2e_work"
  "$zendrile" "$file" >"$e2e_work/app.log" 2>&1 &
  e2e_app_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Zendrile Version 1.77" | head -1) || true
  [ -n "$window" ] || { echo "the main window did not appear"; cat "$e2e_work/app.log"; exit 1; }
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

# e2e_copy_program ZENDRILE: the program (and the help file beside it, when there is one)
# copied into a directory of its own whose name holds a blank, so that the settings file and
# the help file the program keeps beside itself stay inside this run. Prints the copy's path.
e2e_copy_program() {
  local dir="$e2e_work/Zen drile"
  mkdir -p "$dir"
  cp "$1" "$dir/zendrile"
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
