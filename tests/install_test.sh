#!/bin/sh
# Installs the build into a temporary prefix, checks the installed tree, and
# starts the installed game once in a fresh play folder.
#   install_test.sh BUILD_DIR SOURCE_DIR ICON_SIZE...
set -eu
build=$1
source=$2
shift 2
sizes="$*"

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

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# 1. The programs, the menu entry, the description and the icons.
for f in bin/velkor bin/velkor-sim; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
[ -f "$prefix/lib/velkor/velkor_sound.so" ] || fail "the sound module is not installed in lib/velkor"
for f in share/applications/org.velkor.Velkor.desktop share/metainfo/org.velkor.Velkor.metainfo.xml; do
  [ -s "$prefix/$f" ] || fail "$f is missing"
done
for size in $sizes; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.velkor.Velkor.png"
  [ -s "$icon" ] || fail "icon ${size}x${size} is missing"
  # The PNG's own width and height (bytes 17..24) match its folder.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  set -- $dims
  w=$(( ($1 << 24) + ($2 << 16) + ($3 << 8) + $4 ))
  h=$(( ($5 << 24) + ($6 << 16) + ($7 << 8) + $8 ))
  [ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done

# 2. Every shipped data file, byte for byte, and nothing from the source
# folders beneath data/.
for f in "$source"/data/*; do
  [ -f "$f" ] || continue
  cmp -s "$f" "$prefix/share/velkor/$(basename "$f")" || fail "share/velkor/$(basename "$f") differs or is missing"
done
[ ! -e "$prefix/share/velkor/src" ] || fail "the sources of the data are installed"

# 3. The installed game answers --version without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/velkor" --version)
case "$version" in
  "Velkor "[0-9]*) ;;
  *) fail "velkor --version printed '$version'" ;;
esac

# 4. The installed simulator finds the installed data from any folder.
(cd "$work" && "$prefix/bin/velkor-sim" battle --attackers 3 --defenders 2 --battles 10 --seed 1 >/dev/null) ||
  fail "the installed velkor-sim does not find its data"

# 5. Started from elsewhere, it plays in its per-user folder and reads its
# data where they are installed: the settings and the hall of fame are
# written to the play folder, and no data file is copied there. A copy an
# earlier version left there stays as it was and is not read.
play="$work/xdg/velkor"
mkdir -p "$play"
printf 'an old copy' >"$play/VELKOR.DOC"
cd "$work"
start_game() {
  XDG_DATA_HOME="$work/xdg" QT_QPA_PLATFORM=offscreen "$prefix/bin/velkor" >/dev/null 2>&1 &
  game=$!
  waited=0
  until [ -e "$play/VELKOR03.INI" ] && [ -e "$play/VELKOR03.SCR" ]; do
    kill -0 "$game" 2>/dev/null || fail "the installed game ended at start"
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || fail "no settings or hall of fame in the play folder after a minute"
    sleep 0.1
  done
  # The splash has shown and the data check has passed once the game waits
  # in the configuration dialog; a second is plenty for it.
  sleep 1
  kill -0 "$game" 2>/dev/null || fail "the installed game ended during its start"
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=
}
start_game
[ "$(cat "$play/VELKOR.DOC")" = 'an old copy' ] || fail "the old copy of VELKOR.DOC was touched"
for f in "$prefix"/share/velkor/*; do
  name=$(basename "$f")
  [ "$name" = VELKOR.DOC ] && continue
  [ ! -e "$play/$name" ] || fail "$name was copied into the play folder"
done
[ ! -e "$work/VELKOR03.INI" ] || fail "the game wrote into the folder it was started from"

# 6. An upgrade: a changed help text is installed. The player's files are
# not touched by the next start (the help text shown comes from the
# installation: HelpWindows.TheInstalledTextIsShownNotAnOldCopy).
before=$(cd "$play" && ls -A | sort | xargs -d '\n' md5sum)
printf 'VELKOR v3.2 - the new help\r\n' >"$prefix/share/velkor/VELKOR.DOC"
start_game
after=$(cd "$play" && ls -A | sort | xargs -d '\n' md5sum)
[ "$before" = "$after" ] || fail "the player's files changed at the start after an upgrade:
$before
---
$after"
echo "installed tree and play folder as expected"
