#!/usr/bin/env bash
# keystroke_xvfb_test.sh -- a short game played with real keystrokes in a real window
#
# Splash, main menu, a new game without hints, berries gathered at the bushes and
# delivered home, the pause menu, back to the main menu and out through "Exit". Key
# timing is real, so the waits are generous, and gathering and delivering retry with
# small steps until they land.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
begin_window_test
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }
start_xvfb || exit 1

cd "$work" || exit 1
"$build/hearthmoor" > "$work/log" 2>&1 &
game=$!
window=$(wait_window Hearthmoor 10) || fail "no window titled Hearthmoor"
xdotool windowfocus "$window"
window_origin "$window"
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.2; }

PANEL=256x32+384+240      # the menu title panel, centred at (0, 128)
BERRIES=64x40+833+634     # the home's berries counter, centred at (353, -270)
SLOT=50x50+56+627         # the first carried-item slot, centred at (-431, -268)

sleep 3
shot splash
sleep 3.5  # the main menu follows the splash at 6 s and fades in for a second
shot menu
menuLit=$(lit menu $PANEL)
above "$menuLit" 0.1 || fail "no main menu panel (brightness $menuLit)"
[ "$(changed splash menu $PANEL)" -gt 1000 ] || fail "the main menu panel looks like the splash"

key Return        # New Game: the hints question
key Down Return   # Turn hints OFF
sleep 3           # the main menu fades out, the level fades in with its keys frozen
shot level
hold s 0.7        # from (250, 100) down to the bushes at (253, -26)

# Walking counts frames, so a loaded machine walks short: when three tries at the bar
# bring nothing, the player steps a little and tries again.
gathered=0
attempt=0
for nudge in 0 "s 0.15" "s 0.15" "w 0.45" "w 0.15"; do
  # shellcheck disable=SC2086
  [ "$nudge" = 0 ] || hold $nudge
  for _ in 1 2 3; do
    attempt=$((attempt + 1))
    xdotool key e
    sleep "0.$((RANDOM % 8 + 2))"  # the marker sweeps the bar once a second
    xdotool key e
    sleep 0.4
    shot "gather$attempt"
    if [ "$(changed level "gather$attempt" $SLOT)" -gt 200 ]; then gathered=$attempt; break 2; fi
  done
done
[ "$gathered" -gt 0 ] || fail "no berries carried after $attempt tries at the bushes"

hold d 3.0    # east until the edge of the walk, beside the home at (435, 110)
hold w 0.75   # up from the bushes' row to the home's
delivered=0
for nudge in 0 "w 0.2" "w 0.2" "w 0.2" "s 0.8" "s 0.2" "s 0.2"; do
  # shellcheck disable=SC2086
  [ "$nudge" = 0 ] || hold $nudge
  key e
  shot home
  if [ "$(changed level home $BERRIES)" -gt 30 ]; then delivered=1; break; fi
done
[ "$delivered" -eq 1 ] || fail "the berries counter did not change after delivering"
[ "$(changed level home $SLOT)" -lt 200 ] || fail "the carried slots were not emptied by the delivery"

key Escape
shot pause
pauseLit=$(lit pause $PANEL)
above "$pauseLit" 0.1 || fail "no pause menu panel (brightness $pauseLit)"
[ "$(changed home pause $PANEL)" -gt 1000 ] || fail "the pause menu did not open"

key Down Return   # Main Menu: the question starts on Cancel
key Up Return     # OK
sleep 3
shot back
backLit=$(lit back $PANEL)
above "$backLit" 0.1 || fail "no main menu after leaving the level (brightness $backLit)"
[ "$(changed pause back $PANEL)" -gt 100 ] || fail "still in the pause menu"

key Up Return     # from New Game up to Exit
for _ in $(seq 1 50); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
kill -0 "$game" 2> /dev/null && fail "the game did not quit through Exit"
wait "$game"; code=$?
game=""
[ "$code" -eq 0 ] || fail "exit code $code"
echo "keystroke test: menu $menuLit, berries carried after $gathered tries, delivered, pause $pauseLit, exit 0"
