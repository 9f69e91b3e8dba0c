#!/usr/bin/env python3
"""The application icon: the hero in front of the door, on a rounded sky plate.

Writes packaging/icons/trickdoor.svg and, with rsvg-convert (librsvg2-bin), the PNG sizes of
the hicolor icon theme into packaging/icons/hicolor/<n>x<n>/apps/trickdoor.png:

    python3 assets-src/art/appicon.py
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from lib import BLUE, CREAM, GOLD, GREEN, GREEN_D, EARTH, rect, circle, path, g, svg  # noqa: E402
import character  # noqa: E402
import world  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "packaging", "icons")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def icon():
    plate = rect(8, 8, 240, 240, 56, fill=BLUE)
    # a cloud, the ground, the door standing ajar on the left and the hero about to go through
    cloud = path("M150,62 a16,16 0 0 1 30,-8 a14,14 0 0 1 24,10 a10,10 0 0 1 -4,20 h-46 a11,11 0 0 1 -4,-22 Z",
                 fill=CREAM, stroke=None, opacity=0.9)
    ground = (path("M11,196 H245 V200 Q245,245 200,245 H56 Q11,245 11,200 Z", fill=EARTH, stroke=None) +
              rect(11, 188, 234, 18, 0, fill=GREEN, stroke=None) +
              rect(11, 200, 234, 6, 0, fill=GREEN_D, stroke=None))
    door = g(world.door_frame() +
             g(world.leaf_local(), transform="translate(%d,%d) scale(0.55 1)" % (world.LEAF_X, world.LEAF_Y)),
             transform="translate(34,26) scale(0.86)")
    hero = g(character.hero(), transform="translate(222,86) scale(-0.9 0.9)")
    glow = circle(92, 134, 8, fill=GOLD, stroke=None, opacity=0.6)
    clip = '<clipPath id="plate"><rect x="11" y="11" width="234" height="234" rx="53"/></clipPath>'
    inner = g(cloud + ground + door + glow + hero, clip_path="url(#plate)")
    # the plate's outline goes on top so the ground's edge never covers it
    return plate + inner + rect(8, 8, 240, 240, 56, fill="none"), clip


def main():
    body, defs = icon()
    os.makedirs(OUT, exist_ok=True)
    src = os.path.join(OUT, "trickdoor.svg")
    with open(src, "w") as fh:
        fh.write(svg(256, 256, body, defs))
    for n in SIZES:
        out = os.path.join(OUT, "hicolor", "%dx%d" % (n, n), "apps", "trickdoor.png")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(n), "-h", str(n), "-o", out, src], check=True)
    print("icon written to " + OUT)


if __name__ == "__main__":
    main()
