#!/usr/bin/env bash
# The C++ of the tree (every .cpp and .h that git tracks) in the house style of .clang-format.
# Usage: format.sh          formats the files in place
#        format.sh --check  changes nothing and fails, naming each file that would change
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format.sh: no clang-format" >&2; exit 1; }
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  findings=$(clang-format --dry-run "${sources[@]}" 2>&1 | { grep ': warning:' || true; } | cut -d: -f1 | sort -u)
  [ -z "$findings" ] && { echo "format: every file as clang-format writes it"; exit 0; }
  echo "format.sh: clang-format would change these (run scripts/format.sh):" >&2
  echo "$findings" >&2
  exit 1
fi
clang-format -i "${sources[@]}"
