#!/usr/bin/env bash
# Start-up benchmark: the time from starting Zendrile on a 100 MB CP932 file to the first
# painted page of its text, beside `wc -l` reading the same file and beside the same start on
# a file of the first 20 KB (the nearest to an empty start that paints a page), in the same
# run. The
# program is told by ZENDRILE_EXIT_AFTER_FIRST_PAINT to end right after that first paint;
# it runs on Qt's offscreen platform, so no display is needed.
# Usage: bench/startup_first_paint.sh [FILE]   (default: the text bench/run generates)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-gui
text=${1:-build-bench/data/text-100mb.txt}
if [ ! -s "$text" ]; then
  cmake -S . -B build-bench -DZEN_BUILD_BENCH=ON -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-bench -j "$(nproc)" --target edit_bench >/dev/null
  mkdir -p "$(dirname "$text")"
  build-bench/bench/edit_bench generate "$text"
fi
cmake -S . -B "$build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target zendrile >/dev/null

# A profile of its own, so that the user's recent files are not touched.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

now() { date +%s.%N; }
# Best of three runs of a command, in seconds.
best_of_three() {
  local best="" start end t
  for _ in 1 2 3; do
    start=$(now)
    "$@" >/dev/null 2>&1
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

run_on() {
  timeout 300 env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$profile" ZENDRILE_EXIT_AFTER_FIRST_PAINT=1 \
    "$build/zendrile" "$1"
}
run_ours() { run_on "$text"; }
# The nearest to an empty start that paints a page of text: the file's first 20 KB.
small="$profile/small.txt"
head -c 20000 "$text" >"$small"
run_small() { run_on "$small"; }
# Once untimed: the file in the page cache for both, and proof that the page was painted.
wc -l "$text" >/dev/null
if ! run_ours 2>&1 | grep -q "first page painted"; then
  echo "startup_first_paint: zendrile did not paint its first page" >&2
  exit 1
fi
reference=$(best_of_three wc -l "$text")
ours=$(best_of_three run_ours)
small_start=$(best_of_three run_small)
awk -v o="$ours" -v r="$reference" \
  'BEGIN { printf "startup_first_paint_100mb: ratio %.2f (ours %.3f s, reference %.3f s)\n", o / r, o, r }'
awk -v o="$ours" -v r="$small_start" \
  'BEGIN { printf "startup_first_paint_100mb_vs_20kb_file: ratio %.2f (ours %.3f s, reference %.3f s)\n", o / r, o, r }'
