#!/bin/sh
# One program per play folder, between real processes: while the game runs,
# the simulator refuses its folder (one line, exit status 2) and a second
# game says that Velkor is already running and writes nothing; a game or a
# run killed with SIGKILL leaves no claim behind.
#   play_folder_lock.sh GAME SIM DATA
set -eu
game_program=$1
sim=$2
data=$3

. "$(dirname "$0")/game_start.sh"
folder="$work/xdg/velkor"
others=

ended() {
  for p in $others; do kill -9 "$p" 2>/dev/null || true; done
  cleanup
}
trap ended EXIT

# A short play in the folder; prints its exit status.
play_in() {
  set +e
  "$sim" play --games 1 --scenario 1 --powers 2 --level 1 --airborne 0 --humans 0 \
    --seed 1 --max-rounds 2 --data "$data" --work "$1" >"$work/play.out" 2>"$work/play.err"
  echo $?
  set -e
}

listing() { (cd "$folder" && ls -l --time-style=+%s.%N && cat VELKOR03.INI VELKOR03.SCR | od -c) }

# 1. The game runs: the simulator refuses its folder and writes nothing.
start_game_offscreen "$game_program" "$work/xdg"
before=$(listing)
status=$(play_in "$folder")
[ "$status" -eq 2 ] || fail "velkor-sim played in the running game's folder (status $status)"
[ "$(wc -l <"$work/play.err")" -eq 1 ] || fail "the refusal is not one line: $(cat "$work/play.err")"
grep -q "in use" "$work/play.err" || fail "the refusal does not say the folder is in use"
[ "$(listing)" = "$before" ] || fail "the refused velkor-sim changed the play folder"

# 2. A second game says so and writes nothing; its message box waits for
# the player, so it is ended here once it has spoken.
XDG_DATA_HOME="$work/xdg" QT_QPA_PLATFORM=offscreen "$game_program" >"$work/second.log" 2>&1 &
second=$!
others="$second"
wait_while_running "$second" "$work/second.log" "word from the second game that Velkor is running" \
  grep -q "already running" "$work/second.log"
sleep 1
kill "$second"
wait "$second" 2>/dev/null || true
[ "$(listing)" = "$before" ] || fail "the second game changed the play folder"

# 3. The game is killed: its claim goes with it.
kill -9 "$game"
wait "$game" 2>/dev/null || true
game=
status=$(play_in "$folder")
[ "$status" -eq 0 ] || fail "velkor-sim did not take over the killed game's folder: $(cat "$work/play.err")"

# 4. A run of the simulator holds the folder while it plays; killed, it
# leaves the folder to the game.
"$sim" play --games 100000 --scenario 1 --powers 2 --level 1 --airborne 0 --humans 0 \
  --seed 1 --data "$data" --work "$folder" >/dev/null 2>&1 &
long=$!
others="$others $long"
sleep 2
kill -0 "$long" 2>/dev/null || fail "the long run of velkor-sim ended early"
status=$(play_in "$folder")
[ "$status" -eq 2 ] || fail "a second velkor-sim played in a folder in use (status $status)"
kill -9 "$long"
wait "$long" 2>/dev/null || true
rm -f "$folder/VELKOR03.INI"
start_game_offscreen "$game_program" "$work/xdg"
status=$(play_in "$folder")
[ "$status" -eq 2 ] || fail "the game did not take over the killed run's folder"
echo "one program per play folder; killed holders leave no claim"
