# The accessibility bus for an end-to-end script: source this first, before e2e_lib.sh. It runs
# the script again inside a session bus of its own (dbus-run-session), on which the
# accessibility bus (at-spi2) starts when first asked, and tells Qt programs to serve it.
# Then `atspi COMMAND...` reads that bus with atspi.py (see there). Exits 77 (skipped) when
# dbus-run-session, at-spi2-core or python3-pyatspi is missing.

e2e_atspi_py="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/atspi.py"
# Debian's Python, which the python3-pyatspi package is for.
e2e_python=/usr/bin/python3

if [ -z "${E2E_PRIVATE_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is not installed"; exit 77; }
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
  "$e2e_python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
  E2E_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

# Qt serves the bus only when a screen reader has asked for it in the desktop's settings;
# here there is no desktop to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

atspi() { "$e2e_python" "$e2e_atspi_py" "$@"; }
# atspi_launch ZENDRILE ARGS...: a display of its own (e2e_lib.sh, sourced by then), the
# accessibility bus started, then the program, which looks for the bus once as it starts.
atspi_launch() {
  e2e_display
  atspi ready
  e2e_launch "$@"
}
