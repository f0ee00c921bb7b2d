#!/bin/sh
# velkor-sim record on a game the simulator recorded: JSON and a chart; the
# same record with its snapshot file cut short is refused with one line on
# stderr and exit status 2.
#   sim_record.sh SIM DATA
set -eu
sim=$1
data=$2
rm -rf rec
"$sim" play --games 1 --scenario 1 --powers 3 --level 2 --airborne 1 --humans 1 \
    --seed 5 --data "$data" --work rec --recorder 1 >/dev/null
set -- rec/*.SPL
[ -f "$1" ] || { echo "no record written"; exit 1; }
"$sim" record "$1" --svg rec/chart.svg >rec/record.json
grep -q '"finished": true' rec/record.json
grep -q '"powers": 3' rec/record.json
grep -q '<polyline' rec/chart.svg
grep -q '>winner<' rec/chart.svg
# The snapshot file given instead of the header finds the same record.
"$sim" record "${1%.SPL}.HST" | cmp -s - rec/record.json

head -c 500 "${1%.SPL}.HST" >rec/cut.HST
cp "$1" rec/cut.SPL
status=0
"$sim" record rec/cut.SPL 2>rec/refusal >/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "a cut record gave exit status $status"; exit 1; }
[ "$(wc -l <rec/refusal)" -eq 1 ]
grep -q 'cut.HST' rec/refusal
echo "record read, drawn and refused when cut"
