"""Bamso himself: the side view used for standing and walking, and the
front view used by the program icon and the About animation.

The side view is modelled facing left in a 100-unit tall space with the
ground at y = 100; every picture is then fitted into its exact pixel box
(feet on the bottom edge, ear tips on the top edge).  Facing right is the
mirror image."""

import math
from svgkit import (INK, FUR, FUR_DARK, FUR_LIGHT, EAR_PINK, CHEEK, HONEY, HONEY_LIGHT,
                    HONEY_DARK, WHITE, f, circle, ellipse, path, line, capsule, group, rect, rot)

OUT_W = 2.6          # outline width in model units (about 1.9 px once fitted)
SCARF = "#d8342c"
SCARF_DARK = "#a8221c"


class Box:
    def __init__(self):
        self.x0 = self.y0 = 1e9
        self.x1 = self.y1 = -1e9

    def add(self, x0, y0, x1, y1):
        self.x0, self.y0 = min(self.x0, x0), min(self.y0, y0)
        self.x1, self.y1 = max(self.x1, x1), max(self.y1, y1)

    def circle(self, cx, cy, r):
        self.add(cx - r, cy - r, cx + r, cy + r)

    def ellipse(self, cx, cy, rx, ry, deg=0.0):
        a = math.radians(deg)
        hw = math.sqrt((rx * math.cos(a)) ** 2 + (ry * math.sin(a)) ** 2)
        hh = math.sqrt((rx * math.sin(a)) ** 2 + (ry * math.cos(a)) ** 2)
        self.add(cx - hw, cy - hh, cx + hw, cy + hh)


def _limb_end(x, y, angle, length):
    """Angle in degrees, 0 = straight down, positive = swung forward (to the left)."""
    a = math.radians(angle)
    return x - length * math.sin(a), y + length * math.cos(a)


def side_bear(pose):
    """Returns (svg items, Box) for a pose dict, model facing left."""
    bob = pose.get("bob", 0.0)
    items, box = [], Box()
    ow = OUT_W
    half = ow / 2

    hip_y = 74 + bob
    near_hip = (53, hip_y)
    far_hip = (58, hip_y - 1)
    near_sh = (50, 50 + bob)
    far_sh = (56, 49 + bob)

    def leg(hip, limb, colour):
        ang, length, tilt = limb
        ax, ay = _limb_end(hip[0], hip[1], ang, length)
        out = [capsule(hip[0], hip[1], ax, ay, 7.0, colour, INK, ow)]
        fx, fy = ax - 3.2, ay
        fx, fy = rot(fx, fy, ax, ay, tilt)
        out.append(ellipse(fx, fy, 8.8, 5.0, colour, INK, ow,
                           'transform="rotate(%s %s %s)"' % (f(tilt), f(fx), f(fy))))
        box.add(min(hip[0], ax) - 7 - half, min(hip[1], ay) - 7 - half,
                max(hip[0], ax) + 7 + half, max(hip[1], ay) + 7 + half)
        box.ellipse(fx, fy, 8.8 + half, 5.0 + half, tilt)
        return out

    def arm(sh, ang, colour, paw):
        ex, ey = _limb_end(sh[0], sh[1], ang, 17.0)
        out = [capsule(sh[0], sh[1], ex, ey, 5.2, colour, INK, ow)]
        out.append(circle(ex, ey, 3.0, paw))
        box.add(min(sh[0], ex) - 5.2 - half, min(sh[1], ey) - 5.2 - half,
                max(sh[0], ex) + 5.2 + half, max(sh[1], ey) + 5.2 + half)
        return out

    # far side first, it is partly hidden by the body
    items += arm(far_sh, pose["far_arm"], FUR_DARK, "#b98a55")
    items += leg(far_hip, pose["far_leg"], FUR_DARK)
    near_leg = leg(near_hip, pose["near_leg"], FUR)
    # stubby tail
    items.append(circle(77, 66 + bob, 5.0, FUR, INK, ow))
    box.circle(77, 66 + bob, 5 + half)
    # body and tummy
    items.append(ellipse(56, 61 + bob, 20.5, 21.0, FUR, INK, ow))
    box.ellipse(56, 61 + bob, 20.5 + half, 21 + half)
    items.append(ellipse(47.5, 64 + bob, 10.5, 13.5, FUR_LIGHT))
    # the near haunch: a round thigh over the body so the leg reads as attached
    items += near_leg
    items.append(circle(near_hip[0] + 1, near_hip[1] - 3, 9.5, FUR, INK, ow))
    # red neckerchief, knot fluttering behind the neck
    flap = pose.get("flap", 0.0)
    items.append(path("M60 %s L73 %s L66 %s Z" % (f(41 + bob), f(47 + bob + flap), f(50 + bob + flap * 0.6)),
                      SCARF_DARK, INK, ow * 0.8))
    items.append(ellipse(50, 44.5 + bob, 14.5, 4.6, SCARF, INK, ow * 0.9))
    box.add(35 - half, 39 + bob, 74, 51 + bob + flap)

    # head
    tilt = pose.get("head_tilt", 0.0)
    hx, hy = 45, 26 + bob
    head = []
    hb = Box()
    head.append(circle(41, 11.5 + bob, 6.0, FUR_DARK, INK, ow))          # far ear
    hb.circle(41, 11.5 + bob, 6 + half)
    head.append(circle(hx, hy, 17.5, FUR, INK, ow))
    hb.circle(hx, hy, 17.5 + half)
    head.append(circle(53.5, 11 + bob, 6.8, FUR, INK, ow))                # near ear
    head.append(circle(53.0, 11.8 + bob, 3.6, EAR_PINK))
    hb.circle(53.5, 11 + bob, 6.8 + half)
    head.append(ellipse(29.5, 31.5 + bob, 11.0, 8.2, FUR_LIGHT, INK, ow))  # snout
    hb.ellipse(29.5, 31.5 + bob, 11 + half, 8.2 + half)
    head.append(ellipse(20.0, 28.3 + bob, 4.4, 3.4, INK))                  # nose
    head.append(ellipse(19.2, 27.2 + bob, 1.5, 0.9, "#8a6a58"))
    hb.ellipse(20, 28.3 + bob, 4.4, 3.4)
    head.append(path("M22.5 %s Q27 %s 32 %s" % (f(35.2 + bob), f(38.8 + bob), f(35.8 + bob)),
                     None, INK, 1.8))                                       # smile
    head.append(ellipse(44.5, 32.5 + bob, 3.4, 2.2, CHEEK))               # blush
    if pose.get("blink"):
        head.append(path("M35.5 %s Q38.5 %s 41.5 %s" % (f(22.5 + bob), f(24.5 + bob), f(22.5 + bob)),
                         None, INK, 1.8))
    else:
        head.append(ellipse(38.5, 21.8 + bob, 2.5, 3.2, INK))             # eye
        head.append(circle(37.7, 20.6 + bob, 0.95, WHITE))
    head.append(path("M35 %s Q38.5 %s 42 %s" % (f(16.2 + bob), f(14.2 + bob), f(15.8 + bob)),
                     None, INK, 1.5))                                       # brow
    if tilt:
        items.append(group(head, "rotate(%s %s %s)" % (f(tilt), f(hx), f(hy + 10))))
        # generous box for a tilted head
        pad = abs(tilt) * 0.5
        box.add(hb.x0 - pad, hb.y0 - pad, hb.x1 + pad, hb.y1 + pad)
    else:
        items += head
        box.add(hb.x0, hb.y0, hb.x1, hb.y1)

    items += arm(near_sh, pose["near_arm"], FUR, FUR_LIGHT)
    return items, box


