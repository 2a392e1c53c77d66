"""Small helpers shared by the art scripts: SVG document framing, the common
colour palette, a chunky stroke alphabet (so no picture depends on installed
fonts) and a pixel-art writer for the tiny bitmaps that must stay crisp."""

import math
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))

# One palette for the whole game so every picture belongs to the same world.
INK = "#2a1a10"        # the dark brown outline around everything
KEY = "#FF00FF"        # transparent-key background for see-through bitmaps
FUR = "#b8773a"
FUR_DARK = "#8e5527"
FUR_LIGHT = "#e9c893"
EAR_PINK = "#e49a7c"
CHEEK = "#e8927a"
HONEY = "#f2a516"
HONEY_LIGHT = "#ffd45c"
HONEY_DARK = "#c97a06"
WOOD = "#a86a32"
WOOD_LIGHT = "#c98b4c"
WOOD_DARK = "#7a4a22"
WHITE = "#ffffff"


def f(v):
    """Compact number formatting for coordinates."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg_doc(w, h, body, background=None):
    bg = ""
    if background:
        bg = '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>\n' % (w, h, background)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
            % (w, h, w, h, bg, body))


def write(name, w, h, body, background=None):
    path = os.path.join(ASSETS, name)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(svg_doc(w, h, body, background))
    return path


def attrs(fill=None, stroke=None, sw=None, extra=""):
    out = []
    out.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        out.append('stroke="%s"' % stroke)
        if sw is not None:
            out.append('stroke-width="%s"' % f(sw))
        out.append('stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        out.append(extra)
    return " ".join(out)


def rect(x, y, w, h, fill=None, stroke=None, sw=None, rx=None, extra=""):
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
        f(x), f(y), f(w), f(h), r, attrs(fill, stroke, sw, extra))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, sw, extra))


def path(d, fill=None, stroke=None, sw=None, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, sw, extra))


def poly(points, fill=None, stroke=None, sw=None, closed=True, extra=""):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    tag = "polygon" if closed else "polyline"
    return '<%s points="%s" %s/>' % (tag, pts, attrs(fill, stroke, sw, extra))


def line(x1, y1, x2, y2, stroke, sw, extra=""):
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round" %s/>' % (f(x1), f(y1), f(x2), f(y2), stroke, f(sw), extra))


def group(items, transform=None):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s>\n%s\n</g>" % (t, "\n".join(items))


def capsule(x1, y1, x2, y2, r, fill, outline=INK, ow=2.4):
    """A limb: a thick round-capped stroke drawn over a slightly thicker dark one."""
    return (line(x1, y1, x2, y2, outline, 2 * r + ow) + "\n" +
            line(x1, y1, x2, y2, fill, 2 * r))


# --- chunky stroke alphabet -------------------------------------------------
# Letters live on a 4 x 6 grid (y down); each is a list of polylines.
_O = [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]]
_P = [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]]
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]],
    "B": [[(0, 3), (3, 3), (4, 4), (4, 5), (3, 6), (0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2.4, 3.5)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.6)], [(1.4, 2.6), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": _O,
    "P": _P,
    "Q": _O + [[(2.6, 4.6), (4.2, 6.2)]],
    "R": _P + [[(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 3), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "!": [[(2, 0), (2, 4)], [(2, 6), (2, 6)]],
    ".": [[(2, 6), (2, 6)]],
    "-": [[(0.5, 3), (3.5, 3)]],
    "@": [[(3, 4), (3, 2), (1.6, 2), (1, 3), (1.6, 4), (3, 4), (4, 3.5), (4, 1), (3, 0), (1, 0),
           (0, 1), (0, 5), (1, 6), (3.5, 6)]],
    "0": _O + [[(3.5, 1), (0.5, 5)]],
    "1": [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    "3": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)],
          [(1.5, 3), (3, 3)]],
    "9": [[(4, 3), (1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "5": [[(4, 0), (0, 0), (0, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    " ": [],
}
ADVANCE = 5.6   # grid units from one letter to the next


def text_width(s, size):
    k = size / 6.0
    n = len(s)
    return (n * ADVANCE - (ADVANCE - 4)) * k if n else 0


def text_path_d(s, x, y, size):
    """Path data for the string with its top-left at (x, y) and caps `size` tall."""
    k = size / 6.0
    d = []
    for i, ch in enumerate(s.upper()):
        ox = x + i * ADVANCE * k
        for stroke_ in GLYPHS.get(ch, []):
            pts = [(ox + px * k, y + py * k) for px, py in stroke_]
            if len(pts) == 1 or pts[0] == pts[-1] and len(pts) == 2:
                px, py = pts[0]
                d.append("M%s %sl0.01 0" % (f(px), f(py)))
                continue
            d.append("M" + " L".join("%s %s" % (f(px), f(py)) for px, py in pts))
    return " ".join(d)


def text(s, x, y, size, colour, weight, outline=None, outline_extra=2.0, anchor="start"):
    """Stroke-drawn caps; optional dark outline drawn underneath for a sticker look."""
    if anchor == "middle":
        x -= text_width(s, size) / 2
    d = text_path_d(s, x, y, size)
    out = []
    if outline:
        out.append(path(d, None, outline, weight + outline_extra))
    out.append(path(d, None, colour, weight))
    return "\n".join(out)


# --- pixel art --------------------------------------------------------------
def pixels(rows, palette, x0=0, y0=0, scale=1):
    """Turn a list of equal-length strings into merged rects; '.' is skipped
    unless the palette gives it a colour.

    Rects sit on whole pixels, so rasterising gives exact colours with no
    blended edges - needed where a key colour must stay pure."""
    out = []
    h = len(rows)
    done = [[False] * len(r) for r in rows]
    for y in range(h):
        row = rows[y]
        x = 0
        while x < len(row):
            c = row[x]
            if (c == "." and "." not in palette) or done[y][x]:
                x += 1
                continue
            # grow right
            x2 = x
            while x2 + 1 < len(row) and row[x2 + 1] == c and not done[y][x2 + 1]:
                x2 += 1
            # grow down while the whole span matches
            y2 = y
            while y2 + 1 < h and all(rows[y2 + 1][i] == c and not done[y2 + 1][i] for i in range(x, x2 + 1)):
                y2 += 1
            for yy in range(y, y2 + 1):
                for xx in range(x, x2 + 1):
                    done[yy][xx] = True
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (
                x0 + x * scale, y0 + y * scale, (x2 - x + 1) * scale, (y2 - y + 1) * scale, palette[c]))
            x = x2 + 1
    return "\n".join(out)


def rot(px, py, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = px - cx, py - cy
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))


class Pix:
    """A tiny hard-edged raster: shapes fill whole pixels (tested at pixel
    centres), so see-through bitmaps keep a pure key colour with no blending."""

    def __init__(self, w, h, bg="."):
        self.w, self.h = w, h
        self.g = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.g[y][x] = c

    def get(self, x, y):
        return self.g[y][x]

    def each(self, test, c):
        for y in range(self.h):
            for x in range(self.w):
                if test(x + 0.5, y + 0.5):
                    self.g[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Inclusive pixel rectangle."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.g[y][x] = c

    def ellipse(self, cx, cy, rx, ry, c):
        self.each(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, c)

    def ring(self, cx, cy, r0, r1, c):
        self.each(lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1, c)

    def poly(self, pts, c):
        def inside(x, y):
            n, res = len(pts), False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    res = not res
                j = i
            return res
        self.each(inside, c)

    def seg(self, x1, y1, x2, y2, width, c):
        def near(x, y):
            dx, dy = x2 - x1, y2 - y1
            L = dx * dx + dy * dy
            t = 0.0 if L == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / L))
            px, py = x1 + t * dx, y1 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2.0) ** 2
        self.each(near, c)

    def polyline(self, pts, width, c):
        for a, b in zip(pts, pts[1:]):
            self.seg(a[0], a[1], b[0], b[1], width, c)

    def outline(self, c, bg=".", diagonal=True):
        """Paint background pixels that touch the figure with colour c."""
        hits = []
        for y in range(self.h):
            for x in range(self.w):
                if self.g[y][x] != bg:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)) + (((1, 1), (-1, 1), (1, -1), (-1, -1)) if diagonal else ()):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < self.w and 0 <= yy < self.h and self.g[yy][xx] not in (bg, c):
                        hits.append((x, y))
                        break
        for x, y in hits:
            self.g[y][x] = c

    def replace(self, a, b):
        for row in self.g:
            for i, v in enumerate(row):
                if v == a:
                    row[i] = b

    def rows(self):
        return ["".join(r) for r in self.g]
