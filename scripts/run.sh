#!/usr/bin/env bash
# Builds the program (installing what is missing) and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
varnelle_install_missing
varnelle_build default build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open." >&2
  echo "Run this from a desktop session, or use the command line: build/cli/varnelle-calc --help" >&2
  exit 1
fi
# "empire" opens the planner (with any further arguments, such as a file); anything else
# goes to the calculator window.
if [ "${1:-}" = empire ]; then
  shift
  exec build/planner_qt/varnelle-empire "$@"
fi
exec build/qt/varnelle "$@"
