#!/bin/sh
# Installs the build into a temporary prefix, checks the installed tree, and
# starts the installed game once in a fresh play folder.
#   install_test.sh BUILD_DIR SOURCE_DIR BINDIR DATADIR ICON_SIZE...
# (BINDIR and DATADIR: where the programs and the data files go below the
# prefix.)
set -eu
build=$1
source=$2
bindir=$3
datadir=$4
shift 4
sizes="$*"

. "$(dirname "$0")/scripts/game_start.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# 1. The programs, the menu entry, the description and the icons.
for f in "$bindir/velkor" "$bindir/velkor-sim"; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
[ -f "$prefix/lib/games/velkor/velkor_sound.so" ] || fail "the sound module is not installed in lib/games/velkor"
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
  cmp -s "$f" "$prefix/$datadir/$(basename "$f")" || fail "$datadir/$(basename "$f") differs or is missing"
done
[ ! -e "$prefix/$datadir/src" ] || fail "the sources of the data are installed"

# 3. The installed game answers --version without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/$bindir/velkor" --version)
case "$version" in
  "Velkor "[0-9]*) ;;
  *) fail "velkor --version printed '$version'" ;;
esac

# 4. The installed simulator finds the installed data from any folder.
(cd "$work" && "$prefix/$bindir/velkor-sim" battle --attackers 3 --defenders 2 --battles 10 --seed 1 >/dev/null) ||
  fail "the installed velkor-sim does not find its data"

# 5. Started from elsewhere, it plays in its per-user folder and reads its
# data where they are installed: the settings and the hall of fame are
# written to the play folder, and no data file is copied there. A copy an
# earlier version left there stays as it was and is not read.
play="$work/xdg/velkor"
mkdir -p "$play"
printf 'an old copy' >"$play/VELKOR.DOC"
cd "$work"
start_game() { start_until_settings "$prefix/$bindir/velkor" "$work/xdg"; }
start_game
[ "$(cat "$play/VELKOR.DOC")" = 'an old copy' ] || fail "the old copy of VELKOR.DOC was touched"
for f in "$prefix/$datadir"/*; do
  name=$(basename "$f")
  [ "$name" = VELKOR.DOC ] && continue
  [ ! -e "$play/$name" ] || fail "$name was copied into the play folder"
done
[ ! -e "$work/VELKOR03.INI" ] || fail "the game wrote into the folder it was started from"

# 6. An upgrade: a changed help text is installed. The player's files are
# not touched by the next start (the help text shown comes from the
# installation: HelpWindows.TheInstalledTextIsShownNotAnOldCopy).
before=$(cd "$play" && ls -A | sort | xargs -d '\n' md5sum)
printf 'VELKOR v3.2 - the new help\r\n' >"$prefix/$datadir/VELKOR.DOC"
start_game
after=$(cd "$play" && ls -A | sort | xargs -d '\n' md5sum)
[ "$before" = "$after" ] || fail "the player's files changed at the start after an upgrade:
$before
---
$after"
echo "installed tree and play folder as expected"
