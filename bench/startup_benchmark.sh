#!/usr/bin/env bash
# Times the main window's start-up against a bare dialog with the same controls (the
# floor), both ended at their first paint on the offscreen platform, and prints the
# medians of wall time, peak memory and processor time of each and the ratios
# window/floor. The two run in pairs after a warm-up, taking turns at going first, so that
# a busy moment of the machine falls on both alike.
#   bench/startup_benchmark.sh [BUILD_DIR [PAIRS [WINDOW FLOOR [GOAL]]]]
# BUILD_DIR defaults to build (build its startup_window and startup_floor targets first),
# PAIRS to 30. WINDOW and FLOOR name two other programs of BUILD_DIR/bench to compare (the
# planner's: startup_planner startup_planner_floor), GOAL the ratio aimed at (1.15).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-30}
measure=$build/bench/measure_run
window=$build/bench/${3:-startup_window}
floor=$build/bench/${4:-startup_floor}
goal=${5:-1.15}
for program in "$measure" "$window" "$floor"; do
  [ -x "$program" ] || {
    echo "No program at $program: build the ${3:-startup_window} and ${4:-startup_floor} targets" >&2
    exit 1
  }
done

export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Prints "WALL_US PEAK_KIB CPU_US" for one run; the program's own messages go to the log.
run_one() {
  "$measure" "$1" 2>"$log" || { echo "$1 failed:" >&2; cat "$log" >&2; return 1; }
}

median() {
  sort -n | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Brings the libraries and fonts into the page cache, so that the first pair is not the
# slowest.
for _ in 1 2 3; do
  run_one "$window" >/dev/null
  run_one "$floor" >/dev/null
done

window_runs=() floor_runs=()
for ((pair = 0; pair < pairs; pair++)); do
  if ((pair % 2 == 0)); then
    window_runs+=("$(run_one "$window")")
    floor_runs+=("$(run_one "$floor")")
  else
    floor_runs+=("$(run_one "$floor")")
    window_runs+=("$(run_one "$window")")
  fi
done

# The median of one column (1 wall, 2 peak, 3 processor) of one program's runs.
column_median() {
  local column=$1
  shift
  printf '%s\n' "$@" | awk -v c="$column" '{ print $c }' | median
}

awk -v pairs="$pairs" -v goal="$goal" -v wn="${window##*/}" -v fn="${floor##*/}" \
  -v wt="$(column_median 1 "${window_runs[@]}")" -v ft="$(column_median 1 "${floor_runs[@]}")" \
  -v wm="$(column_median 2 "${window_runs[@]}")" -v fm="$(column_median 2 "${floor_runs[@]}")" \
  -v wc="$(column_median 3 "${window_runs[@]}")" -v fc="$(column_median 3 "${floor_runs[@]}")" '
BEGIN {
  printf "%d pairs, offscreen; medians of      wall time   peak memory   processor time\n", pairs
  printf "  window (%-21s) %8.1f ms  %8.1f MiB  %8.1f ms\n", wn, wt / 1000, wm / 1024, wc / 1000
  printf "  floor  (%-21s) %8.1f ms  %8.1f MiB  %8.1f ms\n", fn, ft / 1000, fm / 1024, fc / 1000
  printf "window/floor: time %.3fx, peak memory %.3fx (goal: within %sx); processor time %.3fx\n",
    wt / ft, wm / fm, goal, wc / fc
}'
