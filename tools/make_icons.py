#!/usr/bin/env python3
"""Draws the desktop icon of the game at the sizes of the hicolor theme.

    python3 tools/make_icons.py           PNGs into data/desktop/icons/
    python3 tools/make_icons.py --out DIR write somewhere else
    python3 tools/make_icons.py --check   exit 1 if data/desktop/icons/
                                          differs from the drawing

The icon is the drawing of 01.ico (the globe with the war flag, in
tools/art_pictures.py), drawn afresh at every size rather than scaled, so
the small sizes stay crisp. `cmake --install` puts SIZE.png into
share/icons/hicolor/SIZExSIZE/apps/org.velkor.Velkor.png. Python 3,
standard library only; the output is the same, byte for byte, on every run.
"""

import argparse
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_image  # noqa: E402
import art_pictures  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.normpath(os.path.join(HERE, "..", "data", "desktop", "icons"))
SIZES = (16, 24, 32, 48, 64, 128, 256)


def write_all(out):
    os.makedirs(out, exist_ok=True)
    names = []
    for size in SIZES:
        name = "%d.png" % size
        data = art_image.png_bytes(*art_pictures.globe_icon(size))
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print("%-8s %6d bytes" % (name, len(data)))
        names.append(name)
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=ICONS, help="output folder (default: data/desktop/icons/)")
    parser.add_argument("--check", action="store_true",
                        help="draw into a scratch folder and compare with data/desktop/icons/")
    args = parser.parse_args()
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            names = write_all(tmp)
            _, mismatch, missing = filecmp.cmpfiles(ICONS, tmp, names, shallow=False)
            for name in mismatch + missing:
                print("differs from its drawing: data/desktop/icons/%s" % name)
            if mismatch or missing:
                sys.exit(1)
            print("data/desktop/icons/ matches its drawing (%d files)" % len(names))
        return
    write_all(args.out)


if __name__ == "__main__":
    main()
