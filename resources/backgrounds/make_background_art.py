#!/usr/bin/env python3
"""Draws the artwork of the image backgrounds beside this script: the crossfeed picture's three
layers (a dark backdrop, a soft glow with alpha, two speakers with alpha), the four hero artworks
(wave, ripples, terrain and pulse motifs along a transparent top) and the logo mark SVG.

Every picture carries two clear hues, a deep blue-violet and a bright magenta, so the colour
analysis finds two clusters to move onto the theme's accents. Shapes are soft and mostly
transparent so the files stay small. The hero sizes are fixed: the placement numbers of the
renderer depend on them. Standard library only; run it again after changing a shape."""

import math
import os
import struct
import zlib
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))

# The two hues, as RGB in 0..1: deep blue-violet (darker) and bright magenta (brighter).
DEEP = (0.33, 0.13, 0.86)
BRIGHT = (0.86, 0.16, 1.0)


def write_png(name, width, height, pixels, alpha):
    """pixels: bytes of RGBA (alpha) or RGB rows, top to bottom."""
    channels = 4 if alpha else 3
    stride = width * channels
    raw = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        # "Up" filter: smooth art turns into long runs of small numbers.
        raw.append(2)
        raw.extend(bytes((a - b) & 255 for a, b in zip(row, previous)))
        previous = row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    print(name, width, height, len(data))


