"""The eight backdrop strips.  Outdoor strips (640 x 139) sit above the
hatched ceiling with the ground along their bottom edge; indoor strips
(640 x 238) sit below it with the floor along their bottom edge.  The game
stretches them to the window width, two to three times wider than drawn, so
shapes are bold and round things are drawn a little narrow."""

import math
import random
from svgkit import (INK, WOOD, WOOD_LIGHT, WOOD_DARK, HONEY, HONEY_LIGHT, WHITE, f, rect, circle,
                    ellipse, path, poly, line, group, text)

OW = 2.0   # outline width for backdrops


# --- shared bits --------------------------------------------------------------
def sky(w, h, top="#7fcdf2", bottom="#d9f2fb", gid="sky"):
    return ('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient></defs>\n' % (gid, top, bottom) +
            '<rect x="0" y="0" width="%d" height="%d" fill="url(#%s)"/>' % (w, h, gid))


def cloud(x, y, s=1.0):
    d = ("M{a} {b} q0 -9 10 -9 q3 -8 12 -7 q6 -7 14 -1 q10 -3 12 6 q8 1 8 8 q0 5 -6 5 "
         "h-44 q-6 0 -6 -2 z").format(a=f(x), b=f(y))
    return path(d, WHITE, "#7fa9c4", 1.5, 'transform="translate(%s %s) scale(%s) translate(%s %s)"' % (
        f(x), f(y), f(s), f(-x), f(-y)))


def sun(x, y, r):
    it = []
    for i in range(10):
        a = math.radians(i * 36 + 8)
        it.append(line(x + math.cos(a) * (r + 3), y + math.sin(a) * (r + 3),
                       x + math.cos(a) * (r + 8), y + math.sin(a) * (r + 8), "#f7b51d", 3))
    it.append(circle(x, y, r, "#ffd93b", "#e89a12", 2))
    return "\n".join(it)


def round_tree(x, ground, h, crown="#4fae45", crown_dark="#3a8c36", trunk=WOOD):
    """A cartoon deciduous tree; crown drawn narrow because the strip is widened."""
    cw = h * 0.34
    ch = h * 0.36
    cy = ground - h + ch
    it = [path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(x - 5), f(ground), f(x - 3.5), f(cy + ch * 0.4), f(x), f(cy + ch * 0.2),
        f(x + 3.5), f(cy + ch * 0.4), f(x + 5), f(ground)), trunk, INK, OW)]
    blobs = [(-0.55, 0.25, 0.55), (0.55, 0.25, 0.55), (0, -0.2, 0.7), (-0.3, 0.45, 0.5), (0.3, 0.45, 0.5)]
    # silhouette first (outline), then fill, so the crown reads as one shape
    for bx, by, br in blobs:
        it.append(ellipse(x + bx * cw, cy + by * ch, br * cw + OW, br * ch + OW, INK))
    for bx, by, br in blobs:
        it.append(ellipse(x + bx * cw, cy + by * ch, br * cw, br * ch, crown))
    it.append(ellipse(x + 0.25 * cw, cy + 0.5 * ch, 0.55 * cw, 0.3 * ch, crown_dark))
    it.append(ellipse(x - 0.3 * cw, cy - 0.25 * ch, 0.22 * cw, 0.16 * ch, "#7fd06a"))
    return "\n".join(it)


def pine(x, ground, h, col="#2f8a4a"):
    it = [rect(x - 3, ground - h * 0.2, 6, h * 0.2, WOOD_DARK, INK, OW)]
    for i, (wf, top, bot) in enumerate([(0.5, 0.45, 0.85), (0.4, 0.22, 0.6), (0.28, 0.0, 0.35)]):
        w = h * wf * 0.55
        it.append(poly([(x, ground - h + top * h), (x + w, ground - h + bot * h), (x - w, ground - h + bot * h)],
                       col, INK, OW))
    return "\n".join(it)


def bush(x, y, w, h, col="#4fae45"):
    d = "M%s %s q%s %s %s %s q%s %s %s %s q%s %s %s %s z" % (
        f(x - w / 2), f(y), f(-w * 0.05), f(-h * 0.8), f(w * 0.32), f(-h * 0.75),
        f(w * 0.18), f(-h * 0.45), f(w * 0.4), f(-h * 0.1),
        f(w * 0.35), f(0.1 * h), f(w * 0.28), f(h * 0.85))
    return path(d, col, INK, OW)


def flower(x, y, col):
    return "\n".join([line(x, y, x, y + 7, "#3a8c36", 1.5),
                      circle(x, y, 2.6, col, INK, 1.0), circle(x, y, 1.0, "#ffd93b")])


def window(x, y, w, h, glass="#9fd8f0", frame=WHITE, cross=True, curtain=None, sill=True):
    it = [rect(x, y, w, h, frame, INK, OW)]
    it.append(rect(x + 2.5, y + 2.5, w - 5, h - 5, glass, INK, 1.0))
    it.append(path("M%s %s l%s %s" % (f(x + 4), f(y + h - 6), f(min(w, h) * 0.35), f(-min(w, h) * 0.35)),
                   None, "#e9f8ff", 1.6))
    if curtain:
        it.append(path("M%s %s h%s q%s %s %s %s z" % (f(x + 2.5), f(y + 2.5), f(w * 0.3), f(-w * 0.2),
                                                       f(h * 0.4), f(-w * 0.3), f(h * 0.7)), curtain, INK, 1.0))
        it.append(path("M%s %s h%s q%s %s %s %s z" % (f(x + w - 2.5), f(y + 2.5), f(-w * 0.3), f(w * 0.2),
                                                       f(h * 0.4), f(w * 0.3), f(h * 0.7)), curtain, INK, 1.0))
    if cross:
        it.append(line(x + w / 2, y + 2.5, x + w / 2, y + h - 2.5, frame, 2.2))
        it.append(line(x + 2.5, y + h / 2, x + w - 2.5, y + h / 2, frame, 2.2))
    if sill:
        it.append(rect(x - 2, y + h - 1, w + 4, 3.5, frame, INK, 1.4))
    return "\n".join(it)


def grass_tufts(rng, x0, x1, y0, y1, n, col="#5aa544"):
    it = []
    for _ in range(n):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        it.append(path("M%s %s l-2 -5 M%s %s l0 -6 M%s %s l2 -5" % (
            f(x - 1), f(y), f(x), f(y), f(x + 1), f(y)), None, col, 1.3))
    return "\n".join(it)


