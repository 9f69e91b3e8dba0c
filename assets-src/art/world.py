"""Level pieces and effects. 128 px = 1 world unit, pivot at the centre."""
import math
from lib import (INK, WHITE, CREAM, GREEN, GREEN_D, EARTH, EARTH_D, STONE, STONE_D,
                 GOLD, GOLD_D, RED, ORANGE, BLUE, ICE, WOOD, WOOD_D, NIGHT, OW,
                 rect, circle, ellipse, path, poly, line, polyline, g, outlined)

W = "Sprites/World"
FX = "Sprites/Fx"


# ------------------------------------------------------------------ tiles
def pebbles(seed_pts, col):
    return "".join(ellipse(x, y, rx, ry, fill=col, stroke=None) for x, y, rx, ry in seed_pts)


EARTH_PEBBLES = [(22, 58, 9, 6), (84, 48, 7, 5), (54, 92, 11, 7), (106, 96, 8, 5),
                 (14, 112, 6, 4), (92, 120, 5, 3), (40, 70, 4, 3)]


def floor_tile():
    # grass cap with a scalloped edge (period 32 -> seamless), earth below.
    sc = "M0,0 L128,0 L128,26 " + " ".join(
        "Q%d,40 %d,26" % (128 - 16 - 32 * i, 128 - 32 * (i + 1)) for i in range(4)) + " Z"
    edge = "M128,26 " + " ".join(
        "Q%d,40 %d,26" % (128 - 16 - 32 * i, 128 - 32 * (i + 1)) for i in range(4))
    return (rect(0, 0, 128, 128, fill=EARTH, stroke=None) +
            pebbles(EARTH_PEBBLES[:1] + EARTH_PEBBLES[2:], EARTH_D) +
            path(sc, fill=GREEN, stroke=None) +
            rect(0, 6, 128, 6, fill="#7ED696", stroke=None) +
            path(edge, fill="none") +
            rect(0, 0, 128, OW, fill=INK, stroke=None))


def ground_tile():
    return rect(0, 0, 128, 128, fill=EARTH, stroke=None) + pebbles(EARTH_PEBBLES, EARTH_D)


def wall_tile():
    out = [rect(0, 0, 128, 128, fill=INK, stroke=None)]
    for row in range(4):
        y = row * 32
        off = 0 if row % 2 == 0 else -32
        for i in range(-1, 3):
            x = off + i * 64
            out.append(rect(x + 3, y + 3, 58, 26, 8, fill=STONE, stroke=None))
            out.append(rect(x + 9, y + 7, 30, 5, 2.5, fill="#C4C0DA", stroke=None))
            out.append(rect(x + 3, y + 23, 58, 6, 3, fill=STONE_D, stroke=None))
    return g("".join(out))


def gold_block():
    # a solid block of gold bricks, the same courses as the wall, with a keyhole stamped in the
    # middle: something is kept inside.
    out = [rect(0, 0, 128, 128, fill=INK, stroke=None)]
    for row in range(4):
        y = row * 32
        off = 0 if row % 2 == 0 else -32
        for i in range(-1, 3):
            x = off + i * 64
            out.append(rect(x + 3, y + 3, 58, 26, 8, fill=GOLD, stroke=None))
            out.append(rect(x + 9, y + 7, 30, 5, 2.5, fill="#FFE9A8", stroke=None))
            out.append(rect(x + 3, y + 23, 58, 6, 3, fill=GOLD_D, stroke=None))
    plate = rect(40, 36, 48, 56, 12, fill=GOLD_D, stroke=INK, sw=OW)
    keyhole = (circle(64, 57, 9, fill=INK, stroke=None) +
               poly([(58, 60), (70, 60), (74, 80), (54, 80)], fill=INK, stroke=None))
    return g("".join(out)) + plate + keyhole


