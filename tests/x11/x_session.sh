#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a small window manager, as on a
# desktop: windows get frames and placement, and the one shown last is activated.
# Usage: x_session.sh COMMAND [ARG...]; exits with the command's status.
set -euo pipefail

# A private runtime folder, as a desktop session has; it also holds the server's answer.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
xvfb= wm=
cleanup() {
  [ -n "$wm" ] && { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number once it accepts clients:
# picking one beforehand races with other sessions started at the same moment.
# The screen is 1280 by 1024 unless VARNELLE_X_SCREEN gives another (WIDTHxHEIGHTxDEPTH).
number="$XDG_RUNTIME_DIR/display"
Xvfb -displayfd 3 -screen 0 "${VARNELLE_X_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$number" 2>"$XDG_RUNTIME_DIR/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  grep -q . "$number" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$XDG_RUNTIME_DIR/xvfb.log" >&2; echo "x_session.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
grep -q . "$number" || { echo "x_session.sh: Xvfb did not come up" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$number")"
export DISPLAY
unset WAYLAND_DISPLAY

# The window manager is ready once it has run its start-up command: by then it has taken
# the screen, read its theme and passed its start-up (a window mapped while it starts is
# taken in without focus or frame). Now and then openbox gives up at once on a server
# that has only just come up; it is started again then, and what it said is shown if it
# never comes up.
wm_log="$XDG_RUNTIME_DIR/openbox.log"
wm_ready="$XDG_RUNTIME_DIR/wm-ready"
for _ in 1 2 3; do
  openbox --sm-disable --startup "touch $wm_ready" >/dev/null 2>>"$wm_log" &
  wm=$!
  for _ in $(seq 100); do
    [ -e "$wm_ready" ] && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  wm=
  sleep 0.2
done
[ -e "$wm_ready" ] ||
  { cat "$wm_log" >&2; echo "x_session.sh: the window manager did not start" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
