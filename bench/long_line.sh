#!/usr/bin/env bash
# Long-line benchmark under Xvfb: Zendrile on a file of one 20 MB line with the caret at its
# end, beside the same on a file of one 80-character line, in the same run:
#   - idle CPU over a few seconds of caret blinking, as a share of one core;
#   - the CPU used and the time until the program is quiet again after typing 1,000
#     characters at the line's end, as a ratio of the long line's to the short line's;
#   - the same with word wrap on;
#   - the time from turning word wrap on to the repainted window, and from a resize with it on,
#     and the CPU each takes until the program is quiet, beside a small file of one 20 KB line
#     (which fills the window, as the long line does).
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
line 20000 >"$data/small.txt"
export ZENDRILE_LOG_PAINTS=1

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

# repaint FILE: prints "WRAP_PAINT_SECONDS WRAP_CPU_SECONDS RESIZE_PAINT_SECONDS RESIZE_CPU_SECONDS"
# for turning word wrap on with the caret at the text's end, then a resize.
repaint() {
  e2e_start "$zendrile" "$1"
  xdotool windowsize "$(e2e_main_window)" 1000 800
  xdotool key ctrl+End
  xvfb_quiet >/dev/null
  xdotool key alt+v
  sleep 0.3
  local wrap resize
  xvfb_mark
  read -r wrap _ < <(xvfb_cost xdotool key w)
  echo -n "$(xvfb_painted) $wrap "
  xvfb_mark
  read -r resize _ < <(xvfb_cost xdotool windowsize "$(e2e_main_window)" 900 700)
  echo "$(xvfb_painted) $resize"
  xvfb_stop
}
ratio() {
  awk -v n="$1" -v o="$2" -v r="$3" -v f="$4" \
    'BEGIN { printf "%s: ratio %.2f (ours %.3f s, reference %.3f s)\n", n, o / (r > f ? r : f), o, r }'
}
read -r small_wp small_wc small_rp small_rc < <(repaint "$data/small.txt")
read -r long_wp long_wc long_rp long_rc < <(repaint "$data/long.txt")
ratio long_line_wrap_on_repainted_20mb_vs_20kb "$long_wp" "$small_wp" 0.001
ratio long_line_resize_wrapped_repainted_20mb_vs_20kb "$long_rp" "$small_rp" 0.001
ratio long_line_wrap_on_cpu_20mb_vs_20kb "$long_wc" "$small_wc" 0.01
ratio long_line_resize_wrapped_cpu_20mb_vs_20kb "$long_rc" "$small_rc" 0.01