def fit_side(pose, w, h, mirror=False):
    """Bear body for a w x h picture: fills the height exactly, centred across."""
    items, box = side_bear(pose)
    bw, bh = box.x1 - box.x0, box.y1 - box.y0
    sy = h / bh
    sx = sy
    if bw * sx > w:
        sx = w / bw      # squeeze a little rather than clip a paw
    tx = (w - bw * sx) / 2 - box.x0 * sx
    ty = -box.y0 * sy
    g = group(items, "translate(%s %s) scale(%s %s)" % (f(tx), f(ty), "%.4f" % sx, "%.4f" % sy))
    if mirror:
        g = group([g], "translate(%d 0) scale(-1 1)" % w)
    return g


# Walk cycle, model facing left.  Legs: (angle, length, foot tilt); angles
# are positive when swung forward.  Phase 0 contact, 1 down, 2 passing/up,
# 3 contact on the other leg, 4 down, 5 passing/up (nearly standing).
STAND = dict(bob=0, near_leg=(3, 21, 0), far_leg=(-3, 21, 0), near_arm=-4, far_arm=4)
WALK = [
    dict(bob=0.0, near_leg=(33, 22.5, -8), far_leg=(-31, 22.5, 18), near_arm=-40, far_arm=38, flap=2.5),
    dict(bob=2.4, near_leg=(17, 20.5, 0), far_leg=(-38, 18.0, 30), near_arm=-24, far_arm=22, flap=3.5),
    dict(bob=-0.8, near_leg=(-2, 21.5, 0), far_leg=(14, 13.5, -10), near_arm=-6, far_arm=6, flap=1.5),
    dict(bob=0.0, near_leg=(-31, 22.5, 18), far_leg=(33, 22.5, -8), near_arm=38, far_arm=-40, flap=2.5),
    dict(bob=2.4, near_leg=(-38, 18.0, 30), far_leg=(17, 20.5, 0), near_arm=22, far_arm=-24, flap=3.5),
    dict(bob=-0.4, near_leg=(9, 16.5, -5), far_leg=(-2, 21.5, 0), near_arm=4, far_arm=-4, flap=1.0),
]


