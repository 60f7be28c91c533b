#!/usr/bin/env bash
# End to end on a real X server: a large file with a second name (a hard link, so that a save
# rewrites the file itself), typed into and saved, and the program killed with SIGKILL in the
# middle of the rewrite. The file is half-written then, with a whole copy of the old text
# beside it. Started again, the program offers the old text back (Enter puts it back), then the
# unsaved typing, which is restored and saved: both names hold exactly the new text, and no
# hidden file is left.
# Usage: e2e_save_killed.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there;
# ZEN_KILLED_SAVE_MB sets the file's size, 200 unless given)
set -euo pipefail
zendrile=$(realpath "$1")
source "$(dirname "$0")/e2e_lib.sh"

fail() { echo "$*"; cat "$e2e_work/app.log" 2>/dev/null || true; exit 1; }

e2e_display
file="$e2e_work/big.txt"
size=$(( ${ZEN_KILLED_SAVE_MB:-200} * 1000000 ))
head -c "$size" < <(yes $'a line of the old text, the same every time\r') >"$file"
ln "$file" "$e2e_work/second name.txt"
old_sum=$(md5sum <"$file")

e2e_launch "$zendrile" "$file"
xdotool type --delay 80 "mine "
e2e_wait_journal  # the typing reaches its record of unsaved work
e2e_shot typed
xdotool key ctrl+s

# Killed once the rewrite has begun: the copy of the old text is there and the file starts
# with the new text. Watched more closely than e2e_poll does, so as to come in before the end.
began=""
rewriting() { [ "$(head -c 5 "$file")" = "mine " ]; }
for _ in $(seq 6000); do
  rewriting && began=yes && break
  sleep 0.01
done
kill -KILL "$e2e_app_pid"
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""
[ -n "$began" ] || fail "the save never began to rewrite the file"
copy=$(compgen -G "$e2e_work/.big.txt.zen-old-*") || fail "no copy of the old text was kept: $(ls -A "$e2e_work")"
[ "$(md5sum <"$copy")" = "$old_sum" ] || fail "the copy does not hold the old text"
[ "$(tail -c +6 "$file" | md5sum)" != "$old_sum" ] || fail "the save finished before it was killed; try a larger ZEN_KILLED_SAVE_MB"
echo "killed halfway: $(cmp "$file" "$copy" 2>&1 | head -1)"

# Started again: the old text is offered first, and Enter puts it back.
"$zendrile" >"$e2e_work/app.log" 2>&1 &
e2e_app_pid=$!
e2e_wait_box
e2e_shot offered-old-text
first_box=$e2e_box
e2e_answer_box Return
old_text_back() { [ "$(md5sum <"$file")" = "$old_sum" ]; }
e2e_poll -t 120 old_text_back || fail "the old text was not put back"
[ "$(md5sum <"$e2e_work/second name.txt")" = "$old_sum" ] || fail "the second name does not see the old text"
compgen -G "$e2e_work/.big.txt.zen-*" >/dev/null && fail "the copy is left after it was put back"

# Then the unsaved typing, over the old text.
second_box() {
  e2e_box=$(xdotool search --onlyvisible --name '^Zendrile$' 2>/dev/null | grep -vx "$first_box" | head -1) || true
  [ -n "$e2e_box" ]
}
e2e_poll second_box || fail "the unsaved work was not offered"
e2e_shot offered-unsaved-work
e2e_answer_box alt+y
e2e_wait_main '^Zendrile'
e2e_shot restored
xdotool key ctrl+s
new_text_saved() { [ "$(head -c 5 "$file")" = "mine " ] && [ "$(tail -c +6 "$file" | md5sum)" = "$old_sum" ]; }
e2e_poll -t 120 new_text_saved || fail "the restored text was not saved"
cmp -s "$file" "$e2e_work/second name.txt" || fail "the two names differ"
# What the save leaves goes with its end.
e2e_wait_quiet
leftovers=$(ls -A "$e2e_work" | grep -E '^\.big\.txt\.zen-' || true)
[ -z "$leftovers" ] || fail "hidden files left: $leftovers"
[ -z "$(ls "$XDG_STATE_HOME/Zendrile/" 2>/dev/null | grep -E '^(backup-|save-)' || true)" ] || fail "a copy or record is left in the state folder"
echo "the old text came back, then the unsaved typing, which was saved"
