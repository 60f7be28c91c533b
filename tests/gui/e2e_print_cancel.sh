#!/usr/bin/env bash
# End to end with a real print queue (e2e_cups.sh): a job of many pages shows the printing
# dialog with the page being printed; Esc on it cancels the job, and nothing reaches the queue.
# Usage: e2e_print_cancel.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_cups.sh"

# About 7 MB of text, a few thousand pages.
file="$e2e_work/long.txt"
seq -f 'line %06g of a long memo to print' 1 200000 | sed 's/$/\r/' >"$file"
e2e_start "$zendrile" "$file"
e2e_print_through_dialog
e2e_wait_dialog "^印刷中$"
e2e_shot printing
xdotool key --delay 100 Escape
e2e_poll e2e_not e2e_viewable "$e2e_dialog" || { echo "the job was not cancelled"; exit 1; }
e2e_shot cancelled
# Nothing may come of the job: a while for anything of it that would reach the queue.
sleep 3
[ -z "$(e2e_cups_new_pdf)" ] || { echo "a cancelled job reached the printer"; exit 1; }
[ -z "$(lpstat -W all -o ZenPDF 2>/dev/null)" ] || { echo "the queue has a job:"; lpstat -W all -o; exit 1; }
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the cancelled job never reached the queue"
