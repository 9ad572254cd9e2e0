# xvfb_lib.sh -- shared steps of the tests that run the game in a real window under Xvfb
# Starts a private X server; sets DISPLAY and XVFB_PID.
start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$fifo" > /dev/null 2>&1 &
  XVFB_PID=$!
  local number
  read -r -t 10 number < "$fifo" || number=""
  rm -f "$fifo"
  [ -n "$number" ] || { echo "Xvfb did not start"; return 1; }
  export DISPLAY=":$number"
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2> /dev/null
  wait "$XVFB_PID" 2> /dev/null
  return 0
}

# Waits up to $2 seconds for a window titled $1; prints its id.
wait_window() {
  local i id
  for ((i = 0; i < $2 * 10; i++)); do
    id=$(xdotool search --name "^$1\$" 2> /dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Writes a PNG of the whole X screen.
screenshot() {
  xwd -root -silent | convert xwd:- png:"$1"
}

# Mean brightness 0..1 of a picture, or of a region WxH+X+Y of it.
brightness() {
  if [ $# -gt 1 ]; then
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:
  else
    convert "$1" -colorspace Gray -format '%[fx:mean]' info:
  fi
}

# The common start of a window test: a work folder, silence, a save folder of its own,
# and on exit the game left running (in $game) killed, Xvfb stopped, the folder removed.
begin_window_test() {
  work=$(mktemp -d)
  game=""
  trap end_window_test EXIT
  export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
}

end_window_test() {
  [ -n "$game" ] && kill -9 "$game" 2> /dev/null
  stop_xvfb
  rm -rf "$work"
}
