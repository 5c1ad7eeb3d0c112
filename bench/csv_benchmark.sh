#!/usr/bin/env bash
# Times `varnelle-calc --csv` against a mawk program of the same computation over the same
# generated CSV, alternating the two over several runs, and prints the ratio of their best
# times as "N× mawk" and the program's throughput. Both outputs are compared byte for byte
# first, so the yardstick does the same work. The ratio is taken on CPU time (user and
# system): on a machine that others share, wall time also counts the time a program waits
# for a processor, which says more about the others than about either program. The ratio in
# wall time is printed beside it.
#   bench/csv_benchmark.sh [PROGRAM [ROWS [RUNS]]]
# PROGRAM defaults to build/cli/varnelle-calc, ROWS to 1000000, RUNS to 5.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/cli/varnelle-calc}
rows=${2:-1000000}
runs=${3:-5}
[ -x "$program" ] || { echo "No program at $program: build it first" >&2; exit 1; }
command -v mawk >/dev/null || { echo "mawk is missing (apt-get install mawk)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every level, flag and count in the accepted ranges; every tenth name is quoted.
mawk -v rows="$rows" 'BEGIN {
  srand(20240601)
  print "name,level,dist_nwse,dist_nesw,map_width,map_height,buildings,total_cities," \
        "closer_cities,optimal,multip,connected,wltk,commercial,forbidden_palace"
  for (i = 1; i <= rows; i++) {
    size = 60 + int(rand() * 101); total = 1 + int(rand() * 200)
    name = (i % 10 == 0) ? "\"Port " i "\"" : "city" i
    printf "%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", name, int(rand() * 6),
      int(rand() * 60), int(rand() * 60), size, size, int(rand() * 4), total,
      int(rand() * total), 12 + int(rand() * 21), 70 + int(rand() * 31),
      rand() < 0.5, rand() < 0.5, rand() < 0.5, rand() < 0.5
  }
}' > "$work/cities.csv"

# The computation step by step in doubles, as the program does it; columns are found by
# name in the header once. The names in this file hold no commas, so -F, splits it right.
cat > "$work/corruption.awk" <<'AWK'
BEGIN { FS = "," }
NR == 1 {
  for (i = 1; i <= NF; i++) col[$i] = i
  iL = col["level"]; iA = col["dist_nwse"]; iB = col["dist_nesw"]; iW = col["map_width"]
  iH = col["map_height"]; iN = col["buildings"]; iT = col["total_cities"]
  iU = col["closer_cities"]; iO = col["optimal"]; iM = col["multip"]; iC = col["connected"]
  iK = col["wltk"]; iCo = col["commercial"]; iF = col["forbidden_palace"]
  print $0 ",total,distance,cities"
  next
}
{
  lv = $iL + 0; a = $iA + 0; b = $iB + 0
  if (lv == 5) { print $0 ",100,0,0"; next }
  far = a > b ? a : b; near = a > b ? b : a
  x = near * 0.5 + far; if (x < 1.0) x = 1.0
  half = ($iW + $iH) * 0.5
  c = x / half * 3.6
  e = 0.1; f = 0.25; g = 1.0
  if (lv == 1) c = c * 0.666667
  else if (lv == 2) { c = c * 0.666667; g = 1.1 }
  else if (lv == 3) { c = c * 0.444444; g = 1.1 }
  else if (lv == 4) { c = 0.3; g = 1.2; e = 0.2; f = 0.1 }
  if ($iF + 0) g = e + g
  if ($iCo + 0) g = g + 0.25
  if ($iC + 0) c = c * 0.85
  n = $iN + ($iK + 0 ? 1 : 0)
  d = int(0.5 ^ n * c * 100.0)
  r = int((n * f + g) * $iM * $iO * 0.01); if (r < 1) r = 1
  u = $iU + 0
  if (lv == 4) t = int(int($iT / 2) * 20 / r)
  else if (u > r) t = int(u * 100 / r) - 50
  else t = int(u * 50 / r)
  s = d + t; if (s > 95) s = 95
  print $0 "," s "," d "," t
}
AWK

"$program" --csv "$work/cities.csv" > "$work/program.csv"
mawk -f "$work/corruption.awk" "$work/cities.csv" > "$work/mawk.csv"
cmp "$work/program.csv" "$work/mawk.csv" || { echo "The outputs differ: no comparison" >&2; exit 1; }

# Wall time, then CPU time (user and system), of one command in seconds, output discarded.
time_one() {
  local TIMEFORMAT='%3R %3U %3S'
  { time "$@" > /dev/null; } 2>&1 | mawk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

bytes=$(wc -c < "$work/cities.csv")
for ((run = 1; run <= runs; run++)); do
  read -r wall_p cpu_p < <(time_one "$program" --csv "$work/cities.csv")
  read -r wall_m cpu_m < <(time_one mawk -f "$work/corruption.awk" "$work/cities.csv")
  printf 'run %d: varnelle-calc %.3f s CPU (%.3f s wall), mawk %.3f s CPU (%.3f s wall)\n' \
    "$run" "$cpu_p" "$wall_p" "$cpu_m" "$wall_m"
  echo "$cpu_p $wall_p $cpu_m $wall_m" >> "$work/times"
done
mawk -v bytes="$bytes" -v rows="$rows" '
  {
    if (NR == 1 || $1 < cp) cp = $1
    if (NR == 1 || $2 < wp) wp = $2
    if (NR == 1 || $3 < cm) cm = $3
    if (NR == 1 || $4 < wm) wm = $4
  }
  END {
    # A run too short for the clock counts as one millisecond.
    cp = cp > 0 ? cp : 0.001; wp = wp > 0 ? wp : 0.001
    printf "%d rows, %.1f MB; best of each: varnelle-calc %.3f s CPU (%.0f MB/s), mawk %.3f s CPU (%.0f MB/s)\n",
      rows, bytes / 1e6, cp, bytes / 1e6 / cp, cm, bytes / 1e6 / cm
    printf "varnelle-calc: %.1f\xc3\x97 mawk in CPU time (%.1f\xc3\x97 in wall time); goal: 10\xc3\x97\n", cm / cp, wm / wp
  }' "$work/times"
