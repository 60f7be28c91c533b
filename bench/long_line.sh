#!/usr/bin/env bash
# Long-line benchmark under Xvfb: Zendrile on a file of one 20 MB line with the caret at its
# end, beside the same on a file of one 80-character line, in the same run:
#   - idle CPU over a few seconds of caret blinking, as a share of one core;
#   - the CPU used and the time until the program is quiet again after typing 1,000
#     characters at the line's end, as a ratio of the long line's to the short line's;
#   - the same with word wrap on.
# Usage: bench/long_line.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-bench-gui
cmake -S . -B "$build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target zendrile >/dev/null
zendrile="$root/$build/zendrile"
source tests/gui/e2e_lib.sh
source bench/xvfb_measure.sh

data=$(mktemp -d)
trap 'rm -rf "$data"; e2e_cleanup' EXIT
# Words and spaces, as prose or minified data would have them.
line() { (set +o pipefail; yes "lorem ipsum dolor sit amet," | tr '\n' ' ' | head -c "$1"); }
line 20000000 >"$data/long.txt"
line 80 >"$data/short.txt"

typed=$(printf 'x%.0s' $(seq 1000))

# measure FILE [wrap]: prints "IDLE_PERCENT TYPING_CPU_SECONDS TYPING_WALL_SECONDS".
measure() {
  e2e_start "$zendrile" "$1"
  xdotool key ctrl+End
  if [ "${2:-}" = wrap ]; then
    xdotool key alt+v
    sleep 0.3
    xdotool key w
  fi
  xvfb_quiet >/dev/null
  local before after idle
  before=$(xvfb_ticks)
  sleep 5
  after=$(xvfb_ticks)
  idle=$(awk -v t=$((after - before)) -v hz="$xvfb_hz" 'BEGIN { printf "%.2f", 100 * t / hz / 5 }')
  echo "$idle $(xvfb_cost xdotool type --delay 0 "$typed")"
  xvfb_stop
}

read -r short_idle short_cpu short_wall < <(measure "$data/short.txt")
read -r long_idle long_cpu long_wall < <(measure "$data/long.txt")
echo "long_line_idle_cpu_20mb: $long_idle % of a core (80-character line: $short_idle %)"
awk -v o="$long_cpu" -v r="$short_cpu" \
  'BEGIN { printf "long_line_typing_cpu_20mb_vs_80_chars: ratio %.2f (ours %.3f s, reference %.3f s)\n", o / (r > 0 ? r : 0.01), o, r }'
awk -v o="$long_wall" -v r="$short_wall" \
  'BEGIN { printf "long_line_typing_until_quiet_20mb_vs_80_chars: ratio %.2f (ours %.3f s, reference %.3f s)\n", o / r, o, r }'
read -r short_idle short_cpu short_wall < <(measure "$data/short.txt" wrap)
read -r long_idle long_cpu long_wall < <(measure "$data/long.txt" wrap)
echo "long_line_wrapped_idle_cpu_20mb: $long_idle % of a core (80-character line: $short_idle %)"
awk -v o="$long_cpu" -v r="$short_cpu" \
  'BEGIN { printf "long_line_wrapped_typing_cpu_20mb_vs_80_chars: ratio %.2f (ours %.3f s, reference %.3f s)\n", o / (r > 0 ? r : 0.01), o, r }'
awk -v o="$long_wall" -v r="$short_wall" \
  'BEGIN { printf "long_line_wrapped_typing_until_quiet_20mb_vs_80_chars: ratio %.2f (ours %.3f s, reference %.3f s)\n", o / r, o, r }'
