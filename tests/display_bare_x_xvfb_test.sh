#!/usr/bin/env bash
# display_bare_x_xvfb_test.sh -- with no window manager: F11 keeps the picture whole, and a window destroyed by another client quits in order
#
# On a bare X server nobody grants fullscreen, so the window stays 1024x768 whatever
# SDL believes; the picture must fill the window as it really is, both ways. Then the
# window is destroyed from outside (XDestroyWindow), which must end the game as its
# close button does: exit code 0 and no X error.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
begin_window_test
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
start_xvfb || exit 1

cd "$work" || exit 1
"$build/hearthmoor" > "$work/log" 2>&1 &
game=$!
window=$(wait_window Hearthmoor 10) || { echo "FAIL: no window titled Hearthmoor"; exit 1; }
# The window's own pixels, as the X server shows them.
shot() { xwd -id "$window" -silent | convert xwd:- png:"$work/$1.png"; }
geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
# Pixels that differ between two shots.
changed() { compare -metric AE -fuzz 8% "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{ print int($1) }'; }
WHOLE=8000  # about 1 % of the picture: shots of the same still screen

sleep 7.5  # the main menu follows the splash at 6 s and fades in for a second
xdotool windowfocus "$window"
shot windowed
for press in first second; do
  xdotool key F11
  sleep 1  # a few frames drawn since
  [ "$(geometry)" = 1024x768 ] || fail "the $press F11 changed the window to $(geometry) with no window manager"
  shot "$press"
  moved=$(changed windowed "$press")
  [ "$moved" -lt "$WHOLE" ] || fail "after the $press F11, $moved pixels differ from the whole 1024x768 picture"
done
# The keys reach the game: Down moves the menu's selection.
xdotool key Down
sleep 0.5
shot down
moved=$(changed second down)
[ "$moved" -gt 100 ] || fail "Down changed nothing: the keys never reached the window, so F11 was not tried"

xdotool windowclose "$window"
for _ in $(seq 1 100); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
if kill -0 "$game" 2> /dev/null; then
  fail "the game did not quit 10 s after its window was destroyed"
else
  wait "$game"; code=$?
  [ "$code" -eq 0 ] || fail "destroyed window: exit code $code"
  ! grep -q "X Error" "$work/log" || fail "destroyed window: $(grep -A1 'X Error' "$work/log" | tr '\n' ' ')"
fi
game=""

[ "$failures" -eq 0 ] && echo "bare X: F11 twice kept the whole picture; the destroyed window quit in order"
exit "$failures"
