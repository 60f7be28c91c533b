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
printing=$(timeout 30 xdotool search --sync --onlyvisible --name "^印刷中$" | head -1) || true
[ -n "$printing" ] || { echo "the printing dialog did not appear"; cat "$e2e_work/app.log"; exit 1; }
sleep 0.5
e2e_shot printing
xdotool windowfocus --sync "$printing" || true
xdotool key --delay 100 Escape
for _ in $(seq 100); do
  [ -z "$(xdotool search --onlyvisible --name "^印刷中$" 2>/dev/null || true)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name "^印刷中$" 2>/dev/null || true)" ] || { echo "the job was not cancelled"; exit 1; }
e2e_shot cancelled
sleep 3
[ -z "$(e2e_cups_new_pdf)" ] || { echo "a cancelled job reached the printer"; exit 1; }
[ -z "$(lpstat -W all -o ZenPDF 2>/dev/null)" ] || { echo "the queue has a job:"; lpstat -W all -o; exit 1; }
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the cancelled job never reached the queue"
