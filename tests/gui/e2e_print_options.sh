#!/usr/bin/env bash
# The print dialog's choices as the print system sees them: a private CUPS scheduler
# (e2e_cups.sh) with a printer that can print on both sides, and the Qt print dialog's test
# (PrintOptionsTest.cpp) run against it; the job's attributes are read back from the scheduler.
# Usage: e2e_print_options.sh PATH-TO-ZENDRILE PATH-TO-GUI-TESTS
set -euo pipefail
gui_tests=$2
source "$(dirname "$0")/e2e_cups.sh"

# The cups-pdf printer's description with a two-sided option, as duplex printers have.
duplex_ppd="$cups/ppd/zen-duplex.ppd"
cat "$ppd" >"$duplex_ppd"
cat >>"$duplex_ppd" <<'PPD'
*OpenUI *Duplex/Two-Sided: PickOne
*OrderDependency: 40 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
PPD
e2e_cups_retry lpadmin -p ZenDuplex -E -v cups-pdf:/ -P "$duplex_ppd" -o pdftops-renderer-default=pdftocairo
lpstat -p ZenDuplex

ZEN_TEST_CUPS_PRINTER=ZenDuplex QT_QPA_PLATFORM=offscreen "$gui_tests" --gtest_filter='PrintOptions.*' \
  --gtest_also_run_disabled_tests 2>&1 | tee "$e2e_work/gui.log"
grep -q '\[  PASSED  \] 2 tests' "$e2e_work/gui.log" || { echo "the print options did not reach the job"; exit 1; }
echo "the dialog's options reached the scheduler's job"