def lamp_post(x, ground, h):
    return "\n".join([
        rect(x - 2, ground - h, 4, h, "#3d4a5c", INK, 1.4),
        rect(x - 5, ground - 5, 10, 5, "#3d4a5c", INK, 1.4),
        path("M%s %s l-5 -9 h16 l-5 9 z" % (f(x - 3), f(ground - h)), "#fff3a8", INK, 1.6),
        rect(x - 6, ground - h - 12, 12, 3, "#3d4a5c", INK, 1.2),
    ])


def picket_fence(x0, x1, top, bottom, col=WHITE, step=9):
    it = [rect(x0, top + 6, x1 - x0, 3.5, col, INK, 1.4), rect(x0, bottom - 9, x1 - x0, 3.5, col, INK, 1.4)]
    x = x0 + 2
    while x + 6 <= x1:
        it.append(path("M%s %s v%s l3 -4 l3 4 v%s z" % (f(x), f(bottom), f(-(bottom - top) + 4), f(bottom - top - 4)),
                       col, INK, 1.4))
        x += step
    return "\n".join(it)


def rail_fence(x0, x1, top, bottom, col=WOOD_LIGHT):
    it = []
    x = x0
    posts = []
    while x <= x1:
        posts.append(x)
        x += 30
    it.append(rect(x0 - 2, top + 5, x1 - x0 + 4, 5, col, INK, 1.6))
    it.append(rect(x0 - 2, top + 16, x1 - x0 + 4, 5, col, INK, 1.6))
    for p in posts:
        it.append(rect(p - 3, top, 6, bottom - top, WOOD, INK, 1.6))
    return "\n".join(it)


# --- outdoor strips -------------------------------------------------------------
def park():
    rng = random.Random(11)
    W, H = 640, 139
    it = [sky(W, H)]
    it.append(sun(598, 24, 12))
    it += [cloud(90, 30, 1.0), cloud(300, 20, 1.2), cloud(455, 40, 0.8)]
    # distant hills
    it.append(path("M0 96 Q80 62 170 86 T340 80 T520 84 T640 74 V139 H0 Z", "#9fd27a", INK, OW))
    it.append(path("M0 104 Q120 88 260 98 T640 96 V139 H0 Z", "#7cc45a", INK, OW))
    # trees and bushes behind the path
    it.append(round_tree(48, 106, 92))
    it.append(pine(150, 104, 70))
    it.append(round_tree(232, 104, 84, "#5cb84e", "#3f9138"))
    it.append(round_tree(548, 106, 96, "#4fae45"))
    it.append(pine(625, 104, 62, "#2b7d45"))
    it.append(bush(110, 108, 36, 16))
    it.append(bush(290, 106, 30, 13, "#5cb84e"))
    it.append(bush(600, 108, 34, 15))
    # pond with a duck
    it.append(ellipse(176, 112, 34, 6.5, "#6ec3ea", INK, OW))
    it.append(ellipse(170, 111, 14, 2, "#a9e0f6"))
    it.append(ellipse(186, 108, 5, 3, WHITE, INK, 1.2))
    it.append(circle(190, 104, 2.6, WHITE, INK, 1.2))
    it.append(path("M192.4 104 l3 0.6 l-3 1 z", "#f59a23", INK, 0.8))
    # bench on the grass
    bx, by = 370, 112
    it.append(rect(bx + 4, by - 12, 3, 12, "#4a4f5a", INK, 1.2))
    it.append(rect(bx + 53, by - 12, 3, 12, "#4a4f5a", INK, 1.2))
    for i in range(3):
        it.append(rect(bx, by - 32 + i * 6, 60, 4, "#c7682e", INK, 1.4))
    it.append(rect(bx - 3, by - 14, 66, 5, "#d9793a", INK, 1.5))
    it.append(lamp_post(455, 114, 52))
    # sandy path along the bottom
    it.append(path("M0 121 Q160 114 320 120 T640 118 V139 H0 Z", "#ead49c", INK, OW))
    for _ in range(28):
        x = rng.uniform(8, 632)
        y = rng.uniform(126, 136)
        it.append(ellipse(x, y, 2.2, 1.2, "#c9b078"))
    # flowers and grass
    it.append(grass_tufts(rng, 5, 635, 106, 118, 40))
    for x, y, c in [(20, 111, "#f25c5c"), (80, 115, "#ffd93b"), (128, 112, "#f58fd1"), (262, 113, "#f25c5c"),
                    (300, 116, "#ffd93b"), (338, 111, "#9b7cf2"), (480, 113, "#f25c5c"), (505, 110, "#ffd93b"),
                    (585, 114, "#f58fd1"), (618, 111, "#9b7cf2")]:
        it.append(flower(x, y, c))
    # a butterfly
    it.append(ellipse(316, 66, 3.5, 2.6, "#ffb13b", INK, 1.0, 'transform="rotate(-30 316 66)"'))
    it.append(ellipse(321, 66, 3.5, 2.6, "#ffb13b", INK, 1.0, 'transform="rotate(30 321 66)"'))
    return W, H, "\n".join(it)


