"""Interface pictures, laid out for the 1920x1080 reference screen."""
import math
from lib import (INK, WHITE, CREAM, CREAM_D, VIOLET, VIOLET_D, GREEN, GREEN_D, STONE, STONE_D,
                 GOLD, GOLD_D, RED, BLUE, BLUE_D, NIGHT, OW, FONT,
                 rect, circle, path, poly, line, polyline, g, outlined, star_pts, text)

U = "UI"

LIGHT = {GREEN: "#9BE3B0", BLUE: "#9FD3FA", GOLD: "#FFE9A8", RED: "#FF9A96",
         VIOLET: "#C2B0FF", STONE: "#D4D0E6"}
DARK = {GREEN: GREEN_D, BLUE: BLUE_D, GOLD: GOLD_D, RED: "#B8302B", VIOLET: VIOLET_D, STONE: STONE_D}
RED_D = "#B8302B"


# ------------------------------------------------------------------ icons
# An icon is a list of shapes in a 100x100 box centred on (0,0), drawn white
# with one union outline, plus optional ink details drawn on top.

def stroked(d, w, col=WHITE):
    return (path(d, fill="none", stroke=INK, sw=w + 2 * OW), path(d, fill="none", stroke=col, sw=w))


def arrow_head(x, y, ang, size=18):
    a = math.radians(ang)
    p = [(x + size * math.cos(a), y + size * math.sin(a)),
         (x + size * 0.9 * math.cos(a + 2.2), y + size * 0.9 * math.sin(a + 2.2)),
         (x + size * 0.9 * math.cos(a - 2.2), y + size * 0.9 * math.sin(a - 2.2))]
    return (poly, (p,), {})


def icon(name):
    """Returns (shapes, strokes, details)."""
    S, K, D = [], [], ""
    if name in ("play", "continue"):
        S = [(poly, ([(-16, -28), (30, 0), (-16, 28)],), {})]
    elif name == "next":
        S = [(poly, ([(-26, -26), (14, 0), (-26, 26)],), {}), (rect, (18, -26, 11, 52, 4), {})]
    elif name == "levels":
        S = [(rect, (x, y, 25, 25, 6), {}) for x in (-29, 4) for y in (-29, 4)]
    elif name == "settings":
        S = [(circle, (0, 0, 24), {})]
        for k in range(8):
            S.append((rect, (-7, -36, 14, 18, 3), {"transform": "rotate(%d)" % (k * 45)}))
        D = circle(0, 0, 9, fill=INK, stroke=None)
    elif name == "pause":
        S = [(rect, (-22, -26, 15, 52, 5), {}), (rect, (7, -26, 15, 52, 5), {})]
    elif name == "hint":
        S = [(circle, (0, -8, 22), {}), (rect, (-11, 8, 22, 22, 5), {})]
        D = (line(-9, 18, 9, 18, sw=4) + path("M-6,-12 Q-6,-20 2,-22", fill="none", stroke=INK, sw=4))
    elif name == "home":
        S = [(poly, ([(-32, -2), (0, -30), (32, -2)],), {}), (rect, (-22, -6, 44, 34, 4), {})]
        D = rect(-7, 10, 14, 18, 3, fill=INK, stroke=None)
    elif name == "replay":
        r = 22
        a0, a1 = -40, 220
        x0, y0 = r * math.cos(math.radians(a0)), r * math.sin(math.radians(a0))
        x1, y1 = r * math.cos(math.radians(a1)), r * math.sin(math.radians(a1))
        K = [stroked("M%.1f,%.1f A%d,%d 0 1 1 %.1f,%.1f" % (x0, y0, r, r, x1, y1), 11)]
        S = [arrow_head(x1, y1, a1 + 90, 20)]
    elif name in ("sound_on", "sound_off"):
        S = [(poly, ([(-32, -11), (-18, -11), (0, -27), (0, 27), (-18, 11), (-32, 11)],), {})]
        if name == "sound_on":
            K = [stroked("M10,-12 Q18,0 10,12", 8), stroked("M20,-24 Q36,0 20,24", 8)]
        else:
            K = [stroked("M12,-12 L32,12 M32,-12 L12,12", 8)]
    elif name in ("music_on", "music_off"):
        S = [(circle, (-14, 20, 11), {}), (circle, (20, 14, 11), {}),
             (rect, (-8, -26, 8, 46, 3), {}), (rect, (26, -32, 8, 46, 3), {}),
             (poly, ([(-8, -26), (34, -36), (34, -22), (-8, -12)],), {})]
        if name == "music_off":
            K = [stroked("M-32,-32 L32,32", 8)]
    elif name == "back":
        K = [stroked("M24,24 V0 Q24,-14 10,-14 H-14", 11)]
        S = [(poly, ([(-32, -14), (-12, -32), (-12, 4)],), {})]
    elif name == "close":
        K = [stroked("M-20,-20 L20,20 M20,-20 L-20,20", 14)]
    elif name in ("left", "right"):
        pts = [(-30, 0), (-4, -26), (-4, -12), (28, -12), (28, 12), (-4, 12), (-4, 26)]
        if name == "right":
            pts = [(-x, y) for x, y in pts]
        S = [(poly, (pts,), {})]
    elif name in ("page_left", "page_right"):
        pts = [(12, -30), (-16, 0), (12, 30)]
        if name == "page_right":
            pts = [(-x, y) for x, y in pts]
        from lib import polyline
        K = [(polyline(pts, stroke=INK, sw=16 + 2 * OW), polyline(pts, stroke=WHITE, sw=16))]
    elif name == "star":
        S = [(poly, (star_pts(0, 2, 34, 15),), {})]
    # control button icons
    elif name == "c_left":
        S = [(poly, ([(-28, 0), (16, -30), (16, 30)],), {})]
    elif name == "c_right":
        S = [(poly, ([(28, 0), (-16, -30), (-16, 30)],), {})]
    elif name == "c_jump":
        S = [(poly, ([(0, -30), (30, 10), (-30, 10)],), {}), (rect, (-24, 20, 48, 10, 4), {})]
    elif name == "c_down":
        S = [(poly, ([(0, 30), (30, -10), (-30, -10)],), {}), (rect, (-24, -30, 48, 10, 4), {})]
    elif name == "c_action":
        S = [(poly, (star_pts(0, 0, 32, 15, 8, rot=-90),), {})]
    elif name == "c_gravity":
        S = [(poly, ([(-16, -32), (0, -12), (-8, -12), (-8, 26), (-24, 26), (-24, -12), (-32, -12)],), {}),
             (poly, ([(16, 32), (0, 12), (8, 12), (8, -26), (24, -26), (24, 12), (32, 12)],), {})]
    return S, K, D