def oneway():
    # a plank 1 x 0.25 unit, seamless left-right; brackets below.
    return (poly([(20, 20), (44, 20), (32, 30)], fill=WOOD_D) +
            poly([(84, 20), (108, 20), (96, 30)], fill=WOOD_D) +
            rect(-10, 3, 148, 18, fill=WOOD) +
            rect(0, 6, 128, 4, fill="#E0AC78", stroke=None) +
            line(64, 7, 64, 18, stroke=WOOD_D, sw=3) +
            line(0, 7, 0, 18, stroke=WOOD_D, sw=3) + line(128, 7, 128, 18, stroke=WOOD_D, sw=3))


def moving_platform():
    chev = lambda x, d: polyline([(x, 16), (x + 8 * d, 24), (x, 32)], stroke=INK, sw=OW)
    stripes = "".join(poly([(x, 30), (x + 16, 30), (x + 4, 44), (x - 12, 44)],
                           fill=INK, stroke=None) for x in range(8, 260, 32))
    return (rect(3, 3, 250, 42, 14, fill=GOLD) +
            g(stripes, clip_path="url(#mp)") +
            rect(3, 3, 250, 42, 14, fill="none") +
            rect(10, 9, 236, 5, 2.5, fill="#FFE08A", stroke=None) +
            circle(22, 22, 4, fill=INK, stroke=None) + circle(234, 22, 4, fill=INK, stroke=None) +
            chev(112, -1) + chev(144, 1))


def crate():
    return (rect(3, 3, 122, 122, 14, fill=WOOD) +
            rect(20, 20, 88, 88, 6, fill=WOOD_D, stroke=None) +
            path("M24,34 L94,104 L104,94 L34,24 Z", fill=WOOD, stroke=None) +
            path("M24,94 L94,24 L104,34 L34,104 Z", fill=WOOD, stroke=None) +
            rect(20, 20, 88, 88, 6, fill="none") +
            rect(12, 10, 104, 5, 2.5, fill="#E0AC78", stroke=None) +
            "".join(circle(x, y, 4, fill=INK, stroke=None)
                    for x, y in ((12, 12), (116, 12), (12, 116), (116, 116))))


def ladder():
    rails = (rect(22, -10, 18, 148, fill=WOOD) + rect(88, -10, 18, 148, fill=WOOD))
    rungs = "".join(rect(28, y, 72, 14, 5, fill=WOOD) for y in (25, 89))
    shine = rect(26, 0, 5, 128, fill="#E0AC78", stroke=None) + rect(92, 0, 5, 128, fill="#E0AC78", stroke=None)
    return rungs + rails + shine


