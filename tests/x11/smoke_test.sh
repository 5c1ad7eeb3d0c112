#!/usr/bin/env bash
# Installs the build into a folder of its own and plays a short session with the installed
# program on a private X server (see drive_window.sh).
# Usage: smoke_test.sh BUILD_DIR WINDOW_PROBE SCREENSHOT
set -euo pipefail
build=$1 probe=$2 screenshot=$3
here=$(cd "$(dirname "$0")" && pwd)
prefix="$build/smoke-install"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
exec "$here/x_session.sh" "$here/drive_window.sh" "$prefix/bin/varnelle" "$probe" "$screenshot"
