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
share_is() { share=$(grey_share) && [ "${share%.*}" "$1" "$2" ]; }
expect_grey() {
  share=0
  e2e_poll share_is "$1" "$2" || e2e_fail "grey share $share% is not $1 $2 ($3)"
}

expect_grey -lt 1 "before the preview"
xdotool key --delay 150 alt+f
e2e_wait_menu
xdotool key --delay 150 v
expect_grey -gt 20 "the preview"
e2e_shot preview
xdotool key --delay 150 alt+t
e2e_shot two-pages
xdotool key --delay 150 Escape
expect_grey -lt 1 "after Esc"
e2e_shot closed
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the preview came and went"
