"""Renders the two map pictures from their outline sources in data/src/.

Source format (one item per block; `#` starts a comment):

    size W H
    flag ID X Y             the top-left pixel of country ID's war flag
    land  NAME              followed by lines of "x,y" points: adds land
    sea   NAME              removes land (lakes, bays, straits)
    island ID NAME          adds land and gives it to country ID
    country ID NAME         gives the land already inside to country ID
    neutral NAME            adds land that belongs to no country
    lane A B                a dashed sea lane between countries A and B
                            that border each other across water
    neighbours FILE         the neighbour file of the scenario (relative to
                            the source); the renderer then reports every
                            difference between it and the drawn borders

A pixel belongs to an outline when its centre lies inside it, so an edge
on a whole number falls between two pixels: an outline from x = 283 to
x = 300 holds the pixels 283..299.

Blocks are applied in file order, so a later block overrides an earlier one
where they overlap. Country outlines may run out into the sea: only land is
ever given to a country. Land that no outline covers goes to the nearest
country it is connected to by land (islands without any country stay
neutral), so outlines need to be exact only where two countries meet.
"""

import collections
import math
import os

FLAG = 17      # a country image is 255 twips = 17 pixels square
LABEL = 11     # its army label sits 165 twips = 11 pixels above it
# An army label starts a pixel right of its flag's edge and runs to about
# four digits of the narrow army font. The main window draws the map inside
# a one-pixel frame, squeezed by two pixels, so a text lands on the picture
# up to a pixel up and left of where it stands in the window.
LABEL_LEFT, LABEL_RIGHT, LABEL_TOP = -1, FLAG + 5, LABEL + 1

# Country ranges of the six continents (the same in both scenarios).
CONTINENTS = [(1, 9), (10, 13), (14, 20), (21, 26), (27, 38), (39, 42)]

SEA = (38, 78, 152)
LANE = (222, 232, 246)
SHALLOW = [(62, 108, 180), (52, 96, 170), (45, 87, 161)]
COAST = (22, 30, 58)
BORDER = (28, 22, 20)
NEUTRAL = (150, 146, 132)
LAND = [
    (184, 98, 38),    # 1..9    orange
    (170, 56, 52),    # 10..13  red
    (110, 84, 170),   # 14..20  violet
    (136, 112, 44),   # 21..26  ochre
    (56, 124, 66),    # 27..38  green
    (156, 62, 138),   # 39..42  magenta
]
# Neighbouring countries of one continent get different tints so that a
# country reads as one area even where a border line is hidden by a flag.
# Mostly darker ones: the yellow army labels must stay readable on them.
TINTS = [0.0, -0.16, 0.08, -0.08]


# Every text of the main window that lies over the map must read on the
# pixels under it: a contrast ratio (as the web's accessibility guidelines
# define it) of at least 4.5 for each colour the text can take. The army
# labels are yellow; the level labels bottom left are yellow or dark green
# (the level) and green or red (active or not). No single colour sets off
# both yellow and dark green: on black, the darkest ground, dark green as
# written reaches 4.09 and no more, and on anything light enough for it
# yellow fades. So those two labels get a near-black panel of their own,
# where dark green gets 4.0 and the three other colours 4.5 and more.
MIN_CONTRAST = 4.5
DARK_GREEN_CONTRAST = 4.0
ARMY_LABEL_COLOURS = [(255, 255, 0)]
LEVEL_LABEL_COLOURS = [(255, 255, 0), (0, 128, 0), (0, 255, 0), (255, 0, 0)]
# The level labels stand at (225, 6705) and (225, 6945) twips, 8.25 point
# bold; the panel under them in map pixels (x0, y0, x1, y1, x1 and y1
# exclusive), with a margin for wider fonts.
LEVEL_PANEL = (6, 336, 122, 381)
LEVEL_LABELS = (14, 340, 112, 376)
DEEP_SEA = (0, 3, 14)  # ui/spiel_model.cpp shades the level texts for it
PANEL_EDGE = (88, 128, 196)


