"""Catalogue icons and promotion pictures for the studio's (fictional) other games."""
from lib import (INK, WHITE, CREAM, VIOLET, VIOLET_D, GREEN, GREEN_D, STONE, GOLD, GOLD_D, RED,
                 ORANGE, BLUE, BLUE_D, ICE, NIGHT, WOOD, WOOD_D, PINK, OW,
                 rect, circle, ellipse, path, poly, g, outlined, star_pts, text)
import character
import world
from ui import cloud_shapes

ICON = "UI/Art/ICON"
ADS = "UI/Art/AdsImage"

GAMES = [  # (english, chinese, background)
    ("Cloud Hop", "云朵跳跳", "#9FD3FA"),
    ("Star Garden", "星星花园", NIGHT),
    ("Paper Boat", "纸船漂流", BLUE),
    ("Block Bakery", "方块面包房", "#FFD6C2"),
    ("Tiny Rocket", "小小火箭", VIOLET),
    ("Mole Mail", "鼹鼠邮差", GREEN),
    ("Rain Drum", "雨滴鼓手", "#7FB8E6"),
    ("Trick Door", "机关门", BLUE),
]


def cloud(dx, dy, s, col=WHITE):
    return outlined(cloud_shapes(dx, dy, s), col)


def boat(dx, dy, s):
    shapes = [(poly, ([(0, 40), (140, 40), (112, 80), (28, 80)],), {}),
              (poly, ([(60, 40), (70, -30), (120, 40)],), {})]
    return g(outlined(shapes, WHITE) + path("M70,-30 V40", fill="none", stroke=INK, sw=OW) +
             path("M12,52 H128", fill="none", stroke=STONE, sw=6),
             transform="translate(%s,%s) scale(%s)" % (dx, dy, s))


def star_sprout(x, y, s, col=GOLD):
    return g(path("M0,0 V40", fill="none", stroke=INK, sw=10) +
             path("M0,0 V40", fill="none", stroke=GREEN, sw=4) +
             path("M0,30 Q14,16 24,24 Q12,36 0,30 Z", fill=GREEN) +
             outlined([(poly, (star_pts(0, -8, 26, 11),), {})], col),
             transform="translate(%s,%s) scale(%s)" % (x, y, s))


def cupcake(x, y, s):
    return g(poly([(-34, 0), (34, 0), (24, 44), (-24, 44)], fill=WOOD) +
             path("M-16,4 L-12,40 M0,4 V40 M16,4 L12,40", fill="none", stroke=WOOD_D, sw=4) +
             outlined([(circle, (-20, -6, 18), {}), (circle, (20, -6, 18), {}), (circle, (0, -20, 22), {}),
                       (rect, (-38, -10, 76, 14, 7), {})], "#FF9EB5") +
             circle(0, -46, 9, fill=RED),
             transform="translate(%s,%s) scale(%s)" % (x, y, s))


def rocket(x, y, s):
    return g(path("M-12,40 Q0,74 12,40 Z", fill=ORANGE) +
             outlined([(poly, ([(-30, 44), (-18, 14), (-14, 44)],), {}),
                       (poly, ([(30, 44), (18, 14), (14, 44)],), {})], RED) +
             path("M0,-50 C28,-24 24,20 18,44 H-18 C-24,20 -28,-24 0,-50 Z", fill=WHITE) +
             circle(0, -6, 11, fill=BLUE) + path("M-13,-32 Q0,-40 13,-32", fill="none", stroke=RED, sw=6),
             transform="translate(%s,%s) scale(%s)" % (x, y, s))


def envelope(x, y, s):
    return g(rect(-42, -28, 84, 56, 8, fill=CREAM) + path("M-38,-24 L0,6 L38,-24", fill="none") +
             circle(30, 22, 12, fill=RED) +
             g(ellipse(-34, -34, 14, 12, fill="#9A7A66") + circle(-30, -36, 2.5, fill=INK, stroke=None) +
               circle(-22, -31, 3.5, fill=PINK, stroke=None)),
             transform="translate(%s,%s) scale(%s)" % (x, y, s))


def drum(x, y, s):
    # a little drum under three falling drops, a stick resting on its skin
    drop = "M0,-14 Q9,-2 9,4 A9,9 0 0 1 -9,4 Q-9,-2 0,-14 Z"
    return g(rect(-36, -4, 72, 40, 10, fill=RED) +
             path("M-30,2 L-14,30 L2,2 L18,30 L30,8", fill="none", stroke=GOLD, sw=4) +
             ellipse(0, -6, 38, 12, fill=CREAM) +
             path("M22,-24 L-6,-8", fill="none", stroke=INK, sw=10) + path("M22,-24 L-6,-8", fill="none", stroke=WOOD, sw=4) +
             circle(24, -25, 6, fill=WOOD) +
             "".join(g(path(drop, fill=WHITE), transform="translate(%s,%s) scale(0.8)" % (dx, dy))
                     for dx, dy in ((-28, -42), (-4, -52), (34, -46))),
             transform="translate(%s,%s) scale(%s)" % (x, y, s))


