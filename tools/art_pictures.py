"""The game's small pictures: war flags, conquer cards, the airborne
assault, the battle display, the trophy and the two icons.

Every picture is drawn from simple shapes on an anti-aliased canvas
(art_draw). Drawings that come from a 100 x 100 design grid are scaled to
the picture with `grid`.
"""

import math

from art_draw import Canvas, circle_points, mix, round_rect_points, shade, star_points, transform

RED = (214, 30, 36)
WHITE = (250, 250, 246)
BLUE = (28, 72, 196)
NAVY = (18, 30, 96)
YELLOW = (252, 206, 18)
GREEN = (22, 146, 58)
DARK_GREEN = (12, 96, 40)
BLACK = (22, 22, 24)
ORANGE = (248, 128, 16)
PURPLE = (122, 38, 168)
CYAN = (24, 196, 220)
MAGENTA = (224, 36, 150)
SKY = (70, 170, 240)
FRAME = (16, 16, 16)
GOLD = (236, 180, 32)


def grid(points, x, y, size):
    """Maps points of a 100 x 100 design grid into the square (x, y, size)."""
    return [(x + px * size / 100.0, y + py * size / 100.0) for px, py in points]


# --------------------------------------------------------------------------
# War flags
#
# Drawn at 34 x 34, twice the 17 x 17 pixels of a country image, with every
# edge on an even pixel so that halving keeps stripes and crosses intact.
# Each flag has its own pattern and its own pair of strong colours, so that
# four powers can be told apart at a glance on a crowded map.

FLAG_SIZE = 34


def _flag_frame(c):
    s = FLAG_SIZE
    c.rings([[(0, 0), (s, 0), (s, s), (0, s)], [(2, 2), (s - 2, 2), (s - 2, s - 2), (2, s - 2)]],
            FRAME)


def _nordic_cross(c, colour, v=10, width=6):
    c.rect(v, 0, width, FLAG_SIZE, colour)
    c.rect(0, 14, FLAG_SIZE, width, colour)


def _greek_cross(c, colour, width=10):
    m = (FLAG_SIZE - width) / 2
    c.rect(m, 4, width, FLAG_SIZE - 8, colour)
    c.rect(4, m, FLAG_SIZE - 8, width, colour)


def flag_pictures(scale=1):
    """Returns {file number: image} for the twenty war flags 08..27."""
    s = FLAG_SIZE
    flags = {}

    def make(num, field, draw):
        c = Canvas(FLAG_SIZE, FLAG_SIZE, field, ss=4, scale=scale)
        draw(c)
        _flag_frame(c)
        flags[num] = c.image()

    # slot 1
    make(8, RED, lambda c: _nordic_cross(c, WHITE))
    make(9, BLUE, lambda c: c.circle(17, 17, 10, YELLOW))
    make(10, YELLOW, lambda c: c.poly([(0, 0), (s, 0), (0, s)], BLACK))
    make(11, WHITE, lambda c: (c.line(2, 2, s - 2, s - 2, 7, RED, cap=False),
                               c.line(s - 2, 2, 2, s - 2, 7, RED, cap=False)))
    # slot 2
    make(12, GREEN, lambda c: c.rect(0, 12, s, 10, WHITE))
    make(13, BLUE, lambda c: c.rect(0, 0, s, 17, ORANGE))
    make(14, PURPLE, lambda c: c.poly(star_points(17, 18, 14, 5.6), WHITE))
    make(15, CYAN, lambda c: (c.rect(0, 0, 17, 17, BLACK), c.rect(17, 17, 17, 17, BLACK)))
    # slot 3
    make(16, DARK_GREEN, lambda c: c.poly([(0, 0), (20, 17), (0, s)], RED))
    make(17, RED, lambda c: c.rect(12, 0, 10, s, YELLOW))
    make(18, NAVY, lambda c: _greek_cross(c, WHITE))
    make(19, BLUE, lambda c: c.rect(8, 8, 18, 18, WHITE))
    # slot 4
    make(20, BLACK, lambda c: c.poly([(0, 0), (8, 0), (17, 14), (26, 0), (s, 0), (s, 8),
                                      (17, 30), (0, 8)], ORANGE))
    make(21, WHITE, lambda c: [c.rect(x * 8.5, y * 8.5, 8.5, 8.5, BLUE)
                               for y in range(4) for x in range(4) if (x + y) % 2 == 0])
    make(22, WHITE, lambda c: c.rect(0, 0, 17, s, MAGENTA))
    make(23, SKY, lambda c: c.line(s + 2, -2, -2, s + 2, 11, BLACK, cap=False))
    # the Europe variants of slots 3 and 4
    make(24, WHITE, lambda c: [c.rect(0, y, s, 6, RED) for y in (2, 14, 26)])
    make(25, YELLOW, lambda c: c.rect(0, 0, 17, 17, BLUE))
    make(26, GREEN, lambda c: c.poly([(17, 3), (31, 17), (17, 31), (3, 17)], YELLOW))
    make(27, ORANGE, lambda c: c.ring(17, 17, 12, 6.5, BLACK))
    return flags