def draw_icon(name, cx, cy, scale=1.0, col=WHITE):
    S, K, D = icon(name)
    body = ""
    for a, b in K:
        body += a
    body += outlined(S, col) if S else ""
    for a, b in K:
        body += b.replace('stroke="%s"' % WHITE, 'stroke="%s"' % col)
    body += D
    return g(body, transform="translate(%s,%s) scale(%s)" % (cx, cy, scale))


# ------------------------------------------------------------------ plates
def plate(w, h, r, col, lip=10):
    """A raised flat plate: darker lip below, face, soft highlight strip."""
    return (rect(3, 3 + lip, w - 6, h - 6 - lip, r, fill=DARK.get(col, CREAM_D)) +
            rect(3, 3, w - 6, h - 6 - lip, r, fill=col) +
            rect(r * 0.7, 14, w - r * 1.4, 10, 5, fill=LIGHT.get(col, WHITE), stroke=None))


def round_button(name, col):
    return (circle(70, 74, 62, fill=DARK[col]) + circle(70, 66, 62, fill=col) +
            path("M30,40 A48,48 0 0 1 84,22", fill="none", stroke=LIGHT[col], sw=8) +
            draw_icon(name, 70, 66, 0.95))


def menu_button(name, col):
    return (plate(360, 140, 44, col) +
            circle(78, 63, 38, fill=DARK[col], stroke=None) +
            draw_icon(name, 78, 63, 0.9))


def control_button(name, pressed):
    ring = CREAM
    body = (circle(90, 90, 82, fill=INK, stroke=None, opacity=0.72 if pressed else 0.42) +
            circle(90, 90, 82 if not pressed else 78, fill="none", stroke=ring, sw=OW) +
            draw_icon(name, 90, 90, 1.45 if not pressed else 1.35, GOLD if pressed else WHITE))
    return body