def wave(y, amp, period=64, w=128):
    d = "M0,%d" % y
    for x in range(0, w, period):
        d += " q%d,%d %d,0 t%d,0" % (period // 4, -amp, period // 2, period // 2)
    return d


def water():
    body = wave(14, 8) + " L128,128 L0,128 Z"
    return (path(body, fill=BLUE, stroke=None, opacity=0.55) +
            path(wave(14, 8), fill="none", stroke=ICE, sw=OW) +
            path("M18,54 h18 M78,78 h26 M30,104 h14", fill="none", stroke=ICE, sw=4, opacity=0.7) +
            circle(96, 42, 5, fill="none", stroke=ICE, sw=3) + circle(108, 56, 3, fill="none", stroke=ICE, sw=3))


def water_body():
    return (rect(0, 0, 128, 128, fill=BLUE, stroke=None, opacity=0.55) +
            path("M18,30 h18 M78,62 h26 M30,100 h14", fill="none", stroke=ICE, sw=4, opacity=0.6))


def ice():
    return (rect(0, 0, 128, 128, fill=ICE, stroke=None) +
            rect(0, 0, 128, 22, fill=WHITE, stroke=None) +
            path("M16,44 L40,20 M30,52 L46,36 M80,96 L112,64 M96,100 L112,84", fill="none",
                 stroke=WHITE, sw=OW) +
            path("M0,22 h128", fill="none", stroke="#8FD3F2", sw=4) +
            rect(0, 0, 128, OW, fill=INK, stroke=None))


def spikes():
    tri = []
    for i in range(4):
        x = i * 32
        tri.append((poly, ([(x + 2, 54), (x + 16, 6), (x + 30, 54)],), {}))
    base = rect(0, 50, 128, 14, fill=STONE_D, stroke=None) + rect(0, 50, 128, OW, fill=INK, stroke=None)
    hi = "".join(poly([(i * 32 + 16, 12), (i * 32 + 10, 48), (i * 32 + 6, 48)], fill="#FF8A84", stroke=None)
                 for i in range(4))
    return outlined(tri, RED) + hi + base + rect(0, 58, 128, OW, fill=INK, stroke=None)


def firejet_base():
    return (rect(3, 10, 122, 51, 10, fill=STONE) +
            rect(24, 3, 80, 18, 6, fill=STONE_D) +
            rect(38, 6, 52, 8, 4, fill=INK, stroke=None) +
            path("M10,38 H118", fill="none", stroke=RED, sw=10) +
            rect(3, 10, 122, 51, 10, fill="none") +
            circle(16, 52, 3.5, fill=INK, stroke=None) + circle(112, 52, 3.5, fill=INK, stroke=None))


def flame_path(cx, base, h, w, wob):
    """A flame: round bottom, wavy sides, pointed top. wob shifts the tip."""
    top = base - h
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx, base,
        cx - w, base, cx - w * 1.05, base - h * 0.35, cx - w * 0.55, base - h * 0.55,
        cx - w * 0.15, base - h * 0.75, cx + wob - w * 0.3, top + h * 0.1, cx + wob, top,
        cx + wob + w * 0.5, top + h * 0.25, cx + w * 0.9, base - h * 0.5, cx + w * 0.85, base - h * 0.25,
        cx + w * 0.8, base, cx + w * 0.3, base, cx, base))


def fire(frame):
    wob = (-10, 8, -2)[frame]
    hgt = (176, 164, 184)[frame]
    return (path(flame_path(64, 188, hgt, 54, wob), fill=ORANGE) +
            path(flame_path(64, 184, hgt * 0.7, 36, -wob * 0.6), fill=GOLD, stroke=None) +
            path(flame_path(64, 182, hgt * 0.38, 20, wob * 0.4), fill=CREAM, stroke=None))


def fireball(frame):
    a = frame * 22
    flames = "".join(
        poly([(32 + 30 * math.cos(math.radians(t + a)), 32 + 30 * math.sin(math.radians(t + a))),
              (32 + 18 * math.cos(math.radians(t + a + 22)), 32 + 18 * math.sin(math.radians(t + a + 22))),
              (32 + 18 * math.cos(math.radians(t + a - 22)), 32 + 18 * math.sin(math.radians(t + a - 22)))],
             fill=ORANGE, stroke=None) for t in range(0, 360, 45))
    shapes = [(circle, (32, 32, 20), {})]
    return (g(flames) + outlined(shapes, ORANGE) + circle(32, 32, 13, fill=GOLD, stroke=None) +
            circle(28, 28, 6, fill=CREAM, stroke=None))


def key():
    shapes = [(circle, (30, 32, 24), {}),
              (rect, (44, 25, 76, 14, 6), {}),
              (rect, (90, 30, 10, 24, 4), {}),
              (rect, (106, 30, 10, 18, 4), {})]
    return (outlined(shapes, GOLD) +
            circle(30, 32, 10, fill=INK, stroke=None) +
            path("M14,26 Q18,14 30,12", fill="none", stroke="#FFE9A8", sw=OW) +
            rect(54, 28, 56, 4, 2, fill="#FFE9A8", stroke=None))


LEAF_X, LEAF_Y, LEAF_W, LEAF_H = 16, 32, 96, 160   # leaf rectangle inside the door frame