# --------------------------------------------------------------------------
# Conquer cards: 64 x 96, kinds 1 (infantry), 2 (cavalry), 3 (artillery)
# and the joker. The kind also shows as 1, 2 or 3 stars at the foot.

CARD_W, CARD_H = 64, 96
CARD_BACK = (246, 238, 214)
CARD_COLOURS = {1: (44, 110, 52), 2: (150, 62, 30), 3: (36, 70, 150), 4: (190, 140, 20)}


def _card_base(kind, scale=1):
    c = Canvas(CARD_W, CARD_H, (0, 0, 0), ss=4, alpha=True, scale=scale)
    colour = CARD_COLOURS[kind]
    c.round_rect(0, 0, CARD_W, CARD_H, 7, (40, 34, 28))
    c.round_rect(1.5, 1.5, CARD_W - 3, CARD_H - 3, 6, CARD_BACK)
    # a coloured inner frame with a filled head band
    c.rings([round_rect_points(5, 5, CARD_W - 10, CARD_H - 10, 4),
             round_rect_points(7, 7, CARD_W - 14, CARD_H - 14, 3)], colour)
    c.rect(7, 7, CARD_W - 14, 10, colour)
    c.rect(7, 17, CARD_W - 14, 1, shade(colour, -0.4))
    return c, colour


def _card_stars(c, count, colour):
    y = CARD_H - 17
    gap = 13
    x0 = CARD_W / 2 - gap * (count - 1) / 2
    for i in range(count):
        c.poly(star_points(x0 + gap * i, y, 5.5, 2.3), colour)


def _soldier(c, x, y, size, colour):
    g = lambda pts: grid(pts, x, y, size)
    skin = (236, 196, 160)
    dark = shade(colour, -0.45)
    # rifle behind the right shoulder, with its bayonet
    c.line(*g([(70, 94)])[0], *g([(74, 12)])[0], size * 0.045, (92, 56, 26))
    c.line(*g([(74, 12)])[0], *g([(75, 0)])[0], size * 0.02, (150, 150, 160))
    # legs and boots
    c.poly(g([(36, 64), (49, 64), (47, 92), (36, 92)]), colour)
    c.poly(g([(51, 64), (64, 64), (64, 92), (53, 92)]), colour)
    c.rect(*g([(33, 88)])[0], size * 0.16, size * 0.08, dark)
    c.rect(*g([(52, 88)])[0], size * 0.16, size * 0.08, dark)
    # coat, belt and arms
    c.poly(g([(37, 36), (63, 36), (68, 68), (32, 68)]), colour)
    c.rect(*g([(33, 58)])[0], size * 0.34, size * 0.05, dark)
    c.poly(g([(37, 37), (31, 40), (27, 64), (33, 65), (38, 46)]), colour)
    c.poly(g([(62, 37), (70, 40), (74, 52), (68, 55), (62, 46)]), colour)
    c.circle(*g([(30, 66)])[0], size * 0.045, skin)
    c.circle(*g([(72, 52)])[0], size * 0.045, skin)
    # head and helmet
    c.circle(*g([(50, 27)])[0], size * 0.09, skin)
    c.poly(circle_points(*g([(50, 21)])[0], size * 0.14, size * 0.11, start=180, end=360), dark)
    c.line(*g([(34, 21)])[0], *g([(66, 21)])[0], size * 0.035, dark)


