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

# start_until_settings PROGRAM XDG_DATA_HOME
# Starts the game offscreen with its play folder in XDG_DATA_HOME and ends it
# once it has written its settings file and hall of fame there and has gone
# on for a second (the data are checked while the splash shows); fails when
# it ends before that.
start_until_settings() {
  XDG_DATA_HOME="$2" QT_QPA_PLATFORM=offscreen "$1" >"$work/game.log" 2>&1 &
  game=$!
  waited=0
  until [ -e "$2/velkor/VELKOR03.INI" ] && [ -e "$2/velkor/VELKOR03.SCR" ]; do
    kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended at start"; }
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || fail "no settings or hall of fame in the play folder after a minute"
    sleep 0.1
  done
  sleep 1
  kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended during its start"; }
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=
}
