#!/usr/bin/env bash
# Start-up benchmark: the time from starting Zendrile on a 100 MB CP932 file, and on a 1 GB one
# made of it ten times, to the first painted page of its text, beside an empty start (no file:
# the time to the first paint of the empty window) and beside `wc -l` and `cat >/dev/null`
# reading the same file, in the same run: on Qt's offscreen platform, and under Xvfb with the
# openbox window manager when they are installed. A large file shows its first lines while
# the rest is read: the time until the first page painted with the whole text read ("whole")
# is measured beside the same readers. The same texts written as UTF-8 (detected from their
# first bytes, decoded into the text) beside the CP932 ones, and the most memory the 100 MB
# UTF-8 start takes beyond an empty start's, beside the UTF-8 file's size. Where the time goes
# is listed from the program's own steps (ZENDRILE_LOG_STARTUP): an empty start's (process
# start, Qt, the toolkit with its fonts, the first windows, the first paint) and what a file
# adds to it. The program is told by ZENDRILE_EXIT_AFTER_FIRST_PAINT to end right after that
# first paint. Each figure is the best of five runs.
# Usage: bench/startup_first_paint.sh [FILE]   (default: the text bench/run generates; the
# 1 GB file is kept beside it and made again only when it is missing or of another size)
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
text=$(realpath "$text")
big="$(dirname "$text")/$(basename "$text" .txt)-x10.txt"
if [ "$(stat -c %s "$big" 2>/dev/null || echo 0)" != $((10 * $(stat -c %s "$text"))) ]; then
  for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$text"; done >"$big"
fi
# The same texts as UTF-8, made again when the CP932 text is newer.
utf8="$(dirname "$text")/$(basename "$text" .txt)-utf8.txt"
bigutf8="$(dirname "$text")/$(basename "$text" .txt)-x10-utf8.txt"
if [ ! -s "$utf8" ] || [ "$text" -nt "$utf8" ]; then iconv -f CP932 -t UTF-8 "$text" >"$utf8"; fi
if [ "$(stat -c %s "$bigutf8" 2>/dev/null || echo 0)" != $((10 * $(stat -c %s "$utf8"))) ]; then
  for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$utf8"; done >"$bigutf8"
fi
cmake -S . -B "$build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target zendrile >/dev/null
program=$(realpath "$build/zendrile")

# A profile of its own, so that the user's recent files are not touched.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

