#!/bin/sh
# The proof that a change left the game as it was: a fixed set of seeded
# whole games on the scripted platform (everything they showed), and the
# computer's decisions on the 10,200 positions of the speed benchmark, each
# held against the SHA-256 sums kept beside this script.
#
#   check.sh logs GAME_LOGS_TOOL DATA      the games (velkor-game-logs)
#   check.sh decisions VELKOR_SIM DATA     the benchmark's positions
#
# Run in an empty folder; what it made stays there (game-logs/, positions/)
# for a diff against the same run on the commit before. With WRITE=1 the
# sums are written instead of checked, for a change that means to alter
# what the game shows.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
what=$1
program=$2
data=$3

case "$what" in
logs)
    sums="$here/game_logs.sha256"
    rm -rf game-logs
    "$program" "$data" game-logs
    (cd game-logs && sha256sum *.log) >logs.now
    ;;
decisions)
    sums="$here/decisions.sha256"
    rm -rf positions
    mkdir -p positions/world positions/europe
    # The two sets of benchmarks/measure.py: four medium computers on the
    # World map, and three hard ones with airborne assaults in Europe.
    (cd positions && "$program" play --humans 0 --data "$data" --positions world \
        --games 16 --scenario 1 --powers 4 --level 2 --airborne 0 --seed 1 >/dev/null)
    (cd positions && "$program" play --humans 0 --data "$data" --positions europe \
        --games 4 --scenario 2 --powers 3 --level 3 --airborne 1 --seed 500 >/dev/null)
    for set in world europe; do
        n=$(ls positions/$set | wc -l)
        sum=$(cd positions/$set && ls | LC_ALL=C sort | xargs cat | sha256sum | cut -d' ' -f1)
        echo "$sum  $set ($n positions)"
    done >decisions.now
    ;;
*)
    echo "usage: check.sh logs|decisions PROGRAM DATA" >&2
    exit 2
    ;;
esac

if [ "${WRITE:-0}" = 1 ]; then
    cp "$what.now" "$sums"
    exit 0
fi
if ! diff "$sums" "$what.now"; then
    echo "changed: compare with the same run on the commit before (diff -r)" >&2
    exit 1
fi
