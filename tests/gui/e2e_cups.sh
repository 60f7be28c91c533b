# Shared steps of the end-to-end print scripts: a CUPS scheduler of the test's own (its own
# configuration, spool and socket, CUPS_SERVER pointing there) with one PDF printer, ZenPDF,
# from cups-pdf, and the PDF folder it writes into. Source it after e2e_lib.sh's checks.
# Exits 77 (skipped) without CUPS, cups-pdf or poppler-utils, or when not run as root (the
# cups-pdf backend only runs under a scheduler started by root).
for tool in cupsd lpadmin lpstat pdftotext; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "skipped: cups-pdf is not installed"; exit 77; }
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || { echo "skipped: the cups-pdf PPD is missing"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to start a scheduler for cups-pdf"; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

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
e2e_poll lpstat -r >/dev/null 2>&1 || e2e_fail "cupsd did not start" "$cups/log/error_log"
# A scheduler that answers may still turn the next client away for a moment ("Unable to
# connect to server", seen on a busy machine): each set-up step is asked again for a while.
e2e_cups_retry() { e2e_poll "$@" 2>/dev/null || "$@"; }
# PDF to PostScript through cairo keeps the text searchable in the PDF that cups-pdf makes again.
e2e_cups_retry lpadmin -p ZenPDF -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo
e2e_cups_retry lpadmin -d ZenPDF
lpstat -p ZenPDF


# e2e_cups_new_pdf: the PDF this run's queue wrote, once the queue is empty; empty when none.
e2e_cups_new_pdf() {
  local made
  made=$(comm -13 "$before" <(ls "$outdir" 2>/dev/null | sort) | grep -i '\.pdf$' | head -1 || true)
  if [ -n "$made" ] && [ -z "$(lpstat -o ZenPDF 2>/dev/null)" ]; then echo "$outdir/$made"; fi
}

# e2e_print_through_dialog: Ctrl+P in the main window and Enter on the print dialog (ZenPDF is
# the default printer).
e2e_print_through_dialog() {
  xdotool key --delay 100 ctrl+p
  e2e_wait_dialog "^印刷$"
  e2e_wait_quiet  # the printers listed
  e2e_shot print-dialog
  xdotool key --delay 100 Return
}
