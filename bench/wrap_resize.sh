#!/usr/bin/env bash
# Word wrap and resizing under Xvfb: Zendrile on the 100 MB CP932 text and on a 1 GB one
# built from it, beside the same on a small file in the same run. For each: the time until
# the window is repainted, the CPU used and the time until the program is quiet (the rest of
# the text laid out in the background) after turning wrap on from the View menu, after one
# resize of the window with wrap on, and after a drag-resize of ten steps, each as a ratio
# of the large file's to the small file's; then the CPU used by typing 200 characters at the
# text's end, with wrap on and with it off again.
# Usage: bench/wrap_resize.sh [FILE]   (default: the text bench/run generates)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-bench-gui
text=${1:-build-bench/data/text-100mb.txt}
[ -s "$text" ] || { echo "wrap_resize: no $text (bench/run generates it)" >&2; exit 1; }
text=$(readlink -f "$text")  # the program starts in a folder of its own
cmake -S . -B "$build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target zendrile >/dev/null
zendrile="$root/$build/zendrile"
source tests/gui/e2e_lib.sh
source bench/xvfb_measure.sh

data=$(mktemp -d --tmpdir="$(dirname "$text")")
trap 'rm -rf "$data"; e2e_cleanup' EXIT
head -c 20000 "$text" >"$data/small.txt"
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
# type_at_end: the caret to the text's end (not counted), then the typing.
type_at_end() {
  xdotool key ctrl+End
  xvfb_quiet >/dev/null
  xvfb_cost xdotool type --delay 0 "$typed"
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

# measure FILE: prints the three figures of wrap on, of one resize and of the drag, then the
# two of the typing with wrap on and with it off.
measure() {
  e2e_start "$zendrile" "$1"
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

# ratio NAME OURS REFERENCE [FLOOR]: a reference below FLOOR seconds (the CPU ticks' 0.01 s
# unless given) counts as FLOOR.
ratio() {
  awk -v n="$1" -v o="$2" -v r="$3" -v f="${4:-0.01}" \
    'BEGIN { printf "%s: ratio %.2f (ours %.3f s, reference %.3f s)\n", n, o / (r > f ? r : f), o, r }'
}

measure "$data/small.txt" >"$data/small.out"
read -r s_wp s_wc s_ww s_rp s_rc s_rw s_dp s_dc s_dw s_tc s_tw s_uc s_uw <"$data/small.out"
for size in 100mb 1gb; do
  file=$text
  [ "$size" = 1gb ] && file="$data/text-1gb.txt"
  measure "$file" >"$data/large.out"
  read -r wp wc ww rp rc rw dp dc dw tc tw uc uw <"$data/large.out"
  ratio "wrap_on_repainted_${size}_vs_small" "$wp" "$s_wp" 0.001
  ratio "resize_wrapped_repainted_${size}_vs_small" "$rp" "$s_rp" 0.001
  ratio "drag_resize_10_wrapped_repainted_${size}_vs_small" "$dp" "$s_dp" 0.001
  ratio "wrap_on_cpu_${size}_vs_small" "$wc" "$s_wc"
  ratio "wrap_on_until_quiet_${size}_vs_small" "$ww" "$s_ww"
  ratio "resize_wrapped_cpu_${size}_vs_small" "$rc" "$s_rc"
  ratio "resize_wrapped_until_quiet_${size}_vs_small" "$rw" "$s_rw"
  ratio "drag_resize_10_wrapped_cpu_${size}_vs_small" "$dc" "$s_dc"
  ratio "drag_resize_10_wrapped_until_quiet_${size}_vs_small" "$dw" "$s_dw"
  ratio "typing_200_wrapped_cpu_${size}_vs_small" "$tc" "$s_tc"
  ratio "typing_200_cpu_${size}_vs_small" "$uc" "$s_uc"
done
