#!/bin/sh
# The game's command line, case by case, without a display and on Qt's
# offscreen platform: what it prints, on which stream, and its exit status.
# A refused command line is one line on stderr and exit status 2 either way.
#   velkor_options.sh PROGRAM VERSION
set -u
program=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

# expect STATUS STDOUT_PATTERN STDERR_PATTERN ARGUMENTS...
# An empty pattern asks for an empty stream.
expect() {
  status=$1 want_out=$2 want_err=$3
  shift 3
  for display in none offscreen; do
    if [ $display = none ]; then
      env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out/o" 2>"$out/e"
    else
      env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$out/xdg" "$program" "$@" >"$out/o" 2>"$out/e"
    fi
    got=$?
    problem=
    [ $got -eq "$status" ] || problem="exit status $got, not $status"
    for stream in o e; do
      [ $stream = o ] && want=$want_out || want=$want_err
      if [ -z "$want" ]; then
        [ -s "$out/$stream" ] && problem="$problem; unexpected output on std$stream"
      else
        grep -qE -- "$want" "$out/$stream" || problem="$problem; std$stream lacks /$want/"
      fi
    done
    if [ "$status" -eq 2 ] && [ "$(wc -l <"$out/e")" -ne 1 ]; then
      problem="$problem; the refusal is not one line"
    fi
    if [ -n "$problem" ]; then
      echo "FAIL ($display): velkor $*: $problem" >&2
      sed 's/^/  stdout: /' "$out/o" >&2
      sed 's/^/  stderr: /' "$out/e" >&2
      failed=1
    fi
  done
}

expect 0 "^Velkor $version\$" "" --version
expect 0 "^Velkor $version\$" "" -v
expect 0 "--seed <N>" "" --help
expect 0 "--seed <N>" "" -h
expect 0 "--seed <N>" "" --help-all
expect 0 "--seed <N>" "" -platform offscreen --help
expect 2 "" "^velkor: Unknown option 'bogus'\." --bogus
expect 2 "" "^velkor: Unknown option 'bogus'\." -platform offscreen --bogus
expect 2 "" "^velkor: Unknown option 'bogus'\." --seed 7 --bogus
expect 2 "" "^velkor: Unknown options: b, o, g, u, s\." -bogus
expect 2 "" "^velkor: Missing value after '--seed'\." --seed
expect 2 "" "^velkor: --seed takes a whole number" --seed 12x
expect 2 "" "^velkor: --seed takes a whole number" --seed -1
expect 2 "" "^velkor: --seed takes a whole number" --seed 4294967296
expect 0 "--join <HOST\[:PORT\]>" "" --help
expect 2 "" "^velkor: Unexpected argument '47291'\." 47291
expect 2 "" "^velkor: --host takes a port from 1 to 65535\." --host 0
expect 2 "" "^velkor: --host takes a port from 1 to 65535\." --host 12x
expect 2 "" "^velkor: Unexpected argument '2'\." --host 1 2
expect 2 "" "^velkor: --join needs the join code after it\." --join localhost
expect 2 "" "^velkor: A join code has 16 letters and digits" --join localhost 7K4M
expect 2 "" "^velkor: --join takes the host's address" --join "a b" 7K4M-Q2XD-9HPA-3RTW
expect 2 "" "^velkor: --host and --join cannot go together\." --host --join h 7K4M-Q2XD-9HPA-3RTW
expect 2 "" "^velkor: Unexpected argument 'maps'\." maps
expect 2 "" "^velkor: Unexpected argument 'x'\." --seed 1 x
exit $failed
