#!/usr/bin/env bash
# End to end with a real input method, as a Japanese user types: fcitx5 with mozc under Xvfb
# with openbox, Zendrile in fcitx5's Qt 6 module. A word composed in the middle of a line shows
# there, its candidate window under it (near the window's right edge as well), and lands as its
# CP932 bytes; a composition given up leaves the text as it was; a selected word taken back by
# mozc (reconversion, the Henkan key) is replaced by its new conversion; an emoji candidate goes
# into a UTF-8 file as itself. mozc's server refuses to run as root: run as root, the script
# runs itself again as the user "nobody".
# Usage: e2e_input_method.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1

skip() {
  echo "skipped: $1"
  exit 77
}
command -v fcitx5 >/dev/null && command -v fcitx5-remote >/dev/null || skip "fcitx5 is not installed"
[ -x /usr/lib/mozc/mozc_server ] || skip "mozc's server (mozc-server) is not installed"
compgen -G "/usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so" >/dev/null ||
  skip "fcitx5's Qt 6 module (fcitx5-frontend-qt6) is not installed"
[ -f /usr/share/fcitx5/addon/mozc.conf ] || skip "fcitx5's mozc engine (fcitx5-mozc) is not installed"
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || skip "mozc's server refuses to run as root, and setpriv is not there to run as nobody"
  zendrile=$(readlink -f "$zendrile")
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  "${as_nobody[@]}" test -r "$0" -a -x "$zendrile" ||
    skip "mozc's server refuses to run as root, and the user nobody cannot run $zendrile"
  if [ -n "${SHOTS:-}" ] && [ ! -d "$SHOTS" ]; then mkdir -p -m 1777 "$SHOTS"; fi
  # The caller's home and XDG folders are not nobody's: the run makes its own.
  exec "${as_nobody[@]}" env -u XDG_RUNTIME_DIR -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME \
    HOME=/nonexistent "$0" "$zendrile"
fi

e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"
e2e_display
e2e_session_bus
export XDG_RUNTIME_DIR="$e2e_work/runtime" XDG_DATA_HOME="$e2e_work/data" XDG_CACHE_HOME="$e2e_work/cache"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# fcitx5 with the US keyboard and mozc, mozc's server started by it; the whole group of them
# goes at the end.
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
set -m  # a process group of its own, mozc's server in it
fcitx5 --disable=all --enable=xcb,dbus,dbusfrontend,classicui,keyboard,mozc >"$e2e_work/fcitx5.log" 2>&1 &
fcitx_pid=$!
set +m
trap 'kill -- -"$fcitx_pid" 2>/dev/null || true; e2e_cleanup' EXIT
fcitx_up() { fcitx5-remote -a >/dev/null 2>&1; }
e2e_wait_until "fcitx5 on the session bus" fcitx_up
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx

# settle: the input method (fcitx5 and mozc's server) and the program have done with the keys.
settle() {
  e2e_wait_until "fcitx5 and mozc to settle" e2e_quiet "$fcitx_pid"
  e2e_wait_quiet
}
# mozc on or off (the focused window's input context), once fcitx5 says so.
mozc_is() {
  if [ "$1" = on ]; then fcitx5-remote -o; else fcitx5-remote -c; fi
  [ "$(fcitx5-remote)" = "$([ "$1" = on ] && echo 2 || echo 1)" ]
}
mozc() { e2e_wait_until "mozc to turn $1" mozc_is "$1"; }

# The candidate window on the screen: cx and cy set to its top-left corner; false when none shows.
candidates_shown() {
  local w info
  for w in $(xdotool search --pid "$fcitx_pid" 2>/dev/null); do
    info=$(xwininfo -id "$w" 2>/dev/null) || continue
    case "$info" in *IsViewable*) ;; *) continue ;; esac
    [ "$(awk '/Height:/ { print $2 }' <<<"$info")" -gt 100 ] || continue  # the list, not the hint
    cx=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    cy=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    return 0
  done
  return 1
}
# candidates KEYS...: the keys that open the list of candidates, then the list shown.
candidates() {
  xdotool key --delay 100 "$@"
  e2e_wait_until "mozc's candidate window" candidates_shown
  settle
}

file="$e2e_work/memo.txt"
printf 'abcdef\r\n' >"$file"
e2e_launch "$zendrile" "$file"
e2e_client_corner

# "nihon" in the middle of the line, converted, the candidates opened and 日本 committed.
xdotool key --delay 100 Right Right Right
mozc on
xdotool type --delay 100 nihon
settle
e2e_shot input-method-preedit
candidates space space
e2e_shot input-method-candidates
# Under the first line, starting near the composition (after "abc"), not at the window's corner.
if [ "$cy" -lt $((Y + 40)) ] || [ "$cy" -gt $((Y + 140)) ] || [ "$cx" -lt $((X + 10)) ] || [ "$cx" -gt $((X + 120)) ]; then
  e2e_fail "the candidate window is at $cx,$cy, not under the composition (the client area starts at $X,$Y)"
fi
xdotool key --delay 100 Up Return  # back to the first candidate, 日本, and committed
settle
mozc off
xdotool key ctrl+s
e2e_expect_file "$file" "$(printf 'abc\x93\xfa\x96\x7bdef\r\n' | e2e_hex)"

# Given up: "go" composed and taken back with Escape; the next key types after 日本 as before.
mozc on
xdotool type --delay 100 go
settle
xdotool key --delay 100 Escape Escape
settle
mozc off
xdotool type --delay 100 '!'
xdotool key ctrl+s
e2e_expect_file "$file" "$(printf 'abc\x93\xfa\x96\x7b!def\r\n' | e2e_hex)"

# Reconversion: 日本 selected and given back to mozc (Henkan), which reads it にほん again;
# turned into katakana (F7) and committed over it.
xdotool key --delay 100 Home Right Right Right shift+Right shift+Right
mozc on
candidates Henkan_Mode
e2e_shot input-method-reconversion
xdotool key --delay 100 F7 Return
settle
mozc off
xdotool key ctrl+s
e2e_expect_file "$file" "$(printf 'abc\x83\x6a\x83\x7a\x83\x93!def\r\n' | e2e_hex)"

# Near the right edge: a long line, the candidates still under the composition at its end.
long="$e2e_work/long.txt"
printf '%0200d\r\n' 0 >"$long"
e2e_open "$long"
xdotool key --delay 100 End
mozc on
xdotool type --delay 100 nihon
candidates space space
e2e_shot input-method-right-edge
width=$(xwininfo -id "$(e2e_main_window)" | awk '/Width:/ { print $2 }')
[ "$cx" -ge $((X + width / 2)) ] ||
  e2e_fail "the candidate window is at $cx,$cy, not near the composition at the window's right edge"
xdotool key --delay 100 Escape Escape Escape
settle
mozc off

# An emoji among mozc's candidates for "nihon" (the ninth: 🗾), into a UTF-8 file as itself.
utf8="$e2e_work/utf8.txt"
printf '\xef\xbb\xbfab\n' >"$utf8"  # UTF-8 by its byte-order mark
e2e_open "$utf8"
xdotool key --delay 100 End
mozc on
xdotool type --delay 100 nihon
candidates space space
xdotool key --delay 100 9 Return
settle
mozc off
xdotool key ctrl+s
e2e_expect_file "$utf8" "$(printf '\xef\xbb\xbfab\xf0\x9f\x97\xbe\n' | e2e_hex)"
echo "input method: composed in place, candidates under it, committed, given up, reconverted, an emoji"
