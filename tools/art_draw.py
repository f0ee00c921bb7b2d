"""A small anti-aliased vector canvas for the game's pictures.

Shapes are filled at `ss` x `ss` sub-samples per pixel and averaged down at
the end, which gives smooth edges without any floating-point coverage maths.
Coordinates are in design pixels (floats allowed), origin top left; a
canvas made with `scale` 2 draws the same design at twice the pixels, for
screens with a device-pixel ratio of 2.
"""

import math


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    """f > 0 lightens towards white, f < 0 darkens towards black."""
    return mix(c, (255, 255, 255), f) if f >= 0 else mix(c, (0, 0, 0), -f)


def circle_points(cx, cy, rx, ry=None, n=72, start=0.0, end=360.0, rot=0.0):
    """Points on an ellipse (angles in degrees, 0 = right, clockwise on screen
    because y grows downwards)."""
    ry = rx if ry is None else ry
    full = abs(end - start) >= 360.0
    steps = n if full else max(2, int(n * abs(end - start) / 360.0))
    cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(steps if full else steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def star_points(cx, cy, r_out, r_in, spikes=5, rot=-90.0):
    pts = []
    for i in range(spikes * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / spikes)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def transform(points, dx=0.0, dy=0.0, scale=1.0, rot=0.0, cx=0.0, cy=0.0):
    """Rotates (degrees) and scales about (cx, cy), then moves by (dx, dy)."""
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for x, y in points:
        x, y = (x - cx) * scale, (y - cy) * scale
        out.append((cx + x * c - y * s + dx, cy + x * s + y * c + dy))
    return out


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0), ss=4, alpha=False, scale=1):
        self.w, self.h, self.ss = width * scale, height * scale, ss
        self.scale = scale
        # sub-samples per design pixel
        self.k = ss * scale
        self.W, self.H = self.w * ss, self.h * ss
        bg = tuple(background) + ((0,) if alpha and len(background) == 3 else ())
        if alpha and len(bg) == 3:
            bg = bg + (255,)
        self.alpha = alpha
        self.px = [list(bg) if alpha else list(bg[:3]) for _ in range(self.W * self.H)]
        self.clip = None  # optional list of sub-pixel rows' allowed spans

    # -- low level ---------------------------------------------------------

    def _spans(self, rings):
        """Even-odd scanline fill of one or more closed rings; yields
        (row, x0, x1) sub-pixel spans, x1 exclusive."""
        ss = self.k
        edges = []
        for ring in rings:
            n = len(ring)
            for i in range(n):
                x0, y0 = ring[i][0] * ss, ring[i][1] * ss
                x1, y1 = ring[(i + 1) % n][0] * ss, ring[(i + 1) % n][1] * ss
                if y0 == y1:
                    continue
                if y0 > y1:
                    x0, y0, x1, y1 = x1, y1, x0, y0
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0)))
        if not edges:
            return
        top = max(0, int(math.floor(min(e[0] for e in edges))))
        bottom = min(self.H, int(math.ceil(max(e[1] for e in edges))) + 1)
        for row in range(top, bottom):
            yc = row + 0.5
            xs = sorted(e[2] + (yc - e[0]) * e[3] for e in edges if e[0] <= yc < e[1])
            for i in range(0, len(xs) - 1, 2):
                a = max(0, int(math.ceil(xs[i] - 0.5)))
                b = min(self.W, int(math.ceil(xs[i + 1] - 0.5)))
                if a < b:
                    yield row, a, b

    def _paint(self, spans, colour, opacity=1.0):
        colour = tuple(colour)
        a = colour[3] / 255.0 if len(colour) > 3 else 1.0
        a *= opacity
        rgb = colour[:3]
        W = self.W
        for row, x0, x1 in spans:
            base = row * W
            for i in range(base + x0, base + x1):
                p = self.px[i]
                if a >= 1.0:
                    p[0], p[1], p[2] = rgb
                    if self.alpha:
                        p[3] = 255
                else:
                    if self.alpha:
                        # "over" operator with straight alpha
                        pa = p[3] / 255.0
                        oa = a + pa * (1 - a)
                        if oa > 0:
                            for k in range(3):
                                p[k] = (rgb[k] * a + p[k] * pa * (1 - a)) / oa
                        p[3] = oa * 255
                    else:
                        for k in range(3):
                            p[k] = p[k] + (rgb[k] - p[k]) * a

    # -- shapes ------------------------------------------------------------

    def poly(self, points, colour, opacity=1.0):
        self._paint(self._spans([points]), colour, opacity)

    def rings(self, rings, colour, opacity=1.0):
        """Several rings filled together with the even-odd rule (holes)."""
        self._paint(self._spans(rings), colour, opacity)

    def rect(self, x, y, w, h, colour, opacity=1.0):
        self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], colour, opacity)

    def ellipse(self, cx, cy, rx, ry, colour, opacity=1.0, rot=0.0):
        self.poly(circle_points(cx, cy, rx, ry, n=96, rot=rot), colour, opacity)

    def circle(self, cx, cy, r, colour, opacity=1.0):
        self.ellipse(cx, cy, r, r, colour, opacity)

    def ring(self, cx, cy, r_out, r_in, colour, opacity=1.0):
        self.rings([circle_points(cx, cy, r_out, n=96), circle_points(cx, cy, r_in, n=96)],
                   colour, opacity)

    def line(self, x0, y0, x1, y1, width, colour, opacity=1.0, cap=True):
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d * width / 2, dx / d * width / 2
        pts = [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]
        if cap:
            a = math.degrees(math.atan2(ny, nx))
            pts = (circle_points(x1, y1, width / 2, n=48, start=a, end=a - 180) +
                   circle_points(x0, y0, width / 2, n=48, start=a - 180, end=a - 360))
        self.poly(pts, colour, opacity)

    def polyline(self, points, width, colour, opacity=1.0):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour, opacity)

    def round_rect(self, x, y, w, h, r, colour, opacity=1.0):
        self.poly(round_rect_points(x, y, w, h, r), colour, opacity)

    def fill_fn(self, fn):
        """Sets every sub-pixel from fn(x, y) in design-pixel coordinates
        (gradients, textures)."""
        ss = self.k
        for row in range(self.H):
            y = (row + 0.5) / ss
            base = row * self.W
            for col in range(self.W):
                c = fn((col + 0.5) / ss, y)
                p = self.px[base + col]
                p[0], p[1], p[2] = c[:3]
                if self.alpha:
                    p[3] = c[3] if len(c) > 3 else 255

    # -- output ------------------------------------------------------------

    def image(self):
        """Averages the sub-samples: (width, height, pixels)."""
        ss, W = self.ss, self.W
        n = ss * ss
        out = []
        for y in range(self.h):
            for x in range(self.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(ss):
                    base = (y * ss + sy) * W + x * ss
                    for sx in range(ss):
                        p = self.px[base + sx]
                        a = p[3] if self.alpha else 255
                        acc[0] += p[0] * a
                        acc[1] += p[1] * a
                        acc[2] += p[2] * a
                        acc[3] += a
                if self.alpha:
                    a = acc[3] / n
                    if acc[3] > 0:
                        rgb = tuple(int(round(acc[k] / acc[3])) for k in range(3))
                    else:
                        rgb = (0, 0, 0)
                    out.append(rgb + (int(round(a)),))
                else:
                    out.append(tuple(int(round(acc[k] / acc[3])) for k in range(3)))
        return self.w, self.h, out


def round_rect_points(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (circle_points(x + w - r, y + r, r, n=48, start=-90, end=0) +
            circle_points(x + w - r, y + h - r, r, n=48, start=0, end=90) +
            circle_points(x + r, y + h - r, r, n=48, start=90, end=180) +
            circle_points(x + r, y + r, r, n=48, start=180, end=270))