def _horse(c, x, y, size, colour):
    head = [(31, 88), (36, 72), (40, 62), (31, 61), (19, 63), (11, 59), (11, 50), (19, 41),
            (27, 31), (33, 23), (35, 10), (42, 19), (48, 12), (52, 21), (64, 26), (74, 36),
            (80, 50), (82, 64), (80, 77), (76, 88)]
    c.poly(grid(head, x, y, size), colour)
    light = shade(colour, 0.35)
    for a, b in (((58, 28), (70, 44)), ((62, 42), (74, 58)), ((64, 56), (74, 72))):
        c.line(*grid([a], x, y, size)[0], *grid([b], x, y, size)[0], size * 0.03, light)
    c.circle(*grid([(28, 41)], x, y, size)[0], size * 0.04, (250, 250, 240))
    c.circle(*grid([(16, 55)], x, y, size)[0], size * 0.02, shade(colour, -0.5))
    c.poly(grid([(22, 88), (86, 88), (88, 97), (20, 97)], x, y, size), shade(colour, -0.3))


def _cannon(c, x, y, size, colour):
    g = lambda pts: grid(pts, x, y, size)
    dark = shade(colour, -0.5)
    wood = (112, 70, 34)
    # trail, barrel (tapering to the muzzle) and the wheel in front
    c.line(*g([(40, 68)])[0], *g([(8, 92)])[0], size * 0.09, wood)
    c.poly(g([(26, 58), (34, 70), (92, 36), (88, 28)]), colour)
    c.poly(g([(86, 26), (92, 36), (96, 33), (91, 23)]), dark)
    c.circle(*g([(28, 64)])[0], size * 0.07, colour)
    c.ring(*g([(42, 70)])[0], size * 0.22, size * 0.16, wood)
    for k in range(6):
        a = math.radians(k * 30)
        cx, cy = g([(42, 70)])[0]
        r = size * 0.17
        c.line(cx - r * math.cos(a), cy - r * math.sin(a), cx + r * math.cos(a),
               cy + r * math.sin(a), size * 0.03, wood)
    c.circle(*g([(42, 70)])[0], size * 0.04, dark)
    for bx, by in ((76, 90), (88, 90), (82, 80)):
        c.circle(*g([(bx, by)])[0], size * 0.055, (40, 40, 44))


def _joker(c, x, y, size, colour):
    g = lambda pts: grid(pts, x, y, size)
    cx, cy = g([(50, 50)])[0]
    for k in range(12):
        a = math.radians(k * 30 + 15)
        c.poly([(cx, cy), (cx + size * 0.5 * math.cos(a - 0.12), cy + size * 0.5 * math.sin(a - 0.12)),
                (cx + size * 0.5 * math.cos(a + 0.12), cy + size * 0.5 * math.sin(a + 0.12))],
               (230, 60, 40) if k % 2 else (40, 90, 200))
    c.circle(cx, cy, size * 0.33, colour)
    c.poly(star_points(cx, cy + size * 0.02, size * 0.3, size * 0.125), (250, 240, 200))
    c.poly(star_points(cx, cy + size * 0.02, size * 0.22, size * 0.09), (214, 30, 36))


def card_pictures(scale=1):
    """Returns {file number: image} for the cards 04..07."""
    out = {}
    for kind, draw, box in ((1, _soldier, (7, 19, 50)), (2, _horse, (10, 22, 44)),
                            (3, _cannon, (10, 22, 44)), (4, _joker, (10, 22, 44))):
        c, colour = _card_base(kind, scale)
        draw(c, *box, colour)
        if kind < 4:
            _card_stars(c, kind, colour)
        else:
            for i in range(3):
                c.poly(star_points(CARD_W / 2 - 13 + 13 * i, CARD_H - 17, 5.5, 2.3),
                       CARD_COLOURS[i + 1])
        out[3 + kind] = c.image()
    return out


