#!/usr/bin/env bash
# The installed program started the way the menu starts it (the desktop entry's Exec line,
# found on PATH) under Xvfb: it reads the settings shipped in its data directory (a red
# background shows them on screen) and writes nothing beside itself.
set -euo pipefail
build=$1
. "$(dirname "$0")/../gui/e2e_lib.sh"
command -v import >/dev/null || { echo "skipped: import (ImageMagick) is not installed"; exit 77; }
prefix=$e2e_work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
# 12 points, no face, background blue 0 green 0 red 255, all files on, black text.
printf '12,,0,0,255,1,0,0,0' >"$prefix/share/zendrile/Zendrile.ini"
printf 'a\r\n' >"$e2e_work/note.txt"

exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/zendrile.desktop")
read -r -a command <<<"${exec_line/\%F/}"
[ "${#command[@]}" = 1 ] || { echo "FAIL: unexpected Exec line: $exec_line"; exit 1; }
export PATH="$prefix/bin:$PATH"
e2e_start "${command[0]}" "$e2e_work/note.txt"
e2e_shot installed-red-background

# A pixel in the middle of the main window, below the one short line of text.
window=$(xdotool search --onlyvisible --name "Zendrile Version 1.77" | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
x=$((X + WIDTH / 2)) y=$((Y + HEIGHT * 2 / 3))
pixel=$(import -display "$DISPLAY" -window root -crop "1x1+$x+$y" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n')
[ "$pixel" = ff0000 ] || { echo "FAIL: the pixel at $x,$y is #$pixel, not the shipped red"; cat "$e2e_work/app.log"; exit 1; }
[ ! -e "$prefix/bin/Zendrile.ini" ] || { echo "FAIL: the program wrote beside itself"; exit 1; }
kill -0 "$e2e_app_pid" || { echo "FAIL: zendrile ended by itself"; exit 1; }
echo "installed program: started from its desktop entry with the shipped settings"