now() { date +%s.%N; }
# Best of five runs of a command, in seconds.
best_of_five() {
  local best="" start end t
  for _ in 1 2 3 4 5; do
    start=$(now)
    "$@" >/dev/null 2>&1
    end=$(now)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

platform=offscreen
# zendrile WHEN [FILE]: WHEN is "empty" (no file), "1" (the first page of text) or "whole"
# (the first page once the whole text is read).
zendrile() {
  local when=$1
  shift
  timeout 300 env QT_QPA_PLATFORM="$platform" XDG_CONFIG_HOME="$profile" XDG_DATA_HOME="$profile" \
    ZENDRILE_EXIT_AFTER_FIRST_PAINT="$when" "$program" "$@"
}
cat_all() { cat "$1" >/dev/null; }
ratio() {  # NAME OURS REFERENCE
  awk -v n="$1" -v o="$2" -v r="$3" 'BEGIN { printf "%s: ratio %.2f (ours %.3f s, reference %.3f s)\n", n, o / r, o, r }'
}

# The steps of the fastest of five starts (by their first paint), as "NAME MILLISECONDS" from
# the moment the start was asked for.
steps_of_best() {  # WHEN [FILE]
  local best="" best_steps="" start out total
  for _ in 1 2 3 4 5; do
    start=$(now)
    out=$(ZENDRILE_LOG_STARTUP=1 zendrile "$@" 2>&1 | sed -n 's/^zendrile: step \(.*\) at \([0-9.]*\)$/\1|\2/p' |
      awk -F'|' -v s="$start" '{ printf "%s|%.2f\n", $1, ($2 - s) * 1000 }')
    total=$(printf '%s\n' "$out" | awk -F'|' '$1 == "first page painted" { print $2 }')
    [ -n "$total" ] || continue
    if [ -z "$best" ] || awk -v t="$total" -v b="$best" 'BEGIN { exit !(t < b) }'; then
      best=$total
      best_steps=$out
    fi
  done
  printf '%s\n' "$best_steps"
}
# Prints NAME: each step's own milliseconds and its share of the empty start's whole time.
list_steps() {  # NAME EMPTY_TOTAL_MS STEPS
  printf '%s\n' "$3" | awk -F'|' -v n="$1" -v e="$2" '
    BEGIN { last = 0; line = n ":" }
    { ms = $2 - last; last = $2; line = line sprintf(" %s +%.1f ms (%.2f);", $1, ms, ms / e) }
    END { sub(/;$/, "", line); print line " (the step, its own time, its share of the empty start)" }'
}

measure() {  # SUFFIX: every figure on the current platform
  local sfx=$1 size file ours other empty empty_steps
  # Once untimed: the files in the page cache, and proof that each start painted.
  for file in "" "$text" "$big" "$utf8" "$bigutf8"; do
    [ -n "$file" ] && wc -l "$file" >/dev/null
    if ! zendrile "$([ -n "$file" ] && echo 1 || echo empty)" ${file:+"$file"} 2>&1 | grep -q "first page painted"; then
      echo "startup_first_paint$sfx: zendrile did not paint its first page${file:+ of $file}" >&2
      return 1
    fi
  done
  empty=$(best_of_five zendrile empty)
  for size in 100mb 1gb; do
    file=$text
    [ "$size" = 1gb ] && file=$big
    ours=$(best_of_five zendrile 1 "$file")
    ratio "startup_first_paint_${size}${sfx}_vs_empty_start" "$ours" "$empty"
    ratio "startup_first_paint_${size}${sfx}_vs_wc_l" "$ours" "$(best_of_five wc -l "$file")"
    ratio "startup_first_paint_${size}${sfx}_vs_cat" "$ours" "$(best_of_five cat_all "$file")"
    # The same text as UTF-8 beside it as CP932, in this run.
    other=$utf8
    [ "$size" = 1gb ] && other=$bigutf8
    ratio "startup_first_paint_${size}${sfx}_utf8_vs_cp932" "$(best_of_five zendrile 1 "$other")" "$ours"
    # Until the whole text is there.
    whole=$(best_of_five zendrile whole "$file")
    ratio "startup_whole_text_${size}${sfx}_vs_cat" "$whole" "$(best_of_five cat_all "$file")"
    ratio "startup_whole_text_${size}${sfx}_vs_empty_start" "$whole" "$empty"
  done
  # Where the time goes.
  empty_steps=$(steps_of_best empty)
  local empty_ms
  empty_ms=$(printf '%s\n' "$empty_steps" | awk -F'|' '$1 == "first page painted" { print $2 }')
  list_steps "startup_steps_empty${sfx}" "$empty_ms" "$empty_steps"
  for size in 100mb 1gb; do
    file=$text
    [ "$size" = 1gb ] && file=$big
    list_steps "startup_steps_${size}${sfx}" "$empty_ms" "$(steps_of_best 1 "$file")"
    list_steps "startup_steps_whole_text_${size}${sfx}" "$empty_ms" "$(steps_of_best whole "$file")"
  done
}

measure ""
# The same under Xvfb, on a display of its own with openbox.
if ! (
  e2e_wm=openbox
  # shellcheck source=../tests/gui/e2e_lib.sh
  source tests/gui/e2e_lib.sh
  e2e_display
  platform=xcb
  measure "_xvfb"
); then
  echo "startup_first_paint_xvfb: not measured (no Xvfb with openbox here; see above)"
fi

# The most memory a start holds (kilobytes), by GNU time.
peak_kb() {
  local out
  out=$(mktemp)
  /usr/bin/time -f %M -o "$out" timeout 300 env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$profile" \
    XDG_DATA_HOME="$profile" ZENDRILE_EXIT_AFTER_FIRST_PAINT="$([ $# -gt 0 ] && echo whole || echo empty)" \
    "$program" "$@" >/dev/null 2>&1
  tail -n 1 "$out"
  rm -f "$out"
}
if [ -x /usr/bin/time ]; then
  awk -v f="$(peak_kb "$utf8")" -v e="$(peak_kb)" -v s="$(stat -c %s "$utf8")" 'BEGIN {
    printf "startup_first_paint_100mb_utf8_peak_memory: %.3f x file size (%.1f MB beyond an empty start for a %.1f MB file)\n",
      (f - e) * 1024 / s, (f - e) * 1024 / 1e6, s / 1e6 }'
else
  echo "startup_first_paint_100mb_utf8_peak_memory: not measured (no /usr/bin/time)"
fi