def school():
    rng = random.Random(5)
    W, H = 640, 139
    it = [sky(W, H)]
    it += [cloud(40, 26, 0.9), cloud(560, 20, 1.1)]
    it.append(path("M0 100 Q100 84 200 96 T420 92 T640 94 V139 H0 Z", "#8fcc6c", INK, OW))
    # building: wings and a clock tower
    base = 116
    brick = "#d96c45"
    it.append(rect(150, 44, 340, base - 44, brick, INK, OW))
    rng2 = random.Random(2)
    for row in range(int((base - 46) / 7)):
        y = 48 + row * 7
        off = 0 if row % 2 else 9
        for x in range(152 + off, 472, 18):
            it.append(rect(x, y, 14, 4.5, "#e07a52"))
    it.append(rect(144, 36, 352, 9, "#f3ede1", INK, OW))            # cornice
    it.append(path("M146 36 L180 18 H460 L494 36 Z", "#9c3d2c", INK, OW))  # roof
    for x in range(190, 460, 16):
        it.append(line(x, 22, x - 6, 34, "#7a2e22", 1.4))
    # tower
    it.append(rect(282, 16, 76, base - 16, "#e58a5c", INK, OW))
    it.append(path("M276 18 L320 2 L364 18 Z", "#9c3d2c", INK, OW))
    it.append(circle(320, 34, 14.5, "#fffbe8", INK, 2.4))
    for i in range(12):
        a = math.radians(i * 30)
        it.append(line(320 + math.sin(a) * 11, 34 - math.cos(a) * 11, 320 + math.sin(a) * 12.6,
                       34 - math.cos(a) * 12.6, INK, 1.3 if i % 3 else 2.0))
    it.append(line(320, 34, 320, 25, INK, 2.2))      # hands at eight o'clock-ish start of school
    it.append(line(320, 34, 313.5, 37.5, INK, 2.2))
    it.append(circle(320, 34, 1.6, INK))
    # sign over the door
    it.append(rect(292, 56, 56, 13, "#2f5d8a", INK, 1.8, rx=2))
    it.append(text("SCHOOL", 320, 59.2, 7, WHITE, 1.5, anchor="middle"))
    # door and steps
    it.append(path("M302 %s V82 Q320 70 338 82 V%s Z" % (base, base), "#3a6ea5", INK, OW))
    it.append(line(320, 78, 320, base, INK, 1.6))
    it.append(circle(316, 98, 1.3, "#ffd93b"))
    it.append(circle(324, 98, 1.3, "#ffd93b"))
    it.append(rect(292, base - 2, 56, 4, "#cfc7b8", INK, 1.4))
    it.append(rect(286, base + 1, 68, 4, "#cfc7b8", INK, 1.4))
    # windows in two rows
    for x in [162, 194, 226, 254, 366, 394, 426, 458]:
        it.append(window(x, 52, 20, 22))
        it.append(window(x, 84, 20, 22))
    # flag pole
    it.append(rect(560, 12, 3, 104, "#b8bec9", INK, 1.2))
    it.append(circle(561.5, 11, 2.4, "#ffd93b", INK, 1.0))
    it.append(path("M563 15 q10 -4 18 0 t18 0 v16 q-9 -4 -18 0 t-18 0 z", "#f25c5c", INK, 1.6))
    it.append(circle(581, 23, 3.5, "#ffd93b", INK, 1.0))
    # schoolyard
    it.append(rect(0, 112, 640, 27, "#cbbfa8", INK, OW))
    it.append(rect(-2, 112, 644, 4, "#b4a78d"))
    # hopscotch in chalk
    hx = 410
    for i, (dx, dy) in enumerate([(0, 0), (12, 0), (24, -4), (24, 4), (36, 0), (48, -4), (48, 4), (60, 0)]):
        it.append(rect(hx + dx, 121 + dy - 4, 12, 8, "none", "#fffdf0", 1.3))
    it.append(path("M140 130 q6 -8 14 0", None, "#fffdf0", 1.2))
    # a ball and a little jump rope
    it.append(circle(520, 128, 6, "#f25c5c", INK, 1.6))
    it.append(path("M514.5 127 q5.5 3 11 0", None, WHITE, 1.4))
    it.append(path("M230 131 q18 10 36 -1", None, "#9b7cf2", 1.6))
    it.append(rect(226, 128, 5, 3, "#ffd93b", INK, 0.9))
    it.append(rect(264, 127, 5, 3, "#ffd93b", INK, 0.9))
    # fence and a tree at the yard's edge
    it.append(round_tree(72, 112, 86))
    it.append(picket_fence(0, 140, 92, 113))
    it.append(picket_fence(505, 640, 92, 113))
    it.append(round_tree(604, 112, 78, "#5cb84e", "#3f9138"))
    return W, H, "\n".join(it)


def farm():
    rng = random.Random(8)
    W, H = 640, 139
    it = [sky(W, H, "#86d0f4", "#e2f5fb")]
    it.append(sun(40, 22, 11))
    it += [cloud(230, 22, 0.9), cloud(560, 28, 1.1)]
    # rolling fields behind, striped with crop rows
    it.append(path("M0 84 Q120 58 260 76 T520 66 T640 72 V139 H0 Z", "#b6d96a", INK, OW))
    it.append(path("M250 78 Q380 60 520 68 T640 74 V112 H250 Z", "#f0cf55", INK, OW))
    for i in range(8):
        it.append(path("M%d 112 Q%d 90 %d 70" % (270 + i * 48, 300 + i * 48, 330 + i * 46), None, "#d4aa2e", 1.4))
    it.append(path("M0 96 Q140 84 280 94 T640 90 V139 H0 Z", "#8bc85e", INK, OW))
    # farmhouse wall (its window is a separate picture laid over it)
    it.append(rect(96, 38, 160, 76, "#f4e6c4", INK, OW))
    for x0, y0, x1, y1 in [(96, 54, 150, 54), (190, 54, 256, 54), (96, 96, 150, 96), (190, 96, 256, 96),
                           (118, 38, 118, 114), (236, 38, 236, 114), (96, 38, 118, 54), (236, 54, 256, 38)]:
        it.append(line(x0, y0, x1, y1, "#8a5a2e", 3.2))
    it.append(path("M86 40 L126 8 H226 L266 40 Z", "#c4473a", INK, OW))
    for y in (16, 24, 32):
        k = (40 - y) * 40 / 32.0
        it.append(path("M%s %s H%s" % (f(88 + k), y, f(264 - k)), None, "#9c3328", 1.4))
    it.append(rect(206, -2, 14, 18, "#b5563f", INK, OW))
    it.append(rect(203, -2, 20, 4, "#8a3a2a", INK, 1.4))
    # sunflowers by the wall
    for x, h in [(104, 34), (248, 40)]:
        it.append(line(x, 114, x, 114 - h, "#3a8c36", 2.4))
        it.append(ellipse(x + 4, 114 - h * 0.55, 4, 2, "#3a8c36", INK, 1.0))
        it.append(circle(x, 114 - h, 6.5, "#ffcc1d", INK, 1.4))
        it.append(circle(x, 114 - h, 3, "#7a4a22"))
    # barn
    bx0, bx1, top = 392, 528, 38
    it.append(path("M%d 114 V%d L%d 20 L%d 4 L%d 20 L%d %d V114 Z" % (
        bx0, top + 18, bx0 + 20, 460, bx1 - 20, bx1, top + 18), "#c8372d", INK, OW))
    it.append(path("M%d %d L%d 18 L460 2 L%d 18 L%d %d" % (bx0 - 6, top + 20, bx0 + 18, bx1 - 18, bx1 + 6, top + 20),
                   None, WHITE, 4.5))
    it.append(path("M%d %d L%d 18 L460 2 L%d 18 L%d %d" % (bx0 - 6, top + 20, bx0 + 18, bx1 - 18, bx1 + 6, top + 20),
                   None, INK, 1.2))
    for x in range(bx0 + 8, bx1, 12):
        it.append(line(x, 64, x, 112, "#a82c24", 1.2))
    it.append(rect(436, 72, 48, 42, "#c8372d", INK, OW))
    it.append(rect(436, 72, 48, 42, "none", WHITE, 3))
    it.append(line(438, 74, 482, 112, WHITE, 3))
    it.append(line(482, 74, 438, 112, WHITE, 3))
    it.append(line(460, 72, 460, 114, WHITE, 3))
    it.append(rect(446, 30, 28, 20, "#6a2a1e", WHITE, 3))
    it.append(path("M448 50 q4 -10 8 -6 q4 -10 8 -4 q5 -8 8 2 v8 h-24 z", "#f4d35e", INK, 1.0))
    # haystack
    it.append(path("M548 114 Q548 80 574 78 Q600 80 600 114 Z", "#f0cf55", INK, OW))
    for x in (556, 566, 578, 590):
        it.append(path("M%d 110 q2 -12 6 -20" % x, None, "#c9a02e", 1.3))
    # fences
    it.append(rail_fence(272, 380, 90, 116))
    it.append(rail_fence(606, 640, 90, 116))
    # ground: grass and a dirt track
    it.append(path("M0 112 H640 V139 H0 Z", "#7cc45a", INK, OW))
    it.append(path("M0 124 Q200 118 330 124 T640 122 V139 H0 Z", "#c79a62", INK, OW))
    for _ in range(22):
        it.append(ellipse(rng.uniform(5, 635), rng.uniform(128, 136), 2.4, 1.2, "#a97d4a"))
    it.append(grass_tufts(rng, 5, 635, 114, 122, 34))
    # a hen pecking in front of the barn
    hx, hy = 356, 120
    it.append(ellipse(hx, hy, 8, 6.5, WHITE, INK, 1.5))
    it.append(circle(hx - 8, hy - 6, 4, WHITE, INK, 1.5))
    it.append(path("M%s %s l-3.5 1 l3.5 1.4 z" % (f(hx - 11.5), f(hy - 6.6)), "#f59a23", INK, 0.8))
    it.append(path("M%s %s q1 -3 2.5 -1 q1 -3 2.5 0" % (f(hx - 10), f(hy - 9.5)), "#e5372c", INK, 0.9))
    it.append(circle(hx - 8.6, hy - 6.8, 0.8, INK))
    it.append(path("M%s %s l-3 -4 l7 0 z" % (f(hx + 8), f(hy - 2)), WHITE, INK, 1.2))
    it.append(path("M%s %s v5 M%s %s v5" % (f(hx - 2), f(hy + 6), f(hx + 2), f(hy + 6)), None, "#f59a23", 1.3))
    return W, H, "\n".join(it)


