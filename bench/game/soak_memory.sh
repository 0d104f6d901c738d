#!/usr/bin/env bash
# Peak resident memory of the game over a soak: the bot plays back to back, headless, at full
# speed, in a fresh data folder, and the game writes a line every game minute (live objects,
# sequences, coins, resident memory). This prints those lines, the process's peak resident
# set (from /usr/bin/time -v when it is there, else VmHWM read from /proc/<pid>/status until
# the process ends) and how far the readings after the first minute move.
#
#   bench/game/soak_memory.sh [-b LANERUSH] [-m MINUTES] [-s SEED]
#
# Defaults: build/dev/app/lanerush, 30 game minutes, seed 1. Exits with the soak's status.
set -euo pipefail

bin=build/dev/app/lanerush
minutes=30
seed=1
while getopts "b:m:s:" opt; do
  case $opt in
    b) bin=$OPTARG ;;
    m) minutes=$OPTARG ;;
    s) seed=$OPTARG ;;
    *) echo "usage: $0 [-b LANERUSH] [-m MINUTES] [-s SEED]" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "soak_memory: no program at $bin" >&2; exit 2; }

work=$(mktemp -d /tmp/lr_soak_memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
log=$work/soak.log
command=("$bin" --headless --soak "$minutes" --seed "$seed" --data-dir "$work/data")

start=$(date +%s.%N)
status=0
peak_kb=
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v -o "$work/time.txt" "${command[@]}" >"$log" 2>"$work/stderr.txt" || status=$?
  peak_kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")
  source="/usr/bin/time -v, maximum resident set size"
else
  "${command[@]}" >"$log" 2>"$work/stderr.txt" &
  pid=$!
  # VmHWM only grows: its last reading before the exit is the peak, short of the teardown.
  while kill -0 "$pid" 2>/dev/null; do
    hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$hwm" ] && peak_kb=$hwm
    sleep 0.05
  done
  wait "$pid" || status=$?
  source="VmHWM of /proc/$pid/status, last reading before the exit"
fi
end=$(date +%s.%N)

grep '^soak: minute' "$log" || true
echo
grep '^soak: \(passed\|FAILED\)' "$log" || echo "soak_memory: the soak wrote no verdict (status $status)"
tail -n 1 "$log" | grep '^total:' || grep '^total:' "$log" || true
echo
awk -v peak="$peak_kb" -v source="$source" -v wall="$(echo "$end - $start" | bc)" -v minutes="$minutes" '
  /^soak: minute/ {
    m = $3 + 0; sub(/:$/, "", m)
    for (i = 1; i <= NF; ++i) if ($i == "resident") kb = $(i + 1) + 0
    n++; minute[n] = m; rss[n] = kb
    if (m <= 1) first = kb
    if (m > 1) { if (later == "" || kb > hi) hi = kb; if (later == "" || kb < lo) lo = kb; later = 1 }
  }
  END {
    printf "game minutes %s in %.1f s of wall time (%.0fx real time)\n", minutes, wall, minutes * 60 / wall
    printf "peak resident set: %.1f MB (%s kB; %s)\n", peak / 1024, peak, source
    if (n) printf "resident at minute 1: %.1f MB; after it: %.1f to %.1f MB; last (minute %s): %.1f MB\n",
                  first / 1024, lo / 1024, hi / 1024, minute[n], rss[n] / 1024
  }' "$log"
exit "$status"
