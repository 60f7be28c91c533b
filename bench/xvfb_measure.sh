# Shared steps of the benchmarks under Xvfb: the program's CPU time and waiting until it is
# quiet. Source it after tests/gui/e2e_lib.sh, once e2e_start has started the program.

xvfb_hz=$(getconf CLK_TCK)
# The program's CPU time so far, in clock ticks.
xvfb_ticks() { awk '{ print $14 + $15 }' "/proc/$e2e_app_pid/stat"; }
xvfb_now() { date +%s.%N; }
# Waits until the program used no CPU for half a second; prints the time it became quiet.
xvfb_quiet() {
  local last current
  last=$(xvfb_ticks)
  while true; do
    sleep 0.5
    current=$(xvfb_ticks)
    [ "$current" = "$last" ] && break
    last=$current
  done
  xvfb_now
}
# Runs the command and prints "CPU_SECONDS WALL_SECONDS" of the program from its start until
# the program is quiet again (the half second of quiet that shows it is not counted).
xvfb_cost() {
  local before start end after
  before=$(xvfb_ticks)
  start=$(xvfb_now)
  "$@"
  end=$(xvfb_quiet)
  after=$(xvfb_ticks)
  awk -v t=$((after - before)) -v hz="$xvfb_hz" -v s="$start" -v e="$end" \
    'BEGIN { printf "%.3f %.3f\n", t / hz, e - s - 0.5 }'
}
# With the paint log on (ZENDRILE_LOG_PAINTS=1, the program logs when each page of text
# reaches the screen): xvfb_mark notes the time an action's last input is sent, and
# xvfb_painted prints the seconds from then to the first page painted after it (more than the
# one line a caret blink repaints), "nan" when none was.
xvfb_mark() { xvfb_now >"$e2e_work/mark"; }
xvfb_painted() {
  awk -v t="$(cat "$e2e_work/mark")" '$2 == "painted" && $3 > 1 && $6 > t { printf "%.3f", $6 - t; found = 1; exit }
    END { if (!found) printf "nan" }' "$e2e_work/app.log"
}
# xvfb_ratio NAME OURS REFERENCE [FLOOR]: prints the ratio line; a reference below FLOOR
# seconds (the CPU ticks' 0.01 s unless given) counts as FLOOR.
xvfb_ratio() {
  awk -v n="$1" -v o="$2" -v r="$3" -v f="${4:-0.01}" \
    'BEGIN { printf "%s: ratio %.2f (ours %.3f s, reference %.3f s)\n", n, o / (r > f ? r : f), o, r }'
}
# xvfb_medians: reads lines of figures (one line a run) and prints the median of each column,
# of the runs that measured it ("nan" where none did).
xvfb_medians() {
  awk '{ for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9.]+$/) v[i, ++c[i]] = $i + 0; if (NF > n) n = NF }
    END {
      for (i = 1; i <= n; ++i) {
        k = c[i] + 0
        for (r = 1; r <= k; ++r) a[r] = v[i, r]
        for (r = 2; r <= k; ++r) for (q = r; q > 1 && a[q - 1] > a[q]; --q) { t = a[q]; a[q] = a[q - 1]; a[q - 1] = t }
        if (k == 0) m = "nan"; else m = sprintf("%.3f", k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2)
        printf "%s%s", (i > 1 ? " " : ""), m
      }
      print ""
    }'
}
# xvfb_against REV: builds the program as the git revision REV has it (its files taken out of
# git into build-bench-against/src, built beside them in Release) and prints the program's
# path, for the same figures beside it in one run.
xvfb_against() {
  local dir
  dir="$(git rev-parse --show-toplevel)/build-bench-against"
  rm -rf "$dir/src"
  mkdir -p "$dir/src"
  git archive "$1" | tar -x -C "$dir/src"
  if ! { cmake -S "$dir/src" -B "$dir/build" -DZEN_BUILD_TESTS=OFF -DZEN_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Release &&
    cmake --build "$dir/build" -j "${ZEN_JOBS:-$(nproc)}" --target zendrile; } >"$dir/build.log" 2>&1; then
    echo "$1 did not build (see $dir/build.log)" >&2
    exit 1
  fi
  echo "$dir/build/zendrile"
}
# Ends the program and its display, and forgets what the program kept.
xvfb_stop() {
  kill "$e2e_app_pid" 2>/dev/null || true
  wait "$e2e_app_pid" 2>/dev/null || true
  kill "$e2e_xvfb_pid" 2>/dev/null || true
  wait "$e2e_xvfb_pid" 2>/dev/null || true
  e2e_app_pid=""
  e2e_xvfb_pid=""
  # The next start begins afresh: no recovery record of what was typed, no settings.
  rm -rf "$e2e_work/state" "$e2e_work/config"
}
