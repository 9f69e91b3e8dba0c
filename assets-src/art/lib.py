"""Tiny SVG helpers shared by the art generators (Python 3 stdlib only).

Every drawing is flat: solid fills, one outline colour (INK) and one
outline weight (OW = 6 px at the native size of the picture).
"""
import math

# ---------------------------------------------------------------- palette
INK = "#2B2340"       # the only outline colour, also text and deep shadows
WHITE = "#FFFFFF"
CREAM = "#FFF4E0"     # panels, light faces
CREAM_D = "#EAD9BC"   # panel lip / shade
VIOLET = "#8C6BF2"    # the hero
VIOLET_D = "#6A4BD0"
PINK = "#FF9EB5"      # cheeks only
GREEN = "#5CC27A"     # grass, "go" buttons
GREEN_D = "#3E9C5C"
EARTH = "#B8825A"
EARTH_D = "#946343"
STONE = "#A8A3C4"     # walls, metal, locked things
STONE_D = "#7B7699"
GOLD = "#FFC83D"      # everything that helps: key, switch, padlock, lamp, star
GOLD_D = "#E39A1E"
RED = "#EF4B45"       # everything that kills: spikes, fire
ORANGE = "#FF8A2B"
BLUE = "#4AA8F0"      # water, "info" buttons
BLUE_D = "#2F7FC4"
ICE = "#BDEBFF"
WOOD = "#C98B55"
WOOD_D = "#9A6236"
NIGHT = "#463A6E"     # doorway interior, dark plates

OW = 6                # outline weight in px

FONT = "WenQuanYi Micro Hei"


def f(v):
    """Compact number formatting."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v)))
    return " ".join(out)


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s%s</svg>\n' % (w, h, w, h, d, body))


def stroke_kw(stroke, sw):
    if stroke is None:
        return {}
    return dict(stroke=stroke, stroke_width=sw, stroke_linejoin="round",
                stroke_linecap="round")


def rect(x, y, w, h, r=0, fill=WHITE, stroke=INK, sw=OW, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r or None,
                                fill=fill, **stroke_kw(stroke, sw), **kw)


def circle(cx, cy, r, fill=WHITE, stroke=INK, sw=OW, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, fill=fill,
                                  **stroke_kw(stroke, sw), **kw)


def ellipse(cx, cy, rx, ry, fill=WHITE, stroke=INK, sw=OW, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill,
                                   **stroke_kw(stroke, sw), **kw)


def path(d, fill=WHITE, stroke=INK, sw=OW, **kw):
    return '<path d="%s" %s/>' % (d, attrs(fill=fill, **stroke_kw(stroke, sw), **kw))


def poly(pts, fill=WHITE, stroke=INK, sw=OW, **kw):
    p = " ".join("%s,%s" % (f(float(x)), f(float(y))) for x, y in pts)
    return '<polygon points="%s" %s/>' % (p, attrs(fill=fill, **stroke_kw(stroke, sw), **kw))


def line(x1, y1, x2, y2, stroke=INK, sw=OW, **kw):
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, **stroke_kw(stroke, sw), **kw)


def polyline(pts, stroke=INK, sw=OW, fill="none", **kw):
    p = " ".join("%s,%s" % (f(float(x)), f(float(y))) for x, y in pts)
    return '<polyline points="%s" %s/>' % (p, attrs(fill=fill, **stroke_kw(stroke, sw), **kw))


def g(body, transform=None, **kw):
    return "<g %s>%s</g>" % (attrs(transform=transform, **kw), body)


def text(x, y, s, size, fill=WHITE, stroke=INK, sw=None, anchor="middle", weight=None, **kw):
    """Text in the WenQuanYi font. With a stroke the outline is painted
    below the fill (paint-order), so letters keep their shape."""
    sw = sw if sw is not None else OW * 2
    st = ""
    if stroke:
        st = ('stroke="%s" stroke-width="%s" stroke-linejoin="round" '
              'paint-order="stroke"' % (stroke, f(sw)))
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" text-anchor="%s" '
            'fill="%s" %s %s %s>%s</text>' % (f(x), f(y), FONT, f(size), anchor, fill, st,
                                              'font-weight="%s"' % weight if weight else "",
                                              attrs(**kw), s))


def outlined(shapes, fill, sw=OW):
    """Union outline: every shape (fn, args, kwargs) is drawn first as a
    2*sw ink stroke, then all fills on top -> one clean outline of weight sw
    around the union. kwargs may carry its own 'fill'."""
    back, front = [], []
    for fn, a, k in shapes:
        k = dict(k)
        fl = k.pop("fill", fill)
        back.append(fn(*a, fill=INK, stroke=INK, sw=sw * 2, **k))
        front.append(fn(*a, fill=fl, stroke=None, **k))
    return "".join(back) + "".join(front)


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(pts, r):
    """Path of a polygon with rounded corners (quadratic corners)."""
    n = len(pts)
    d = []
    for i in range(n):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]

        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1
            t = min(dist, L / 2) / L
            return (a[0] + dx * t, a[1] + dy * t)
        a = toward(p1, p0, r)
        b = toward(p1, p2, r)
        d.append(("M" if i == 0 else "L") + "%s,%s" % (f(float(a[0])), f(float(a[1]))))
        d.append("Q%s,%s %s,%s" % (f(float(p1[0])), f(float(p1[1])), f(float(b[0])), f(float(b[1]))))
    return " ".join(d) + " Z"
