#!/usr/bin/env python3
"""Draws the desktop icons of ZOLIXMaker and of the catalogue file type.

One description of each picture (circles, rings and polygons in a 1x1 box, painted in order)
gives both the scalable SVG and the PNGs at the fixed sizes, so the two never drift apart.
Plain Python, no imaging library: the PNGs are written with zlib.

    python3 packaging/icons/make-icons.py [OUT_DIR]   (default: the folder of this script)

Writes OUT_DIR/hicolor/<size>/apps/zolixmaker.png, .../scalable/apps/zolixmaker.svg and the
same for mimetypes/application-x-zolix-catalogue.
"""
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
SUPERSAMPLE = 4  # samples per pixel along each axis, for smooth edges

# ---- shapes -------------------------------------------------------------------------------


class Circle:
    def __init__(self, cx, cy, r, colour, hole=0.0):
        self.cx, self.cy, self.r, self.hole, self.colour = cx, cy, r, hole, colour
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def inside(self, x, y):
        d2 = (x - self.cx) ** 2 + (y - self.cy) ** 2
        return self.hole * self.hole <= d2 <= self.r * self.r

    def svg(self):
        if not self.hole:
            return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (
                self.cx * 256, self.cy * 256, self.r * 256, self.colour)
        # A ring: two circles in one path, the inner one cut out by the even-odd rule.
        def arc(r):
            x0, x1, y = (self.cx - r) * 256, (self.cx + r) * 256, self.cy * 256
            R = r * 256
            return "M%g,%g A%g,%g 0 1,0 %g,%g A%g,%g 0 1,0 %g,%g Z" % (x0, y, R, R, x1, y, R, R, x0, y)
        return '<path fill-rule="evenodd" fill="%s" d="%s %s"/>' % (
            self.colour, arc(self.r), arc(self.hole))


class Polygon:
    def __init__(self, points, colour):
        self.points, self.colour = points, colour
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))
        self.edges = list(zip(points, points[1:] + points[:1]))

    def inside(self, x, y):
        hit = False
        for (x0, y0), (x1, y1) in self.edges:
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    def svg(self):
        pts = " ".join("%g,%g" % (x * 256, y * 256) for x, y in self.points)
        return '<polygon fill="%s" points="%s"/>' % (self.colour, pts)


def zee(x0, y0, size, colour):
    """A bold letter Z filling a size x size box whose top left corner is (x0, y0)."""
    t = size * 0.22  # bar thickness
    unit = [(0, 0), (1, 0), (1, t / size), (0.30, 1 - t / size), (1, 1 - t / size), (1, 1),
            (0, 1), (0, 1 - t / size), (0.70, t / size), (0, t / size)]
    return Polygon([(x0 + u * size, y0 + v * size) for u, v in unit], colour)


def disc(cx, cy, r):
    """The mark of ZOLIX: a disc with its hub, and a Z across it."""
    return [
        Circle(cx, cy, r, "#1f4e8c"),
        Circle(cx, cy, r * 0.93, "#dfe8f3", hole=r * 0.36),
        Circle(cx, cy, r * 0.93, "#b9cde6", hole=r * 0.80),
        Circle(cx, cy, r * 0.36, "#8da3bf", hole=r * 0.14),
        zee(cx - r * 0.52, cy - r * 0.52, r * 1.04, "#e8761c"),
    ]


APP = disc(0.5, 0.5, 0.46)

_page = [(0.18, 0.05), (0.64, 0.05), (0.84, 0.25), (0.84, 0.95), (0.18, 0.95)]
_inner = [(0.21, 0.08), (0.63, 0.08), (0.81, 0.26), (0.81, 0.92), (0.21, 0.92)]
CATALOGUE = [
    Polygon(_page, "#6b7686"),
    Polygon(_inner, "#fbfcfe"),
    Polygon([(0.64, 0.05), (0.64, 0.25), (0.84, 0.25)], "#c3ccd8"),
] + disc(0.51, 0.58, 0.25)

# ---- output -------------------------------------------------------------------------------


def parse(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def render(shapes, size):
    """Returns rows of RGBA bytes; each pixel's colour is the average of its samples."""
    n = SUPERSAMPLE
    offsets = [(i + 0.5) / n for i in range(n)]
    colours = [parse(s.colour) for s in shapes]
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for oy in offsets:
                y = (py + oy) / size
                for ox in offsets:
                    x = (px + ox) / size
                    # The topmost shape that covers the sample paints it (all shapes are opaque).
                    for shape, colour in zip(reversed(shapes), reversed(colours)):
                        x0, y0, x1, y1 = shape.bbox
                        if x0 <= x <= x1 and y0 <= y <= y1 and shape.inside(x, y):
                            r += colour[0]
                            g += colour[1]
                            b += colour[2]
                            a += 1
                            break
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / (n * n))))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def write_png(path, rows, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def write_svg(path, shapes, title):
    body = "\n  ".join(s.svg() for s in shapes)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
                "  <title>%s</title>\n  %s\n</svg>\n" % (title, body))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for context, name, shapes, title in (
            ("apps", "zolixmaker", APP, "ZOLIX Maker"),
            ("mimetypes", "application-x-zolix-catalogue", CATALOGUE, "ZOLIX catalogue")):
        for size in SIZES:
            folder = os.path.join(out, "hicolor", "%dx%d" % (size, size), context)
            os.makedirs(folder, exist_ok=True)
            write_png(os.path.join(folder, name + ".png"), render(shapes, size), size)
        folder = os.path.join(out, "hicolor", "scalable", context)
        os.makedirs(folder, exist_ok=True)
        write_svg(os.path.join(folder, name + ".svg"), shapes, title)


if __name__ == "__main__":
    main()