def lock_icon(x, y, s=1.0):
    body = (path("M-14,0 V-10 A14,14 0 0 1 14,-10 V0", fill="none", stroke=INK, sw=10 + 2 * OW) +
            path("M-14,0 V-10 A14,14 0 0 1 14,-10 V0", fill="none", stroke=STONE, sw=10) +
            rect(-24, -4, 48, 36, 9, fill=GOLD) +
            circle(0, 10, 5, fill=INK, stroke=None) + rect(-2.5, 10, 5, 11, 2, fill=INK, stroke=None))
    return g(body, transform="translate(%s,%s) scale(%s)" % (x, y, s))


def panel():
    return (rect(3, 16, 250, 237, 40, fill=CREAM_D) + rect(3, 3, 250, 237, 40, fill=CREAM) +
            rect(30, 14, 196, 8, 4, fill=WHITE, stroke=None))


def dialog():
    return (rect(3, 16, 250, 237, 40, fill=CREAM_D) + rect(3, 3, 250, 237, 40, fill=CREAM) +
            g(rect(0, 0, 256, 84, fill=VIOLET, stroke=None), clip_path="url(#dlg)") +
            rect(30, 14, 196, 8, 4, fill=LIGHT[VIOLET], stroke=None) +
            line(3, 84, 253, 84) + rect(3, 3, 250, 237, 40, fill="none"))


def panel_dark():
    return rect(3, 3, 250, 250, 40, fill=INK, stroke=CREAM, fill_opacity=0.85)


def flytip():
    return rect(3, 3, 314, 90, 42, fill=INK, stroke=CREAM, fill_opacity=0.9)


def spinner():
    out = []
    for k in range(8):
        a = math.radians(-90 + k * 45)
        out.append(circle(64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 14 - k * 0.8,
                          fill=GOLD, opacity=1 - k * 0.1))
    return "".join(out)


def start_tile():
    out = [rect(0, 0, 256, 256, fill="#EDE6FF", stroke=None)]
    soft = "#DCD0FB"
    for ox in (-256, 0, 256):
        for oy in (-256, 0, 256):
            # big diamonds on a 128 grid, small stars between, tiny keys
            for cx, cy in ((0, 0), (128, 128), (256, 0), (0, 256), (256, 256)):
                x, y = cx + ox, cy + oy
                out.append(poly([(x, y - 30), (x + 30, y), (x, y + 30), (x - 30, y)], fill=soft,
                                stroke=None))
            for cx, cy in ((128, 0), (0, 128), (256, 128), (128, 256)):
                x, y = cx + ox, cy + oy
                out.append(poly(star_pts(x, y, 16, 7), fill=soft, stroke=None))
            for cx, cy in ((64, 64), (192, 192)):
                x, y = cx + ox, cy + oy
                out.append(g(circle(-10, 0, 8, fill="none", stroke=soft, sw=5) +
                             rect(-2, -2.5, 20, 5, 2, fill=soft, stroke=None) +
                             rect(12, 0, 4, 8, 1, fill=soft, stroke=None),
                             transform="translate(%d,%d) rotate(-30)" % (x, y)))
            for cx, cy in ((192, 64), (64, 192)):
                x, y = cx + ox, cy + oy
                out.append(path("M%d,%d v-18 q0,-12 12,-12 q12,0 12,12 v18 z" % (x - 12, y + 12),
                                fill=soft, stroke=None))
    return "".join(out)


def lettered_title(t, x, y, size, sw, inner):
    """Gold lettering with an ink outline over a violet drop, its upper half lit."""
    return (text(x, y + 14, t, size, fill=VIOLET_D, stroke=INK, sw=sw) +
            text(x, y, t, size, fill=GOLD, stroke=INK, sw=sw) +
            text(x, y, t, size, fill=GOLD, stroke=GOLD, sw=inner) +
            g(text(x, y, t, size, fill="#FFE9A8", stroke=None), clip_path="url(#top)"))


def title_en():
    return lettered_title("Trick Door", 550, 222, 190, 30, 6)


def title_cn():
    return lettered_title("机关门", 400, 248, 230, 34, 8)


def title_tc():
    return lettered_title("機關門", 400, 248, 230, 34, 8)


