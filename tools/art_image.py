"""Picture file writers for the art tools: GIF, ICO and PNG.

Pure standard library, so that every picture the game ships can be rebuilt
anywhere from the sources in the repository. All writers are deterministic:
the same pixels always give the same bytes.

An image here is (width, height, pixels) with pixels a flat list of (r, g, b)
or (r, g, b, a) tuples, row by row from the top.
"""

import struct
import zlib


# --------------------------------------------------------------------------
# Palette reduction


def _median_cut(counts, limit):
    """Reduces a {colour: count} table to at most `limit` colours.

    Boxes are split along their widest channel at the weighted median; the
    box to split next is the one with the largest spread times weight, which
    keeps the rare but distinct colours of small pictures (eyes, stars).
    """
    colours = sorted(counts)
    boxes = [colours]

    def score(box):
        if len(box) < 2:
            return -1
        spread = max(max(c[i] for c in box) - min(c[i] for c in box) for i in range(3))
        return spread * sum(counts[c] for c in box)

    while len(boxes) < limit:
        best = max(range(len(boxes)), key=lambda i: (score(boxes[i]), -i))
        box = boxes[best]
        if score(box) <= 0:
            break
        ranges = [max(c[i] for c in box) - min(c[i] for c in box) for i in range(3)]
        ch = ranges.index(max(ranges))
        box = sorted(box, key=lambda c: (c[ch], c))
        total = sum(counts[c] for c in box)
        acc = 0
        cut = 1
        for i, c in enumerate(box):
            acc += counts[c]
            if acc * 2 >= total:
                cut = min(max(i + 1, 1), len(box) - 1)
                break
        boxes[best:best + 1] = [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        w = sum(counts[c] for c in box)
        palette.append(tuple((sum(c[i] * counts[c] for c in box) + w // 2) // w for i in range(3)))
    return palette


def quantize(pixels, limit=256, fixed=()):
    """Returns (palette, indices) for a list of RGB pixels.

    Colours listed in `fixed` are kept exactly and come first in the palette
    (a transparent key colour, for instance).
    """
    counts = {}
    for p in pixels:
        p = p[:3]
        counts[p] = counts.get(p, 0) + 1
    fixed = [tuple(c) for c in fixed]
    for c in fixed:
        counts.pop(c, None)
    room = limit - len(fixed)
    if len(counts) <= room:
        rest = sorted(counts, key=lambda c: (-counts[c], c))
    else:
        rest = _median_cut(counts, room)
    palette = fixed + [c for c in rest if c not in fixed]
    lookup = {c: i for i, c in enumerate(palette)}
    cache = {}
    indices = []
    for p in pixels:
        p = p[:3]
        i = lookup.get(p)
        if i is None:
            i = cache.get(p)
            if i is None:
                i = min(range(len(fixed), len(palette)),
                        key=lambda k: (sum((palette[k][j] - p[j]) ** 2 for j in range(3)), k))
                cache[p] = i
        indices.append(i)
    return palette, indices


# --------------------------------------------------------------------------
# GIF


def _lzw(indices, min_size):
    """GIF flavour of LZW: codes grow from min_size + 1 bits up to 12 bits,
    and the table starts afresh with a clear code when it is full."""
    clear = 1 << min_size
    end = clear + 1
    out = bytearray()
    acc = 0
    nbits = 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    size = min_size + 1
    table = {}
    next_code = end + 1
    emit(clear, size)
    prefix = None
    for k in indices:
        if prefix is None:
            prefix = k
            continue
        key = (prefix, k)
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            # The decoder adds its entry one code later than we do, so it
            # widens when our table passes 2**size, not when it reaches it.
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {}
            next_code = end + 1
            size = min_size + 1
        prefix = k
    if prefix is not None:
        emit(prefix, size)
    emit(end, size)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif_bytes(width, height, pixels, transparent=None, max_colours=256):
    """Encodes an RGB image as a GIF89a with one global colour table.

    `transparent` is an RGB colour whose pixels become see-through.
    """
    fixed = [transparent] if transparent is not None else []
    palette, indices = quantize(pixels, max_colours, fixed)
    bits = 1
    while (1 << bits) < len(palette):
        bits += 1
    table_size = 1 << bits
    min_size = max(2, bits)
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    for c in palette + [(0, 0, 0)] * (table_size - len(palette)):
        out += bytes(c)
    if transparent is not None:
        out += b"\x21\xF9\x04\x01\x00\x00\x00\x00"  # index 0 is transparent
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out.append(min_size)
    data = _lzw(indices, min_size)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b"\x00\x3B"
    return bytes(out)


def gif_decode(data):
    """Reads back a single-frame GIF written by gif_bytes (and most others):
    returns (width, height, rgb pixels). make_art.py --check uses it to
    prove that every GIF decodes to what was drawn."""
    assert data[:6] in (b"GIF87a", b"GIF89a")
    width, height, flags = struct.unpack("<HHB", data[6:11])
    pos = 13
    palette = []
    if flags & 0x80:
        n = 2 << (flags & 7)
        palette = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(n)]
        pos += 3 * n
    while data[pos] == 0x21:
        pos += 2
        while data[pos]:
            pos += data[pos] + 1
        pos += 1
    assert data[pos] == 0x2C
    iflags = data[pos + 9]
    pos += 10
    if iflags & 0x80:
        n = 2 << (iflags & 7)
        palette = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(n)]
        pos += 3 * n
    min_size = data[pos]
    pos += 1
    stream = bytearray()
    while data[pos]:
        stream += data[pos + 1:pos + 1 + data[pos]]
        pos += data[pos] + 1
    clear = 1 << min_size
    end = clear + 1
    size = min_size + 1
    table = [(i,) for i in range(clear)] + [None, None]
    out = []
    bitpos = 0
    prev = None
    total = len(stream) * 8
    while bitpos + size <= total:
        code = 0
        for b in range(size):
            if stream[(bitpos + b) >> 3] >> ((bitpos + b) & 7) & 1:
                code |= 1 << b
        bitpos += size
        if code == clear:
            table = table[:clear + 2]
            size = min_size + 1
            prev = None
            continue
        if code == end:
            break
        if code < len(table):
            entry = table[code]
            if prev is not None:
                table.append(prev + entry[:1])
        else:
            entry = prev + prev[:1]
            table.append(entry)
        out.extend(entry)
        prev = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    return width, height, [palette[i] for i in out[:width * height]]


def gif_matches(data, width, height, pixels, transparent=None, max_colours=256):
    """True when the GIF decodes to the pixels as gif_bytes reduced them."""
    fixed = [transparent] if transparent is not None else []
    palette, indices = quantize(pixels, max_colours, fixed)
    return gif_decode(data) == (width, height, [palette[i] for i in indices])


# --------------------------------------------------------------------------
# PNG (previews)


def png_bytes(width, height, pixels):
    """RGBA (or RGB) pixels as a PNG with colour type 6."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for p in pixels[y * width:(y + 1) * width]:
            raw += bytes(p[:3]) + bytes([p[3] if len(p) > 3 else 255])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def png_bytes_compact(width, height, pixels):
    """The smallest lossless PNG of our writers: a palette (colour type 3,
    with a tRNS chunk for see-through colours) when the picture has at most
    256 colours, else RGB or RGBA. Rows use the "up" filter where it helps."""
    colours = {}
    for p in pixels:
        p = tuple(p) if len(p) > 3 else tuple(p) + (255,)
        if p not in colours:
            colours[p] = len(colours)
            if len(colours) > 256:
                break
    opaque = all(c[3] == 255 for c in colours)
    if len(colours) <= 256:
        palette = sorted(colours, key=lambda c: (c[3], c))
        index = {c: i for i, c in enumerate(palette)}
        rows = [bytes(index[tuple(p) if len(p) > 3 else tuple(p) + (255,)]
                      for p in pixels[y * width:(y + 1) * width]) for y in range(height)]
        kind, extra = 3, [(b"PLTE", b"".join(bytes(c[:3]) for c in palette))]
        alphas = bytes(c[3] for c in palette).rstrip(b"\xff")
        if alphas:
            extra.append((b"tRNS", alphas))
    else:
        kind = 2 if opaque else 6
        rows = [b"".join(bytes(p[:3]) + (b"" if opaque else bytes([p[3] if len(p) > 3 else 255]))
                         for p in pixels[y * width:(y + 1) * width]) for y in range(height)]
        extra = []
    raw = bytearray()
    previous = bytes(len(rows[0])) if rows else b""
    for row in rows:
        up = bytes((a - b) & 0xFF for a, b in zip(row, previous))
        # the cheaper guess of the two: fewer distinct bytes compress better
        if len(set(up)) < len(set(row)):
            raw += b"\x02" + up
        else:
            raw += b"\x00" + row
        previous = row

    def chunk(kind_, body):
        return (struct.pack(">I", len(body)) + kind_ + body +
                struct.pack(">I", zlib.crc32(kind_ + body) & 0xFFFFFFFF))

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0))
    for name, body in extra:
        out += chunk(name, body)
    return out + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


# --------------------------------------------------------------------------
# ICO


def _ico_bmp(width, height, pixels):
    """One icon entry as a 32-bit BMP with its AND mask (the form every
    icon reader understands)."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for y in range(height - 1, -1, -1):
        for p in pixels[y * width:(y + 1) * width]:
            a = p[3] if len(p) > 3 else 255
            xor += bytes((p[2], p[1], p[0], a))
    stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            p = pixels[y * width + x]
            if len(p) > 3 and p[3] < 128:
                row[x >> 3] |= 0x80 >> (x & 7)
        mask += row
    return header + bytes(xor) + bytes(mask)


def ico_bytes(images):
    """images: list of (width, height, rgba pixels), largest first."""
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    bodies = [_ico_bmp(w, h, px) for (w, h, px) in images]
    offset = 6 + 16 * len(images)
    for (w, h, _), body in zip(images, bodies):
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    for body in bodies:
        out += body
    return bytes(out)
