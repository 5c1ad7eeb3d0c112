#!/usr/bin/env bash
# Runs a Windows program under Wine, in the Wine prefix of the test run and on the current
# X display (tests/x11/x_session.sh gives it one), and ends what is left of Wine after it.
# Usage: wine_run.sh boot | PROGRAM.exe [ARG...]; exits with the program's status.
# WINEPREFIX names the prefix, WINE64 and WINESERVER the programs.
set -euo pipefail
: "${WINEPREFIX:?}" "${WINE64:?}" "${WINESERVER:?}"
export WINEPREFIX
# No debugging channels, and no offer to install .NET or a browser engine into the prefix.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

if [ "$1" = boot ]; then
  # Once per test run: makes the prefix, or brings one from an earlier run up to date. A
  # wineserver that an interrupted run left behind goes first.
  "$WINESERVER" -k 2>/dev/null || true
  "$WINE64" wineboot -u >/dev/null 2>&1
  "$WINESERVER" -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "wine_run.sh: wineboot made no prefix" >&2; exit 1; }
  exit 0
fi

# A window mapped in the very moment the window manager starts can stay unmapped.
[ -n "${DISPLAY:-}" ] && sleep 1
status=0
"$WINE64" "$@" || status=$?
exit "$status"