# GIF transparency is all or nothing: pixels that are mostly transparent
# become the key colour, the rest are blended over a light window grey.
KEY = (255, 0, 255)


def with_key(img, threshold=100, background=(232, 232, 232)):
    """RGBA to RGB where pixels below the alpha threshold become KEY."""
    w, h, px = img
    out = []
    for p in px:
        if len(p) < 4:
            out.append(p)
        elif p[3] < threshold:
            out.append(KEY)
        else:
            a = p[3] / 255.0
            out.append(tuple(int(round(p[k] * a + background[k] * (1 - a))) for k in range(3)))
    return w, h, out


# --------------------------------------------------------------------------
# Airborne assault: parachutists dropping from an aircraft (portrait, as the
# airborne dialog shows it; the map squeezes it into a country image).


def airborne_picture(scale=1):
    w, h = 42, 56
    top, bottom = (40, 96, 186), (150, 200, 238)
    c = Canvas(w, h, top, ss=4, scale=scale)
    c.fill_fn(lambda x, y: mix(top, bottom, y / h))
    # a few clouds
    for cx, cy, r in ((8, 44, 5), (14, 46, 6), (21, 45, 4), (34, 14, 4), (39, 15, 5)):
        c.circle(cx, cy, r, (236, 244, 250), opacity=0.8)
    # the aircraft
    plane = (52, 56, 64)
    c.poly([(2, 7), (30, 6), (34, 8), (30, 10), (2, 9)], plane)
    c.poly([(14, 8), (20, 8), (12, 16), (9, 16)], plane)
    c.poly([(2, 7), (5, 2), (8, 2), (7, 8)], plane)

    def chute(cx, cy, r, colour):
        canopy = circle_points(cx, cy, r, r * 0.75, n=48, start=180, end=360)
        c.poly(canopy + [(cx + r, cy + r * 0.12), (cx - r, cy + r * 0.12)], colour)
        for k in (-1, 1):
            c.poly(circle_points(cx + k * r * 0.5, cy, r * 0.5, r * 0.3, n=24, start=180, end=360),
                   shade(colour, -0.18))
        man_y = cy + r * 1.5
        for dx in (-r, -r * 0.35, r * 0.35, r):
            c.line(cx + dx, cy + r * 0.1, cx, man_y - r * 0.3, max(0.5, r * 0.07), (40, 40, 40))
        c.circle(cx, man_y - r * 0.25, r * 0.18, (40, 52, 30))
        c.poly([(cx - r * 0.2, man_y - r * 0.1), (cx + r * 0.2, man_y - r * 0.1),
                (cx + r * 0.16, man_y + r * 0.5), (cx - r * 0.16, man_y + r * 0.5)], (52, 74, 38))

    chute(32, 22, 6, (250, 250, 244))
    chute(10, 26, 5, (250, 150, 40))
    chute(21, 36, 11, (250, 250, 244))
    return c.image()


# --------------------------------------------------------------------------
# Battle display


