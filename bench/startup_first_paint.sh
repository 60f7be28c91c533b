#!/usr/bin/env bash
# Start-up benchmark: the time from starting Zendrile on a 100 MB CP932 file, and on a 1 GB one
# made of it ten times, to the first painted page of its text, beside an empty start (no file:
# the time to the first paint of the empty window) and beside `wc -l` and `cat >/dev/null`
# reading the same file, in the same run. The same texts written as UTF-8 (detected from their
# first bytes, decoded into the text) beside the CP932 ones, and the most memory the 100 MB
# UTF-8 start takes beyond an empty start's, beside the UTF-8 file's size. The program is told
# by ZENDRILE_EXIT_AFTER_FIRST_PAINT to end right after that first paint; it runs on Qt's
# offscreen platform, so no display is needed. Each figure is the best of five runs.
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

zendrile() {  # [FILE]: with no file, an empty start
  timeout 300 env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$profile" \
    ZENDRILE_EXIT_AFTER_FIRST_PAINT="$([ $# -gt 0 ] && echo 1 || echo empty)" "$build/zendrile" "$@"
}
cat_all() { cat "$1" >/dev/null; }
ratio() {  # NAME OURS REFERENCE
  awk -v n="$1" -v o="$2" -v r="$3" 'BEGIN { printf "%s: ratio %.2f (ours %.3f s, reference %.3f s)\n", n, o / r, o, r }'
}

# Once untimed: the files in the page cache, and proof that each start painted.
for file in "" "$text" "$big" "$utf8" "$bigutf8"; do
  [ -n "$file" ] && wc -l "$file" >/dev/null
  if ! zendrile ${file:+"$file"} 2>&1 | grep -q "first page painted"; then
    echo "startup_first_paint: zendrile did not paint its first page${file:+ of $file}" >&2
    exit 1
  fi
done
empty=$(best_of_five zendrile)
for size in 100mb 1gb; do
  file=$text
  [ "$size" = 1gb ] && file=$big
  ours=$(best_of_five zendrile "$file")
  ratio "startup_first_paint_${size}_vs_empty_start" "$ours" "$empty"
  ratio "startup_first_paint_${size}_vs_wc_l" "$ours" "$(best_of_five wc -l "$file")"
  ratio "startup_first_paint_${size}_vs_cat" "$ours" "$(best_of_five cat_all "$file")"
  # The same text as UTF-8 beside it as CP932, in this run.
  other=$utf8
  [ "$size" = 1gb ] && other=$bigutf8
  ratio "startup_first_paint_${size}_utf8_vs_cp932" "$(best_of_five zendrile "$other")" "$ours"
done

# The most memory a start holds (kilobytes), by GNU time.
peak_kb() {
  local out
  out=$(mktemp)
  /usr/bin/time -f %M -o "$out" timeout 300 env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$profile" \
    ZENDRILE_EXIT_AFTER_FIRST_PAINT="$([ $# -gt 0 ] && echo 1 || echo empty)" "$build/zendrile" "$@" >/dev/null 2>&1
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