def shop(x, w, h, ground, wall, roof, awning=None, sign=None, sign_col="#2f5d8a", door_col="#3a6ea5",
         gable=False, win_glass="#9fd8f0"):
    it = []
    top = ground - h
    it.append(rect(x, top, w, h, wall, INK, OW))
    if gable:
        it.append(path("M%s %s L%s %s L%s %s Z" % (f(x - 4), f(top + 2), f(x + w / 2), f(top - 22),
                                                   f(x + w + 4), f(top + 2)), roof, INK, OW))
        it.append(circle(x + w / 2, top - 6, 4.5, win_glass, INK, 1.4))
    else:
        it.append(rect(x - 3, top - 5, w + 6, 7, roof, INK, OW))
    # upper windows
    n = max(1, int(w // 30))
    gap = w / n
    for i in range(n):
        wx = x + gap * i + gap / 2 - 8
        it.append(window(wx, top + 10, 16, 18, win_glass, WHITE, True, "#f7a3b5" if i % 2 else None))
    # shop front
    fy = ground - 40
    if awning:
        stripes = max(4, int(w // 9))
        sw = (w + 6) / stripes
        for i in range(stripes):
            it.append(path("M%s %s h%s v9 q%s 4 %s 0 z" % (f(x - 3 + i * sw), f(fy - 6), f(sw), f(-sw / 2), f(-sw)),
                           awning if i % 2 == 0 else WHITE, INK, 1.2))
    if sign:
        it.append(rect(x + 6, fy - 17, w - 12, 10, sign_col, INK, 1.6, rx=2))
        it.append(text(sign, x + w / 2, fy - 14.6, 5.4, WHITE, 1.3, anchor="middle"))
    it.append(rect(x + 6, fy + 6, w * 0.5 - 6, 30, win_glass, INK, 1.6))
    it.append(path("M%s %s l8 -8" % (f(x + 10), f(fy + 20)), None, "#e9f8ff", 1.6))
    it.append(rect(x + w * 0.62, fy + 4, w * 0.3, 36, door_col, INK, 1.6))
    it.append(circle(x + w * 0.62 + 4, fy + 24, 1.4, "#ffd93b"))
    return "\n".join(it)


def town():
    rng = random.Random(4)
    W, H = 640, 139
    it = [sky(W, H, "#8fd3f5", "#e6f6fc")]
    it += [cloud(150, 18, 0.9), cloud(420, 14, 1.0)]
    ground = 114
    # a row of houses and shops, back to back
    it.append(shop(-4, 86, 88, ground, "#f2c95c", "#9c3d2c", "#e5372c", "BAKERY"))
    it.append(shop(82, 70, 100, ground, "#8cc7e8", "#4d5f7a", None, None, door_col="#c4473a", gable=True))
    it.append(shop(152, 96, 82, ground, "#f29c8a", "#6d4c8c", "#3aa05a", "TOYS", sign_col="#6d4c8c"))
    it.append(shop(248, 74, 104, ground, "#f6e7bf", "#9c3d2c", None, None, door_col="#2f8a4a", gable=True))
    it.append(shop(322, 100, 86, ground, "#b7e08a", "#4d5f7a", "#2f6fb5", "CAFE", sign_col="#c4473a"))
    it.append(shop(422, 76, 96, ground, "#d8b3e8", "#9c3d2c", None, None, door_col="#3a6ea5", gable=True))
    it.append(shop(498, 90, 84, ground, "#ffd98a", "#4d5f7a", "#f28c1d", "BOOKS", sign_col="#2f5d8a"))
    it.append(shop(588, 60, 98, ground, "#9fd0c4", "#9c3d2c", None, None, door_col="#c4473a", gable=True))
    # café tables and a bread-loaf on the bakery window
    it.append(ellipse(30, 96, 10, 4, "#d9893a", INK, 1.2))
    it.append(path("M24 96 l3 -3 M30 96 l3 -3", None, "#a8652a", 1.0))
    # pavement and kerb
    it.append(rect(0, ground, 640, 25, "#c9ccd3", INK, OW))
    for x in range(0, 640, 32):
        it.append(line(x + 16, ground + 2, x + 10, 128, "#a9adb6", 1.3))
    it.append(line(0, 124, 640, 124, "#a9adb6", 1.3))
    it.append(rect(0, 132, 640, 8, "#8f939c", INK, 1.5))
    # lamp posts, a planter tree, a red post box
    for x in (150, 395, 590):
        it.append(lamp_post(x, 128, 56))
    it.append(round_tree(250, 122, 58, "#5cb84e", "#3f9138"))
    it.append(rect(242, 114, 16, 10, "#b5563f", INK, 1.5))
    it.append(rect(470, 106, 12, 20, "#e5372c", INK, 1.6, rx=3))
    it.append(rect(472, 111, 8, 2, INK))
    it.append(path("M60 118 l3 -2 l3 2", None, "#7a8190", 1.0))
    # a few pigeons' worth of detail on the kerb
    it.append(ellipse(330, 127, 5, 3.4, "#8c93a6", INK, 1.2))
    it.append(circle(334, 123.6, 2.4, "#8c93a6", INK, 1.2))
    it.append(path("M336.2 123.8 l2 0.6 l-2 0.8 z", "#f59a23"))
    return W, H, "\n".join(it)


# --- indoor strips --------------------------------------------------------------
def floorboards(y0, y1, w, col, joint, seed):
    rng = random.Random(seed)
    it = [rect(0, y0, w, y1 - y0, col, INK, OW)]
    rows = 3
    hh = (y1 - y0) / rows
    for r in range(rows):
        y = y0 + r * hh
        if r:
            it.append(line(0, y, w, y, joint, 1.4))
        x = rng.uniform(-60, 0)
        while x < w:
            x += rng.uniform(70, 130)
            it.append(line(x, y + 1, x, y + hh - 1, joint, 1.4))
    return "\n".join(it)


def jar(x, base, w, h, glass, lid, fill_col=None, label=None):
    it = []
    if fill_col:
        it.append(rect(x + 1.5, base - h * 0.75, w - 3, h * 0.75 - 1.5, fill_col))
    it.append(rect(x, base - h, w, h, glass, INK, 1.6, rx=3, extra='fill-opacity="0.55"'))
    it.append(rect(x - 1, base - h - 4, w + 2, 5, lid, INK, 1.4, rx=1.5))
    if label:
        it.append(rect(x + 2.5, base - h * 0.6, w - 5, h * 0.3, label, INK, 1.0))
    return "\n".join(it)


def crate(x, y, w, h, col=WOOD_LIGHT):
    return "\n".join([rect(x, y, w, h, col, INK, OW),
                      line(x + 2, y + 2, x + w - 2, y + h - 2, WOOD, 2.2),
                      rect(x + 3, y + 3, w - 6, h - 6, "none", WOOD, 1.6)])


def sack(x, base, w, h, col="#cdb383"):
    return "\n".join([
        path("M%s %s q%s %s %s %s l%s %s q%s %s %s %s l%s %s q%s %s %s %s z" % (
            f(x), f(base), f(-w * 0.1), f(-h * 0.6), f(w * 0.18), f(-h * 0.85),
            f(-w * 0.05), f(-h * 0.15), f(w * 0.22), f(-w * 0.05), f(w * 0.44), f(0),
            f(-w * 0.05), f(h * 0.15), f(w * 0.28), f(h * 0.25), f(w * 0.18), f(h * 0.85)), col, INK, OW),
        line(x + w * 0.3, base - h * 0.8, x + w * 0.62, base - h * 0.8, "#8a6a3e", 2.0)])


def cobweb(x, y, r, flip=False):
    s = -1 if flip else 1
    it = []
    for a in (0, 30, 60, 90):
        rad = math.radians(a)
        it.append(line(x, y, x + s * math.cos(rad) * r, y + math.sin(rad) * r, "#cfcfcf", 1.0))
    for k in (0.35, 0.65, 0.95):
        pts = []
        for a in (0, 30, 60, 90):
            rad = math.radians(a)
            pts.append((x + s * math.cos(rad) * r * k, y + math.sin(rad) * r * k))
        d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
        for (px, py) in pts[1:]:
            d += " Q%s %s %s %s" % (f((x + px) / 2 + s * 2), f((y + py) / 2 + 2), f(px), f(py))
        it.append(path(d, None, "#cfcfcf", 0.9))
    return "\n".join(it)


def komorka():
    """The chamber: a small dark storeroom."""
    W, H = 640, 238
    floor = 212
    it = [rect(0, 0, W, H, "#4a3b33")]
    # dim vertical planks
    for x in range(0, W, 32):
        it.append(rect(x, 0, 32, floor, "#5a4639" if (x // 32) % 2 else "#54423a", INK, 1.2))
        it.append(circle(x + 16, 30, 1.2, "#3a2c24"))
        it.append(circle(x + 16, 180, 1.2, "#3a2c24"))
    # a small window with a moonlit sky
    it.append(rect(56, 22, 64, 50, "#6b5344", INK, OW))
    it.append(rect(62, 28, 52, 38, "#2a3a66", INK, 1.4))
    it.append(circle(98, 40, 6, "#f3e9b0"))
    it.append(circle(101, 38, 5, "#2a3a66"))
    for sx, sy in [(70, 36), (80, 56), (106, 58), (74, 48)]:
        it.append(circle(sx, sy, 1.0, "#f3e9b0"))
    it.append(line(88, 28, 88, 66, "#6b5344", 3))
    it.append(line(62, 47, 114, 47, "#6b5344", 3))
    # a pale shaft of moonlight
    it.append(path("M62 72 L114 72 L200 %d L100 %d Z" % (floor, floor), "#8c8fb0", extra='fill-opacity="0.18"'))
    # shelves: the middle of the upper shelf is kept clear for the honey
    for y in (86, 150):
        it.append(rect(168, y, 312, 7, "#7a5a3e", INK, OW))
        for bx in (180, 460):
            it.append(path("M%d %d v14 l10 -14 z" % (bx, y + 7), "#6b4e36", INK, 1.4))
    jars = [(176, 22, 26, "#d9e6e8", "#b8452f", "#c0392b", "#f3e6c4"),
              (206, 18, 20, "#d9e6e8", "#3a6ea5", "#f2a516", None),
              (232, 24, 30, "#d9e6e8", "#6b8f3a", "#8fb54a", "#f3e6c4"),
              (262, 16, 18, "#d9e6e8", "#b8452f", "#7a2e52", None),
              (284, 20, 24, "#d9e6e8", "#7a5a3e", "#d99a3a", None),
              (356, 20, 26, "#d9e6e8", "#3a6ea5", "#b0405a", "#f3e6c4"),
              (384, 18, 20, "#d9e6e8", "#b8452f", "#e8d9a0", None),
              (410, 22, 28, "#d9e6e8", "#6b8f3a", "#5a8f3a", "#f3e6c4"),
              (440, 16, 18, "#d9e6e8", "#7a5a3e", "#c0392b", None)]
    for x, w, h, glass, lid, content, label in jars:
        it.append(jar(x, 86, w, h, glass, lid, content, label))
    it.append(crate(180, 112, 46, 38, "#a8804f"))
    it.append(crate(232, 122, 36, 28, "#b58a56"))
    it.append(rect(280, 128, 60, 22, "#c8a06a", INK, OW))      # a shoe box
    it.append(rect(278, 124, 64, 6, "#b38c58", INK, 1.6))
    it.append(crate(350, 108, 52, 42, "#a8804f"))
    it.append(rect(410, 132, 56, 18, "#6d7fa8", INK, OW, rx=2))   # a tin
    it.append(rect(408, 128, 60, 6, "#56668a", INK, 1.6, rx=2))
    # floor and the things on it
    it.append(floorboards(floor, H, W, "#5e4432", "#3f2d22", 3))
    it.append(sack(14, floor + 4, 54, 56))
    it.append(sack(58, floor + 6, 46, 44, "#bda273"))
    it.append(crate(500, 150, 66, 62, "#9b7548"))
    it.append(crate(572, 166, 54, 46, "#a8804f"))
    it.append(crate(520, 106, 44, 44, "#b58a56"))
    # a broom leaning on the wall
    it.append(line(146, 96, 128, 204, "#b5894f", 4.5))
    it.append(line(146, 96, 128, 204, INK, 1.0, 'stroke-opacity="0.5"'))
    it.append(path("M116 222 L124 196 L136 198 L140 224 Z", "#d9b65a", INK, OW))
    it.append(cobweb(640, 0, 52, flip=True))
    it.append(cobweb(0, 0, 40))
    # hanging rope of onions
    it.append(line(604, 0, 604, 60, "#b59a6a", 1.6))
    for i, y in enumerate((26, 38, 50, 62)):
        it.append(ellipse(604 + (4 if i % 2 else -4), y, 5, 6, "#c98a3a", INK, 1.2))
    # the whole room sits in shadow
    it.append(rect(0, 0, W, H, "#120a20", extra='fill-opacity="0.22"'))
    return W, H, "\n".join(it)


def door(x, y, w, h, col="#b0703a", knob=True, panels=True):
    it = [rect(x - 4, y - 4, w + 8, h + 4, "#f3ede1", INK, OW)]
    it.append(rect(x, y, w, h, col, INK, OW))
    if panels:
        it.append(rect(x + 7, y + 8, w - 14, h * 0.36, "none", INK, 1.4))
        it.append(rect(x + 7, y + h * 0.5, w - 14, h * 0.42, "none", INK, 1.4))
    if knob:
        it.append(circle(x + w - 9, y + h * 0.48, 3, "#ffd93b", INK, 1.3))
    return "\n".join(it)


def korytarz():
    """The corridor: long hallway with doors and a mouse hole on the left."""
    W, H = 640, 238
    floor = 212
    it = [rect(0, 0, W, H, "#f3dfae")]
    # striped wallpaper above the dado rail
    for x in range(0, W, 20):
        it.append(rect(x, 0, 8, 132, "#ead091"))
        it.append(circle(x + 14, 40, 1.6, "#d9a85a"))
        it.append(circle(x + 14, 100, 1.6, "#d9a85a"))
    it.append(rect(-2, 0, W + 4, 10, "#e7c98a", INK, OW))             # cornice
    # wainscot
    it.append(rect(-2, 132, W + 4, 70, "#b57a44", INK, OW))
    for x in range(8, W, 56):
        it.append(rect(x, 142, 44, 50, "#a86d3a", INK, 1.4))
    it.append(rect(-2, 128, W + 4, 7, "#8c5a2e", INK, OW))            # dado rail
    it.append(rect(-2, 198, W + 4, 14, "#7a4a22", INK, OW))           # skirting
    # doors
    it.append(door(150, 40, 62, 158, "#c47f3e"))
    it.append(door(420, 40, 62, 158, "#4f7fb0"))
    it.append(rect(420, 40, 62, 158, "none", INK, OW))
    # pictures on the wall: a honey pot still life and a forest
    it.append(rect(270, 44, 62, 48, "#d9a441", INK, OW))
    it.append(rect(276, 50, 50, 36, "#e8f2d8", INK, 1.4))
    it.append(path("M288 84 q-6 -16 6 -20 h14 q12 4 6 20 z", "#f2a516", INK, 1.4))
    it.append(rect(292, 60, 18, 5, "#e04a3a", INK, 1.2))
    it.append(rect(540, 52, 54, 40, "#7a4a22", INK, OW))
    it.append(rect(545, 57, 44, 30, "#bfe3f2", INK, 1.2))
    it.append(path("M545 87 L560 66 L572 80 L580 70 L589 87 Z", "#4fae45", INK, 1.2))
    it.append(circle(582, 63, 3, "#ffd93b"))
    # wall lamps
    for x in (104, 366, 512):
        it.append(rect(x - 3, 70, 6, 16, "#c9a34a", INK, 1.4))
        it.append(path("M%d 70 l-9 -18 h18 z" % x, "#fff1b0", INK, 1.6))
    # the mouse hole, right down at the floor on the left
    it.append(path("M18 %d V186 Q34 166 50 186 V%d Z" % (floor, floor), INK))
    it.append(path("M22 %d V188 Q34 172 46 188" % floor, None, "#3d2a1a", 1.6))
    # floorboards with a runner
    it.append(floorboards(floor, H, W, "#c08a52", "#8c5a2e", 7))
    it.append(rect(110, 220, 420, 14, "#b83a3a", INK, 1.6))
    it.append(rect(116, 223, 408, 8, "none", "#f2c14e", 1.4))
    return W, H, "\n".join(it)


def stone_wall(w, h, seed, base="#9a9288", light="#b1a99e", dark="#7f776e"):
    rng = random.Random(seed)
    it = [rect(0, 0, w, h, "#6b645c")]
    y = -4
    row = 0
    while y < h:
        rh = rng.uniform(20, 26)
        x = -rng.uniform(0, 30)
        while x < w:
            bw = rng.uniform(34, 56)
            col = rng.choice([base, base, light, dark])
            it.append(rect(x + 1.5, y + 1.5, bw - 3, rh - 3, col, INK, 1.5, rx=5))
            x += bw
        y += rh
        row += 1
    return "\n".join(it)


def barrel(x, base, w, h, lying=False):
    it = []
    if lying:
        cx, cy = x + w / 2, base - h / 2
        it.append(rect(x, base - h, w, h, "#a8652f", INK, OW, rx=h * 0.3))
        for dx in (0.22, 0.78):
            it.append(line(x + w * dx, base - h + 1, x + w * dx, base - 1, "#4a4f5a", 3))
        it.append(ellipse(x + w - 2, cy, h * 0.22, h * 0.5 - 1, "#c98b4c", INK, OW))
        it.append(ellipse(x + w - 2, cy, h * 0.1, h * 0.28, "none", "#8a5a2e", 1.2))
        it.append(rect(x + w - 5, cy - 2, 8, 4, "#7a4a22", INK, 1.0))
        return "\n".join(it)
    it.append(path("M%s %s Q%s %s %s %s H%s Q%s %s %s %s Z" % (
        f(x + w * 0.1), f(base), f(x - w * 0.08), f(base - h / 2), f(x + w * 0.1), f(base - h),
        f(x + w * 0.9), f(x + w * 1.08), f(base - h / 2), f(x + w * 0.9), f(base)), "#a8652f", INK, OW))
    for k in (0.2, 0.8):
        it.append(line(x + w * 0.02, base - h * k, x + w * 0.98, base - h * k, "#4a4f5a", 3))
    for k in (0.35, 0.65):
        it.append(line(x + w * k, base - h + 2, x + w * k, base - 2, "#8a5a2e", 1.2))
    it.append(ellipse(x + w / 2, base - h, w * 0.4, 3, "#c98b4c", INK, 1.4))
    return "\n".join(it)


def piwnica():
    """The cellar: stone walls, barrels and the stairs up to the house."""
    W, H = 640, 238
    floor = 214
    it = [stone_wall(W, floor, 21)]
    # the heavy door out of the cellar (its keyhole is a separate picture)
    it.append(path("M322 %d V58 Q362 20 402 58 V%d Z" % (floor, floor), "#5f5a55", INK, OW))
    it.append(path("M330 %d V62 Q362 30 394 62 V%d Z" % (floor, floor), "#8c5a2e", INK, OW))
    for x in (346, 362, 378):
        it.append(line(x, 46 if x == 362 else 50, x, floor - 1, "#6b4222", 1.6))
    for y in (78, 182):
        it.append(rect(330, y, 64, 7, "#4a4f5a", INK, 1.4))
        it.append(circle(336, y + 3.5, 1.4, "#9aa0ab"))
        it.append(circle(388, y + 3.5, 1.4, "#9aa0ab"))
    it.append(circle(374, 128, 5, "none", "#3a3d45", 2.2))
    # flagstone floor
    it.append(rect(0, floor, W, H - floor, "#7d766d", INK, OW))
    for x in range(0, W, 46):
        it.append(line(x + 10, floor + 1, x, H, "#5f5850", 1.4))
    it.append(line(0, 226, W, 226, "#5f5850", 1.4))
    # the stairs climb up to the house on the left
    steps = 9
    sx0, sx1 = 12, 240
    stw = (sx1 - sx0) / steps
    sth = floor / steps
    pts = [(sx0, floor)]
    for i in range(steps):
        x = sx0 + i * stw
        y = floor - (i + 1) * sth
        pts += [(x, y), (x + stw, y)]
    pts += [(sx1, floor)]
    it.append(poly(pts, "#5b3d22", INK, OW))
    for i in range(steps):
        x = sx0 + i * stw
        y = floor - (i + 1) * sth
        it.append(rect(x - 2, y, stw + 4, 6, "#b0753e", INK, 1.6))
        it.append(rect(x, y + 6, stw, sth - 6, "#8a5a2e", INK, 1.2))
    # stringer and rail
    it.append(line(sx0 + 8, floor, sx1 + 8, 0, "#7a4a22", 7))
    it.append(line(sx0 + 8, floor, sx1 + 8, 0, INK, 1.2))
    for i in range(1, steps, 2):
        x = sx0 + i * stw + stw / 2
        y = floor - (i + 1) * sth
        it.append(line(x, y, x, y - 34, "#7a4a22", 3))
    it.append(line(sx0 + 10, floor - 52, sx1 + 40, -20, "#9a6233", 4.5))
    # a shelf with preserves
    it.append(rect(430, 86, 150, 6, "#7a5a3e", INK, OW))
    for i, (c, l) in enumerate([("#c0392b", "#f3e6c4"), ("#f2a516", None), ("#6b8f3a", "#f3e6c4"),
                                ("#7a2e52", None), ("#d99a3a", "#f3e6c4"), ("#c0392b", None)]):
        it.append(jar(438 + i * 23, 86, 16, 20, "#d9e6e8", "#7a5a3e", c, l))
    # barrels: a rack of lying ones and two standing
    it.append(rect(440, 172, 186, 8, "#6b4222", INK, OW))
    it.append(rect(446, 180, 8, floor - 180, "#6b4222", INK, 1.4))
    it.append(rect(612, 180, 8, floor - 180, "#6b4222", INK, 1.4))
    for i in range(3):
        it.append(barrel(444 + i * 60, 172, 58, 44, lying=True))
    it.append(barrel(258, floor, 46, 58))
    it.append(barrel(410, floor, 40, 50))
    it.append(sack(470, floor, 44, 28, "#bda273"))
    it.append(sack(520, floor, 48, 30))
    for x, y in [(484, 208), (494, 212), (533, 209)]:
        it.append(ellipse(x, y, 4, 3, "#c9a15a", INK, 1.0))
    # a bare bulb on a wire
    it.append(line(560, 0, 560, 30, INK, 1.4))
    it.append(rect(556, 28, 8, 6, "#7a7f8a", INK, 1.2))
    it.append(circle(560, 40, 7, "#fff3a8", INK, 1.6))
    it.append(circle(560, 40, 16, "#fff3a8", extra='fill-opacity="0.25"'))
    it.append(cobweb(640, 0, 44, flip=True))
    # a cellar is a gloomy place
    it.append(rect(0, 0, W, H, "#101830", extra='fill-opacity="0.12"'))
    return W, H, "\n".join(it)


def kuchnia():
    """The kitchen: cupboards, stove, table and a high shelf at the right."""
    W, H = 640, 238
    floor = 206
    it = [rect(0, 0, W, H, "#fbeeb8")]
    # wallpaper dots
    for y in range(14, 200, 24):
        for x in range(10 + (y // 24 % 2) * 12, W, 24):
            it.append(circle(x, y, 1.6, "#f2d27a"))
    # tiles behind the worktop
    it.append(rect(0, 92, 300, 56, "#e6f2f7", INK, OW))
    for x in range(0, 300, 14):
        it.append(line(x, 92, x, 148, "#a9c8d6", 1.0))
    for y in range(92, 148, 14):
        it.append(line(0, y, 300, y, "#a9c8d6", 1.0))
    # wall cupboards
    for x in (8, 80):
        it.append(rect(x, 14, 68, 64, "#79b3d9", INK, OW))
        it.append(rect(x + 6, 20, 26, 52, "#8fc3e3", INK, 1.4))
        it.append(rect(x + 36, 20, 26, 52, "#8fc3e3", INK, 1.4))
        it.append(circle(x + 29, 48, 2, "#ffd93b", INK, 1.0))
        it.append(circle(x + 39, 48, 2, "#ffd93b", INK, 1.0))
    # hood over the stove
    it.append(path("M186 64 H266 L256 40 H196 Z", "#c4cad3", INK, OW))
    it.append(rect(214, 0, 24, 40, "#c4cad3", INK, OW))
    # worktop and base cupboards
    it.append(rect(0, 148, 180, floor - 148, "#79b3d9", INK, OW))
    it.append(rect(-2, 142, 184, 8, "#d9a86a", INK, OW))
    for x in (8, 66, 124):
        it.append(rect(x, 158, 48, 42, "#8fc3e3", INK, 1.4))
        it.append(rect(x + 18, 164, 12, 3, "#ffd93b", INK, 0.8))
    # sink with tap
    it.append(rect(28, 138, 56, 6, "#c4cad3", INK, 1.4))
    it.append(path("M56 138 V122 H66 V128", None, "#9aa3b0", 3))
    it.append(path("M56 138 V122 H66 V128", None, INK, 0.8))
    # stove with a pot
    it.append(rect(186, 120, 80, floor - 120, WHITE, INK, OW))
    it.append(rect(194, 144, 64, 50, "#3d3f46", INK, 1.6))
    it.append(rect(200, 150, 52, 30, "#ff9a3b", INK, 1.2, extra='fill-opacity="0.45"'))
    it.append(rect(200, 136, 52, 4, "#9aa3b0", INK, 1.0))
    for x in (200, 216, 236, 252):
        it.append(circle(x, 129, 3, "#3d3f46", INK, 1.0))
    it.append(rect(184, 116, 84, 6, "#3d3f46", INK, 1.6))
    it.append(path("M198 116 V96 Q198 92 202 92 H234 Q238 92 238 96 V116 Z", "#e04a3a", INK, OW))
    it.append(rect(194, 88, 48, 5, "#c4473a", INK, 1.6, rx=2))
    it.append(rect(213, 82, 10, 6, INK, rx=2))
    for x in (206, 218, 230):
        it.append(path("M%d 80 q-4 -8 0 -14 q4 -6 0 -12" % x, None, WHITE, 1.6))
    # a window with curtains
    it.append(window(300, 26, 74, 66, "#bfe8f7", WHITE, True, "#f28c8c"))
    it.append(rect(292, 18, 90, 5, "#b5563f", INK, 1.4, rx=2))
    it.append(path("M310 90 h12 v-8 q-6 -10 -12 0 z", "#4fae45", INK, 1.2))   # a pot plant
    it.append(rect(312, 86, 8, 6, "#c4473a", INK, 1.0))
    # clock
    it.append(circle(430, 40, 15, WHITE, "#c4473a", 3.5))
    it.append(circle(430, 40, 15, "none", INK, 1.0))
    it.append(line(430, 40, 430, 30, INK, 2))
    it.append(line(430, 40, 437, 43, INK, 2))
    # table with a checked cloth and two chairs
    it.append(rect(308, 172, 6, floor - 168, WOOD, INK, 1.6))
    it.append(rect(426, 172, 6, floor - 168, WOOD, INK, 1.6))
    it.append(path("M296 152 H444 L450 178 H290 Z", "#f25c5c", INK, OW))
    for x in range(300, 444, 12):
        it.append(line(x, 152, x - 3, 178, WHITE, 2.4))
    it.append(rect(290, 176, 160, 4, "#d94a4a", INK, 1.2))
    it.append(path("M352 152 q0 -12 16 -12 q16 0 16 12 z", HONEY_LIGHT, INK, 1.4))   # a bread loaf
    it.append(path("M360 144 l4 4 M368 142 l4 4 M376 144 l3 3", None, "#d9a441", 1.2))
    it.append(ellipse(410, 150, 12, 3, WHITE, INK, 1.4))
    it.append(path("M404 150 q6 -9 12 0", "#ffd93b", INK, 1.0))
    for cx, flip in ((276, 1), (466, -1)):
        it.append(rect(cx - 12, 168, 24, 5, WOOD_LIGHT, INK, 1.6))
        it.append(line(cx - 9, 172, cx - 9, floor, WOOD, 3))
        it.append(line(cx + 9, 172, cx + 9, floor, WOOD, 3))
        back = cx - 12 if flip == 1 else cx + 12
        it.append(rect(back - 3.5, 118, 7, 52, WOOD_LIGHT, INK, 1.6, rx=3))
        it.append(line(back, 128, back, 160, WOOD, 1.4))
    # the high shelf at the right, its middle left free for the cheese
    it.append(rect(470, 64, 172, 8, "#a86a32", INK, OW))
    for bx in (486, 620):
        it.append(path("M%d 72 v22 l16 -22 z" % bx, "#8c5a2e", INK, 1.6))
    it.append(path("M480 64 v-20 q0 -6 6 -6 h6 q6 0 6 6 v20 z", "#79b3d9", INK, 1.6))      # a jug
    it.append(path("M498 46 q8 2 0 12", None, INK, 1.6))
    it.append(rect(596, 38, 16, 26, "#e6f2f7", INK, 1.6, rx=2))                             # flour tin
    it.append(rect(594, 34, 20, 5, "#c4473a", INK, 1.2, rx=2))
    it.append(ellipse(628, 52, 8, 12, WHITE, INK, 1.4))                                      # a plate on edge
    it.append(ellipse(628, 52, 4.5, 7, "none", "#79b3d9", 1.4))
    # hanging pans
    it.append(rect(540, 110, 90, 4, "#9aa3b0", INK, 1.2))
    for x, r in ((556, 12), (588, 10), (616, 8)):
        it.append(line(x, 114, x, 124, INK, 1.2))
        it.append(circle(x, 124 + r, r, "#b0603a", INK, 1.6))
    # floor tiles
    it.append(rect(0, floor, W, H - floor, "#f3ede1", INK, OW))
    for i, x in enumerate(range(0, W, 32)):
        for j, y in enumerate(range(floor, H, 16)):
            if (i + j) % 2 == 0:
                it.append(rect(x, y, 32, 16, "#c4473a"))
    it.append(rect(0, floor, W, H - floor, "none", INK, OW))
    return W, H, "\n".join(it)


ALL = {
    "park.svg": park, "school.svg": school, "farm.svg": farm, "town.svg": town,
    "komorka.svg": komorka, "korytarz.svg": korytarz, "piwnica.svg": piwnica, "kuchnia.svg": kuchnia,
}
