#!/usr/bin/env bash
# End to end on a real X server: two files open, the Grep dialog from the toolbar replaces
# "cat" in both (one of them already held the replacement "dog" and "Cat" in other case, and
# an invalid pair); save all writes the replacements; the toolbar's Undo button takes them
# back, and save all must write both files back byte for byte.
# Usage: e2e_undo_replace_all.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
zendrile=$(e2e_copy_program "$1")
first="$e2e_work/first.txt"
second="$e2e_work/second.txt"
printf 'cat dog Cat\r\n\x81\x7f\x87\x90\r\n' >"$first"
printf 'a cat\r\n' >"$second"
first_bytes=$(e2e_hex <"$first")
second_bytes=$(e2e_hex <"$second")
e2e_start "$zendrile" "$first"

e2e_open "$second"
e2e_client_corner
# Toolbar buttons: save all, undo.
save_all() { e2e_toolbar_click 105; }
undo_button() { e2e_toolbar_click 283; }
e2e_grep_replace_all cat dog undo-all-dialog
e2e_shot undo-all-replaced
save_all
e2e_expect_file "$first" "$(printf 'dog dog dog\r\n\x81\x7f\x87\x90\r\n' | e2e_hex)"
e2e_expect_file "$second" "$(printf 'a dog\r\n' | e2e_hex)"

undo_button
e2e_shot undo-all-undone
save_all
e2e_expect_file "$first" "$first_bytes"
e2e_expect_file "$second" "$second_bytes"
echo "both files are back byte for byte"
