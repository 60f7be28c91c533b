#!/usr/bin/env bash
# The installed program started the way the menu starts it (the desktop entry's Exec line,
# found on PATH) under Xvfb: it reads the settings shipped in its data directory (a red
# background shows them on screen), writes nothing beside itself, and its help command opens
# the installed help file through the installed helper (libexec/zendrile/zendrile-open) with
# the viewer a private desktop registers.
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
# A stand-in viewer registered for the help file's type.
mkdir -p "$e2e_work/data/applications" "$e2e_work/config"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/viewer-args"\n' "$e2e_work" >"$e2e_work/viewer"
chmod +x "$e2e_work/viewer"
printf '[Desktop Entry]\nType=Application\nName=Stand-in\nExec=%s %%f\n' "$e2e_work/viewer" \
  >"$e2e_work/data/applications/zen-stand-in.desktop"
printf '[Default Applications]\napplication/vnd.ms-htmlhelp=zen-stand-in.desktop\n' >"$e2e_work/config/mimeapps.list"
export XDG_DATA_HOME="$e2e_work/data" XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS="$e2e_work/no-system-config"
export XDG_CONFIG_HOME="$e2e_work/config"
export PATH="$prefix/bin:$PATH"
e2e_start "${command[0]}" "$e2e_work/note.txt"
e2e_shot installed-red-background

# A pixel in the middle of the main window, below the one short line of text.
window=$(xdotool search --onlyvisible --name "Zendrile Version 1.77" | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
x=$((X + WIDTH / 2)) y=$((Y + HEIGHT * 2 / 3))
e2e_wait_pixel "$x" "$y" 255,0,0 "FAIL: the shipped red background"
[ ! -e "$prefix/bin/Zendrile.ini" ] || { echo "FAIL: the program wrote beside itself"; exit 1; }
kill -0 "$e2e_app_pid" || { echo "FAIL: zendrile ended by itself"; exit 1; }

if [ -f "$prefix/share/zendrile/Zendrile.chm" ]; then
  xdotool key --delay 150 alt+h Return  # ﾍﾙﾌﾟ(H): the first item is Zendrileﾍﾙﾌﾟ
  viewer_started() { [ "$(cat "$e2e_work/viewer-args" 2>/dev/null)" = "$prefix/share/zendrile/Zendrile.chm" ]; }
  e2e_poll viewer_started ||
    { echo "FAIL: the help viewer was not started on the installed help file"; cat "$e2e_work/app.log"; exit 1; }
fi
echo "installed program: started from its desktop entry with the shipped settings, help opened"
