#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a small window manager, as on a
# desktop: windows get frames and placement, and the one shown last is activated.
# Usage: x_session.sh COMMAND [ARG...]; exits with the command's status.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
    "$0" --inside "$@"
fi
shift

# A private runtime folder, as a desktop session has.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { echo "x_session.sh: the window manager did not start" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
  { echo "x_session.sh: the window manager did not come up" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