def cloud_shapes(dx=0, dy=0, s=1.0):
    def C(x, y, r):
        return (circle, (dx + x * s, dy + y * s, r * s), {})
    return [C(270, 200, 80), C(370, 150, 100), C(480, 185, 85), C(560, 230, 55),
            (rect, (dx + 200 * s, dy + 200 * s, 400 * s, 90 * s, 45 * s), {})]


def logo():
    face = (path("M330,190 q12,-12 24,0", fill="none") + path("M400,190 q12,-12 24,0", fill="none") +
            path("M356,222 Q377,242 398,222", fill="none") +
            circle(318, 220, 10, fill="#FFB9CA", stroke=None) + circle(436, 220, 10, fill="#FFB9CA", stroke=None))
    return (outlined(cloud_shapes(0, 16), BLUE_D) + outlined(cloud_shapes(), WHITE) +
            path("M300,120 A90,90 0 0 1 380,70", fill="none", stroke="#E4F2FF", sw=12) + face +
            text(400, 378, "Nubo Games", 78, fill=INK, stroke=WHITE, sw=20) +
            text(400, 378, "Nubo Games", 78, fill=INK, stroke=INK, sw=4))


def age_button():
    return (rect(3, 13, 134, 124, 30, fill=GREEN_D) + rect(3, 3, 134, 124, 30, fill=GREEN) +
            rect(22, 14, 96, 8, 4, fill=LIGHT[GREEN], stroke=None) +
            text(70, 78, "12+", 56, fill=WHITE, stroke=INK, sw=12) +
            text(70, 110, "适龄提示", 22, fill=WHITE, stroke=INK, sw=6))


def page_button(name):
    return (rect(3, 13, 114, 184, 36, fill=BLUE_D) + rect(3, 3, 114, 184, 36, fill=BLUE) +
            rect(24, 14, 72, 8, 4, fill=LIGHT[BLUE], stroke=None) + draw_icon(name, 60, 95, 1.1))


def level_plate(locked):
    col = STONE if locked else BLUE
    out = (rect(3, 15, 154, 142, 32, fill=DARK[col]) + rect(3, 3, 154, 142, 32, fill=col) +
           rect(24, 14, 112, 8, 4, fill=LIGHT[col], stroke=None))
    if locked:
        out += lock_icon(80, 74, 1.5)
    return out