def luminance(c):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def readable_under(c, colours):
    """c, darkened just enough that every text colour reads on it."""
    f = 0.0
    out = c
    while min(contrast(t, out) for t in colours) < MIN_CONTRAST and f < 1.0:
        f += 0.04
        out = _tint(c, -f)
    return out


def shape_for_labels(size, px, flags, scale):
    """Lays the deep-sea panel under the level labels and darkens what lies
    under an army label where yellow would not stand out from it."""
    w, h = size
    x0, y0, x1, y1 = (v * scale for v in LEVEL_PANEL)
    r = 5 * scale
    for y in range(y0, min(y1, h)):
        for x in range(x0, min(x1, w)):
            # rounded corners: outside the quarter circles stays sea
            cx = min(max(x + 0.5, x0 + r), x1 - r)
            cy = min(max(y + 0.5, y0 + r), y1 - r)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d > r:
                continue
            edge = d > r - scale or not (x0 + scale <= x < x1 - scale and y0 + scale <= y < y1 - scale)
            px[y * w + x] = PANEL_EDGE if edge else DEEP_SEA
    for fx, fy in flags.values():
        # down to the flag's top row, which the squeezed map blends into
        # the label's lowest row
        for y in range((fy - LABEL_TOP) * scale, (fy + 1) * scale):
            for x in range((fx + LABEL_LEFT) * scale, (fx + LABEL_RIGHT) * scale):
                if 0 <= x < w and 0 <= y < h:
                    px[y * w + x] = readable_under(px[y * w + x], ARMY_LABEL_COLOURS)


def continent_of(cid):
    for i, (a, b) in enumerate(CONTINENTS):
        if a <= cid <= b:
            return i
    raise ValueError(cid)


def _tint(c, f):
    t = (255, 255, 255) if f >= 0 else (0, 0, 0)
    f = abs(f)
    return tuple(int(round(c[i] + (t[i] - c[i]) * f)) for i in range(3))


def parse(path):
    size = None
    flags = {}
    blocks = []
    cur = None
    neighbours = None
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            word = line.split()
            if word[0] == "size":
                size = (int(word[1]), int(word[2]))
            elif word[0] == "flag":
                flags[int(word[1])] = (int(word[2]), int(word[3]))
            elif word[0] == "neighbours":
                neighbours = os.path.join(os.path.dirname(path), word[1])
            elif word[0] == "lane":
                cur = ["lane", (int(word[1]), int(word[2])), "", []]
                blocks.append(cur)
            elif word[0] in ("land", "sea", "neutral"):
                cur = [word[0], 0, " ".join(word[1:]), []]
                blocks.append(cur)
            elif word[0] in ("island", "country"):
                cur = [word[0], int(word[1]), " ".join(word[2:]), []]
                blocks.append(cur)
            else:
                if cur is None:
                    raise ValueError("%s:%d: points outside a block" % (path, lineno))
                for tok in word:
                    x, y = tok.split(",")
                    cur[3].append((float(x), float(y)))
    return size, flags, blocks, neighbours


def read_neighbours(path):
    """Border pairs from a neighbour file: 42 records of 15 bytes, bytes
    1..13 the neighbours of the record's country (0 = none)."""
    with open(path, "rb") as f:
        data = f.read()
    pairs = set()
    for c in range(42):
        for n in data[c * 15:c * 15 + 13]:
            if n:
                pairs.add((min(c + 1, n), max(c + 1, n)))
    return pairs


def _fill(w, h, pts):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    n = len(pts)
    edges = []
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        if y0 == y1:
            continue
        if y0 > y1:
            x0, y0, x1, y1 = x1, y1, x0, y0
        edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0)))
    top = max(0, int(min(p[1] for p in pts)) - 1)
    bottom = min(h, int(max(p[1] for p in pts)) + 2)
    for y in range(top, bottom):
        yc = y + 0.5
        xs = sorted(e[2] + (yc - e[0]) * e[3] for e in edges if e[0] <= yc < e[1])
        for i in range(0, len(xs) - 1, 2):
            a = max(0, int(xs[i] + 0.5))
            b = min(w, int(xs[i + 1] + 0.5))
            for x in range(a, b):
                yield y * w + x


