"""Scene objects, the mouse, the program icon, the small button glyphs and
the Billboard advert.  Each function returns (width, height, svg body)."""

import math
from svgkit import (INK, KEY, FUR, FUR_DARK, FUR_LIGHT, HONEY, HONEY_LIGHT, HONEY_DARK, WOOD, WOOD_LIGHT,
                    WOOD_DARK, WHITE, Pix, pixels, f, rect, circle, ellipse, path, poly, line, group, text,
                    text_width)
import bear

GOLD = "#e8b53a"
GOLD_LIGHT = "#ffe07a"
GOLD_DARK = "#b07d1c"


# --- the letter: black ink on white paper, nothing in between ------------------
def letter():
    W, H = 61, 32
    p = Pix(W, H, "w")
    # envelope edge
    p.rect(0, 0, W - 1, 0, "k")
    p.rect(0, H - 1, W - 1, H - 1, "k")
    p.rect(0, 0, 0, H - 1, "k")
    p.rect(W - 1, 0, W - 1, H - 1, "k")
    # the flap and the folds underneath
    p.seg(0.5, 0.5, 30.5, 18.5, 1.2, "k")
    p.seg(60.5, 0.5, 30.5, 18.5, 1.2, "k")
    p.seg(0.5, 31.5, 23.5, 17.5, 1.0, "k")
    p.seg(60.5, 31.5, 37.5, 17.5, 1.0, "k")
    # a wax seal with a little heart cut out of it
    p.ellipse(30.5, 18.5, 5.2, 5.0, "k")
    p.rect(28, 16, 29, 17, "w")
    p.rect(31, 16, 32, 17, "w")
    p.rect(28, 18, 32, 18, "w")
    p.rect(29, 19, 31, 19, "w")
    p.rect(30, 20, 30, 20, "w")
    # a stamp in the corner, perforated
    p.rect(48, 3, 57, 13, "k")
    p.rect(49, 4, 56, 12, "w")
    for x in range(49, 57, 2):
        p.set(x, 3, "w")
        p.set(x, 13, "w")
    for y in range(5, 13, 2):
        p.set(48, y, "w")
        p.set(57, y, "w")
    p.rect(51, 6, 54, 10, "k")
    p.rect(52, 7, 53, 8, "w")
    return W, H, pixels(p.rows(), {"w": "#ffffff", "k": "#000000"})


# --- the little house window --------------------------------------------------
def house_window():
    rows = [
        "kkkkkkkk",
        "kwwwwwwk",
        "krrwwrrk",
        "krcwwcrk",
        "krcwwcrk",
        "kccwwcck",
        "kwwwwwwk",
        "kclwwcck",
        "kccwwlck",
        "kccwwcck",
        "kkkkkkkk",
        "bbbbbbbb",
    ]
    pal = {"k": "#3a2414", "w": "#f6f0e0", "r": "#e0443a", "c": "#7cc6ea", "l": "#d8f2fc", "b": "#a86a32"}
    return 8, 12, pixels(rows, pal)


# --- keyhole ------------------------------------------------------------------------
def keyhole():
    W, H = 13, 23
    it = [rect(0.7, 0.7, 11.6, 21.6, GOLD, INK, 1.3, rx=5.2),
          rect(2.2, 2.2, 3, 18, GOLD_LIGHT, rx=1.5),
          circle(6.5, 3.4, 0.9, GOLD_DARK), circle(6.5, 19.6, 0.9, GOLD_DARK),
          circle(6.5, 8.6, 2.7, "#140c06"),
          path("M5.2 9.8 L4.2 16.6 H8.8 L7.8 9.8 Z", "#140c06")]
    return W, H, "\n".join(it)


