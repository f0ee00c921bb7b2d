#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz/ and
# runs each for a bounded time, starting from its saved corpus.
#   tools/fuzz.sh [SECONDS]     seconds per target, default 60
# New inputs go to build-fuzz/corpus/<reader>/, findings to
# build-fuzz/findings/<reader>/; the saved corpus in fuzz/corpus/ is only read.
# Exit status 1 when any target found a fault.
set -euo pipefail

seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-fuzz"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELKOR_BUILD_FUZZERS=ON -DVELKOR_BUILD_QT=OFF -DVELKOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers

status=0
printf '%-14s %12s %10s %s\n' target executions seconds result
for source in "$here"/fuzz/*_fuzz.cpp; do
  reader="$(basename "$source" _fuzz.cpp)"
  work="$build/corpus/$reader"
  findings="$build/findings/$reader"
  log="$build/$reader.log"
  mkdir -p "$work" "$findings"
  result=clean
  if ! "$build/${reader}_fuzz" "$work" "$here/fuzz/corpus/$reader" \
      -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$findings/" >"$log" 2>&1; then
    result="FINDING (see $log and $findings/)"
    status=1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  printf '%-14s %12s %10s %s\n' "$reader" "${runs:-?}" "$seconds" "$result"
done
exit "$status"
