#!/usr/bin/env bash
# End to end on a real X server, the program as a user or an attacker starts it: failed starts
# end with an error status and no crash; names after "--" are files even when they look like
# Qt's options; a save past the file-size limit (ulimit -f) is reported and the program goes
# on, the old file whole and no temporary file left.
# A start without a display ends the same way.
# Usage: e2e_faults.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$(realpath "$1")
source "$(dirname "$0")/e2e_lib.sh"

fail() { echo "$*"; cat "$e2e_work/app.log" 2>/dev/null || true; exit 1; }

# expect_status EXPECTED COMMAND...: runs the command, which must end by itself with that status.
expect_status() {
  local expected=$1 status=0
  shift
  timeout 20 "$@" >"$e2e_work/app.log" 2>&1 || status=$?
  [ "$status" -eq "$expected" ] || fail "'$*' ended with status $status, expected $expected"
}

# A bad option needs no display and ends with status 2.
(unset DISPLAY; expect_status 2 "$zendrile" --bogus)
grep -q "unrecognized option '--bogus'" "$e2e_work/app.log" || fail "no word about the bad option"
(unset DISPLAY; expect_status 2 "$zendrile" -stylesheet "$e2e_work/style.qss")
# Without a display to show it on, a start fails cleanly instead of aborting.
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; expect_status 1 "$zendrile" "$e2e_work/any.txt")
grep -q "cannot start without a display" "$e2e_work/app.log" || fail "no word about the missing display"

e2e_display

# An empty name opens nothing: the start fails, cleanly.
expect_status 1 "$zendrile" ""

# A missing file: the message, then the end of the program with status 1.
"$zendrile" "$e2e_work/missing.txt" >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
e2e_wait_box
e2e_shot missing-file
e2e_answer_box Return
status=0
wait "$e2e_app_pid" || status=$?
e2e_app_pid=""
[ "$status" -eq 1 ] || fail "a missing file ended the program with status $status, expected 1"

# Names after "--" that Qt would take for its options are files: a style sheet named as a
# file is opened as a document, not applied.
cd "$e2e_work"
printf 'QWidget { background: red; }' >a.txt
printf 'style' >-stylesheet
printf 'plugins' >-platformpluginpath
mkdir -p plug
printf 'platform' >-platform
printf 'x' >x
e2e_launch "$zendrile" -- -stylesheet a.txt
e2e_shot dashes
xdotool type --delay 60 "ok "
xdotool key --delay 60 ctrl+s
e2e_expect_file a.txt "$(printf 'ok QWidget { background: red; }' | e2e_hex)"
kill "$e2e_app_pid"; wait "$e2e_app_pid" 2>/dev/null || true; e2e_app_pid=""

# The folder is named as a file: it cannot be opened as one, which is said; the others open.
"$zendrile" -- -platformpluginpath ./plug -platform x >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
e2e_wait_box
e2e_shot folder-as-file
e2e_answer_box Return
# Qt's maximized MDI child can leave the main window titled "Zendrile" here; any title will do.
e2e_wait_main '^Zendrile'
xdotool type --delay 60 "y"
xdotool key --delay 60 ctrl+s
e2e_expect_file x "$(printf 'yx' | e2e_hex)"
kill "$e2e_app_pid"; wait "$e2e_app_pid" 2>/dev/null || true; e2e_app_pid=""

# ulimit -f 1 allows files of 1024 bytes: the text doubled four times is 8000 bytes.
head -c 500 /dev/zero | tr '\0' 'o' >limited.txt
old=$(e2e_hex <limited.txt)
(ulimit -f 1; exec "$zendrile" limited.txt) >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
e2e_wait_main
xdotool key --delay 80 ctrl+a ctrl+c ctrl+End ctrl+v ctrl+a ctrl+c ctrl+End ctrl+v ctrl+a ctrl+c ctrl+End ctrl+v \
  ctrl+a ctrl+c ctrl+End ctrl+v
xdotool key --delay 60 ctrl+s
e2e_wait_box
e2e_shot file-size-limit
kill -0 "$e2e_app_pid" || fail "zendrile ended while saving past the file-size limit"
[ "$(e2e_hex <limited.txt)" = "$old" ] || fail "the old file was changed"
leftovers=$(find . -maxdepth 1 -name '.limited.txt*' | wc -l)
[ "$leftovers" -eq 0 ] || fail "a temporary file was left beside the document"
e2e_answer_box Return
e2e_wait_done
kill -0 "$e2e_app_pid" || fail "zendrile ended after the message"
echo "failed starts, options after -- and the file-size limit behave"
