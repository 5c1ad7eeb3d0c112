#!/usr/bin/env bash
# Plays a short session with the program on the current X display, from outside its
# process, as a player would: the window appears with its template's size, a distance too
# large is refused with a message, a good one is calculated on Enter, and Esc ends the
# program with status 0. Saves a picture of the window as it opened.
# Usage: drive_window.sh PROGRAM WINDOW_PROBE SCREENSHOT
set -euo pipefail
program=$1 probe=$2 screenshot=$3
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "drive_window.sh: $*" >&2; exit 1; }
# The visible windows with exactly this title, one id per line (none: empty). xdotool
# matches names regardless of case, and the message boxes are titled "varnelle".
windows_titled() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
  done
  return 0
}
wait_for() { # CONDITION... : polls for up to 20 s
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  return 1
}
count_is() { [ "$(windows_titled "$1" | grep -c .)" -eq "$2" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
wait_for count_is Varnelle 1 || fail "no window titled Varnelle appeared"
wid=$(windows_titled Varnelle)
xdotool windowactivate --sync "$wid"
[ "$(xdotool getactivewindow)" = "$wid" ] || fail "the window did not become active"

eval "$(xdotool getwindowgeometry --shell "$wid")" # sets WIDTH and HEIGHT
read -r want_width want_height < <("$probe" size)
[ "$WIDTH" -eq "$want_width" ] && [ "$HEIGHT" -eq "$want_height" ] ||
  fail "the window is ${WIDTH}x${HEIGHT}, its template asks for ${want_width}x${want_height}"
echo "window ${WIDTH}x${HEIGHT}, as its template gives it"

# The frame as the window manager drew it, measured from outside the program: centred on
# the work area, to the pixel or two that halving leaves.
read -r frame_left frame_right frame_top frame_bottom _ < <(xprop -id "$wid" _NET_FRAME_EXTENTS |
  sed -n 's/.*= //; s/,/ /gp')
read -r area_x area_y area_width area_height _ < <(xprop -root _NET_WORKAREA |
  sed -n 's/.*= //; s/,/ /gp')
client_x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
client_y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
frame_x=$((client_x - frame_left)) frame_y=$((client_y - frame_top))
frame_width=$((WIDTH + frame_left + frame_right)) frame_height=$((HEIGHT + frame_top + frame_bottom))
off_x=$((2 * frame_x + frame_width - 2 * area_x - area_width))
off_y=$((2 * frame_y + frame_height - 2 * area_y - area_height))
[ "${off_x#-}" -le 4 ] && [ "${off_y#-}" -le 4 ] ||
  fail "the frame is at $frame_x,$frame_y (${frame_width}x$frame_height), not centred on the" \
    "work area ${area_width}x$area_height at $area_x,$area_y"
echo "frame at $frame_x,$frame_y (${frame_width}x$frame_height), centred on the work area"

sleep 0.3 # let it paint before the picture is taken
"$probe" grab "$wid" "$screenshot" || fail "cannot take a picture of the window"
echo "picture of the window at start: $screenshot"

# The results row (Total, Distance, Cities), in pixels from its dialog units.
results=($((20 * WIDTH / 187)) $((30 * HEIGHT / 266)) $((100 * WIDTH / 187)) $((14 * HEIGHT / 266)))

# The focus starts on the level list; Tab leads to the NW-SE distance.
xdotool key Tab
xdotool type --delay 30 5000
xdotool key Return
wait_for count_is varnelle 1 || fail "a distance of 5000 was not refused with a message"
wait_for active_is "$(windows_titled varnelle)" || fail "the message did not take the focus"
xdotool key Return
wait_for count_is varnelle 0 || fail "the message did not close on Enter"
wait_for active_is "$wid" || fail "the window did not get the focus back"

# The refused value is selected again: typing replaces it.
xdotool type --delay 30 12
xdotool key Return
sleep 0.5
count_is varnelle 0 || fail "a distance of 12 brought up a message"
"$probe" grab "$wid" "$work/after.png"
"$probe" differ "$screenshot" "$work/after.png" "${results[@]}" ||
  fail "Enter did not change the results shown"
echo "a distance of 5000 was refused, 12 was calculated"

xdotool key Escape
wait_for count_is Varnelle 0 || fail "Esc did not close the window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "Esc closed the window; the program exited with status 0"