def arch(x, y, w, h, r):
    return "M%s,%s V%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%s V%s Z" % (
        x, y + h, y + r, r, r, x + r, y, 0, 0, x + w - r, y, x + w, y + h) if False else (
        "M%s,%s V%s Q%s,%s %s,%s H%s Q%s,%s %s,%s V%s Z" % (
            x, y + h, y + r, x, y, x + r, y, x + w - r, x + w, y, x + w, y + r, y + h))


def door_frame():
    return (path(arch(4, 4, 120, 188, 48), fill=STONE) +
            path(arch(LEAF_X, LEAF_Y, LEAF_W, LEAF_H + 4, 40), fill=NIGHT) +
            path(arch(LEAF_X + 10, LEAF_Y + 14, LEAF_W - 20, LEAF_H, 32), fill="#5A4C8A", stroke=None) +
            rect(LEAF_X + 6, 178, LEAF_W - 12, 14, fill=GOLD, stroke=None, opacity=0.85) +
            line(LEAF_X, 189, LEAF_X + LEAF_W, 189) +
            "".join(rect(6 if s < 0 else 112, y, 10, 18, 3, fill=STONE_D, stroke=None)
                    for s in (-1, 1) for y in (80, 120, 160)) +
            circle(64, 16, 5, fill=GOLD, stroke=None))


def leaf_local():
    # drawn at 0,0 .. 96x160
    return (path(arch(3, 3, 90, 160, 38), fill=WOOD) +
            path("M33,26 V156 M63,26 V156", fill="none", stroke=WOOD_D, sw=4) +
            rect(12, 60, 72, 10, 4, fill=WOOD_D, stroke=None) +
            rect(12, 118, 72, 10, 4, fill=WOOD_D, stroke=None) +
            circle(78, 96, 6, fill=GOLD))


def padlock():
    # 64x64; the shackle is the loop on top.
    return (path("M18,32 V22 A14,14 0 0 1 46,22 V32", fill="none", stroke=INK, sw=16) +
            path("M18,32 V22 A14,14 0 0 1 46,22 V32", fill="none", stroke=STONE, sw=6) +
            rect(8, 28, 48, 32, 10, fill=GOLD) +
            rect(14, 32, 36, 5, 2.5, fill="#FFE9A8", stroke=None) +
            circle(32, 42, 5, fill=INK, stroke=None) + rect(29.5, 42, 5, 10, 2, fill=INK, stroke=None))


def door_full():
    return (door_frame() + g(leaf_local(), transform="translate(%d,%d)" % (LEAF_X, LEAF_Y)) +
            g(padlock(), transform="translate(32,80)"))


def switch(pressed):
    base = rect(6, 44, 116, 17, 8, fill=STONE_D)
    if pressed:
        btn = rect(26, 34, 76, 16, 8, fill=GREEN) + rect(34, 38, 40, 4, 2, fill="#9BE3B0", stroke=None)
    else:
        btn = (rect(26, 14, 76, 36, 14, fill=GOLD) + rect(34, 20, 44, 6, 3, fill="#FFE9A8", stroke=None))
    return btn + base


def sign():
    return (rect(55, 64, 18, 62, 4, fill=WOOD_D) +
            rect(8, 14, 112, 62, 14, fill=WOOD) +
            rect(16, 20, 96, 5, 2.5, fill="#E0AC78", stroke=None) +
            outlined([(poly, ([(30, 38), (74, 38), (74, 28), (98, 46), (74, 64), (74, 54), (30, 54)],), {})],
                     CREAM))