# --- the old key -----------------------------------------------------------------
def old_key():
    W, H = 82, 23
    it = []
    # bow: a trefoil ring with holes (even-odd fill keeps the holes open)
    bow = ("M11.5 1.2 a5.4 5.4 0 0 1 5.3 4.6 a5.4 5.4 0 0 1 3.2 9.6 a5.4 5.4 0 0 1 -8.5 5.7 "
           "a5.4 5.4 0 0 1 -8.5 -5.7 a5.4 5.4 0 0 1 3.2 -9.6 a5.4 5.4 0 0 1 5.3 -4.6 Z "
           "M11.5 7.4 a4.1 4.1 0 1 0 0.01 0 Z")
    it.append(path(bow, GOLD, INK, 1.5, 'fill-rule="evenodd"'))
    # shaft with collars
    it.append(rect(19.5, 9.2, 57, 4.8, GOLD, INK, 1.5, rx=1.8))
    it.append(line(22, 10.4, 74, 10.4, GOLD_LIGHT, 1.2))
    for x in (22.5, 27):
        it.append(rect(x, 6.8, 3.2, 9.6, GOLD, INK, 1.3, rx=1.2))
    # the bit with its teeth
    it.append(path("M63 13.2 V21.4 H66 V18 H69 V21.4 H72.5 V16.6 H75 V21.4 H79.5 V13.2 Z", GOLD, INK, 1.5))
    it.append(rect(77.5, 8.6, 3.2, 6, GOLD, INK, 1.3, rx=1.2))
    return W, H, "\n".join(it)


# --- scroll: hard-edged pixels on the magenta key ---------------------------------
def scroll():
    W, H = 32, 32
    p = Pix(W, H, ".")
    # parchment sheet between the two rolls, edges a touch wavy
    p.poly([(7, 6), (25, 6), (25.5, 26), (7, 26)], "p")
    p.rect(7, 6, 24, 7, "q")
    p.rect(7, 24, 24, 25, "q")
    # writing
    for y, x0, x1 in ((10, 10, 21), (13, 10, 19), (16, 10, 21), (19, 10, 17)):
        p.rect(x0, y, x1, y, "i")
    # two rolls
    for cx in (6, 26):
        p.rect(cx - 3, 5, cx + 2, 26, "p")
        p.rect(cx - 3, 5, cx - 2, 26, "s")
        p.rect(cx + 1, 5, cx + 2, 26, "s")
        p.rect(cx - 1, 5, cx - 1, 26, "h")
        p.ellipse(cx - 0.5, 4.5, 3.0, 1.6, "q")
        p.ellipse(cx - 0.5, 27.5, 3.0, 1.6, "q")
        p.set(cx - 1, 4, "s")
        p.set(cx, 4, "s")
        p.set(cx - 1, 27, "s")
        p.set(cx, 27, "s")
    # red ribbon and seal
    p.rect(14, 22, 17, 29, "r")
    p.rect(15, 28, 15, 30, "r")
    p.rect(16, 28, 16, 29, ".")
    p.rect(17, 29, 17, 30, "r")
    p.ellipse(16, 23.5, 3.2, 3.0, "d")
    p.ellipse(15.5, 23, 1.4, 1.2, "e")
    p.outline("k", ".", diagonal=True)
    pal = {"p": "#f2dfa7", "q": "#d9b873", "s": "#c49a52", "h": "#fff3cf", "i": "#7a4a22",
           "r": "#d8342c", "d": "#a8221c", "e": "#f06a5a", "k": "#2a1a10", ".": KEY}
    # the first row keeps the bottom-left key pixel: the drawing never reaches it
    return W, H, pixels(p.rows(), pal)


# --- cheese ------------------------------------------------------------------------------
def cheese():
    W, H = 46, 31
    T, P, Q = (1.5, 14.5), (33.5, 1.5), (44.5, 8.5)
    Qb, Tb = (44.5, 27.5), (2.2, 29.2)
    it = [poly([T, Q, Qb, Tb], "#f5be2c", INK, 1.6),
          poly([T, P, Q], "#ffe27a", INK, 1.6)]
    for cx, cy, rx, ry in ((12, 22.5, 2.6, 2.2), (23, 19.5, 3.4, 3.0), (36, 22, 2.4, 2.6),
                           (30, 25.5, 1.6, 1.4), (18, 26.5, 1.4, 1.2), (40, 15, 1.6, 1.6)):
        it.append(ellipse(cx, cy, rx, ry, "#d99a16", INK, 0.9))
    it.append(ellipse(28, 7.5, 2.6, 1.2, "#f0c23a", INK, 0.8))
    it.append(ellipse(20, 11, 1.6, 0.8, "#f0c23a", INK, 0.8))
    it.append(line(4, 16.5, 40, 11, "#fff2b5", 1.2))
    return W, H, "\n".join(it)


