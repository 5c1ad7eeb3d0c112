#!/usr/bin/env bash
# clang-tidy's bugprone-* and performance-* checks (.clang-tidy at the root says which are left
# out and why) over the sources of translation/, model/, files/, planner/, app/ and cli/ and the
# headers they include from there, with the flags of build/compile_commands.json (scripts/test.sh
# builds it).
# Fails on any finding. Usage: scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
varnelle_install_missing clang-tidy
build=${1:-build}
[ -f "$build/compile_commands.json" ] ||
  { echo "No $build/compile_commands.json: build first (scripts/test.sh)" >&2; exit 1; }
# Each file on a core of its own; the counts of warnings left unshown (those of other folders'
# and the system's headers) are dropped, so that only findings are shown.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet \
  "^$PWD/(translation|model|files|planner|app|cli)/[^/]*\.cpp\$" 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }
