#!/usr/bin/env bash
# Word wrap and resizing under Xvfb: Zendrile on the 100 MB CP932 text and on a 1 GB one
# built from it, beside the same on a small file in the same run. For each: the time until
# the window is repainted, the CPU used and the time until the program is quiet (whatever it
# lays out after the repaint included) after turning wrap on from the View menu,
# after one resize of the window with wrap on, and after a drag-resize of ten steps, each as
# a ratio of the large file's to the small file's; then the CPU used by typing 200 characters
# at the text's end, with wrap on and with it off again (five times, the CPU summed). Each
# figure is the median of three runs (ZEN_BENCH_ROUNDS).
# With --against REV, the program as the git revision REV has it is measured too, and the
# large files' repaints and CPU are also printed beside its own (NAME_vs_REV lines).
# Usage: bench/wrap_resize.sh [--against REV] [FILE]   (default: the text bench/run generates)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
against=""
if [ "${1:-}" = --against ]; then
  against=$2
  shift 2
fi
build=build-bench-gui
text=${1:-build-bench/data/text-100mb.txt}
[ -s "$text" ] || { echo "wrap_resize: no $text (bench/run generates it)" >&2; exit 1; }
text=$(readlink -f "$text")  # the program starts in a folder of its own
cmake -S . -B "$build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${ZEN_JOBS:-$(nproc)}" --target zendrile >/dev/null
zendrile="$root/$build/zendrile"
source tests/gui/e2e_lib.sh
source bench/xvfb_measure.sh
[ -z "$against" ] || baseline=$(xvfb_against "$against")
rounds=${ZEN_BENCH_ROUNDS:-3}

data=$(mktemp -d --tmpdir="$(dirname "$text")")
trap 'rm -rf "$data"; e2e_cleanup' EXIT
# Whole lines, so that the small text ends as the large one does: after a line break, where the
# typing then makes the same new line.
(set +o pipefail; head -c 20000 "$text" | head -n -1) >"$data/small.txt"
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$text"; done >"$data/text-1gb.txt"

# The program logs when each page of text reaches the screen; each action notes the time its
# last input is sent.
export ZENDRILE_LOG_PAINTS=1
wrap_on() {
  xdotool key alt+v
  sleep 0.3
  xvfb_mark
  xdotool key w
}
resize_once() {
  xvfb_mark
  xdotool windowsize "$(e2e_main_window)" 900 700
}
drag_resize() {
  local window step
  window=$(e2e_main_window)
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xvfb_mark
    xdotool windowsize "$window" $((900 + 20 * step)) $((700 + 10 * step))
    sleep 0.02
  done
}
typed=$(printf 'x%.0s' $(seq 200))
# type_at_end: the caret to the text's end (not counted), then the typing five times, each
# once the program is quiet; prints the CPU seconds and the wall seconds, summed.
type_at_end() {
  xdotool key ctrl+End
  xvfb_quiet >/dev/null
  for _ in 1 2 3 4 5; do xvfb_cost xdotool type --delay 0 "$typed"; done |
    awk '{ c += $1; w += $2 } END { printf "%.3f %.3f\n", c, w }'
}
wrap_off() {
  xdotool key alt+v
  sleep 0.3
  xdotool key w
  xvfb_quiet >/dev/null
}
# cost ACTION: prints "PAINT_SECONDS CPU_SECONDS WALL_SECONDS".
cost() {
  local spent
  spent=$(xvfb_cost "$1")
  echo "$(xvfb_painted) $spent"
}

# measure PROGRAM FILE: prints the three figures of wrap on, of one resize and of the drag,
# then the two of the typing with wrap on and with it off.
measure() {
  e2e_start "$1" "$2"
  xdotool windowsize "$(e2e_main_window)" 1000 800
  xvfb_quiet >/dev/null
  local wrap resize drag typed_on typed_off
  wrap=$(cost wrap_on)
  resize=$(cost resize_once)
  drag=$(cost drag_resize)
  typed_on=$(type_at_end)
  wrap_off
  typed_off=$(type_at_end)
  echo "$wrap $resize $drag $typed_on $typed_off"
  xvfb_stop
}

# medians PROGRAM FILE: the figures of measure, the median of each over the rounds.
medians() {
  for _ in $(seq "$rounds"); do measure "$1" "$2"; done | xvfb_medians
}

read -r s_wp s_wc s_ww s_rp s_rc s_rw s_dp s_dc s_dw s_tc s_tw s_uc s_uw < <(medians "$zendrile" "$data/small.txt")
for size in 100mb 1gb; do
  file=$text
  [ "$size" = 1gb ] && file="$data/text-1gb.txt"
  read -r wp wc ww rp rc rw dp dc dw tc tw uc uw < <(medians "$zendrile" "$file")
  xvfb_ratio "wrap_on_repainted_${size}_vs_small" "$wp" "$s_wp" 0.001
  xvfb_ratio "resize_wrapped_repainted_${size}_vs_small" "$rp" "$s_rp" 0.001
  xvfb_ratio "drag_resize_10_wrapped_repainted_${size}_vs_small" "$dp" "$s_dp" 0.001
  xvfb_ratio "wrap_on_cpu_${size}_vs_small" "$wc" "$s_wc"
  xvfb_ratio "wrap_on_until_quiet_${size}_vs_small" "$ww" "$s_ww"
  xvfb_ratio "resize_wrapped_cpu_${size}_vs_small" "$rc" "$s_rc"
  xvfb_ratio "resize_wrapped_until_quiet_${size}_vs_small" "$rw" "$s_rw"
  xvfb_ratio "drag_resize_10_wrapped_cpu_${size}_vs_small" "$dc" "$s_dc"
  xvfb_ratio "drag_resize_10_wrapped_until_quiet_${size}_vs_small" "$dw" "$s_dw"
  xvfb_ratio "typing_200_wrapped_cpu_${size}_vs_small" "$tc" "$s_tc"
  xvfb_ratio "typing_200_cpu_${size}_vs_small" "$uc" "$s_uc"
  [ -n "$against" ] || continue
  read -r bwp bwc _ brp brc _ bdp bdc _ btc _ buc _ < <(medians "$baseline" "$file")
  xvfb_ratio "wrap_on_repainted_${size}_vs_${against}" "$wp" "$bwp" 0.001
  xvfb_ratio "resize_wrapped_repainted_${size}_vs_${against}" "$rp" "$brp" 0.001
  xvfb_ratio "drag_resize_10_wrapped_repainted_${size}_vs_${against}" "$dp" "$bdp" 0.001
  xvfb_ratio "wrap_on_cpu_${size}_vs_${against}" "$wc" "$bwc"
  xvfb_ratio "resize_wrapped_cpu_${size}_vs_${against}" "$rc" "$brc"
  xvfb_ratio "drag_resize_10_wrapped_cpu_${size}_vs_${against}" "$dc" "$bdc"
  xvfb_ratio "typing_200_wrapped_cpu_${size}_vs_${against}" "$tc" "$btc"
  xvfb_ratio "typing_200_cpu_${size}_vs_${against}" "$uc" "$buc"
done