# --- ladder ---------------------------------------------------------------------------------
def ladder():
    W, H = 185, 316
    ow = 5
    it = []
    # rungs first; the rails overlap their ends
    rungs = 7
    for i in range(rungs):
        y = 26 + i * 43
        it.append(rect(30, y, 125, 14, WOOD_LIGHT, INK, ow, rx=4))
        it.append(line(38, y + 4.5, 146, y + 4.5, "#e0aa6a", 2.5))
    for x0, x1 in ((6, 18), (167, 155)):
        left = min(x0, x1)
        # each rail tapers a little towards the top
        pts = [(x0 if x0 < 90 else x0 - 26, 313), (x0 + 26 if x0 < 90 else x0, 313),
               (x1 + 26 if x1 < 90 else x1 + 6, 3), (x1 if x1 < 90 else x1 - 20, 3)]
        it.append(poly(pts, WOOD, INK, ow))
    # wood grain on the rails
    it.append(path("M16 290 C18 220 22 150 26 40 M24 270 C26 200 29 130 33 60", None, WOOD_DARK, 2.4))
    it.append(path("M162 290 C160 220 156 150 152 40 M154 270 C152 200 149 130 146 60", None, WOOD_DARK, 2.4))
    for x, y in ((20, 110), (160, 210)):
        it.append(ellipse(x + 4, y, 3.5, 6, WOOD_DARK))
    # nail heads
    for i in range(rungs):
        y = 33 + i * 43
        fx = 6 + 12 * (313 - y) / 310.0
        it.append(circle(fx + 13, y, 2.6, "#5a5f6a"))
        gx = 167 - 12 * (313 - y) / 310.0
        it.append(circle(gx - 13, y, 2.6, "#5a5f6a"))
    return W, H, "\n".join(it)


# --- candle ------------------------------------------------------------------------------------
def candle():
    W, H = 60, 57
    it = []
    it.append(circle(29, 11, 10, "#ffe680", extra='fill-opacity="0.25"'))
    # finger ring of the holder
    it.append(path("M45 46 a6.5 6.5 0 1 1 9 -7.5", None, INK, 5))
    it.append(path("M45 46 a6.5 6.5 0 1 1 9 -7.5", None, GOLD, 2.6))
    # saucer
    it.append(ellipse(29, 49, 27, 6.5, GOLD, INK, 1.8))
    it.append(ellipse(29, 47.2, 20, 3.8, GOLD_LIGHT, INK, 1.2))
    it.append(rect(22, 41, 14, 6.6, GOLD, INK, 1.6, rx=2))
    # candle body with drips
    it.append(path("M22 44 V22 Q22 20 24 20 H34 Q36 20 36 22 V44 Z", "#fff6e0", INK, 1.8))
    it.append(path("M22.8 22 Q22.8 29 24.6 29 Q26.4 29 26.4 24 Q27.2 22.6 28.2 24 V27 Q29.6 29 31 27 V22 Z",
                   "#ffe7b8"))
    it.append(line(33.2, 24, 33.2, 41, "#f0dcb4", 2))
    # wick and flame
    it.append(line(29, 20, 29, 15.5, INK, 1.4))
    it.append(path("M29 2 Q35.5 10 33.4 14.6 Q31.6 18 29 18 Q26.4 18 24.8 14.6 Q23 10 29 2 Z", "#ff9a1f", INK, 1.5))
    it.append(path("M29 7.5 Q32.2 12 31.2 14.6 Q30.4 16.4 29 16.4 Q27.6 16.4 26.8 14.6 Q26 12 29 7.5 Z", "#ffe45a"))
    return W, H, "\n".join(it)