def rasterise(size, flags, blocks, scale=1):
    """Returns (land, owner): per pixel 1/0, and the owning country (0 =
    none). With `scale`, size, flags and outlines are taken that many times
    larger."""
    w, h = size[0] * scale, size[1] * scale
    if scale != 1:
        flags = {cid: (fx * scale, fy * scale) for cid, (fx, fy) in flags.items()}
        blocks = [(kind, cid, name, [(x * scale, y * scale) for x, y in pts])
                  for kind, cid, name, pts in blocks]
    land = bytearray(w * h)
    owner = [0] * (w * h)
    for kind, cid, _, pts in blocks:
        if len(pts) < 3 or kind == "lane":
            continue
        for i in _fill(w, h, pts):
            if kind == "land":
                land[i] = 1
            elif kind == "neutral":
                land[i] = 1
                owner[i] = -1
            elif kind == "sea":
                land[i] = 0
                owner[i] = 0
            elif kind == "island":
                land[i] = 1
                owner[i] = cid
            elif land[i] and owner[i] >= 0:
                owner[i] = cid
    # Every flag stands on its own country, whatever the outlines say.
    for cid, (fx, fy) in flags.items():
        for y in range(fy, fy + FLAG * scale):
            for x in range(fx, fx + FLAG * scale):
                land[y * w + x] = 1
                owner[y * w + x] = cid
    # Hand out the land no outline covered to the nearest country.
    queue = collections.deque(i for i in range(w * h) if land[i] and owner[i] > 0)
    while queue:
        i = queue.popleft()
        x, y = i % w, i // w
        for j in ((i - w) if y > 0 else -1, (i + w) if y < h - 1 else -1,
                  (i - 1) if x > 0 else -1, (i + 1) if x < w - 1 else -1):
            if j >= 0 and land[j] and owner[j] == 0:
                owner[j] = owner[i]
                queue.append(j)
    for i in range(w * h):
        if land[i] and owner[i] == 0:
            owner[i] = -1
    return land, owner


def adjacency(size, land, owner):
    w, h = size
    pairs = set()
    for y in range(h):
        for x in range(w):
            i = y * w + x
            a = owner[i]
            if a <= 0:
                continue
            for j in ((i + 1) if x < w - 1 else -1, (i + w) if y < h - 1 else -1):
                if j >= 0 and owner[j] > 0 and owner[j] != a:
                    pairs.add((min(a, owner[j]), max(a, owner[j])))
    return pairs


def tints(pairs):
    """Greedy colouring: the lowest tint not used by a neighbour already
    coloured in the same continent."""
    nb = collections.defaultdict(set)
    for a, b in pairs:
        nb[a].add(b)
        nb[b].add(a)
    out = {}
    for c in range(1, 43):
        used = {out[n] for n in nb[c] if n in out and continent_of(n) == continent_of(c)}
        out[c] = next(k for k in range(len(TINTS)) if k not in used)
    return out


def draw_lane(size, land, px, points, scale=1):
    """A dashed line along the points, drawn on water only, so that it runs
    from coast to coast (or off the edge, for borders that wrap around)."""
    w, h = size
    travelled = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        steps = max(1, int(length * 3))
        for i in range(steps):
            t = i / steps
            if (travelled + length * t) % 5.0 >= 3.0:
                continue
            x = int((x0 + (x1 - x0) * t) * scale)
            y = int((y0 + (y1 - y0) * t) * scale)
            for yy in range(y, y + scale):
                for xx in range(x, x + scale):
                    if 0 <= xx < w and 0 <= yy < h and not land[yy * w + xx]:
                        px[yy * w + xx] = LANE
        travelled += length