# --- front view ---------------------------------------------------------------
def face(cx, cy, r, detail=1, blink=False, wink=False, open_mouth=False, ink_w=None):
    """Bamso's face seen from the front, head radius r, centred at (cx, cy)."""
    k = r / 20.0
    ow = ink_w if ink_w is not None else max(1.0, 2.4 * k)
    it = []
    for side in (-1, 1):
        ex, ey = cx + side * 14.5 * k, cy - 14.5 * k
        it.append(circle(ex, ey, 7.6 * k, FUR, INK, ow))
        it.append(circle(ex + side * -0.4 * k, ey + 0.6 * k, 4.0 * k, EAR_PINK))
    it.append(ellipse(cx, cy, 20 * k, 18.8 * k, FUR, INK, ow))
    if detail >= 2:
        # a tuft of fur on top
        it.append(path("M%s %s q%s %s %s %s q%s %s %s %s" % (
            f(cx - 3 * k), f(cy - 18.2 * k), f(1.5 * k), f(-4 * k), f(3 * k), f(-3.4 * k),
            f(0.2 * k), f(1.6 * k), f(3 * k), f(3.2 * k)), FUR, INK, ow * 0.7))
    # cheeks
    it.append(ellipse(cx - 11.5 * k, cy + 5.5 * k, 3.6 * k, 2.3 * k, CHEEK))
    it.append(ellipse(cx + 11.5 * k, cy + 5.5 * k, 3.6 * k, 2.3 * k, CHEEK))
    # muzzle
    it.append(ellipse(cx, cy + 6.5 * k, 9.6 * k, 7.6 * k, FUR_LIGHT, INK, ow * 0.85))
    # eyes
    for side in (-1, 1):
        ex, ey = cx + side * 7.2 * k, cy - 3.5 * k
        closed = blink or (wink and side == 1)
        if closed:
            it.append(path("M%s %s q%s %s %s 0" % (f(ex - 2.8 * k), f(ey), f(2.8 * k), f(2.6 * k), f(5.6 * k)),
                           None, INK, max(1.0, 1.6 * k)))
        else:
            it.append(ellipse(ex, ey, 2.6 * k, 3.3 * k, INK))
            it.append(circle(ex - 0.9 * k, ey - 1.2 * k, 1.0 * k, WHITE))
        if detail >= 2:
            it.append(path("M%s %s q%s %s %s %s" % (f(ex - 3 * k), f(ey - 5.6 * k), f(3 * k), f(-2 * k),
                                                    f(6 * k), f(0.4 * k)), None, INK, 1.2 * k))
    # nose
    it.append(path("M%s %s q%s %s %s 0 q%s %s %s %s q%s %s %s %s Z" % (
        f(cx - 4.4 * k), f(cy + 2.4 * k), f(4.4 * k), f(-2.4 * k), f(8.8 * k),
        f(0.4 * k), f(2.2 * k), f(-3.2 * k), f(4.6 * k),
        f(-1.2 * k), f(1.2 * k), f(-2.4 * k), f(0)), INK))
    it.append(ellipse(cx - 1.4 * k, cy + 2.4 * k, 1.5 * k, 0.8 * k, "#8a6a58"))
    # mouth
    if open_mouth:
        it.append(path("M%s %s q%s %s %s 0 Z" % (f(cx - 4 * k), f(cy + 9.4 * k), f(4 * k), f(6 * k), f(8 * k)),
                       "#9c2f2a", INK, max(1.0, 1.4 * k)))
    else:
        it.append(path("M%s %s v%s M%s %s q%s %s %s 0 q%s %s %s 0" % (
            f(cx), f(cy + 7 * k), f(2.6 * k),
            f(cx - 4.6 * k), f(cy + 8.6 * k), f(2.3 * k), f(2.6 * k), f(4.6 * k),
            f(2.3 * k), f(2.6 * k), f(4.6 * k)), None, INK, max(1.0, 1.5 * k)))
    return it


def honey_jar(cx, cy, s, label=True, ow=None):
    """A round honey pot centred at (cx, cy); s = 1 is 20 units tall."""
    ow = ow if ow is not None else max(1.0, 1.8 * s)
    it = []
    # body
    it.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - 6 * s), f(cy - 6 * s),
        f(cx - 12 * s), f(cy - 3 * s), f(cx - 12 * s), f(cy + 10 * s), f(cx), f(cy + 10 * s),
        f(cx + 12 * s), f(cy + 10 * s), f(cx + 12 * s), f(cy - 3 * s), f(cx + 6 * s), f(cy - 6 * s)),
        HONEY, INK, ow))
    it.append(ellipse(cx - 4.5 * s, cy + 1 * s, 2 * s, 4 * s, HONEY_LIGHT))
    # lid with a cloth and string
    it.append(rect(cx - 8 * s, cy - 10 * s, 16 * s, 5 * s, "#e04a3a", INK, ow, rx=2 * s))
    it.append(path("M%s %s h%s" % (f(cx - 7 * s), f(cy - 5.6 * s), f(14 * s)), None, INK, ow * 0.7))
    # drip
    it.append(path("M%s %s q0 %s %s %s q%s %s 0 %s Z" % (
        f(cx + 2 * s), f(cy - 5.5 * s), f(4 * s), f(1.6 * s), f(5.5 * s), f(1.6 * s), f(0.5 * s), f(-5.5 * s)),
        HONEY_DARK))
    if label:
        it.append(rect(cx - 5 * s, cy + 1 * s, 10 * s, 5 * s, "#fff3c4", INK, ow * 0.6, rx=1 * s))
    return it