# --- honey jar ------------------------------------------------------------------------------------
def honey():
    W, H = 43, 39
    it = []
    # pot body
    it.append(path("M11 10 C2 12 1 24 4 30 C7 37 14 38 21.5 38 C29 38 36 37 39 30 C42 24 41 12 32 10 Z",
                   HONEY, INK, 1.6))
    it.append(path("M8 17 C6 22 6.5 27 9 31", None, HONEY_LIGHT, 2.6))
    # cloth cover tied with string
    it.append(path("M6 9 Q5 4 10 3.5 Q21.5 0.5 33 3.5 Q38 4 37 9 L39 12 Q34 14 30 11 Q21.5 13.5 13 11 Q9 14 4 12 Z",
                   "#e04a3a", INK, 1.5))
    for x in (12, 19, 26, 33):
        it.append(circle(x, 6.5, 1.1, "#ffffff"))
    it.append(path("M9 10.6 Q21.5 13 34 10.6", None, "#8a5a2e", 1.4))
    # a drip running down the side
    it.append(path("M31 12 Q31.5 17 33 19 Q34.5 20.5 35 18 Q35 15 34.6 12 Z", HONEY_DARK, INK, 0.9))
    # label
    it.append(rect(7.5, 20, 28, 11, "#fff3c4", INK, 1.2, rx=2))
    it.append(text("HONEY", 21.5, 22.6, 5.8, "#8a4a12", 1.25, anchor="middle"))
    return W, H, "\n".join(it)


# --- mouse ------------------------------------------------------------------------------------
MOUSE = "#9aa0ab"
MOUSE_DARK = "#7c828e"
MOUSE_LIGHT = "#c9ced6"
PINK = "#f2a0a8"


def _mouse(W, H, legs, arch=0.0):
    """legs: (hip x, hip y, knee x, knee y, foot x, near) for the four legs;
    feet rest on the bottom edge.  arch lifts the middle of the back."""
    it = [rect(0, 0, W, H, KEY)]
    ow = 3.0
    gy = H - 4.5     # centre of the feet
    # tail sweeping back, well clear of the bottom-left corner
    tail = "M52 27 C36 22 30 34 20 32 C12 30 9 20 4 16"
    it.append(path(tail, None, INK, 6.5))
    it.append(path(tail, None, PINK, 3.0))

    def leg(hx, hy, kx, ky, fx, col):
        out = [path("M%s %s L%s %s L%s %s" % (f(hx), f(hy), f(kx), f(ky), f(fx), f(gy - 1)), None, INK, 8 + ow),
               path("M%s %s L%s %s L%s %s" % (f(hx), f(hy), f(kx), f(ky), f(fx), f(gy - 1)), None, col, 8)]
        out.append(ellipse(fx + 3.5, gy, 7.5, 3.4, PINK, INK, 2.2))
        return out

    for hx, hy, kx, ky, fx, near in legs:
        if not near:
            it += leg(hx, hy, kx, ky, fx, MOUSE_DARK)
    # body, a little arched when the legs gather
    it.append(path("M50 30 C50 %s 80 %s 104 %s C130 %s 150 %s 150 30 C150 42 130 44 100 44 "
                   "C70 44 50 42 50 30 Z" % (f(16 - arch), f(8 - arch), f(9 - arch), f(10 - arch), f(16 - arch)),
                   MOUSE, INK, ow))
    it.append(path("M66 38 C84 44 118 44 136 36 C124 41 84 42 66 38 Z", MOUSE_LIGHT, MOUSE_LIGHT, 4))
    it.append(path("M72 %s Q100 %s 128 %s" % (f(17 - arch * 0.8), f(11 - arch), f(16 - arch * 0.8)), None, "#b4bac4", 3))
    for hx, hy, kx, ky, fx, near in legs:
        if near:
            it += leg(hx, hy, kx, ky, fx, MOUSE)
    # the near haunch over the top of the hind leg
    hind = [l for l in legs if l[5]][0]
    it.append(ellipse(hind[0] + 2, hind[1] - 4, 14, 11, MOUSE, INK, ow))
    # head: a rounded cone pointing right
    it.append(path("M132 14 C150 10 168 18 180 26 C185 29 185 33 180 35 C168 40 150 44 136 42 "
                   "C122 40 120 18 132 14 Z", MOUSE, INK, ow))
    it.append(circle(182, 29.5, 4.3, PINK, INK, 2))
    # big round ear
    it.append(ellipse(141, 12, 11, 11, MOUSE, INK, ow))
    it.append(ellipse(142, 13, 6.5, 6.8, PINK))
    # eye
    it.append(ellipse(160, 24, 3.4, 4, INK))
    it.append(circle(161, 22.6, 1.2, WHITE))
    # whiskers
    for dy in (-4, 1, 6):
        it.append(line(171, 32, 187, 32 + dy * 1.3, INK, 1.4))
    it.append(path("M168 36 Q172 39 176 37", None, INK, 1.6))
    return W, H, "\n".join(it)


