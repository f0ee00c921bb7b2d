#!/bin/sh
# Builds the Debian package from the build folder, checks it with lintian,
# builds it again and compares the bytes, unpacks it into a temporary folder
# and starts the unpacked programs: the game answers --version and opens its
# window offscreen in a fresh play folder, and the simulator finds the
# packaged data. Every version the package names is the project's.
#   package_test.sh BUILD_DIR BINDIR DATADIR VERSION
# Exit status 77 (skipped) where one of the Debian tools is missing.
set -eu
build=$1
bindir=$2
datadir=$3
version=$4

for tool in cpack dpkg-deb dpkg-shlibdeps file lintian; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/scripts/game_start.sh"

# 1. The package, built apart from the build folder's own files.
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
set -- "$work"/out/velkor_*.deb
[ -f "$1" ] || fail "no velkor_*.deb was made"
deb=$1
dpkg-deb --field "$deb" Package Version Section Depends Recommends

# The same package again, some seconds later (the build folder's files
# installed anew): byte for byte the same.
sleep 1
(cd "$build" && cpack -G DEB -B "$work/again" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the package a second time"; }
if ! cmp "$deb" "$work/again/$(basename "$deb")"; then
  dpkg-deb -c "$deb" >"$work/first.list"
  dpkg-deb -c "$work/again/$(basename "$deb")" >"$work/again.list"
  diff "$work/first.list" "$work/again.list" | head -10 >&2 || true
  fail "two packages of one build differ"
fi
# No error and no warning; the notes that remain are explained in the README.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian finds errors or warnings"; }

# 2. Its parts, under /usr.
root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
for f in "$bindir/velkor" "$bindir/velkor-sim"; do
  [ -x "$usr/$f" ] || fail "/usr/$f is not in the package"
  file -L "$usr/$f" | grep -q 'not stripped' && fail "/usr/$f is not stripped"
done
for f in "$datadir/VELKOR01.BIN" "$datadir/VELKOR.DOC" share/doc/velkor/copyright \
         share/doc/velkor/changelog.gz share/man/man6/velkor.6.gz share/man/man6/velkor-sim.6.gz \
         share/applications/org.velkor.Velkor.desktop share/metainfo/org.velkor.Velkor.metainfo.xml \
         share/icons/hicolor/256x256/apps/org.velkor.Velkor.png; do
  [ -s "$usr/$f" ] || fail "/usr/$f is not in the package"
done

# 3. One version throughout: the package's, the changelog's newest entry,
# the manual pages', the software-centre description's newest release and
# what the unpacked game answers to --version without a display.
check_version() {
  [ "$2" = "$version" ] || fail "$1 names version '$2', not $version"
}
check_version "the package" "$(dpkg-deb --field "$deb" Version)"
check_version "the changelog" \
  "$(zcat "$usr/share/doc/velkor/changelog.gz" | sed -n '1s/^velkor (\([^)]*\)).*/\1/p')"
for page in velkor velkor-sim; do
  check_version "the manual page of $page" \
    "$(zcat "$usr/share/man/man6/$page.6.gz" | sed -n '1s/^\.TH .*"Velkor \([^"]*\)".*/\1/p')"
done
check_version "the metainfo" \
  "$(grep -m1 -o '<release version="[^"]*"' "$usr/share/metainfo/org.velkor.Velkor.metainfo.xml" | cut -d'"' -f2)"
check_version "velkor --version" \
  "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$usr/$bindir/velkor" --version | sed 's/^Velkor //')"

# 4. ... the simulator finds the packaged data from any folder ...
(cd "$work" && "$usr/$bindir/velkor-sim" battle --attackers 3 --defenders 2 --battles 10 \
  --seed 1 >/dev/null) || fail "the unpacked velkor-sim does not find its data"

# 5. ... and the game starts offscreen in a fresh play folder: it writes its
# settings file there once its first window is up.
cd "$work"
start_until_settings "$usr/$bindir/velkor" "$work/xdg"
echo "$(basename "$deb") unpacks and starts"