def lamp(on):
    glass = GOLD if on else STONE_D
    out = (rect(57, 70, 14, 56, 4, fill=STONE_D) +
           rect(40, 116, 48, 10, 5, fill=STONE) +
           rect(38, 60, 52, 14, 6, fill=INK, stroke=None) +
           rect(36, 16, 56, 48, 18, fill=glass) +
           path("M36,18 Q64,2 92,18", fill=INK) +
           line(64, 20, 64, 60, stroke=INK, sw=4))
    if on:
        out += rect(44, 22, 10, 26, 5, fill=CREAM, stroke=None)
    else:
        out += rect(44, 22, 8, 20, 4, fill=STONE, stroke=None)
    return out


def glow_defs(id_, col, a0=0.7):
    return ('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="0.5" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (
                id_, col, a0, col, a0 * 0.35, col))


def dark_mask_defs():
    # transparent up to 48 px, black from 110 px (of 512 half-size)
    return ('<radialGradient id="hole" cx="512" cy="512" r="112" gradientUnits="userSpaceOnUse">'
            '<stop offset="0.43" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="0.7" stop-color="#000" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="1"/></radialGradient>')


def scratch_paint():
    out = [rect(0, 0, 128, 128, fill="#B9B3D6", stroke=None)]
    for i, (x, y) in enumerate(((16, 20), (80, 12), (48, 56), (112, 72), (20, 96), (80, 112))):
        out.append(path("M%d,%d l24,-10" % (x - 8, y + 6), fill="none", stroke="#CFCAE6", sw=8))
    for x, y in ((48, 20), (104, 40), (16, 64), (72, 88)):
        out.append(poly([(x, y - 8), (x + 3, y - 3), (x + 8, y), (x + 3, y + 3), (x, y + 8),
                         (x - 3, y + 3), (x - 8, y), (x - 3, y - 3)], fill="#9F98C4", stroke=None))
    return "".join(out)


def dust(i):
    r = (10, 14, 17)[i]
    op = (1.0, 0.8, 0.5)[i]
    spread = (8, 16, 22)[i]
    blobs = [(circle, (32 - spread, 40 - i * 2, r * 0.75), {}), (circle, (32, 34 - i * 3, r), {}),
             (circle, (32 + spread, 40 - i * 2, r * 0.75), {})]
    return g(outlined(blobs, CREAM, sw=4), opacity=op)


def splash(i):
    out = []
    drops = [(-30, -30), (-14, -48), (0, -56), (14, -48), (30, -30), (-40, -10), (40, -10)]
    t = (0.45, 0.8, 1.0)[i]
    for dx, dy in drops:
        r = (9, 8, 6)[i]
        out.append(ellipse(64 + dx * t, 108 + dy * t, r * 0.8, r, fill=ICE if dx % 2 else BLUE))
    crown = "M22,120 Q34,%d 44,116 Q54,%d 64,114 Q74,%d 84,116 Q94,%d 106,120 Z" % (
        120 - 20 * t, 120 - 34 * t, 120 - 34 * t, 120 - 20 * t)
    return g("".join(out) + path(crown, fill=BLUE), opacity=(1, 0.9, 0.6)[i])


def bubble():
    return (circle(16, 16, 12, fill=ICE, stroke=INK, sw=4, fill_opacity=0.35) +
            path("M10,13 Q11,9 15,8", fill="none", stroke=WHITE, sw=3))


