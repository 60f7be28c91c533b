#!/usr/bin/env bash
# End to end on a real X server: "Zendrileﾍﾙﾌﾟ" from the Help menu starts the program that a
# private desktop (temporary XDG directories) registers as the default for the CHM type, with
# the path of Zendrile.chm beside the program as its one argument, and with the desktop's startup
# notification: the launch is announced on the root window and the viewer, which declares
# StartupNotify, gets its id, timed by the key that chose the command. The stand-in viewer
# records its arguments and keeps running; the editor goes on taking keys and saves a file
# meanwhile.
# Usage: e2e_help.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
[ -f "$(dirname "$1")/Zendrile.chm" ] || { echo "skipped: no Zendrile.chm beside the program"; exit 77; }
zendrile=$(e2e_copy_program "$1")
help="$(dirname "$zendrile")/Zendrile.chm"

viewer_dir="$e2e_work/stand in viewer"
mkdir -p "$viewer_dir" "$e2e_work/data/applications" "$e2e_work/config"
cat >"$viewer_dir/viewer" <<VIEWER
#!/bin/sh
echo \$\$ >'$e2e_work/viewer.pid'
echo "\${DESKTOP_STARTUP_ID-none}" >'$e2e_work/startup-id'
printf '%s\0' "\$@" >'$e2e_work/argv.part'
mv '$e2e_work/argv.part' '$e2e_work/argv'
exec sleep 60
VIEWER
chmod +x "$viewer_dir/viewer"
printf '[Desktop Entry]\nType=Application\nName=Stand-in\nExec="%s" %%f\nStartupNotify=true\n' "$viewer_dir/viewer" \
  >"$e2e_work/data/applications/zen-stand-in.desktop"
printf '[Default Applications]\napplication/vnd.ms-htmlhelp=zen-stand-in.desktop\n' >"$e2e_work/config/mimeapps.list"
export XDG_DATA_HOME="$e2e_work/data" XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS="$e2e_work/no-system-config"
stop_viewer() {
  [ -s "$e2e_work/viewer.pid" ] && kill "$(cat "$e2e_work/viewer.pid")" 2>/dev/null || true
  [ -n "${xev_pid:-}" ] && kill "$xev_pid" 2>/dev/null || true
  e2e_cleanup
}
trap stop_viewer EXIT

file="$e2e_work/memo.txt"
printf '' >"$file"
e2e_start "$zendrile" "$file"
# What reaches the root window's listeners: the launch's announcement.
xev -root -event property >"$e2e_work/root-events" 2>&1 &
xev_pid=$!
# Listening once it reports a property set on the root window.
xev_listens() {
  xprop -root -f _ZEN_E2E_PROBE 8s -set _ZEN_E2E_PROBE "$((++probes))"
  grep -q _ZEN_E2E_PROBE "$e2e_work/root-events"
}
probes=0
e2e_wait_until "xev to listen on the root window" xev_listens
xdotool key --delay 150 alt+h Return  # ﾍﾙﾌﾟ(H): the first item is Zendrileﾍﾙﾌﾟ
e2e_wait_until "the viewer to start" test -s "$e2e_work/argv"
expected=$(printf '%s\0' "$help" | e2e_hex)
actual=$(e2e_hex <"$e2e_work/argv")
[ "$actual" = "$expected" ] || { echo "the viewer got other arguments:"; tr '\0' '\n' <"$e2e_work/argv"; exit 1; }
head -c 4 "$help" | grep -q ITSF || { echo "Zendrile.chm is not a compiled help file"; exit 1; }
startup_id=$(cat "$e2e_work/startup-id")
[[ "$startup_id" =~ ^zendrile-[0-9]+-.+-Zendrile.chm-[0-9]+_TIME[1-9][0-9]*$ ]] ||
  { echo "the viewer's startup id: $startup_id"; exit 1; }
e2e_poll grep -q '_NET_STARTUP_INFO_BEGIN' "$e2e_work/root-events" ||
  { echo "no startup announcement on the root window:"; cat "$e2e_work/root-events"; exit 1; }

# The viewer still runs; the editor was not waiting for it.
kill -0 "$(cat "$e2e_work/viewer.pid")" || { echo "the viewer ended"; exit 1; }
e2e_wait_focus "$(e2e_main_window)"
xdotool type --delay 60 "ok"
xdotool key ctrl+s
e2e_expect_file "$file" "$(printf 'ok' | e2e_hex)"
e2e_shot help
echo "the help command started the registered viewer on $help, startup id $startup_id"
