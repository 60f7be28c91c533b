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
