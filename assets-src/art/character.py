"""The hero: a violet bean with a leaf sprout, floating hands and feet.

Frame 128x128 px = 1 world unit, faces right, feet touch the bottom edge.
"""
from lib import (INK, WHITE, CREAM, VIOLET, VIOLET_D, PINK, GREEN, OW,
                 rect, circle, ellipse, path, g, line)

FOOT_Y = 116
GROUND = (64, 124)   # centre of squash / tilt


def leaf():
    return (path("M62,22 Q60,14 56,10", fill="none", stroke=INK, sw=OW) +
            path("M56,10 C60,1 74,0 86,6 C76,17 63,17 56,10 Z", fill=GREEN) +
            path("M62,10 Q72,8 78,7", fill="none", stroke="#3E9C5C", sw=3))


def eyes(kind, look=(3, 2)):
    out = []
    for ex in (74, 94):
        ey = 50
        if kind == "closed":
            out.append(path("M%d,%d q7,6 14,0" % (ex - 7, ey + 2), fill="none"))
            continue
        if kind == "happy":
            out.append(path("M%d,%d q7,-9 14,0" % (ex - 7, ey + 4), fill="none"))
            continue
        if kind == "x":
            out.append(line(ex - 6, ey - 6, ex + 6, ey + 6) + line(ex - 6, ey + 6, ex + 6, ey - 6))
            continue
        ry = 14 if kind == "wide" else 12
        out.append(ellipse(ex, ey, 9, ry, fill=WHITE))
        pr = 4 if kind == "wide" else 5
        px, py = ex + look[0], ey + look[1]
        out.append(circle(px, py, pr, fill=INK, stroke=None))
        out.append(circle(px + 1.5, py - 2, 1.8, fill=WHITE, stroke=None))
    return "".join(out)


def mouth(kind):
    if kind == "smile":
        return path("M80,70 Q87,77 94,70", fill="none")
    if kind == "open":
        return path("M79,68 Q87,82 95,68 Z", fill="#C2405A")
    if kind == "o":
        return ellipse(87, 74, 5, 6, fill="#C2405A")
    if kind == "wavy":
        return path("M78,74 q4,-5 8,0 t8,0", fill="none")
    return line(80, 72, 94, 72)


def hand(x, y, col=VIOLET):
    return circle(x, y, 10, fill=col)


def foot(x, y, col=VIOLET_D):
    return ellipse(x, y, 15, 9, fill=col)


def hero(hands=((22, 80), (100, 84)), feet=((48, FOOT_Y), (80, FOOT_Y)),
         eye="open", mth="smile", dy=0, sx=1.0, sy=1.0, rot=0, back=False, look=(3, 2),
         pivot=GROUND):
    """hands/feet: (behind, in front)."""
    body = (leaf() +
            rect(22, 18, 84, 92, 40, fill=VIOLET))
    if not back:
        body += ellipse(70, 86, 24, 17, fill=CREAM, stroke=None)
        body += ellipse(101, 66, 6, 4, fill=PINK, stroke=None)
        body += eyes(eye, look) + mouth(mth)
    else:
        body += path("M40,34 Q64,24 88,34", fill="none", stroke=VIOLET_D, sw=OW)
    cx, cy = GROUND
    tf = "translate(0,%s) rotate(%s %s %s) translate(%s %s) scale(%s %s) translate(%s %s)" % (
        dy, rot, pivot[0], pivot[1], cx, cy, sx, sy, -cx, -cy)
    bh, fh = hands
    bf, ff = feet
    inner = (foot(*bf) + hand(*bh, col=VIOLET_D) + g(body) + foot(*ff) + hand(*fh))
    return g(inner, transform=tf)


def ball(angle):
    """Curled-up hero for the roll, rotated by angle (clockwise = rolling right)."""
    c = (64, 84)
    body = (path("M60,44 Q58,36 52,32", fill="none") +
            path("M54,34 Q64,24 76,32 Q66,40 54,34 Z", fill=GREEN) +
            circle(64, 84, 42, fill=VIOLET) +
            ellipse(64, 102, 24, 14, fill=CREAM, stroke=None) +
            g(eyes("closed"), transform="translate(-16,24)") +
            path("M66,96 Q72,100 78,96", fill="none") +
            hand(100, 96) + foot(36, 110))
    return g(body, transform="rotate(%d %d %d)" % (angle, c[0], c[1]))


def build(reg):
    S = "Sprites/Character"
    n = "hero, 128x128, faces right, feet on the bottom edge"
    reg.add(S + "/idle_0", 128, 128, hero(), n + "; idle")
    reg.add(S + "/idle_1", 128, 128,
            hero(hands=((22, 83), (100, 87)), sx=1.04, sy=0.96), n + "; idle breath")
    runs = [
        dict(hands=((30, 72), (104, 90)), feet=((34, 112), (92, FOOT_Y)), dy=0, rot=6),
        dict(hands=((26, 84), (100, 78)), feet=((52, 104), (70, FOOT_Y)), dy=-4, rot=6),
        dict(hands=((40, 88), (98, 72)), feet=((92, FOOT_Y), (36, 112)), dy=0, rot=6),
        dict(hands=((24, 78), (102, 84)), feet=((70, FOOT_Y), (52, 104)), dy=-4, rot=6),
    ]
    for i, r in enumerate(runs):
        reg.add(S + "/run_%d" % i, 128, 128, hero(**r), n + "; run %d/4" % (i + 1))
    reg.add(S + "/jump_0", 128, 128,
            hero(hands=((24, 40), (104, 36)), feet=((46, 106), (82, 104)), mth="open",
                 sx=0.94, sy=1.04, dy=-2, eye="open", look=(3, -2)), n + "; going up")
    reg.add(S + "/fall_0", 128, 128,
            hero(hands=((16, 30), (110, 26)), feet=((42, FOOT_Y), (86, 114)), mth="o",
                 eye="wide", look=(1, 4)), n + "; coming down")
    for i in range(4):
        reg.add(S + "/roll_%d" % i, 128, 128, ball(i * 90),
                "hero curled into a ball (centre 64,84), %d deg" % (i * 90))
    reg.add(S + "/climb_0", 128, 128,
            hero(hands=((34, 14), (96, 44)), feet=((46, FOOT_Y), (84, 108)), back=True),
            "hero from behind, on a ladder")
    reg.add(S + "/climb_1", 128, 128,
            hero(hands=((94, 14), (34, 44)), feet=((84, FOOT_Y), (46, 108)), back=True),
            "hero from behind, on a ladder")
    reg.add(S + "/swim_0", 128, 128,
            hero(hands=((92, 84), (104, 70)), feet=((30, 100), (44, 112)), rot=30, pivot=(64, 66),
                 eye="happy"), n + "; swim stroke")
    reg.add(S + "/swim_1", 128, 128,
            hero(hands=((66, 100), (80, 104)), feet=((34, 108), (40, 96)), rot=26, pivot=(64, 66),
                 eye="happy"), n + "; swim glide")
    reg.add(S + "/hurt_0", 128, 128,
            hero(hands=((14, 56), (112, 52)), feet=((40, FOOT_Y), (86, FOOT_Y)), eye="x",
                 mth="wavy", rot=-10, sx=1.06, sy=0.92), n + "; hurt")
