#!/usr/bin/env bash
# The folder search's first result on the screen, under Xvfb with openbox: on the 1 GB tree of
# the folder search benchmark (filesearch_bench makes it in build-bench/data/tree), for a text
# with few results and one with many,
#   - the time from starting `zendrile --grep TEXT TREE --subfolders` to the first paint that
#     shows a result line, beside the time from an empty start to its first paint;
#   - the time from Enter in the folder search dialog (Ctrl+G, filled in from its memory) to
#     the first paint that shows a result line, beside the same empty start.
# The program logs each paint of an editing view (ZENDRILE_LOG_PAINTS): when, which lines, of
# how many; a result line is the results window's second line once it has three (the line
# naming the search, a result, the empty last line). The page cache is warm. Each figure is
# the best of five runs. Prints the ratios, and by how much the first result came later than
# the empty start's first paint.
# Usage: bench/file_search_first_result.sh [TEXT]   (default: the text bench/run generates)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-bench-gui
text=${1:-build-bench/data/text-100mb.txt}
[ -s "$text" ] || { echo "file_search_first_result: no $text (bench/run generates it)" >&2; exit 1; }
data=$(readlink -f "$(dirname "$text")")
tree="$data/tree"
if [ ! -e "$tree.complete" ]; then
  cmake -S . -B build-bench -DZEN_BUILD_BENCH=ON -DZEN_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-bench -j "$(nproc)" --target filesearch_bench >/dev/null
  build-bench/bench/filesearch_bench --tree "$text" "$data"
fi
cmake -S . -B "$build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target zendrile >/dev/null
zendrile="$root/$build/zendrile"
e2e_wm=openbox
source tests/gui/e2e_lib.sh
source bench/xvfb_measure.sh
export ZENDRILE_LOG_PAINTS=1

# launch FOLDER ARGS...: the program started in FOLDER, the time of its start noted.
launch() {
  local folder=$1
  shift
  (cd "$folder" && xvfb_now >"$e2e_work/mark" && exec "$zendrile" "$@") >"$e2e_work/app.log" 2>&1 &
  e2e_app_pid=$!
}
# painted_since CONDITION: the seconds from the noted time to the first paint after it that
# the awk condition takes (on $3 lines drawn, from line $9, of $11); fails when none has come.
painted_since() {
  awk -v t="$(cat "$e2e_work/mark")" "\$2 == \"painted\" && \$6 > t && ($1) { printf \"%.4f\", \$6 - t; found = 1; exit }
    END { exit !found }" "$e2e_work/app.log"
}
any_line='$3 >= 1'
result_line='$11 >= 3 && $9 <= 1 && $9 + $3 > 1'
# wait_painted CONDITION: prints painted_since once it succeeds (within 30 s).
wait_painted() {
  local i
  for i in $(seq 3000); do
    painted_since "$1" && return 0
    e2e_running || e2e_fail "zendrile ended before it painted"
    sleep 0.01
  done
  e2e_fail "no paint that $1 came within 30 s"
}
# Ends the program, and forgets what it kept (the next start begins afresh).
stop() {
  kill "$e2e_app_pid" 2>/dev/null || true
  wait "$e2e_app_pid" 2>/dev/null || true
  e2e_app_pid=""
  rm -rf "$e2e_work/state" "$e2e_work/config"
}

# The runs, each printing its seconds.
empty_start() {
  launch "$e2e_work"
  wait_painted "$any_line"
  stop
}
grep_start() {  # TEXT
  launch "$e2e_work" --grep "$1" "$tree" --subfolders
  wait_painted "$result_line"
  stop
}
# The dialog's memory holds the search; Enter in the dialog starts it.
dialog_search() {  # TEXT
  mkdir -p "$e2e_work/config/Zendrile"
  printf '[File Search]\nText=%s\nFolder=%s\nFiles=*.*\nSubfolders=1\nMatchCase=0\nRegex=0\n' "$1" "$tree" \
    >"$e2e_work/config/Zendrile/profile.ini"
  launch "$e2e_work"
  e2e_wait_main
  xdotool key ctrl+g
  e2e_wait_dialog "ﾌｫﾙﾀﾞ内の検索" >/dev/null
  e2e_wait_quiet
  xvfb_now >"$e2e_work/mark"
  xdotool key Return
  wait_painted "$result_line"
  stop
}

best_of_five() {
  local best="" t
  for _ in 1 2 3 4 5; do
    t=$("$@")
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}
ratio() {  # NAME OURS REFERENCE
  awk -v n="$1" -v o="$2" -v r="$3" \
    'BEGIN { printf "%s: ratio %.2f (ours %.3f s, reference %.3f s; %+.3f s)\n", n, o / r, o, r, o - r }'
}

e2e_display
cat -- $(find "$tree" -name '*.txt') >/dev/null  # the tree in the page cache
# Once untimed: the program and its libraries in the page cache.
empty_start >/dev/null
empty=$(best_of_five empty_start)
echo "# file search first result on screen: the empty start's first paint after $empty s"
for pattern in "few_results:alpha beta gamma delta" "many_results:日本語 ソフト"; do
  name=${pattern%%:*}
  search=${pattern#*:}
  ratio "filesearch_1gb_${name}_first_result_on_screen_vs_empty_start" "$(best_of_five grep_start "$search")" "$empty"
  ratio "filesearch_1gb_${name}_first_result_on_screen_from_dialog_vs_empty_start" \
    "$(best_of_five dialog_search "$search")" "$empty"
done
