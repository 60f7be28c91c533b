#!/usr/bin/env bash
# End to end with a real print queue: a CUPS server of the test's own (its own configuration,
# spool and socket) with one PDF printer from cups-pdf, Zendrile under Xvfb on a CP932 file,
# Ctrl+P and Enter on the print dialog; the PDF the queue writes holds the file's text.
# Usage: e2e_print.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
# Exits 77 (skipped) without CUPS, cups-pdf or poppler-utils, or when not run as root (the
# cups-pdf backend only runs under a scheduler started by root).
set -euo pipefail
zendrile=$1
for tool in cupsd lpadmin lpstat pdftotext; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "skipped: cups-pdf is not installed"; exit 77; }
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || { echo "skipped: the cups-pdf PPD is missing"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to start a scheduler for cups-pdf"; exit 77; }
source "$(dirname "$0")/e2e_lib.sh"

# The scheduler: everything under a directory its filters (run as lp) can reach.
cups=$(mktemp -d /tmp/zen-cups.XXXXXX)
chmod 755 "$cups"
mkdir -p "$cups/spool" "$cups/cache" "$cups/state" "$cups/log" "$cups/tmp" "$cups/ppd"
chmod 1777 "$cups/tmp"
cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
cups_pid=$!
# cups-pdf writes into the PDF folder of the job's user (its configured "Out").
user=$(id -un)
outdir="$(getent passwd "$user" | cut -d: -f6)/PDF"
before=$(mktemp)
ls "$outdir" 2>/dev/null | sort >"$before" || true
cleanup_print() {
  kill "$cups_pid" 2>/dev/null || true
  wait "$cups_pid" 2>/dev/null || true
  # Only the files this run made go.
  if [ -d "$outdir" ]; then
    comm -13 "$before" <(ls "$outdir" | sort) | while read -r made; do rm -f "$outdir/$made"; done
  fi
  rm -rf "$cups" "$before"
  e2e_cleanup
}
trap cleanup_print EXIT
export CUPS_SERVER="$cups/cups.sock"
for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || { echo "cupsd did not start"; cat "$cups/log/error_log" 2>/dev/null; exit 1; }
# PDF to PostScript through cairo keeps the text searchable in the PDF that cups-pdf makes again.
lpadmin -p ZenPDF -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo
lpadmin -d ZenPDF
lpstat -p ZenPDF

# The file: "印刷の試験" CR LF "2行目 of the memo" CR LF, in CP932.
file="$e2e_work/memo.txt"
printf '\x88\xf3\x8d\xfc\x82\xcc\x8e\x8e\x8c\xb1\r\n2\x8d\x73\x96\xda of the memo\r\n' >"$file"
e2e_start "$zendrile" "$file"
e2e_shot opened
xdotool key --delay 100 ctrl+p
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "印刷" | head -1) || true
[ -n "$dialog" ] || { echo "the print dialog did not appear"; cat "$e2e_work/app.log"; exit 1; }
sleep 1
e2e_shot print-dialog
xdotool windowfocus --sync "$dialog" || true
xdotool key --delay 100 Return

# The queue's PDF, once the job is through.
pdf=""
for _ in $(seq 300); do
  made=$(comm -13 "$before" <(ls "$outdir" 2>/dev/null | sort) | grep -i '\.pdf$' | head -1 || true)
  if [ -n "$made" ] && [ -z "$(lpstat -o ZenPDF 2>/dev/null)" ]; then
    pdf="$outdir/$made"
    break
  fi
  sleep 0.1
done
e2e_shot printed
[ -n "$pdf" ] || { echo "the queue wrote no PDF"; lpstat -W all -o; cat "$cups/log/error_log" 2>/dev/null; cat "$e2e_work/app.log"; exit 1; }
text=$(pdftotext -layout "$pdf" - | tr -s ' ')
echo "$text"
grep -q "印刷の試験" <<<"$text" || { echo "the first line is missing from the PDF"; exit 1; }
grep -q "2行目 of the memo" <<<"$text" || { echo "the second line is missing from the PDF"; exit 1; }
kill -0 "$e2e_app_pid" || { echo "zendrile ended by itself"; exit 1; }
echo "the queue's PDF holds the text"
