#!/usr/bin/env bash
# End to end with a real print queue (e2e_cups.sh): Zendrile under Xvfb on a CP932 file,
# Ctrl+P and Enter on the print dialog; the PDF the queue writes holds the file's text.
# Usage: e2e_print.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
zendrile=$1
source "$(dirname "$0")/e2e_cups.sh"

# The file: "印刷の試験" CR LF "2行目 of the memo" CR LF, in CP932.
file="$e2e_work/memo.txt"
printf '\x88\xf3\x8d\xfc\x82\xcc\x8e\x8e\x8c\xb1\r\n2\x8d\x73\x96\xda of the memo\r\n' >"$file"
e2e_start "$zendrile" "$file"
e2e_shot opened
e2e_print_through_dialog

# The queue's PDF, once the job is through.
pdf=""
printed() { pdf=$(e2e_cups_new_pdf) && [ -n "$pdf" ]; }
e2e_poll -t 120 printed || true
e2e_shot printed
[ -n "$pdf" ] || { echo "the queue wrote no PDF"; lpstat -W all -o; cat "$cups/log/error_log" 2>/dev/null; cat "$e2e_work/app.log"; exit 1; }
text=$(pdftotext -layout "$pdf" - | tr -s ' ')
echo "$text"
grep -q "印刷の試験" <<<"$text" || { echo "the first line is missing from the PDF"; exit 1; }
grep -q "2行目 of the memo" <<<"$text" || { echo "the second line is missing from the PDF"; exit 1; }
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the queue's PDF holds the text"