def quantise(v, step=3):
    """0..1 to a byte, in steps, so soft gradients form runs."""
    b = int(max(0.0, min(1.0, v)) * 255 + 0.5)
    return min(255, (b // step) * step)


class Canvas:
    """Two intensity planes, one per hue; the picture is their mix with alpha from their sum."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.deep = array("f", bytes(4 * width * height))
        self.bright = array("f", bytes(4 * width * height))

    def plane(self, which):
        return self.deep if which == 0 else self.bright

    def ribbon(self, which, centre_of_x, core, glow, strength=1.0, fill_below=0.0):
        """A glowing line: a sharp core (sigma core) inside a wide halo (sigma glow), and
        optionally a faint fill from the line down to the bottom edge."""
        plane, w, h = self.plane(which), self.width, self.height
        reach = int(3 * glow) + 2
        for x in range(w):
            yc = centre_of_x(x)
            if yc is None:
                continue
            y0, y1 = max(0, int(yc) - reach), min(h, int(yc) + reach + 1)
            for y in range(y0, y1):
                d = y - yc
                v = math.exp(-d * d / (2 * core * core)) + 0.35 * math.exp(-d * d / (2 * glow * glow))
                plane[y * w + x] += strength * v
            if fill_below > 0:
                for y in range(max(0, y1), h):
                    plane[y * w + x] += fill_below * (1.0 - 0.6 * (y - y1) / max(1, h - y1))

    def pixels(self, top_fade=0.0):
        """RGBA bytes; the hues mixed by their intensities, the core whitened a little."""
        w, h = self.width, self.height
        out = bytearray(w * h * 4)
        for y in range(h):
            fade = 1.0 if top_fade <= 0 else min(1.0, (y / h) / top_fade)
            base = y * w
            for x in range(w):
                a, b = self.deep[base + x], self.bright[base + x]
                total = a + b
                if total < 0.004:
                    continue
                alpha = min(1.0, total) * fade
                heat = max(0.0, min(0.35, (total - 1.2) * 0.25))
                r = (a * DEEP[0] + b * BRIGHT[0]) / total
                g = (a * DEEP[1] + b * BRIGHT[1]) / total
                bl = (a * DEEP[2] + b * BRIGHT[2]) / total
                r, g, bl = r + (1 - r) * heat, g + (1 - g) * heat, bl + (1 - bl) * heat
                i = (base + x) * 4
                out[i] = quantise(r)
                out[i + 1] = quantise(g)
                out[i + 2] = quantise(bl)
                out[i + 3] = quantise(alpha)
        return out


def hero_wave():
    w, h = 3510, 477
    c = Canvas(w, h)
    for i in range(7):
        phase, freq = i * 0.9, 2.0 + 0.35 * i
        amp, mid = 60 + 14 * i, 250 + 22 * i

        def centre(x, phase=phase, freq=freq, amp=amp, mid=mid):
            t = x / w
            return mid + amp * math.sin(2 * math.pi * freq * t + phase) * (0.55 + 0.45 * math.sin(math.pi * t))

        c.ribbon(i % 2, centre, 2.2 + 0.3 * i, 16 + 3 * i, 0.75)
    write_png("Sondrel_Hero_Wave.png", w, h, c.pixels(top_fade=0.35), True)


def hero_ripples():
    w, h = 2688, 721
    c = Canvas(w, h)
    cx, cy, squash = w * 0.5, h * 0.62, 0.26
    spacing = 70.0
    for y in range(h):
        dy = (y - cy) / squash
        for x in range(w):
            dx = x - cx
            d = math.sqrt(dx * dx + dy * dy)
            ring = d / spacing
            k = int(ring)
            if k > 18:
                continue
            frac = ring - k - 0.5
            v = math.exp(-frac * frac * 60.0) * (1.0 - k / 19.0) * 0.9
            if v < 0.004:
                continue
            plane = c.bright if k % 2 == 0 else c.deep
            plane[y * w + x] += v
    write_png("hero_sound_ripples_b.png", w, h, c.pixels(top_fade=0.4), True)


def ridge(x, k, w):
    t = x / w
    return (math.sin(2 * math.pi * (1.6 * t + 0.13 * k)) * 0.5
            + math.sin(2 * math.pi * (3.7 * t + 0.31 * k)) * 0.3
            + math.sin(2 * math.pi * (7.1 * t + 0.57 * k)) * 0.12) * math.sin(math.pi * t) ** 0.6


def hero_terrain():
    w, h = 2688, 752
    c = Canvas(w, h)
    lines = 12
    for k in range(lines):
        depth = k / (lines - 1)  # 0 far, 1 near
        base = 260 + depth ** 1.6 * 430
        amp = 40 + 150 * depth

        def centre(x, k=k, base=base, amp=amp):
            return base - amp * max(0.0, ridge(x, k, w))

        c.ribbon(k % 2, centre, 1.4 + 1.2 * depth, 6 + 8 * depth, 0.45 + 0.45 * depth,
                 fill_below=0.05 if k == lines - 1 else 0.0)
    write_png("hero_synth_terrain.png", w, h, c.pixels(top_fade=0.3), True)


def hero_pulse():
    w, h = 3038, 1248
    c = Canvas(w, h)
    # Level bars behind the pulse, deep hue, each a soft column rising from the bottom.
    bars = 56
    bar_w = w / bars
    for i in range(bars):
        height = (0.25 + 0.55 * abs(math.sin(i * 0.61) * math.cos(i * 0.23))) * h * 0.55
        x0, x1 = int(i * bar_w + bar_w * 0.2), int((i + 1) * bar_w - bar_w * 0.2)
        top = h - height
        for y in range(max(0, int(top)), h):
            v = 0.1 + 0.3 * (y - top) / height
            row = y * w
            for x in range(x0, min(w, x1)):
                c.deep[row + x] += v

    def pulse(x):
        t = x / w
        y = 780.0
        for centre_t, size in ((0.22, 1.0), (0.5, 1.4), (0.78, 0.9)):
            d = (t - centre_t) * 60
            y -= size * 320 * math.exp(-d * d * 2.0) * math.cos(d * 2.2)
        return y + 18 * math.sin(2 * math.pi * 9 * t)

    c.ribbon(1, pulse, 3.0, 26, 1.0)
    c.ribbon(0, lambda x: pulse(x) + 60, 2.0, 18, 0.5)
    write_png("hero_viva_zidudez_pulse.png", w, h, c.pixels(top_fade=0.3), True)


def crossfeed_backdrop():
    w, h = 1280, 800
    out = bytearray(w * h * 3)
    for y in range(h):
        v = y / h
        for x in range(w):
            u = x / w
            # Dark room, a deep wash on the left, a bright one on the right, a floor glow.
            left = math.exp(-((u - 0.2) ** 2 + (v - 0.45) ** 2) * 7.0) * 0.55
            right = math.exp(-((u - 0.8) ** 2 + (v - 0.45) ** 2) * 7.0) * 0.5
            floor = math.exp(-((u - 0.5) ** 2 * 3.0 + (v - 0.95) ** 2 * 30.0)) * 0.35
            r = 0.03 + left * DEEP[0] + right * BRIGHT[0] + floor * BRIGHT[0]
            g = 0.02 + left * DEEP[1] + right * BRIGHT[1] + floor * BRIGHT[1]
            b = 0.05 + left * DEEP[2] + right * BRIGHT[2] + floor * BRIGHT[2]
            i = (y * w + x) * 3
            out[i], out[i + 1], out[i + 2] = quantise(r, 2), quantise(g, 2), quantise(b, 2)
    write_png("crossfeed_background_isolated.png", w, h, out, False)


def crossfeed_glow():
    w, h = 800, 500
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
            d2 = dx * dx + dy * dy
            c.bright[y * w + x] = math.exp(-d2 * 9.0) * 0.8
            ring = math.sqrt(d2) - 0.55
            c.deep[y * w + x] = math.exp(-ring * ring * 40.0) * 0.45 * max(0.0, 1 - d2)
    write_png("crossfeed_radial_gradient_blur_1.png", w, h, c.pixels(), True)


def crossfeed_speakers():
    w, h = 1280, 800
    out = bytearray(w * h * 4)

    def box_distance(px, py, cx, cy, hw, hh, radius):
        qx, qy = abs(px - cx) - hw + radius, abs(py - cy) - hh + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius

    for cx in (250.0, 1030.0):
        cy, hw, hh = 470.0, 120.0, 210.0
        for y in range(int(cy - hh - 4), int(cy + hh + 5)):
            for x in range(int(cx - hw - 4), int(cx + hw + 5)):
                d = box_distance(x + 0.5, y + 0.5, cx, cy, hw, hh, 18.0)
                cover = max(0.0, min(1.0, 0.5 - d))
                if cover <= 0:
                    continue
                # Cabinet: dark grey, a rim of light along its edge.
                shade = 0.10 + 0.05 * (y - (cy - hh)) / (2 * hh)
                r = g = b = shade
                rim = math.exp(-(d + 3.0) ** 2 / 8.0) * 0.6
                r, g, b = r + rim * BRIGHT[0], g + rim * BRIGHT[1], b + rim * BRIGHT[2]
                # Woofer and tweeter: dark cones ringed with the deep hue.
                for ox, oy, radius in ((cx, cy + 70, 85.0), (cx, cy - 120, 36.0)):
                    e = math.hypot(x + 0.5 - ox, y + 0.5 - oy)
                    if e < radius + 2:
                        inside = max(0.0, min(1.0, radius + 0.5 - e))
                        cone = 0.04 + 0.08 * (e / radius)
                        ring = math.exp(-(e - radius + 4) ** 2 / 6.0) * 0.8 + math.exp(-(e - radius * 0.35) ** 2 / 4.0) * 0.4
                        r = r * (1 - inside) + inside * (cone + ring * DEEP[0])
                        g = g * (1 - inside) + inside * (cone + ring * DEEP[1])
                        b = b * (1 - inside) + inside * (cone + ring * DEEP[2])
                i = (y * w + x) * 4
                out[i], out[i + 1], out[i + 2], out[i + 3] = quantise(r, 1), quantise(g, 1), quantise(b, 1), quantise(cover * 0.62, 1)
    write_png("crossfeed_speakers.png", w, h, out, True)


def logo_svg():
    """The mark: a ring crossed by a correction curve, as one even-odd path; a small dot beside it
    as a second, smaller path (only the largest path is the watermark)."""
    def circle(cx, cy, r):
        return "M{:.3f},{:.3f} A{r},{r} 0 1,0 {:.3f},{:.3f} A{r},{r} 0 1,0 {:.3f},{:.3f} Z".format(
            cx - r, cy, cx + r, cy, cx - r, cy, r=r)

    # A band through the ring: the curve's upper edge, then its lower edge back.
    points = 24
    upper, lower = [], []
    for i in range(points + 1):
        x = 6.0 + 42.0 * i / points
        y = 27.0 - 7.0 * math.sin((x - 6.0) / 42.0 * 2 * math.pi)
        upper.append((x, y - 2.2))
        lower.append((x, y + 2.2))
    band = "M" + " L".join("{:.3f},{:.3f}".format(*p) for p in upper)
    band += " L" + " L".join("{:.3f},{:.3f}".format(*p) for p in reversed(lower)) + " Z"
    mark = circle(27.0, 27.0, 26.0) + " " + circle(27.0, 27.0, 21.0) + " " + band
    svg = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 56" width="64" height="56">\n'
           '  <g fill="#ffffff" fill-rule="evenodd">\n'
           '    <path d="{}"/>\n'
           '    <path d="{}"/>\n'
           '  </g>\n'
           '</svg>\n').format(mark, circle(58.0, 50.0, 3.0))
    with open(os.path.join(HERE, "Logo_R_PDF.svg"), "w") as f:
        f.write(svg)
    print("Logo_R_PDF.svg", len(svg))


if __name__ == "__main__":
    logo_svg()
    crossfeed_backdrop()
    crossfeed_glow()
    crossfeed_speakers()
    hero_wave()
    hero_ripples()
    hero_terrain()
    hero_pulse()
