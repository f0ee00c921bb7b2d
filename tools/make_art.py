#!/usr/bin/env python3
"""Draws every picture and icon the game ships in data/.

    python3 tools/make_art.py               pictures and icons into data/
    python3 tools/make_art.py --all         also the sounds and the help text
    python3 tools/make_art.py --out DIR     write somewhere else
    python3 tools/make_art.py --preview DIR also write a PNG of every picture
    python3 tools/make_art.py --check       regenerate into a scratch folder,
                                            decode every GIF again, and compare
                                            the files with data/ byte by byte

Every picture and icon also comes at twice its size as a PNG beside it
(`01@2x.png`, `01_ico@2x.png`), which the game shows on screens with a
device-pixel ratio above 1; the start-up check never asks for these.

Sources: the map outlines in data/src/world_map.txt and europe_map.txt and
the drawings in tools/art_pictures.py. Python 3 standard library only; the
output is the same, byte for byte, on every run.
"""

import argparse
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_image  # noqa: E402
import art_map  # noqa: E402
import art_pictures  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "data"))
SRC = os.path.join(DATA, "src")


def drawings(scale=1):
    """Yields (file name, image, transparent key or None) for every GIF; at
    scale 2 the images are twice the size and keep their alpha channel."""
    def keyed(img):
        return (art_pictures.with_key(img), art_pictures.KEY) if scale == 1 else (img, None)

    for number, source in ((1, "world_map.txt"), (2, "europe_map.txt")):
        w, h, px, (problems, _) = art_map.render(os.path.join(SRC, source), scale)
        if scale == 1:
            for line in problems:
                print("  %s: %s" % (source, line))
        yield "%02d.gif" % number, (w, h, px), None
    yield "03.gif", art_pictures.airborne_picture(scale), None
    for number, img in sorted(art_pictures.card_pictures(scale).items()):
        yield ("%02d.gif" % number,) + keyed(img)
    for number, img in sorted(art_pictures.flag_pictures(scale).items()):
        yield "%02d.gif" % number, img, None
    yield "28.gif", art_pictures.battle_picture(scale), None
    yield ("29.gif",) + keyed(art_pictures.shield_picture(scale))
    yield "30.gif", art_pictures.trophy_picture(scale), None


def double_name(name):
    """The file of a picture at twice its size: 01.gif -> 01@2x.png,
    01.ico -> 01_ico@2x.png. The game derives the same names."""
    stem, ext = os.path.splitext(name)
    return stem + ("_ico" if ext.lower() == ".ico" else "") + "@2x.png"


def pictures(verify=False):
    """Yields (file name, bytes, preview image) for every picture and icon;
    with verify, every GIF is decoded again and compared with its drawing."""
    for name, img, key in drawings():
        data = art_image.gif_bytes(*img, transparent=key)
        if verify and not art_image.gif_matches(data, *img, transparent=key):
            raise SystemExit("%s does not decode to its drawing" % name)
        yield name, data, img
    for name, draw in (("01.ico", art_pictures.globe_icon), ("02.ico", art_pictures.white_flag_icon)):
        big, small = draw(32), draw(16)
        yield name, art_image.ico_bytes([big, small]), big
    for name, img, _ in drawings(2):
        yield double_name(name), art_image.png_bytes_compact(*img), None
    for name, draw in (("01.ico", art_pictures.globe_icon), ("02.ico", art_pictures.white_flag_icon)):
        yield double_name(name), art_image.png_bytes_compact(*draw(64)), None


def write_all(out, preview=None, everything=False, verify=False):
    os.makedirs(out, exist_ok=True)
    if preview:
        os.makedirs(preview, exist_ok=True)
    for name, data, img in pictures(verify):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print("%-8s %6d bytes" % (name, len(data)))
        if preview and img is not None:
            base = os.path.splitext(name)[0] + ("_ico" if name.endswith(".ico") else "")
            with open(os.path.join(preview, base + ".png"), "wb") as f:
                f.write(art_image.png_bytes(*img))
    if everything:
        import make_help
        import make_sounds
        make_sounds.main([None, out])
        make_help.main([None, out])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--all", action="store_true", help="also the sounds and the help text")
    parser.add_argument("--out", default=DATA, help="output folder (default: data/)")
    parser.add_argument("--preview", help="folder for PNG previews")
    parser.add_argument("--check", action="store_true",
                        help="regenerate everything and compare with data/")
    args = parser.parse_args()
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            write_all(tmp, everything=True, verify=True)
            names = sorted(os.listdir(tmp))
            _, mismatch, missing = filecmp.cmpfiles(DATA, tmp, names, shallow=False)
            for name in mismatch + missing:
                print("differs from its sources: data/%s" % name)
            if mismatch or missing:
                sys.exit(1)
            print("data/ matches its sources (%d files)" % len(names))
        return
    write_all(args.out, args.preview, args.all)


if __name__ == "__main__":
    main()
