#!/usr/bin/env bash
# faults_close_test.sh -- the window closed under the real renderer, in every screen and fade
#
# Once the window is gone the fades still draw, load and free for up to two seconds of
# frames; the renderer must take all of that without its window. First on the runner
# with the real renderer offscreen, closed at the edges of every fade, then the real
# game in a real window under Xvfb, closed by the window manager's button in the level.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
begin_window_test
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
SECONDS=0

# Frames after which the window goes: the first frame, inside and at both ends of the
# fade-in (frames 0 to 60), and the first running frame.
for start in splash main-menu level controls credits; do
  for frames in 1 30 61 62; do
    timeout 60 "$build/hearthmoor-sim" --gl --start "$start" --frames "$frames" > /dev/null 2> "$work/err"
    code=$?
    [ "$code" -eq 0 ] || { fail "$start closed after $frames frames: exit code $code"; cat "$work/err"; }
  done
done
# The splash hands over to the main menu at frame 359; the menu fades in from 360.
for frames in 359 360; do
  timeout 60 "$build/hearthmoor-sim" --gl --start splash --frames "$frames" > /dev/null 2> "$work/err"
  code=$?
  [ "$code" -eq 0 ] || { fail "splash closed after $frames frames: exit code $code"; cat "$work/err"; }
done

# The real game: closed in the level, then closed again while it fades out.
start_xvfb || exit 1
cd "$work" || exit 1
"$build/hearthmoor" > "$work/log" 2>&1 &
game=$!
if window=$(wait_window Hearthmoor 10); then
  sleep 7.5  # splash and the main menu's fade-in
  xdotool windowfocus "$window"
  xdotool key --delay 150 Return Down Return
  sleep 3    # into the level
  "$build/tests/x11_close" "$window"
  "$build/tests/x11_close" "$window" 2> /dev/null
  for _ in $(seq 1 100); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$game" 2> /dev/null; then
    fail "the game did not quit 10 s after its window was closed in the level"
    kill -9 "$game"
  else
    wait "$game"; code=$?
    [ "$code" -eq 0 ] || { fail "closed in the level: exit code $code"; cat "$work/log"; }
  fi
  game=""
else
  fail "no window titled Hearthmoor"
fi

[ "$failures" -eq 0 ] && echo "window closing: every screen and fade quit in order (${SECONDS}s)"
exit "$failures"
