#!/bin/sh
# A manual page names exactly the long options the program's --help lists,
# and the program's version.
#   man_page_options.sh PROGRAM MANPAGE VERSION
set -eu
program=$1
page=$2
version=$3

options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }

helped=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --help | options)
# In roff a minus is written "\-".
documented=$(sed 's/\\-/-/g' "$page" | options)
if [ "$helped" != "$documented" ]; then
  echo "FAIL: the options of --help and of $(basename "$page") differ:" >&2
  printf '%s\n' "$helped" >helped.txt
  printf '%s\n' "$documented" >documented.txt
  diff helped.txt documented.txt >&2 || true
  exit 1
fi
grep -q "^\.TH .*\"Velkor $version\"" "$page" || {
  echo "FAIL: $(basename "$page") is not the page of version $version" >&2
  exit 1
}
echo "$(basename "$page"): $(echo "$helped" | wc -l) options, as --help lists them"
