#!/usr/bin/env bash
# command_line_test.sh -- the options of the real game: exit codes, messages, and no window for a bad one
#
# No display at all: an option that gets past the command line reaches the window and
# fails there ("System Init Failed!", exit 1, and why on standard error); one that does not
# must end before (exit 2), having made neither a save folder nor a settings folder.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
hint="Try 'hearthmoor --help' for more information."

# arguments | exit code | the first line of standard output | of standard error
cases=(
  "--help|0|Usage: hearthmoor [OPTION]...|"
  "--version|0|Hearthmoor $version|"
  "--help --bogus|0|Usage: hearthmoor [OPTION]...|"
  "--mute --version|0|Hearthmoor $version|"
  "--fullscreen|1|System Init Failed!|"
  "--windowed --fullscreen|1|System Init Failed!|"
  "--mute|1|System Init Failed!|"
  "--volume 0|1|System Init Failed!|"
  "--volume=100|1|System Init Failed!|"
  "--volume 007 --|1|System Init Failed!|"
  "--bogus|2||hearthmoor: unknown option '--bogus'"
  "--bogus --help|2||hearthmoor: unknown option '--bogus'"
  "-f|2||hearthmoor: unexpected argument '-f'"
  "level|2||hearthmoor: unexpected argument 'level'"
  "-- --help|2||hearthmoor: unexpected argument '--help'"
  "--volume|2||hearthmoor: option '--volume' needs a value"
  "--volume 101|2||hearthmoor: bad volume '101' (0 to 100)"
  "--volume -1|2||hearthmoor: bad volume '-1' (0 to 100)"
  "--volume=|2||hearthmoor: bad volume '' (0 to 100)"
  "--volume loud|2||hearthmoor: bad volume 'loud' (0 to 100)"
  "--volume 5x|2||hearthmoor: bad volume '5x' (0 to 100)"
  "--volume 99999999999999999999|2||hearthmoor: bad volume '99999999999999999999' (0 to 100)"
  "--mute=yes|2||hearthmoor: option '--mute' takes no value"
  "--Help|2||hearthmoor: unknown option '--Help'"
)

run=0
for entry in "${cases[@]}"; do
  IFS='|' read -r args code out err <<< "$entry"
  run=$((run + 1))
  home="$work/$run"
  mkdir -p "$home"
  # shellcheck disable=SC2086
  (cd "$home" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" \
    "$build/hearthmoor" $args > "$home/out" 2> "$home/err")
  actual=$?
  [ "$actual" -eq "$code" ] || fail "hearthmoor $args: exit $actual, not $code ($(cat "$home/err"))"
  [ "$(head -n 1 "$home/out")" = "$out" ] || fail "hearthmoor $args: standard output begins '$(head -n 1 "$home/out")'"
  if [ "$code" -eq 2 ]; then
    [ "$(cat "$home/err")" = "$err"$'\n'"$hint" ] || fail "hearthmoor $args: standard error is '$(cat "$home/err")'"
    [ ! -e "$home/data" ] && [ ! -e "$home/config" ] || fail "hearthmoor $args: the game began to start"
  elif [ "$code" -eq 0 ]; then
    [ ! -s "$home/err" ] || fail "hearthmoor $args: wrote '$(cat "$home/err")' to standard error"
  else
    grep -q "^hearthmoor: no display to show the window on: ." "$home/err" ||
      fail "hearthmoor $args: failed at the window saying '$(cat "$home/err")' on standard error"
  fi
done

# Help or version that cannot be written is a failure, said on standard error: a full disk,
# a closed standard output, a pipe closed early (SIGPIPE ignored, as some callers have it).
# The pipe's one reader is gone before the game writes: open both ends of a FIFO, then a
# writer, then close the reader.
mkfifo "$work/pipe"
exec 7<> "$work/pipe" 8> "$work/pipe" 7<&-
for option in --help --version; do
  for output in full closed pipe; do
    case $output in
      full) "$build/hearthmoor" "$option" > /dev/full 2> "$work/err"; code=$? ;;
      closed) "$build/hearthmoor" "$option" >&- 2> "$work/err"; code=$? ;;
      pipe) (trap '' PIPE; exec "$build/hearthmoor" "$option") >&8 2> "$work/err"; code=$? ;;
    esac
    [ "$code" -eq 1 ] || fail "hearthmoor $option to a $output output: exit $code"
    case $(cat "$work/err") in "hearthmoor: write error: "?*) ;; *) fail "hearthmoor $option to a $output output said '$(cat "$work/err")'" ;; esac
  done
done

# A bad option's bytes reach the terminal quoted, as C escapes: never a control character.
bad=$'--x\e]0;owned\a\t\'\\\x9b\xc2\x9b\xff\xc3\xa9'
"$build/hearthmoor" "$bad" 2> "$work/err"
expected="hearthmoor: unknown option '--x\\033]0;owned\\a\\t\\'\\\\\\233\\302\\233\\377"$'\xc3\xa9'"'"
[ "$(head -n 1 "$work/err")" = "$expected" ] ||
  fail "a bad option with control characters printed '$(head -n 1 "$work/err" | od -An -c)'"
LC_ALL=C grep -q '[[:cntrl:]]' "$work/err" && fail "a control character reached standard error"

# The help and the manual page name the same options.
options=$(grep -o -- '--[a-z][a-z-]*' <<< "$(env -u DISPLAY "$build/hearthmoor" --help)" | sort -u)
manual=$(MANWIDTH=200 man -l "$build/hearthmoor.6" 2> /dev/null | sed -n '/^OPTIONS/,/^[A-Z]/p' |
  grep -o -- '--[a-z][a-z-]*' | sort -u)
[ "$options" = "$manual" ] || fail "the help lists $(echo $options), the manual page $(echo $manual)"
echo "command line test: $run argument lists, help and manual page agree on $(echo $options)"
