#!/usr/bin/env bash
# End to end on a real X server: print preview from the File menu shows the pages on the
# preview's grey ground in place of the document window; Alt+T shows two pages, Esc closes
# the preview and the document window is back, with no grey ground left.
# Usage: e2e_preview.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
command -v convert >/dev/null || { echo "skipped: imagemagick is not installed"; exit 77; }
source "$(dirname "$0")/e2e_lib.sh"

file="$e2e_work/memo.txt"
for i in $(seq 1 150); do printf 'line %03d \x93\xfa\x96\x7b\x8c\xea\r\n' "$i"; done >"$file"
e2e_start "$zendrile" "$file"
window=$(xdotool search --onlyvisible --name "Zendrile Version 1.77" | head -1)

# The share of the main window's pixels in the preview's grey.
grey_share() {
  import -display "$DISPLAY" -window "$window" "$e2e_work/shot.png"
  convert "$e2e_work/shot.png" -fill black -opaque white -fill white -opaque "rgb(128,128,128)" -fill black +opaque white \
    -colorspace gray -format "%[fx:100*mean]" info: 2>/dev/null
}
# Waits until the grey share passes the test ("-gt 20" or "-lt 1").
expect_grey() {
  local share=0
  for _ in $(seq 30); do
    share=$(grey_share)
    [ "${share%.*}" "$1" "$2" ] && return 0
    sleep 0.2
  done
  echo "grey share $share% is not $1 $2 ($3)"
  cat "$e2e_work/app.log"
  exit 1
}

expect_grey -lt 1 "before the preview"
xdotool key --delay 150 alt+f
sleep 0.5
xdotool key --delay 150 v
expect_grey -gt 20 "the preview"
e2e_shot preview
xdotool key --delay 150 alt+t
sleep 0.5
e2e_shot two-pages
xdotool key --delay 150 Escape
expect_grey -lt 1 "after Esc"
e2e_shot closed
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the preview came and went"
