#!/usr/bin/env bash
# End to end on a real X server: a block holding the NEC duplicate 87 90, ED 40 and an
# invalid pair is indented with Tab and taken back with Ctrl+Z; Ctrl+S must write the file
# back exactly as it was.
# Usage: e2e_undo.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_lib.sh"

file="$e2e_work/undo.txt"
printf 'a\x87\x90b\r\n\x81\x7fz\xed\x40\r\nend\r\n' >"$file"
original=$(e2e_hex <"$file")
# Made long ago, so that a save shows in the modification time however coarse its clock.
touch -d '2001-02-03 04:05:06' "$file"
before=$(stat -c %Y.%y "$file")
e2e_start "$zendrile" "$file"
e2e_shot undo-opened

xdotool key --delay 80 ctrl+Home shift+Down shift+Down Tab
e2e_shot undo-indented
xdotool key --delay 80 ctrl+z
e2e_shot undo-undone
xdotool key --delay 80 ctrl+s

saved() { [ "$(stat -c %Y.%y "$file")" != "$before" ]; }
e2e_poll saved || e2e_fail "the file was not saved"
e2e_expect_file "$file" "$original"
echo "the file is back byte for byte"