def build(reg):
    reg.add(W + "/floor", 128, 128, floor_tile(), "grass-topped floor; seamless left-right, tile or stretch")
    reg.add(W + "/ground", 128, 128, ground_tile(), "earth fill under floor; seamless all ways")
    reg.add(W + "/wall", 128, 128, wall_tile(), "stone bricks; seamless all ways")
    reg.add(W + "/gold_block", 128, 128, gold_block(), "golden block with a keyhole (1 x 1): hides a key")
    reg.add(W + "/platform_oneway", 128, 32, oneway(), "one-way plank (1 x 0.25); seamless left-right")
    reg.add(W + "/platform_moving", 256, 48, moving_platform(), "moving platform (2 x 0.375)",
            defs='<clipPath id="mp"><rect x="3" y="3" width="250" height="42" rx="14"/></clipPath>')
    reg.add(W + "/crate", 128, 128, crate(), "pushable crate")
    reg.add(W + "/ladder", 128, 128, ladder(), "ladder; seamless top-bottom")
    reg.add(W + "/water", 128, 128, water(), "water surface, translucent; seamless left-right")
    reg.add(W + "/water_body", 128, 128, water_body(), "water below the surface; seamless all ways")
    reg.add(W + "/ice", 128, 128, ice(), "ice floor; seamless left-right")
    reg.add(W + "/spikes", 128, 64, spikes(), "spikes (1 x 0.5), points up; seamless left-right")
    reg.add(W + "/firejet", 128, 64, firejet_base(), "fire jet nozzle (1 x 0.5), opening on top")
    for i in range(3):
        reg.add(W + "/fire_%d" % i, 128, 192, fire(i),
                "fire jet flame %d/3 (1 x 1.5), base at the bottom edge" % (i + 1))
    for i in range(2):
        reg.add(W + "/fireball_%d" % i, 64, 64, fireball(i), "fireball %d/2 (0.5 x 0.5)" % (i + 1))
    reg.add(W + "/key", 128, 64, key(), "key (1 x 0.5), bow left")
    reg.add(W + "/door", 128, 192, door_full(),
            "closed door: frame + leaf + padlock in one (1 x 1.5); bottom edge = floor")
    reg.add(W + "/door_frame", 128, 192, door_frame(),
            "door frame with the open doorway (1 x 1.5); bottom edge = floor")
    reg.add(W + "/door_leaf", 96, 160, leaf_local(),
            "door leaf (0.75 x 1.25); place its centre at (0, -0.125) units from the frame centre")
    reg.add(W + "/padlock", 64, 64, padlock(),
            "padlock (0.5 x 0.5); place its centre at (0, -0.125) units from the frame centre (middle of the leaf)")
    reg.add(W + "/switch_up", 128, 64, switch(False), "floor switch, not pressed (1 x 0.5)")
    reg.add(W + "/switch_down", 128, 64, switch(True), "floor switch, pressed (1 x 0.5)")
    reg.add(W + "/sign", 128, 128, sign(), "sign post with an arrow")
    reg.add(W + "/lamp_off", 128, 128, lamp(False), "standing lamp, off")
    reg.add(W + "/lamp_on", 128, 128, lamp(True), "standing lamp, lit")
    reg.add(W + "/lamp_glow", 256, 256, circle(128, 128, 128, fill="url(#lg)", stroke=None),
            "additive-looking halo to put behind a lit lamp (2 x 2)", defs=glow_defs("lg", GOLD))
    reg.add(W + "/dark_mask", 1024, 1024,
            rect(0, 0, 1024, 1024, fill="url(#hole)", stroke=None),
            "darkness around the hero: black, soft round hole in the centre (clear radius 48 px, "
            "black from 112 px); scale it x5 so the hole is ~2 units and the black covers the view",
            defs=dark_mask_defs())
    reg.add(W + "/scratch_paint", 128, 128, scratch_paint(),
            "scratch-off paint of the mask level; seamless all ways")
    reg.add(W + "/scratch_piece", 32, 32, rect(0, 0, 32, 32, 6, fill="#B9B3D6", stroke=None) +
            path("M6,22 l14,-6", fill="none", stroke="#CFCAE6", sw=5),
            "one rub-away piece of the paint (0.25 x 0.25)")
    for i in range(3):
        reg.add(FX + "/dust_%d" % i, 64, 64, dust(i), "landing dust puff %d/3" % (i + 1))
    for i in range(3):
        reg.add(FX + "/splash_%d" % i, 128, 128, splash(i),
                "water splash %d/3, water line near the bottom" % (i + 1))
    reg.add(FX + "/bubble", 32, 32, bubble(), "air bubble (0.25)")
