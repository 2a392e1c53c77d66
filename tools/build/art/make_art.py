#!/usr/bin/env python3
"""Writes every picture of the game into assets/ as SVG.

Run from anywhere:  python3 tools/art/make_art.py
Pictures with a "bitmap" role fill their whole box; see-through bitmaps use
a flat magenta key that the game drops.  Metafile-role pictures draw only
the figure."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import write  # noqa: E402
import bear  # noqa: E402
import scenes  # noqa: E402
import objects  # noqa: E402
import about_strip  # noqa: E402

# (file, width, height, pose, facing right)
BEAR_FRAMES = [
    ("bamso0.svg", 46, 69, bear.STAND, False),
    ("bamso1.svg", 50, 69, bear.WALK[0], False),
    ("bamso2.svg", 51, 67, bear.WALK[1], False),
    ("bamso3.svg", 46, 69, bear.WALK[2], False),
    ("bamso4.svg", 50, 69, bear.WALK[3], False),
    ("bamso5.svg", 52, 69, bear.WALK[4], False),
    ("bamso6.svg", 46, 68, bear.WALK[5], False),
    ("bamso7.svg", 50, 69, bear.WALK[0], True),
    ("bamso8.svg", 47, 69, bear.WALK[1], True),
    ("bamso9.svg", 41, 70, bear.WALK[2], True),
    ("bamso10.svg", 50, 70, bear.WALK[3], True),
    ("bamso11.svg", 45, 69, bear.WALK[4], True),
    ("bamso12.svg", 40, 70, bear.WALK[5], True),
]


def make_bear():
    for name, w, h, pose, right in BEAR_FRAMES:
        write(name, w, h, bear.fit_side(pose, w, h, mirror=right))


def make_scenes():
    for name, fn in scenes.ALL.items():
        w, h, body = fn()
        write(name, w, h, body)


def make_objects():
    for name, (fn, _role) in objects.ALL.items():
        w, h, body = fn()
        write(name, w, h, body)


def main(only=None):
    jobs = {
        "objects": make_objects,
        "about": about_strip.build,
        "bear": make_bear,
        "scenes": make_scenes,
    }
    for key, fn in jobs.items():
        if only and key not in only:
            continue
        fn()


if __name__ == "__main__":
    main(sys.argv[1:])
