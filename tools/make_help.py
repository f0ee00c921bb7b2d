#!/usr/bin/env python3
"""Builds the help text data/VELKOR.DOC from data/src/VELKOR.txt.

    python3 tools/make_help.py [output folder]

The help window shows the file's bytes as they are, so the source (UTF-8,
one line per line) is written in the Windows-1252 code page with CR LF line
ends. Lines are kept short enough for the help window's text box.
"""

import os
import sys

MAX_LINE = 64


def build(source):
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines()
    while lines and not lines[-1].strip():
        lines.pop()
    for number, line in enumerate(lines, 1):
        if len(line) > MAX_LINE:
            raise SystemExit("%s:%d: line longer than %d characters" % (source, number, MAX_LINE))
        if "\t" in line or line != line.rstrip():
            raise SystemExit("%s:%d: tab or trailing blank" % (source, number))
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "data")
    data = build(os.path.join(here, "..", "data", "src", "VELKOR.txt"))
    path = os.path.join(out, "VELKOR.DOC")
    with open(path, "wb") as f:
        f.write(data)
    print("%s  %d lines  %d bytes" % (os.path.normpath(path), data.count(b"\n"), len(data)))


if __name__ == "__main__":
    main(sys.argv)