def battle_picture(scale=1):
    """28.gif: crossed swords over a burst of fire; blinks on both
    countries of an attack."""
    s = 32
    c = Canvas(s, s, (120, 16, 12), ss=4, scale=scale)
    c.poly(star_points(16, 16, 17, 8, spikes=10, rot=-90), (240, 120, 20))
    c.poly(star_points(16, 16, 12, 6, spikes=10, rot=-72), (252, 214, 40))
    c.circle(16, 16, 5, (255, 246, 200))
    steel, dark, gold, grip = (232, 236, 244), (36, 20, 16), (214, 170, 40), (80, 48, 20)
    for hilt, tip in (((8.5, 23.5), (27, 5)), ((23.5, 23.5), (5, 5))):
        dx, dy = tip[0] - hilt[0], tip[1] - hilt[1]
        d = math.hypot(dx, dy)
        ux, uy = dx / d, dy / d
        c.line(hilt[0], hilt[1], tip[0], tip[1], 3.4, dark)
        c.line(hilt[0], hilt[1], tip[0] - ux * 0.6, tip[1] - uy * 0.6, 1.8, steel)
        # grip behind the hilt, then the cross-guard across the blade
        gx, gy = hilt[0] - ux * 5, hilt[1] - uy * 5
        c.line(hilt[0], hilt[1], gx, gy, 3.0, dark)
        c.line(hilt[0], hilt[1], gx, gy, 1.8, grip)
        c.circle(gx, gy, 1.6, gold)
        px, py = -uy * 4, ux * 4
        c.line(hilt[0] - px, hilt[1] - py, hilt[0] + px, hilt[1] + py, 2.8, dark)
        c.line(hilt[0] - px, hilt[1] - py, hilt[0] + px, hilt[1] + py, 1.6, gold)
    c.rings([[(0, 0), (s, 0), (s, s), (0, s)], [(1, 1), (s - 1, 1), (s - 1, s - 1), (1, s - 1)]],
            (40, 8, 6))
    return c.image()


def shield_picture(scale=1):
    """29.gif: a shield, shown beside the map for the whole battle; the
    area around it is see-through."""
    s = 32
    c = Canvas(s, s, (0, 0, 0), ss=4, alpha=True, scale=scale)
    outline = [(4, 3), (28, 3), (28, 15), (26, 22), (21, 27), (16, 30), (11, 27), (6, 22), (4, 15)]
    c.poly(outline, (30, 24, 20))
    inner = transform(outline, scale=0.84, cx=16, cy=16)
    c.poly(inner, (196, 30, 36))
    # a silver chevron and a gold star
    c.poly([(6, 20), (16, 11), (26, 20), (26, 24.5), (16, 15.5), (6, 24.5)], (232, 232, 236))
    c.poly(star_points(16, 8.5, 4.2, 1.8), (252, 206, 18))
    # a faint sheen along the top edge
    c.poly(inner[:2] + [(26, 5.5), (6, 5.5)], (255, 255, 255), opacity=0.18)
    return c.image()


# --------------------------------------------------------------------------
# End of the game: a gold cup in a laurel wreath


def trophy_picture(scale=1):
    s = 96
    c = Canvas(s, s, (0, 0, 0), ss=4, scale=scale)
    c.fill_fn(lambda x, y: mix((20, 36, 92), (6, 10, 34), min(1.0, math.hypot(x - 48, y - 44) / 60)))
    # rays behind the cup
    for k in range(16):
        a = math.radians(k * 22.5)
        c.poly([(48, 44), (48 + 70 * math.cos(a - 0.07), 44 + 70 * math.sin(a - 0.07)),
                (48 + 70 * math.cos(a + 0.07), 44 + 70 * math.sin(a + 0.07))], (255, 230, 140),
               opacity=0.12)
    # laurel wreath: leaves along two arcs
    leaf = (54, 140, 60)
    for side in (-1, 1):
        for i in range(9):
            t = math.radians(110 + i * 17)
            px, py = 48 + side * 38 * math.cos(t), 50 + 38 * math.sin(t)
            # each leaf lies along the arc
            ang = math.degrees(t) + 90 if side == 1 else 90 - math.degrees(t)
            c.ellipse(px, py, 7, 3, shade(leaf, 0.1 if i % 2 else -0.1), rot=ang)
        c.polyline([(48 + side * 38 * math.cos(math.radians(110 + i * 17)),
                     50 + 38 * math.sin(math.radians(110 + i * 17))) for i in range(9)],
                   1.5, shade(leaf, -0.4))
    c.poly([(40, 88), (48, 82), (56, 88), (52, 90), (48, 86), (44, 90)], (200, 30, 36))
    # the cup
    gold, dark, light = GOLD, (150, 96, 12), (255, 238, 150)
    c.ring(28, 34, 10, 6, dark)
    c.ring(68, 34, 10, 6, dark)
    c.poly(circle_points(48, 22, 21, 30, n=64, start=0, end=180) + [(27, 22), (69, 22)], gold)
    c.ellipse(48, 22, 21, 5, dark)
    c.ellipse(48, 22, 18, 3.5, (110, 70, 10))
    c.poly([(44, 50), (52, 50), (53, 64), (43, 64)], gold)
    c.poly([(34, 64), (62, 64), (64, 70), (32, 70)], gold)
    c.rect(30, 70, 36, 7, dark)
    c.rect(32, 71.5, 32, 4, (90, 56, 8))
    c.poly([(33, 26), (38, 26), (40, 44), (36, 42)], light, opacity=0.7)
    c.poly(star_points(54, 36, 7, 3), (255, 250, 220))
    return c.image()


