#!/usr/bin/env bash
# The README's gallery: pictures of a seeded game, taken by velkor-gallery
# (tools/gallery/capture.cpp) from the real Qt windows.
#
#   tools/gallery.sh [BUILD_DIR]     (default: build/)
#
# Writes docs/gallery/*.png and docs/screenshot-scale2.png (the map in play
# at QT_SCALE_FACTOR=2). Runs under Xvfb
# when xvfb-run is installed, else on Qt's offscreen platform; the windows
# are grabbed by Qt itself, so both give the same pictures. A new picture of
# the game is a new row in the `shots` table of capture.cpp; the host's
# window of a network game (host.png) is taken apart from the game there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
out="$here/docs/gallery"
seed=1

cmake --build "$build" --target velkor-gallery >/dev/null
capture=("$build/velkor-gallery" --data "$here/data" --seed "$seed")

if command -v xvfb-run >/dev/null; then
  display() { QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "$@"; }
else
  display() { QT_QPA_PLATFORM=offscreen "$@"; }
fi

mkdir -p "$out"
# 1. Every picture at the usual scale.
display "${capture[@]}" --out "$out"
# 2. The map in play on a screen of twice the density: the window doubles,
#    pictures come from their @2x files and texts stay sharp.
scale2="$(mktemp -d)"
trap 'rm -rf "$scale2"' EXIT
QT_SCALE_FACTOR=2 display "${capture[@]}" --out "$scale2" --only map
cp "$scale2/map.png" "$here/docs/screenshot-scale2.png"
ls -l "$out" "$here/docs/screenshot-scale2.png"
