#!/usr/bin/env bash
# End to end on a real X server with a window manager: a file dragged from another program
# (a stand-in file manager) onto the main window opens, also when its name is not UTF-8 (テスト名
# in CP932, as a file copied from Windows is named): the program takes the dropped URI's bytes.
# Typing and Ctrl+S then write that very file.
# Usage: e2e_drop.sh PATH-TO-ZENDRILE PATH-TO-ZEN_DRAG_SOURCE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
drag_source=$2
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

# uri_path PATH: PATH percent-encoded, as a file manager puts it in a file: URI.
uri_path() {
  local hex out="" i
  hex=$(printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n')
  for ((i = 0; i < ${#hex}; i += 2)); do
    local byte=$((16#${hex:i:2}))
    if [[ $byte -ge 0x80 || $byte -le 0x20 || ${hex:i:2} == 25 ]]; then
      out+="%${hex:i:2}"
    else
      out+=$(printf "\\x${hex:i:2}")
    fi
  done
  printf '%s' "$out"
}

name=$(printf '\x83\x65\x83\x58\x83\x67\x96\xbc.txt')  # テスト名.txt in CP932
file="$e2e_work/$name"
printf '\x93\xfa\x96\x7b' >"$file"  # 日本
e2e_start "$zendrile"
main=$(e2e_main_window)
eval "$(xdotool getwindowgeometry --shell "$main")"
target_x=$((X + WIDTH / 2)) target_y=$((Y + HEIGHT / 2))

"$drag_source" "file://$(uri_path "$file")"$'\r\n' >"$e2e_work/drag.log" 2>&1 &
drag_pid=$!
trap 'kill "$drag_pid" 2>/dev/null || true; e2e_cleanup' EXIT
e2e_wait_window "^drag source$"
source_window=$e2e_window
xdotool windowmove --sync "$source_window" 1080 860 || true
eval "$(xdotool getwindowgeometry --shell "$source_window")"
e2e_wait_quiet "$drag_pid"  # moved, and drawn where it now is
# said WORDS: whether the drag source's last word is that.
said() { [ "$(tail -1 "$e2e_work/drag.log")" = "$1" ]; }
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool mousedown 1
e2e_wait_until "the drag to begin" said dragging
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((X + (target_x - X) * step / 8)) $((Y + (target_y - Y) * step / 8))
done
# Over the main window, once it has said that it takes the drop (a move of a pixel now and
# then asks again).
nudges=0
taken() {
  said taken && return 0
  xdotool mousemove $((target_x + nudges++ % 2)) "$target_y"
  return 1
}
e2e_wait_until "the main window to take the drop" taken
e2e_shot drop-over-main
xdotool mouseup 1
e2e_poll grep -Eqx 'dropped|refused' "$e2e_work/drag.log" || true
grep -qx dropped "$e2e_work/drag.log" || { echo "the main window refused the drop:"; cat "$e2e_work/drag.log"; exit 1; }
e2e_wait_quiet  # the dropped file open
e2e_shot drop-opened
if xdotool search --onlyvisible --name '^Zendrile$' >/dev/null 2>&1; then
  echo "the program showed a message box instead of opening the file"
  exit 1
fi

e2e_wait_focus "$main"
xdotool key --delay 100 ctrl+End
xdotool type --delay 100 "x"
xdotool key --delay 100 ctrl+s
e2e_expect_file "$file" "$(printf '\x93\xfa\x96\x7bx' | e2e_hex)"
echo "the dropped file with a CP932 name opened and saved"
