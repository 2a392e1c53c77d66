#!/usr/bin/env python3
"""Writes assets/about-strip.svg: the About window's 45-frame animation,
60 x 60 frames stacked top to bottom (frame k at y = 60k).

Frames 0, 43 and 44 are Bamso at rest, hugging his honey pot.  In between he
lifts the pot onto one paw, waves with the other, hops and spins the pot,
then puts it back - the wildest moment falls around frame 21.  Every frame's
drawing stays inside its own cell, so no clipping is needed."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import INK, FUR, FUR_DARK, FUR_LIGHT, f, circle, ellipse, path, line, capsule, group, write, rect  # noqa
import bear  # noqa: E402

FRAMES = 45
CELL = 60
BACKGROUND = "#fff6dc"
REST = 43          # the last frame that still moves is 42


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def params(k):
    """Pose of frame k; frames 0 and 43..44 give exactly the rest pose."""
    if k >= REST:
        k = 0
    # 0 -> 1 while the pot is lifted (frames 1..6), back down over 36..42
    lift = smooth(k / 6.0) if k <= 6 else (1.0 - smooth((k - 36) / 7.0) if k >= 36 else 1.0)
    if k == 0:
        lift = 0.0
    # hops between frames 8 and 34, highest in the middle of the show
    hop = 0.0
    if 8 <= k <= 34:
        env = math.sin(math.pi * (k - 8) / 26.0)
        hop = abs(math.sin(math.pi * (k - 8) / 6.5)) * 5.0 * (0.45 + 0.55 * env)
    # the pot spins three whole turns while it is up
    spin = 1080.0 * smooth((k - 6) / 30.0) if 6 <= k <= 36 else 0.0
    # waving the free paw
    wave = math.sin((k - 2) * 1.1) * lift if 2 <= k <= 40 else 0.0
    blink = k in (12, 13, 30)
    happy = 17 <= k <= 26
    tilt = 5.0 * math.sin((k - 2) * 0.45) * lift if 2 <= k <= 40 else 0.0
    return dict(lift=lift, hop=hop, spin=spin % 360.0, wave=wave, blink=blink, happy=happy, tilt=tilt)


def bamso(p):
    it = []
    dy = -p["hop"]
    lift = p["lift"]
    # shadow shrinks while he is in the air
    sh = 1.0 - p["hop"] / 12.0
    it.append(ellipse(30, 57, 15 * sh, 2.2 * sh, "#e6d3a6"))
    body = []
    # feet and legs
    for x in (23.5, 36.5):
        body.append(ellipse(x, 53.5, 6.2, 3.6, FUR, INK, 1.4))
        body.append(ellipse(x, 54.2, 3.4, 1.8, FUR_LIGHT))
    body.append(ellipse(30, 42, 12.5, 12, FUR, INK, 1.5))
    body.append(ellipse(30, 44, 7.5, 8, FUR_LIGHT))
    # neckerchief
    body.append(path("M23 32 L37 32 L30 39 Z", bear.SCARF_DARK, INK, 1.2))
    body.append(ellipse(30, 31.5, 9.5, 2.6, bear.SCARF, INK, 1.2))
    # the pot: hugged in front of the tummy at rest, up on the right paw when lifted
    rest_pot = (30.0, 45.0)
    up_pot = (47.0, 16.0)
    pot = (lerp(rest_pot[0], up_pot[0], lift), lerp(rest_pot[1], up_pot[1], lift))
    # right paw (viewer's right) carries the pot
    r_sh = (40.5, 35.0)
    r_paw = (lerp(38.0, 47.0, lift), lerp(46.0, 24.5, lift))
    # left paw: hugging at rest, waving high when the pot is up
    l_sh = (19.5, 35.0)
    wave_paw = (12.5 + 3.5 * p["wave"], 21.0 - 1.5 * abs(p["wave"]))
    l_paw = (lerp(22.0, wave_paw[0], lift), lerp(46.0, wave_paw[1], lift))

    head = bear.face(30, 19, 11.2, detail=1, blink=p["blink"], open_mouth=p["happy"], ink_w=1.3)
    head_g = group(head, "rotate(%s 30 26)" % f(p["tilt"])) if abs(p["tilt"]) > 0.01 else "\n".join(head)

    jar = group(bear.honey_jar(0, 0, lerp(0.62, 0.5, lift), ow=1.1), "translate(%s %s) rotate(%s)" % (f(pot[0]), f(pot[1]), f(p["spin"])))
    if lift < 0.5:
        # pot in front of the tummy, paws hugging it
        body.append(head_g)
        body.append(jar)
        body.append(capsule(l_sh[0], l_sh[1], l_paw[0], l_paw[1], 3.0, FUR, INK, 1.4))
        body.append(capsule(r_sh[0], r_sh[1], r_paw[0], r_paw[1], 3.0, FUR, INK, 1.4))
    else:
        body.append(head_g)
        body.append(capsule(l_sh[0], l_sh[1], l_paw[0], l_paw[1], 3.0, FUR, INK, 1.4))
        body.append(capsule(r_sh[0], r_sh[1], r_paw[0], r_paw[1], 3.0, FUR, INK, 1.4))
        body.append(jar)
    for px, py in (l_paw, r_paw):
        body.append(circle(px, py, 1.6, FUR_LIGHT))
    it.append(group(body, "translate(0 %s)" % f(dy)) if dy else "\n".join(body))
    return it


def sparkles(k):
    """A few twinkles around the spinning pot at the height of the show."""
    if not 14 <= k <= 30:
        return []
    out = []
    for i in range(3):
        a = math.radians(k * 40 + i * 120)
        x, y = 46 + math.cos(a) * 8, 15 + math.sin(a) * 8
        r = 1.6 + 0.6 * ((k + i) % 2)
        out.append(path("M%s %s l%s %s l%s %s l%s %s l%s %s l%s %s l%s %s l%s %s Z" % (
            f(x), f(y - 2 * r), f(r * 0.4), f(r * 1.6), f(r * 1.6), f(r * 0.4), f(-r * 1.6), f(r * 0.4),
            f(-r * 0.4), f(r * 1.6), f(-r * 0.4), f(-r * 1.6), f(-r * 1.6), f(-r * 0.4), f(r * 1.6), f(-r * 0.4)),
            "#ffd93b", "#e89a12", 0.6))
    return out


def frame(k):
    p = params(k)
    return bamso(p) + sparkles(k if k < REST else 0)


def build():
    parts = [rect(0, 0, CELL, CELL * FRAMES, BACKGROUND)]
    for k in range(FRAMES):
        parts.append(group(frame(k), "translate(0 %d)" % (k * CELL)))
    return write("about-strip.svg", CELL, CELL * FRAMES, "\n".join(parts))


def frame_svg(k):
    """One frame on its own, transparent, for checking that it stays in its cell."""
    return "\n".join(frame(k))


if __name__ == "__main__":
    build()