def build(reg):
    reg.add(U + "/panel", 256, 256, panel(), "cream panel", nine=(52, 52, 52, 64))
    reg.add(U + "/dialog", 256, 256, dialog(), "dialog with violet title band (title text on the band)",
            nine=(52, 100, 52, 64),
            defs='<clipPath id="dlg"><rect x="3" y="3" width="250" height="237" rx="40"/></clipPath>')
    reg.add(U + "/panel_dark", 256, 256, panel_dark(), "dark see-through panel for in-game overlays",
            nine=(48, 48, 48, 48))
    reg.add(U + "/flytip", 320, 96, flytip(), "fly-tip plate, white text on it", nine=(48, 44, 48, 44))
    reg.add(U + "/spinner", 128, 128, spinner(), "loading spinner; rotate it clockwise in 45 deg steps")
    reg.add(U + "/start_bg_tile", 256, 256, start_tile(), "start panel background tile; seamless all ways")
    menus = [("btn_play", "play", GREEN), ("btn_levelselect", "levels", BLUE)]
    for fn, ic, col in menus:
        reg.add(U + "/" + fn, 360, 140, menu_button(ic, col),
                "menu button, icon on the left, label text goes at x 130..340",
                nine=(130, 50, 60, 60))
    for col, nm in ((GREEN, "green"), (BLUE, "blue"), (GOLD, "gold"), (RED, "red")):
        reg.add(U + "/btn_plate_%s" % nm, 360, 140, plate(360, 140, 44, col),
                "blank menu button plate for a text label", nine=(60, 50, 60, 60))
    rounds = [("btn_settings", "settings", BLUE), ("btn_pause", "pause", VIOLET),
              ("btn_hint", "hint", GOLD), ("btn_home", "home", BLUE), ("btn_replay", "replay", BLUE),
              ("btn_next", "next", GREEN), ("btn_continue", "continue", GREEN),
              ("btn_play_round", "play", GREEN),
              ("btn_sound_on", "sound_on", VIOLET), ("btn_sound_off", "sound_off", STONE),
              ("btn_music_on", "music_on", VIOLET), ("btn_music_off", "music_off", STONE),
              ("btn_back", "back", BLUE), ("btn_close", "close", RED),
              ("btn_left", "left", BLUE), ("btn_right", "right", BLUE),
              ("btn_star", "star", GOLD), ("btn_levels_round", "levels", BLUE)]
    for fn, ic, col in rounds:
        reg.add(U + "/" + fn, 140, 140, round_button(ic, col), "round icon button (%s)" % ic)
    reg.add(U + "/btn_page_left", 120, 200, page_button("page_left"), "level select: previous page")
    reg.add(U + "/btn_page_right", 120, 200, page_button("page_right"), "level select: next page")
    reg.add(U + "/btn_age", 140, 140, age_button(), "age-rating notice button (12+)")
    for nm in ("left", "right", "jump", "down", "action", "gravity"):
        reg.add(U + "/ctrl_%s" % nm, 180, 180, control_button("c_" + nm, False),
                "on-screen control: %s" % nm)
        reg.add(U + "/ctrl_%s_pressed" % nm, 180, 180, control_button("c_" + nm, True),
                "on-screen control: %s, held" % nm)
    reg.add(U + "/level_plate", 160, 160, level_plate(False),
            "level button plate; the game writes the number (centre 80,74)")
    reg.add(U + "/level_plate_locked", 160, 160, level_plate(True), "locked level button (lock drawn in)")
    reg.add(U + "/icon_lock", 64, 64, lock_icon(32, 30, 1.0), "lock icon to lay over a plate")
    reg.add(U + "/icon_star", 64, 64, outlined([(poly, (star_pts(32, 34, 28, 12),), {})], GOLD),
            "small star")
    reg.add(U + "/gameTitleEN", 1100, 300, title_en(), "title picture, English",
            defs='<clipPath id="top"><rect x="0" y="0" width="1100" height="150"/></clipPath>')
    reg.add(U + "/gameTitleCN", 800, 320, title_cn(), "title picture, Chinese",
            defs='<clipPath id="top"><rect x="0" y="0" width="800" height="160"/></clipPath>')
    reg.add(U + "/gameTitleTC", 800, 320, title_tc(), "title picture, Traditional Chinese",
            defs='<clipPath id="top"><rect x="0" y="0" width="800" height="160"/></clipPath>')
    reg.add(U + "/logo_nubo", 800, 420, logo(), "studio logo for the launcher (Nubo Games)")


# ------------------------------------------------------------------ level overlays
# Pictures that levels lay over the play panel (UI/Art/Level).

def point_arrow(frame):
    # a gold arrow pointing up (at a button above it), bobbing: frame 1 sits 16 px higher
    dy = -16 * frame
    shaft = (rect, (44, 56 + dy, 32, 64, 10), {})
    head = (poly, ([(60, 12 + dy), (104, 66 + dy), (16, 66 + dy)],), {})
    return (outlined([shaft, head], GOLD) +
            rect(50, 70 + dy, 8, 40, 4, fill="#FFE9A8", stroke=None))


def crack():
    # a broken control button: ink cracks with light edges across the disc, a red cross badge
    cracks = [[(52, 20), (78, 62), (66, 88), (96, 118), (84, 160)],
              [(78, 62), (120, 70), (150, 52)],
              [(66, 88), (34, 104), (22, 140)],
              [(96, 118), (136, 122), (160, 146)]]
    out = "".join(polyline(c, stroke=CREAM, sw=14) for c in cracks)
    out += "".join(polyline(c, stroke=INK, sw=7) for c in cracks)
    out += outlined([(circle, (140, 40, 26), {})], RED)
    out += line(128, 28, 152, 52, stroke=WHITE, sw=8) + line(152, 28, 128, 52, stroke=WHITE, sw=8)
    return out


def build_level_overlays(reg):
    L = U + "/Art/Level"
    for i in (0, 1):
        reg.add(L + "/point_%d" % i, 120, 140, point_arrow(i),
                "gold arrow pointing up at a button, bob frame %d/2" % (i + 1))
    reg.add(L + "/crack", 180, 180, crack(), "cracks and a red cross to lay over a broken control button (180x180)")
