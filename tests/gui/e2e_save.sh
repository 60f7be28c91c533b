#!/usr/bin/env bash
# End to end on a real X server: Zendrile started on a CP932 file under Xvfb, text typed with
# xdotool (ASCII and Japanese, through the keyboard), saved with Ctrl+S; the file's bytes
# must be exactly the old ones with the typing in them. Exits 77 (skipped) when Xvfb or
# xdotool is missing. With SHOTS=DIR it leaves screenshots there.
# Usage: e2e_save.sh PATH-TO-ZENDRILE
set -euo pipefail
zendrile=$1
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display nobody uses.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=$display

# The file: "日本語のテキスト" CR LF "2行目" CR LF, in CP932.
file="$work/memo.txt"
printf '\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\r\n2\x8d\x73\x96\xda\r\n' >"$file"

export XDG_CONFIG_HOME="$work/config" HOME="$work"
"$zendrile" "$file" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Zendrile Version 1.77" | head -1) || true
if [ -z "$window" ]; then
  echo "the main window did not appear"; cat "$work/app.log"; exit 1
fi
sleep 1
xdotool windowfocus --sync "$window" || true
sleep 0.3
shot() {
  [ -n "${SHOTS:-}" ] || return 0
  mkdir -p "$SHOTS"
  import -display "$display" -window root "$SHOTS/$1.png"
}
shot opened

# At the start of the text: "abc"; at the end of the first line: Japanese typed through the
# keyboard, then a new paragraph.
xdotool type --delay 60 "abc"
xdotool key --delay 60 End
xdotool type --delay 120 "漢字"
xdotool key --delay 60 Return
sleep 0.5
shot typed
before=$(stat -c %Y "$file")
xdotool key --delay 60 ctrl+s

expected=$(printf 'abc\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\x8a\xbf\x8e\x9a\r\n\r\n2\x8d\x73\x96\xda\r\n' | od -An -tx1 | tr -s ' \n' ' ')
for _ in $(seq 100); do
  actual=$(od -An -tx1 "$file" | tr -s ' \n' ' ')
  [ "$actual" = "$expected" ] && break
  sleep 0.1
done
shot saved
if [ "$actual" != "$expected" ]; then
  echo "the saved file differs"
  echo "expected:$expected"
  echo "actual:  $actual"
  cat "$work/app.log"
  exit 1
fi
kill -0 "$app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "saved bytes match"
