#!/usr/bin/env python3
"""Draws the modules' shared icon and writes it as a Windows .ico file.

The picture: a lens with a handle on a rounded teal tile. The icon holds eleven images:
64, 48, 32, 24 and 16 pixels square at 8 bits per pixel (palette and transparency mask),
the same sizes at 32 bits per pixel (with alpha), and a 256-pixel PNG.

Usage: icon.py OUTPUT.ico
"""
import math
import struct
import sys
import zlib

SMALL_SIZES = (64, 48, 32, 24, 16)

TILE = (22, 122, 138)
TILE_EDGE = (12, 78, 92)
RING = (250, 250, 245)
GLASS = (170, 226, 236)
HANDLE = (240, 168, 48)


def rounded_box(x, y, half, radius):
    """Signed distance from (x, y) to a square of half-size `half` with rounded corners."""
    qx = abs(x) - half + radius
    qy = abs(y) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from a to b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def shade(x, y):
    """Colour and coverage of the picture at (x, y), both axes running from -1 to 1."""
    if rounded_box(x, y, 0.94, 0.28) > 0:
        return (0, 0, 0), 0.0
    colour = TILE_EDGE if rounded_box(x, y, 0.94, 0.28) > -0.08 else TILE
    cx, cy, radius = -0.14, -0.14, 0.48
    if segment(x, y, 0.22, 0.22, 0.66, 0.66) < 0.12:
        colour = HANDLE
    distance = math.hypot(x - cx, y - cy)
    if distance < radius - 0.1:
        colour = GLASS
    elif distance < radius + 0.02:
        colour = RING
    return colour, 1.0


def render(size):
    """RGBA rows, top row first, each pixel averaged over a grid of samples."""
    grid = 4 if size <= 64 else 2
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(grid):
                for sx in range(grid):
                    x = ((px + (sx + 0.5) / grid) / size) * 2 - 1
                    y = ((py + (sy + 0.5) / grid) / size) * 2 - 1
                    colour, coverage = shade(x, y)
                    r += colour[0] * coverage
                    g += colour[1] * coverage
                    b += colour[2] * coverage
                    a += coverage
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / (grid * grid))))
        rows.append(row)
    return rows


def palette():
    """A 6x6x6 colour cube and 40 greys: 256 entries."""
    cube = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    greys = [(round(i * 255 / 39),) * 3 for i in range(40)]
    return cube + greys


def nearest(colours, pixel):
    return min(range(len(colours)),
               key=lambda i: sum((colours[i][c] - pixel[c]) ** 2 for c in range(3)))


def mask_rows(rows):
    """The 1-bit AND mask, bottom row first, each row padded to 32 bits: 1 is transparent."""
    size = len(rows)
    stride = ((size + 31) // 32) * 4
    data = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, pixel in enumerate(row):
            if pixel[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        data += bytes(bits)
    return data


def bitmap_header(size, bits, image_bytes):
    # BITMAPINFOHEADER; the height counts the colour image and the mask.
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image_bytes, 0, 0,
                       256 if bits == 8 else 0, 0)


def bmp_8bit(rows):
    size = len(rows)
    colours = palette()
    cache = {}
    stride = (size + 3) & ~3
    pixels = b""
    for row in reversed(rows):
        line = bytearray(stride)
        for x, pixel in enumerate(row):
            if pixel[3] >= 128:
                key = pixel[:3]
                if key not in cache:
                    cache[key] = nearest(colours, key)
                line[x] = cache[key]
        pixels += bytes(line)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    mask = mask_rows(rows)
    return bitmap_header(size, 8, len(pixels) + len(mask)) + table + pixels + mask


def bmp_32bit(rows):
    size = len(rows)
    pixels = b"".join(struct.pack("<BBBB", p[2], p[1], p[0], p[3]) for row in reversed(rows) for p in row)
    mask = mask_rows(rows)
    return bitmap_header(size, 32, len(pixels) + len(mask)) + pixels + mask


def png(rows):
    size = len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def icon(images):
    """ICONDIR, one ICONDIRENTRY per (size, bits, data), then the images."""
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    body = b""
    for size, bits, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
        body += data
    return directory + body


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pictures = {size: render(size) for size in SMALL_SIZES + (256,)}
    images = [(size, 8, bmp_8bit(pictures[size])) for size in SMALL_SIZES]
    images += [(size, 32, bmp_32bit(pictures[size])) for size in SMALL_SIZES]
    images.append((256, 32, png(pictures[256])))
    with open(sys.argv[1], "wb") as out:
        out.write(icon(images))


if __name__ == "__main__":
    main()
