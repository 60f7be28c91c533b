#!/usr/bin/env bash
# End to end on a real X server: text typed into a document, the program killed with SIGKILL,
# started again: it offers the unsaved work, which is restored and saved; the file then holds
# exactly the typed text.
# Usage: e2e_recovery.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$(realpath "$1")
source "$(dirname "$0")/e2e_lib.sh"

fail() { echo "$*"; cat "$e2e_work/app.log" 2>/dev/null || true; exit 1; }

e2e_display
file="$e2e_work/memo.txt"
: >"$file"
e2e_launch "$zendrile" "$file"
xdotool type --delay 60 "abc"
xdotool type --delay 120 "漢字"
xdotool key --delay 60 Return
xdotool type --delay 60 "line 2"
e2e_wait_journal
e2e_shot typed
kill -KILL "$e2e_app_pid"
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""
[ -s "$file" ] && fail "the killed program wrote the document"
ls "$XDG_STATE_HOME/Zendrile/"*.journal >/dev/null 2>&1 || fail "no recovery record was left"

# Started again without a file: the offer comes first.
"$zendrile" >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
e2e_wait_box
e2e_shot offered
e2e_answer_box alt+y
# Qt's maximized MDI child can leave the main window titled "Zendrile" here; any title will do.
e2e_wait_main '^Zendrile'
e2e_shot restored
xdotool key --delay 60 ctrl+s
e2e_expect_file "$file" "$(printf 'abc\x8a\xbf\x8e\x9a\r\nline 2' | e2e_hex)"
e2e_shot saved
e2e_poll e2e_not e2e_journaled || fail "a recovery record is left after the save: $(e2e_journals)"
echo "the typed text was restored and saved byte for byte"