def mouse1():
    # running, legs stretched out front and back
    W, H = 189, 61
    legs = [(70, 38, 52, 46, 30, False), (134, 36, 146, 46, 158, False),
            (76, 40, 58, 48, 38, True), (140, 38, 154, 48, 166, True)]
    return _mouse(W, H, legs)


def mouse2():
    # running, legs gathered under the body
    W, H = 186, 58
    legs = [(72, 36, 92, 44, 100, False), (132, 34, 122, 44, 104, False),
            (78, 38, 100, 46, 110, True), (138, 36, 130, 46, 114, True)]
    return _mouse(W, H, legs, arch=5)


# --- program icon ---------------------------------------------------------------------
def icon(size):
    if size <= 32:
        k = 0.68
        it = bear.face(16, 17.6, 20 * k, detail=1, ink_w=1.5)
        return size, size, "\n".join(it)
    s = size / 32.0
    it = [group(bear.face(16, 17.4, 20 * 0.7, detail=2, ink_w=0.9), "scale(%s)" % f(s))]
    return size, size, "\n".join(it)


# --- About window glyphs ------------------------------------------------------------
def help_glyph():
    W, H = 18, 18
    p = Pix(W, H, ".")
    p.ellipse(9, 9, 8.4, 8.4, "b")
    p.ellipse(8, 7, 5.5, 5.5, "l")
    p.ellipse(9, 9.6, 7.2, 7.2, "b")
    # the question mark
    p.ring(9, 7, 1.6, 3.9, "w")
    p.rect(4, 7, 8, 9, "b")
    p.rect(4, 6, 5, 7, "w")
    p.rect(8, 10, 10, 12, "w")
    p.rect(8, 14, 10, 15, "w")
    p.rect(5, 7, 8, 9, "b")
    p.outline("k", ".", diagonal=False)
    pal = {"b": "#2f6fd0", "l": "#5b94e6", "w": "#ffffff", "k": "#10244a", ".": KEY}
    return W, H, pixels(p.rows(), pal)


SUN_ROWS = [
    "................",
    ".......rr.......",
    "..rr...rr...rr..",
    "..rr........rr..",
    "......oooo......",
    ".....oyyyyo.....",
    "....oyhyyyyo....",
    ".rr.oyhyyyyo.rr.",
    ".rr.oyyyyyyo.rr.",
    "....oyyyyyyo....",
    ".....oyyyyo.....",
    "......oooo......",
    "..rr........rr..",
    "..rr...rr...rr..",
    ".......rr.......",
    "................",
]


def sun_glyphs():
    """Normal and greyed (disabled) sun, side by side."""
    rows = [a + a.translate(str.maketrans("royh", "ROYH")) for a in SUN_ROWS]
    pal = {"r": "#f07a10", "o": "#c85a00", "y": "#ffe23a", "h": "#fffbd0",
           "R": "#8a8a8a", "O": "#606060", "Y": "#cfcfcf", "H": "#ffffff", ".": KEY}
    return 32, 16, pixels(rows, pal)


def ok_glyph():
    W, H = 16, 16
    p = Pix(W, H, ".")
    p.polyline([(2.8, 8.6), (6.3, 12.2), (13.3, 3.4)], 3.2, "g")
    p.polyline([(3.4, 8.2), (6.3, 11.0)], 1.0, "l")
    p.outline("k", ".", diagonal=False)
    pal = {"g": "#22a63a", "l": "#7ee08a", "k": "#0b4a18", ".": KEY}
    return W, H, pixels(p.rows(), pal)