# --------------------------------------------------------------------------
# Icons


def globe_icon(size):
    """01.ico: a globe with a red war flag planted on top."""
    c = Canvas(size, size, (0, 0, 0), ss=8, alpha=True)
    k = size / 32.0
    cx, cy, r = 14 * k, 18 * k, 12.5 * k
    c.circle(cx, cy, r + 1.2 * k, (16, 30, 70))
    c.circle(cx, cy, r, (40, 110, 210))
    land = (60, 170, 70)
    blobs = [
        [(4, 14), (9, 10), (14, 11), (15, 15), (12, 18), (13, 22), (10, 25), (8, 21), (5, 19)],
        [(17, 8), (22, 8), (25, 12), (24, 16), (20, 15), (18, 12)],
        [(18, 19), (23, 18), (25, 22), (22, 28), (19, 26), (17, 22)],
    ]
    for b in blobs:
        pts = [(cx + (x - 14) * k, cy + (y - 18) * k) for x, y in b]
        c.poly(pts, land)
    for t in (-0.5, 0.0, 0.5):
        c.ellipse(cx, cy + t * r, r * math.sqrt(1 - t * t), 0.45 * k, (255, 255, 255), opacity=0.35)
    c.ring(cx, cy, r * 0.55, r * 0.55 - 0.8 * k, (255, 255, 255), opacity=0.3)
    c.ellipse(cx - 4 * k, cy - 5 * k, 4 * k, 2.5 * k, (255, 255, 255), opacity=0.35, rot=-35)
    # flag pole and flag
    c.line(18.5 * k, 10 * k, 23.5 * k, 1 * k, 1.6 * k, (60, 40, 20))
    c.poly([(x * k, y * k) for x, y in ((23.2, 0.6), (27, 1.6), (31.8, 0.8), (31.4, 7.6),
                                        (27, 8.4), (22.6, 7.8))], (30, 20, 12))
    c.poly([(x * k, y * k) for x, y in ((23.8, 1.4), (27, 2.4), (31, 1.7), (30.7, 6.9),
                                        (27, 7.6), (23.4, 7.0))], (226, 32, 32))
    return c.image()


def white_flag_icon(size):
    """02.ico: the white flag of a capitulation."""
    c = Canvas(size, size, (0, 0, 0), ss=8, alpha=True)
    k = size / 32.0
    cloth = [(9, 4), (14, 3), (19, 5), (24, 4), (29, 3), (29, 17), (24, 18), (19, 19), (14, 17),
             (9, 18)]
    pts = [(x * k, y * k) for x, y in cloth]
    c.poly(transform(pts, scale=1.0), (60, 60, 60))
    inner = transform(pts, scale=0.9, cx=19 * k, cy=11 * k)
    c.poly(inner, (252, 252, 252))
    c.poly([(x * k, y * k) for x, y in [(14, 3.8), (19, 5.6), (19, 18.4), (14, 16.4)]],
           (200, 200, 206), opacity=0.6)
    c.poly([(x * k, y * k) for x, y in [(24, 4.6), (28.2, 3.8), (28.2, 16.6), (24, 17.4)]],
           (214, 214, 220), opacity=0.5)
    c.line(8 * k, 2 * k, 8 * k, 31 * k, 2.2 * k, (96, 60, 26))
    c.circle(8 * k, 2 * k, 1.6 * k, (214, 170, 40))
    return c.image()
