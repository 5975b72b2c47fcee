#!/usr/bin/env python3
"""Draws the maker's logo (logo.png beside this script): a ring crossed by a correction curve,
then the word VELMORA in geometric strokes, white on transparent. The top bar tints it by its
alpha, so only the alpha matters. Standard library only; run it again after changing a shape."""

import math
import struct
import zlib

WIDTH, HEIGHT = 1189, 249
STROKE = 11.0  # half the stroke width, in pixels


def arc(cx, cy, r, a0, a1, steps=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def letters():
    """Polylines per letter, in pixels. Letters are 96 wide, 130 high, baseline at 189."""
    top, bottom, w = 59.0, 189.0, 96.0
    mid = (top + bottom) / 2
    shapes = []
    x = 282.0

    def add(*lines):
        nonlocal x
        shapes.extend([[(x + px, py) for px, py in line] for line in lines])
        x += w + 30

    add([(0, top), (w / 2, bottom), (w, top)])                                                # V
    add([(w, top), (0, top), (0, bottom), (w, bottom)], [(0, mid), (w * 0.8, mid)])           # E
    add([(0, top), (0, bottom), (w, bottom)])                                                 # L
    add([(0, bottom), (0, top), (w / 2, mid + 20), (w, top), (w, bottom)])                    # M
    add(arc(w / 2, mid, (bottom - top) / 2, 0, 360, 48))                                      # O
    bowl = [(0, top)] + [(px, py) for px, py in arc(w * 0.55, top + 34, 34, 90, -90)] + [(0, top + 68)]
    add([(0, bottom)] + bowl, [(w * 0.45, top + 68), (w, bottom)])                            # R
    add([(0, bottom), (w / 2, top), (w, bottom)], [(w * 0.22, mid + 30), (w * 0.78, mid + 30)])  # A
    return shapes


def mark():
    """The ring and the curve through it, left of the word."""
    cx, cy, r = 125.0, 124.5, 100.0
    ring = arc(cx, cy, r, 0, 360, 72)
    curve = [(cx - 80 + 160 * i / 40, cy + 38 * math.sin(math.pi * 2 * i / 40) * (0.4 + 0.6 * i / 40)) for i in range(41)]
    return [ring, curve]


def segments(polylines):
    out = []
    for line in polylines:
        out.extend(zip(line, line[1:]))
    return out


def distance(px, py, seg):
    (ax, ay), (bx, by) = seg
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(qx * qx + qy * qy)


def render():
    segs = segments(letters() + mark())
    # Only the segments near a row matter for it.
    rows = []
    for y in range(HEIGHT):
        near = [s for s in segs if min(s[0][1], s[1][1]) - STROKE - 2 <= y <= max(s[0][1], s[1][1]) + STROKE + 2]
        row = bytearray()
        for x in range(WIDTH):
            d = min((distance(x + 0.5, y + 0.5, s) for s in near), default=1e9)
            coverage = max(0.0, min(1.0, STROKE + 0.5 - d))
            row += bytes((255, 255, 255, int(round(coverage * 255))))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    import os
    write_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo.png"), render())
