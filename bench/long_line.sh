#!/usr/bin/env bash
# Long-line benchmark under Xvfb: Zendrile on a file of one 20 MB line with the caret at its
# end, beside the same on a file of one 80-character line, in the same run:
#   - idle CPU over a few seconds of caret blinking, as a share of one core;
#   - the CPU used and the time until the program is quiet again after typing 1,000
#     characters at the line's end, as a ratio of the long line's to the short line's;
#   - the same with word wrap on;
#   - the time from turning word wrap on to the repainted window, from a resize with it on and
#     from the first step of a drag-resize to its frame, and the CPU each takes until the
#     program is quiet, beside a small file of one 20 KB line (which fills the window, as the
#     long line does), each the median of three runs (ZEN_BENCH_ROUNDS); with --against REV
#     the long line's also beside the program as the git revision REV has it.
# Usage: bench/long_line.sh [--against REV]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
against=""
[ "${1:-}" = --against ] && against=$2
build=build-bench-gui
cmake -S . -B "$build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${ZEN_JOBS:-$(nproc)}" --target zendrile >/dev/null
zendrile="$root/$build/zendrile"
source tests/gui/e2e_lib.sh
source bench/xvfb_measure.sh
[ -z "$against" ] || baseline=$(xvfb_against "$against")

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
xvfb_ratio long_line_typing_cpu_20mb_vs_80_chars "$long_cpu" "$short_cpu"
xvfb_ratio long_line_typing_until_quiet_20mb_vs_80_chars "$long_wall" "$short_wall" 0.001
read -r short_idle short_cpu short_wall < <(measure "$data/short.txt" wrap)
read -r long_idle long_cpu long_wall < <(measure "$data/long.txt" wrap)
echo "long_line_wrapped_idle_cpu_20mb: $long_idle % of a core (80-character line: $short_idle %)"
xvfb_ratio long_line_wrapped_typing_cpu_20mb_vs_80_chars "$long_cpu" "$short_cpu"
xvfb_ratio long_line_wrapped_typing_until_quiet_20mb_vs_80_chars "$long_wall" "$short_wall" 0.001

# repaint PROGRAM FILE: prints the paint seconds and the CPU seconds of turning word wrap on
# with the caret at the text's end, of a resize, and of a drag-resize of ten steps (the paint
# of its first frame, the CPU of all of it).
repaint() {
  e2e_start "$1" "$2"
  local window step wrap resize drag
  window=$(e2e_main_window)
  xdotool windowsize "$window" 1000 800
  xdotool key ctrl+End
  xvfb_quiet >/dev/null
  xdotool key alt+v
  sleep 0.3
  xvfb_mark
  read -r wrap _ < <(xvfb_cost xdotool key w)
  echo -n "$(xvfb_painted) $wrap "
  xvfb_mark
  read -r resize _ < <(xvfb_cost xdotool windowsize "$window" 900 700)
  echo -n "$(xvfb_painted) $resize "
  drag() {
    for step in 1 2 3 4 5 6 7 8 9 10; do
      xdotool windowsize "$window" $((900 + 20 * step)) $((700 + 10 * step))
      sleep 0.02
    done
  }
  xvfb_mark
  read -r drag _ < <(xvfb_cost drag)
  echo "$(xvfb_painted) $drag"
  xvfb_stop
}
rounds=${ZEN_BENCH_ROUNDS:-3}
repaints() {
  for _ in $(seq "$rounds"); do repaint "$1" "$2"; done | xvfb_medians
}
read -r small_wp small_wc small_rp small_rc small_dp small_dc < <(repaints "$zendrile" "$data/small.txt")
read -r long_wp long_wc long_rp long_rc long_dp long_dc < <(repaints "$zendrile" "$data/long.txt")
xvfb_ratio long_line_wrap_on_repainted_20mb_vs_20kb "$long_wp" "$small_wp" 0.001
xvfb_ratio long_line_resize_wrapped_repainted_20mb_vs_20kb "$long_rp" "$small_rp" 0.001
xvfb_ratio long_line_drag_first_frame_wrapped_repainted_20mb_vs_20kb "$long_dp" "$small_dp" 0.001
xvfb_ratio long_line_wrap_on_cpu_20mb_vs_20kb "$long_wc" "$small_wc"
xvfb_ratio long_line_resize_wrapped_cpu_20mb_vs_20kb "$long_rc" "$small_rc"
xvfb_ratio long_line_drag_resize_10_wrapped_cpu_20mb_vs_20kb "$long_dc" "$small_dc"
if [ -n "$against" ]; then
  read -r base_wp base_wc base_rp base_rc base_dp base_dc < <(repaints "$baseline" "$data/long.txt")
  xvfb_ratio "long_line_wrap_on_repainted_20mb_vs_${against}" "$long_wp" "$base_wp" 0.001
  xvfb_ratio "long_line_resize_wrapped_repainted_20mb_vs_${against}" "$long_rp" "$base_rp" 0.001
  xvfb_ratio "long_line_drag_first_frame_wrapped_repainted_20mb_vs_${against}" "$long_dp" "$base_dp" 0.001
  xvfb_ratio "long_line_wrap_on_cpu_20mb_vs_${against}" "$long_wc" "$base_wc"
  xvfb_ratio "long_line_resize_wrapped_cpu_20mb_vs_${against}" "$long_rc" "$base_rc"
  xvfb_ratio "long_line_drag_resize_10_wrapped_cpu_20mb_vs_${against}" "$long_dc" "$base_dc"
fi
