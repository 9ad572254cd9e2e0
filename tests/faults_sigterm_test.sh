#!/usr/bin/env bash
# faults_sigterm_test.sh -- SIGTERM to the real game ends it in order, as a closed window does
#
# The signal arrives on the splash, on the main menu, in the level, and twice in a row
# on the main menu; each time the game must leave through its fade-out
# and exit with code 0.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
begin_window_test
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
start_xvfb || exit 1
cd "$work" || exit 1

# Starts the game, waits $2 seconds, types the keys in $3, sends SIGTERM ($4 times).
trial() {
  local name=$1 wait=$2 keys=$3 signals=$4 window code
  "$build/hearthmoor" > "$work/log" 2>&1 &
  game=$!
  if ! window=$(wait_window Hearthmoor 10); then
    fail "$name: no window"
    kill -9 "$game"; wait "$game" 2> /dev/null; game=""
    return
  fi
  sleep "$wait"
  if [ -n "$keys" ]; then
    xdotool windowfocus "$window"
    # shellcheck disable=SC2086
    xdotool key --delay 150 $keys
    sleep 3  # the fades around the screen change
  fi
  # The window goes at once and the fade-out needs no real time, so a second signal
  # has to come straight after the first to find the game still there.
  for _ in $(seq 1 "$signals"); do kill -TERM "$game" 2> /dev/null; done
  for _ in $(seq 1 100); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$game" 2> /dev/null; then
    fail "$name: still running 10 s after SIGTERM"
    kill -9 "$game"
  fi
  wait "$game"; code=$?
  game=""
  [ "$code" -eq 0 ] || { fail "$name: exit code $code"; cat "$work/log"; }
}

SECONDS=0
trial "splash" 2 "" 1
trial "main menu" 7.5 "" 1
trial "level" 7.5 "Return Down Return" 1
trial "main menu, twice" 7.5 "" 2
[ "$failures" -eq 0 ] && echo "SIGTERM: an orderly quit with exit code 0 in every screen (${SECONDS}s)"
exit "$failures"
