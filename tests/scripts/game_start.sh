# Sourced by the tests that start an installed or unpacked game: a temporary
# folder $work, removed at the end (a game still running is ended first),
# fail, and start_until_settings.

work=$(mktemp -d)
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_while_running PID LOG WHAT CONDITION...
# Waits up to a minute until the command CONDITION succeeds; fails, showing
# LOG, when the program PID ends before, and names WHAT when time runs out.
wait_while_running() {
  pid=$1 log=$2 what=$3
  shift 3
  waited=0
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "the program ended before $what"; }
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || fail "no $what after a minute"
    sleep 0.1
  done
}

# start_game_offscreen PROGRAM XDG_DATA_HOME
# Starts the game offscreen with its play folder in XDG_DATA_HOME (its pid in
# $game) and returns once it has written its settings file and hall of fame
# there and has gone on for a second (the data are checked while the splash
# shows); fails when it ends before that.
start_game_offscreen() {
  XDG_DATA_HOME="$2" QT_QPA_PLATFORM=offscreen "$1" >"$work/game.log" 2>&1 &
  game=$!
  wait_while_running "$game" "$work/game.log" "settings and hall of fame in the play folder" \
    test -e "$2/velkor/VELKOR03.INI" -a -e "$2/velkor/VELKOR03.SCR"
  sleep 1
}

# start_until_settings PROGRAM XDG_DATA_HOME
# start_game_offscreen, then ends the game.
start_until_settings() {
  start_game_offscreen "$1" "$2"
  kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended during its start"; }
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=
}
