#!/usr/bin/env bash
# The window started where no display can be opened: one plain line naming what could not
# be opened, and exit status 1, whichever way the display is missing.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
program=$1
failures=0

# A display number that nothing on this machine serves.
for n in $(seq 150 999); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
absent=":$n"

# expect TEXT [VAR=VALUE | -u VAR]... : run the program with that environment.
expect() {
  local want=$1 output status
  shift
  output=$(env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM "$@" "$program" 2>&1)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(grep -c . <<<"$output")" -ne 1 ] ||
    ! grep -qF -- "$want" <<<"$output"; then
    echo "FAIL: with $*: status $status, said:" >&2
    printf '%s\n' "$output" >&2
    echo "(wanted status 1 and one line naming $want)" >&2
    failures=$((failures + 1))
  else
    echo "ok: with $*: $output"
  fi
}

expect "cannot open the X display \"$absent\"" DISPLAY="$absent"
expect "DISPLAY is not set" -u DISPLAY
expect "there is no window system \"nonsense\" (chosen by QT_QPA_PLATFORM)" \
  DISPLAY="$absent" QT_QPA_PLATFORM=nonsense
[ "$failures" -eq 0 ]