def render(path, scale=1):
    """Returns (width, height, rgb pixels, report) for a map source file;
    with `scale` 2 the same map at twice the pixels, for dense screens."""
    size, flags, blocks, neighbours = parse(path)
    land, owner = rasterise(size, flags, blocks)
    # The tints and the report come from the map at its own size, so that
    # both sizes colour every country alike.
    pairs = adjacency(size, land, owner)
    tint = tints(pairs)
    report = check(size, flags, blocks, land, owner, pairs, neighbours)
    colour = {-1: NEUTRAL}
    for c in range(1, 43):
        colour[c] = _tint(LAND[continent_of(c)], TINTS[tint[c]])
    if scale != 1:
        land, owner = rasterise(size, flags, blocks, scale)
    w, h = size[0] * scale, size[1] * scale

    # distance (in steps of 8-neighbourhood) from land, up to 3 (times the
    # scale), for the shallow-water bands along the coasts
    dist = [0 if land[i] else 99 for i in range(w * h)]
    for step in range(1, 3 * scale + 1):
        for y in range(h):
            for x in range(w):
                i = y * w + x
                if dist[i] != 99:
                    continue
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        xx, yy = x + dx, y + dy
                        if 0 <= xx < w and 0 <= yy < h and dist[yy * w + xx] == step - 1:
                            dist[i] = step
                            break
                    if dist[i] == step:
                        break

    px = []
    for y in range(h):
        for x in range(w):
            i = y * w + x
            if not land[i]:
                px.append(SHALLOW[(dist[i] - 1) // scale] if dist[i] <= 3 * scale else SEA)
                continue
            # Coasts and borders keep their weight at every scale: one pixel
            # wide at scale 1, on the near side only; at scale 2 two pixels,
            # one on each side of the line.
            coast = False
            for k in range(1, scale + 1):
                for xx, yy in ((x - k, y), (x + k, y), (x, y - k), (x, y + k)):
                    if 0 <= xx < w and 0 <= yy < h and not land[yy * w + xx]:
                        coast = True
            if coast:
                px.append(COAST)
                continue
            a = owner[i]
            border = False
            sides = ((x + 1, y), (x, y + 1)) if scale == 1 else \
                ((x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1))
            for xx, yy in sides:
                if 0 <= xx < w and 0 <= yy < h and land[yy * w + xx] and owner[yy * w + xx] != a:
                    border = True
            px.append(BORDER if border else colour[a])

    for kind, ids, _, pts in blocks:
        if kind == "lane":
            draw_lane((w, h), land, px, pts, scale)

    shape_for_labels((w, h), px, flags, scale)
    return w, h, px, report


def check(size, flags, blocks, land, owner, pairs, neighbours=None):
    """Lists flag squares and labels that the outlines alone do not put on
    the right country (the renderer forces flag squares, so the picture is
    right anyway; the list tells where the outlines need care), and, given
    the scenario's neighbour file, every border the picture shows wrongly:
    players attack what they see touching."""
    w, h = size
    plain_land, plain_owner = rasterise(size, {}, blocks)
    lines = []
    for cid in sorted(flags):
        fx, fy = flags[cid]
        bad_flag = sum(1 for y in range(fy, fy + FLAG) for x in range(fx, fx + FLAG)
                       if plain_owner[y * w + x] != cid)
        bad_label = sum(1 for y in range(fy - LABEL, fy) for x in range(fx + 1, fx + FLAG)
                        if 0 <= y and owner[y * w + x] != cid)
        if bad_flag or bad_label:
            lines.append("country %2d: %3d flag pixels, %3d label pixels off its land"
                         % (cid, bad_flag, bad_label))
    if neighbours and os.path.exists(neighbours):
        want = read_neighbours(neighbours)
        lanes = {tuple(sorted(ids)) for kind, ids, _, _ in blocks if kind == "lane"}
        for a, b in sorted(pairs - want):
            lines.append("countries %d and %d touch but are no neighbours" % (a, b))
        for a, b in sorted(lanes - want):
            lines.append("lane between %d and %d, which are no neighbours" % (a, b))
        for a, b in sorted(want - pairs - lanes):
            lines.append("neighbours %d and %d have neither a border nor a lane" % (a, b))
    return lines, sorted(pairs)