def trick_door(x, y, s):
    # the game's own door standing ajar, a key glinting beside it
    door = g(world.door_frame() +
             g(world.leaf_local(), transform="translate(%d,%d) scale(0.6 1)" % (world.LEAF_X, world.LEAF_Y)),
             transform="translate(-64,-98)")
    return g(door, transform="translate(%s,%s) scale(%s)" % (x, y, s * 0.5))


def emblem(i, x, y, s):
    if i == 0:
        return cloud(x - 380 * s * 0.3, y - 180 * s * 0.3, s * 0.3) + \
            g(path("M0,0 q10,-12 20,0 M34,0 q10,-12 20,0", fill="none"),
              transform="translate(%s,%s) scale(%s)" % (x - 27 * s, y + 2 * s, s))
    if i == 1:
        return star_sprout(x, y - 6 * s, s)
    if i == 2:
        return boat(x - 70 * s * 0.55, y - 20 * s * 0.55, s * 0.55)
    if i == 3:
        return cupcake(x, y + 4 * s, s * 0.8)
    if i == 4:
        return rocket(x, y, s * 0.8)
    if i == 6:
        return drum(x, y + 10 * s, s * 0.85)
    if i == 7:
        return trick_door(x, y + 4 * s, s)
    return envelope(x, y + 4 * s, s * 0.85)


def icon(i):
    bg = GAMES[i][2]
    return (rect(3, 3, 122, 122, 28, fill=bg) +
            rect(16, 12, 96, 7, 3.5, fill=WHITE, stroke=None, opacity=0.35) +
            emblem(i, 64, 66, 1.0))


def hero_at(x, y, s, **kw):
    return g(character.hero(**kw), transform="translate(%s,%s) scale(%s) translate(-64,-128)" % (x, y, s))


def ad(i):
    en, cn, bg = GAMES[i]
    out = [rect(0, 0, 600, 400, fill=bg, stroke=None)]
    if i == 0:
        out.append(cloud(-40, 230, 0.55, "#DDEFFF"))
        out.append(cloud(300, 160, 0.6))
        out.append(cloud(40, 250, 0.5))
        out.append(hero_at(480, 210, 1.3, hands=((24, 40), (104, 36)), feet=((46, 106), (82, 104)),
                           mth="open", look=(3, -2)))
        for x, y in ((570, 40), (380, 40), (250, 210)):
            out.append(outlined([(poly, (star_pts(x, y, 14, 6),), {})], GOLD))
    elif i == 1:
        for x, y, r in ((60, 50, 4), (200, 30, 3), (540, 40, 5), (470, 110, 3), (320, 70, 4)):
            out.append(circle(x, y, r, fill=GOLD, stroke=None))
        out.append(rect(-10, 320, 620, 100, fill=GREEN_D))
        for x, s in ((380, 1.3), (470, 1.0), (540, 1.5)):
            out.append(star_sprout(x, 300 - 40 * s, s))
        out.append(hero_at(250, 326, 1.1))
    else:
        out.append(path("M0,300 q50,-20 100,0 t100,0 t100,0 t100,0 t100,0 t100,0 V400 H0 Z", fill=BLUE_D))
        out.append(boat(300, 210, 1.4))
        out.append(hero_at(390, 268, 0.7, eye="happy"))
        out.append(path("M0,340 q50,-20 100,0 t100,0 t100,0 t100,0 t100,0 t100,0 V400 H0 Z",
                        fill=BLUE, fill_opacity=0.9))
        out.append(circle(520, 70, 36, fill=GOLD))
    out.append(text(30, 112, en, 66, fill=WHITE, stroke=INK, sw=14, anchor="start"))
    out.append(text(34, 160, cn, 38, fill=GOLD, stroke=INK, sw=10, anchor="start"))
    out.append(rect(30, 310, 190, 66, 33, fill=GREEN_D) + rect(30, 302, 190, 66, 33, fill=GREEN))
    out.append(text(125, 348, "PLAY 开玩", 30, fill=WHITE, stroke=INK, sw=8))
    return "".join(out)


def build(reg):
    for i, (en, cn, bg) in enumerate(GAMES):
        reg.add(ICON + "/game_%d" % i, 128, 128, icon(i), "catalogue icon: %s (%s)" % (en, cn))
    for i in range(3):
        reg.add(ADS + "/ad_%d" % i, 600, 400, ad(i), "promotion picture: %s" % GAMES[i][0])
