#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a while
# (VARNELLE_FUZZ_SECONDS, 60 by default), as many at once as there are cores, each from a
# scratch copy of its seed corpus so that fuzz/corpus only ever holds what we chose to
# keep. Fails on any finding; the input that caused it is left in build-fuzz/findings.
# Usage: scripts/fuzz.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/deps.sh
# The fuzzers need neither Qt nor the test libraries: the build tools and clang with its
# fuzzer and sanitizer runtimes (llvm-14 brings the symbolizer for readable reports).
varnelle_packages=(cmake make ccache)
varnelle_install_missing clang-14 libclang-rt-14-dev llvm-14

seconds=${VARNELLE_FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(integer_scan_fuzzer calculate_fuzzer csv_reader_fuzzer empire_reader_fuzzer empire_file_fuzzer)
dir=build-fuzz
compiler=$(command -v clang++-14 || command -v clang++)

cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNELLE_BUILD_FUZZERS=ON -DVARNELLE_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target varnelle_fuzzers

symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[ -z "$symbolizer" ] || export ASAN_SYMBOLIZER_PATH=$symbolizer
mkdir -p "$dir/logs" "$dir/findings"

# Each target runs in a process of its own; as many run at once as the machine has cores
# (VARNELLE_FUZZ_JOBS), so every target still has a core to itself for its whole time.
jobs=${VARNELLE_FUZZ_JOBS:-$(nproc)}
declare -A running=() status=()
# A script stopped half-way leaves no fuzzer running behind it.
trap 'for pid in "${!running[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

start_target() {
  local target=$1 corpus=$dir/corpus/$1 seed
  mkdir -p "$corpus"
  for seed in fuzz/corpus/"$target"/*; do
    [ -e "$corpus/${seed##*/}" ] || cp "$seed" "$corpus"/
  done
  echo "== $target: ${seconds} s"
  # -timeout catches a hang in one input, -rss_limit_mb a runaway allocation; the wrapping
  # timeout only guards against libFuzzer itself not stopping.
  timeout $((seconds + 120)) "$dir/fuzz/$target" "$corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$target-" >"$dir/logs/$target.log" 2>&1 &
  running[$!]=$target
}

# Waits for whichever target ends first and reports it at once, so that a finding is shown
# whole rather than mixed with another target's output.
finish_target() {
  local pid code=0 target log
  wait -n -p pid || code=$?
  target=${running[$pid]}
  unset "running[$pid]"
  log=$dir/logs/$target.log
  status[$target]=ok
  if [ "$code" -ne 0 ]; then
    status[$target]="FAILED (log: $log)"
    echo "== $target failed"
    tail -n 40 "$log"
    ls "$dir/findings/$target-"* 2>/dev/null | sed 's/^/  input: /' || true
  fi
}

for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs" ]; do finish_target; done
  start_target "$target"
done
while [ ${#running[@]} -gt 0 ]; do finish_target; done

failed=0
summary=()
for target in "${targets[@]}"; do
  log=$dir/logs/$target.log
  [ "${status[$target]}" = ok ] || failed=1
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  corp=$(grep -o 'corp: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  summary+=("$target: ${runs:-?} runs, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}: ${status[$target]}")
done

echo "== summary (${seconds} s each, $jobs at a time)"
printf '%s\n' "${summary[@]}"
exit "$failed"