# --- Billboard: an advert for another of our games ------------------------------------------
def apple(x, y, r, col="#e5372c"):
    return "\n".join([
        circle(x, y, r, col, INK, 1.4),
        ellipse(x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18, "#ff8a7a"),
        line(x, y - r, x + 1, y - r - 3, WOOD_DARK, 1.4),
        ellipse(x + 3, y - r - 2.2, 2.6, 1.3, "#4fae45", INK, 0.8),
    ])


def hedgehog(cx, base, s):
    it = []
    # spiky back: a zig-zag around an oval
    pts = []
    n = 22
    for i in range(n + 1):
        a = math.pi * (1.02 - 1.04 * i / n)
        r = 30 if i % 2 == 0 else 40
        pts.append((cx + 6 * s + math.cos(a) * r * s * 1.15, base - 14 * s - math.sin(a) * r * s))
    pts.append((cx + 48 * s, base - 6 * s))
    pts.append((cx - 20 * s, base - 6 * s))
    it.append(poly(pts, "#6b4a2e", INK, 2))
    for i in range(1, n, 2):
        a = math.pi * (1.02 - 1.04 * i / n)
        it.append(line(cx + 6 * s + math.cos(a) * 22 * s * 1.15, base - 14 * s - math.sin(a) * 22 * s,
                       cx + 6 * s + math.cos(a) * 34 * s * 1.15, base - 14 * s - math.sin(a) * 34 * s,
                       "#8f6a45", 2))
    # apples stuck on the spines
    it.append(apple(cx + 2 * s, base - 50 * s, 7 * s))
    it.append(apple(cx + 26 * s, base - 42 * s, 6.5 * s, "#f2c21b"))
    it.append(apple(cx + 40 * s, base - 26 * s, 6 * s))
    # face pointing left
    it.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - 4 * s), f(base - 40 * s),
        f(cx - 20 * s), f(base - 38 * s), f(cx - 34 * s), f(base - 24 * s), f(cx - 42 * s), f(base - 18 * s),
        f(cx - 30 * s), f(base - 4 * s), f(cx - 6 * s), f(base - 4 * s), f(cx + 2 * s), f(base - 12 * s)),
        "#f1d3a2", INK, 2))
    it.append(circle(cx - 42 * s, base - 18 * s, 4.2 * s, INK))
    it.append(circle(cx - 43.2 * s, base - 19.4 * s, 1.3 * s, "#7a6a66"))
    it.append(ellipse(cx - 20 * s, base - 26 * s, 3 * s, 3.8 * s, INK))
    it.append(circle(cx - 21 * s, base - 27.4 * s, 1.1 * s, WHITE))
    it.append(ellipse(cx - 14 * s, base - 16 * s, 4 * s, 2.4 * s, "#f2a0a0"))
    it.append(path("M%s %s Q%s %s %s %s" % (f(cx - 36 * s), f(base - 12 * s), f(cx - 30 * s),
                                            f(base - 6 * s), f(cx - 24 * s), f(base - 11 * s)), None, INK, 1.6))
    it.append(ellipse(cx - 8 * s, base - 34 * s, 5 * s, 5.5 * s, "#f1d3a2", INK, 1.6))     # ear
    it.append(ellipse(cx - 8 * s, base - 34 * s, 2.4 * s, 3 * s, "#f2a0a0"))
    # feet
    it.append(ellipse(cx - 8 * s, base - 3 * s, 7 * s, 3.5 * s, "#f1d3a2", INK, 1.6))
    it.append(ellipse(cx + 22 * s, base - 3 * s, 7 * s, 3.5 * s, "#d9b482", INK, 1.6))
    return "\n".join(it)


