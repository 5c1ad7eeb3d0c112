#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a while
# (VARNELLE_FUZZ_SECONDS, 60 by default), from a scratch copy of its seed corpus so that
# fuzz/corpus only ever holds what we chose to keep. Fails on any finding; the input that
# caused it is left in build-fuzz/findings. Usage: scripts/fuzz.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/deps.sh
# The fuzzers need neither Qt nor the test libraries: the build tools and clang with its
# fuzzer and sanitizer runtimes (llvm-14 brings the symbolizer for readable reports).
varnelle_packages=(cmake make)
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

failed=0
summary=()
for target in "${targets[@]}"; do
  corpus=$dir/corpus/$target
  log=$dir/logs/$target.log
  mkdir -p "$corpus"
  for seed in fuzz/corpus/"$target"/*; do
    [ -e "$corpus/${seed##*/}" ] || cp "$seed" "$corpus"/
  done
  echo "== $target: ${seconds} s"
  status=ok
  # -timeout catches a hang in one input, -rss_limit_mb a runaway allocation; the wrapping
  # timeout only guards against libFuzzer itself not stopping.
  if ! timeout $((seconds + 120)) "$dir/fuzz/$target" "$corpus" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$target-" >"$log" 2>&1; then
    status="FAILED (log: $log)"
    failed=1
    tail -n 40 "$log"
    ls "$dir/findings/$target-"* 2>/dev/null | sed 's/^/  input: /' || true
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  corp=$(grep -o 'corp: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
  summary+=("$target: ${runs:-?} runs, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}: $status")
done

echo "== summary (${seconds} s each)"
printf '%s\n' "${summary[@]}"
exit "$failed"