def billboard():
    W, H = 300, 197
    it = ['<defs><linearGradient id="bbsky" x1="0" y1="0" x2="0" y2="1">'
          '<stop offset="0" stop-color="#6cc4f0"/><stop offset="1" stop-color="#d9f2fb"/>'
          '</linearGradient></defs>',
          rect(0, 0, W, H, "url(#bbsky)")]
    # sun rays behind the title
    for i in range(12):
        a = math.radians(i * 30)
        it.append(path("M262 26 L%s %s L%s %s Z" % (
            f(262 + math.cos(a - 0.12) * 60), f(26 + math.sin(a - 0.12) * 60),
            f(262 + math.cos(a + 0.12) * 60), f(26 + math.sin(a + 0.12) * 60)), "#bfe6f7"))
    it.append(circle(262, 26, 15, "#ffd93b", "#e89a12", 2))
    # hills and an orchard
    it.append(path("M0 128 Q70 100 150 118 T300 108 V197 H0 Z", "#9fd27a", INK, 2))
    it.append(path("M0 150 Q90 134 180 146 T300 142 V197 H0 Z", "#7cc45a", INK, 2))
    tx = 34
    it.append(rect(tx - 4, 100, 8, 36, WOOD, INK, 1.8))
    it.append(ellipse(tx, 90, 24, 20, "#4fae45", INK, 2))
    for ax, ay in ((-10, -4), (8, -8), (2, 6), (14, 4), (-14, 8)):
        it.append(circle(tx + ax, 90 + ay, 3.4, "#e5372c", INK, 1.0))
    # the hero of that game with his harvest
    it.append(ellipse(170, 177, 66, 6, "#5aa544"))
    it.append(hedgehog(168, 177, 1.3))
    # basket of apples
    it.append(path("M232 156 H276 L270 180 H238 Z", "#c98b4c", INK, 2))
    for y in (163, 171):
        it.append(line(236, y, 272, y, WOOD_DARK, 1.4))
    it.append(apple(242, 153, 6.5))
    it.append(apple(255, 151, 7, "#f2c21b"))
    it.append(apple(267, 154, 6))
    it.append(apple(56, 166, 5.5, "#f2c21b"))
    it.append(apple(80, 170, 5.5))
    # title
    it.append(text("ZOVAZO PRESENTS", 16, 10, 7, "#2f5d8a", 1.5))
    it.append(text("HEDGEHOG", 14, 24, 20, "#ffcc1d", 4.2, INK, 3.2))
    it.append(text("HARVEST", 28, 52, 20, "#ff7a2a", 4.2, INK, 3.2))
    # shareware ribbon
    it.append(rect(10, 174, 96, 17, "#d8342c", INK, 2, rx=3))
    it.append(text("SHAREWARE", 58, 179, 7.6, WHITE, 1.8, anchor="middle"))
    # "NEW!" burst
    pts = []
    for i in range(24):
        a = math.radians(i * 15)
        r = 17 if i % 2 == 0 else 12
        pts.append((266 + math.cos(a) * r, 112 + math.sin(a) * r))
    it.append(poly(pts, "#ffe23a", INK, 1.8))
    it.append(text("NEW!", 266, 108.5, 7, "#d8342c", 1.8, anchor="middle"))
    # frame
    it.append(rect(1, 1, W - 2, H - 2, "none", INK, 2))
    return W, H, "\n".join(it)


ALL = {
    "list.svg": (letter, "bitmap"),
    "door.svg": (house_window, "bitmap"),
    "keyhole.svg": (keyhole, "meta"),
    "key.svg": (old_key, "meta"),
    "scroll.svg": (scroll, "bitmap"),
    "ser.svg": (cheese, "meta"),
    "drabina.svg": (ladder, "meta"),
    "candle.svg": (candle, "meta"),
    "honey.svg": (honey, "meta"),
    "mouse1.svg": (mouse1, "bitmap"),
    "mouse2.svg": (mouse2, "bitmap"),
    "icon.svg": (lambda: icon(32), "meta"),
    "icon-256.svg": (lambda: icon(256), "meta"),
    "about-help.svg": (help_glyph, "bitmap"),
    "about-sun.svg": (sun_glyphs, "bitmap"),
    "ok-glyph.svg": (ok_glyph, "bitmap"),
    "billboard.svg": (billboard, "bitmap"),
}
