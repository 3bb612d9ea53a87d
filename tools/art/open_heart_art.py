#!/usr/bin/env python3
"""Draws the open-heart levels' pictures (content/art/OpenHeart and the
resource folders the heart and the machine load frames from):

    python3 tools/art/open_heart_art.py

Shapes, fills, strokes and gradients only: bold dark outlines, flat colours
with one soft highlight, like the rest of the game."""
import math
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
INK = "#2B1B2E"
SKIN = "#F6C9A0"
SKIN_DARK = "#E2A57A"
STEEL = "#C9D3DE"
STEEL_DARK = "#8C9AAB"
STEEL_LIGHT = "#EEF3F8"

def save(path, w, h, body, defs=""):
    full = os.path.join(ART, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    d = "<defs>%s</defs>" % defs if defs else ""
    with open(full, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n' % (w, h, w, h, d, body))

def st(fill, stroke=INK, sw=6, op=None):
    s = 'fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (fill, stroke, sw) if stroke else 'fill="%s" stroke="none"' % fill
    if op is not None:
        s += ' fill-opacity="%g"' % op
    return s

def rect(x, y, w, h, fill, rx=0, sw=6, stroke=INK, op=None):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, rx, st(fill, stroke, sw, op))

def ell(cx, cy, rx, ry, fill, sw=6, stroke=INK, op=None):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, st(fill, stroke, sw, op))

def path(d, fill, sw=6, stroke=INK, op=None):
    return '<path d="%s" %s/>' % (d, st(fill, stroke, sw, op))

def line(d, stroke, sw=6, op=1):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="%g"/>' % (d, stroke, sw, op)

def shine(cx, cy, rx, ry, op=0.35, rot=-25):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" fill-opacity="%g" transform="rotate(%g %g %g)"/>' % (cx, cy, rx, ry, op, rot, cx, cy)

def g(body, tf):
    return '<g transform="%s">%s</g>' % (tf, body)

def radial(id_, stops):
    s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in stops)
    return '<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%">%s</radialGradient>' % (id_, s)

def linear(id_, stops, vertical=True):
    s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in stops)
    xy = 'x1="0%" y1="0%" x2="0%" y2="100%"' if vertical else 'x1="0%" y1="0%" x2="100%" y2="0%"'
    return '<linearGradient id="%s" %s>%s</linearGradient>' % (id_, xy, s)

# --- room, cart, tray -------------------------------------------------------------

def room():
    b = rect(0, 0, 2340, 1080, "#5FB894", stroke=None)
    for i in range(16):
        x = -60 + i * 160
        b += line("M%d,0 C%d,300 %d,700 %d,1080" % (x, x + 30, x - 30, x), "#4A9E7B", 6, 0.55)
    b += '<ellipse cx="1170" cy="520" rx="900" ry="560" fill="#FFFFFF" fill-opacity="0.10"/>'
    b += '<ellipse cx="1170" cy="520" rx="560" ry="380" fill="#FFFFFF" fill-opacity="0.08"/>'
    save("OpenHeart/room/background", 2340, 1080, b)

CART_H = 1440  # the cabinet runs on above and below a 16:9 screen, for taller (4:3) ones

def cart():
    top = (CART_H - 1080) // 2  # where a 16:9 screen's top edge lies on the picture
    defs = linear("cartg", [(0, "#3C4A63", 1), (1, "#2A344A", 1)], vertical=False)
    b = rect(6, -20, 408, CART_H + 40, "url(#cartg)", rx=30, sw=8)
    b += rect(26, top + 20, 170, 1040, "#22293B", rx=22, sw=5)
    b += rect(226, top + 20, 170, 1040, "#22293B", rx=22, sw=5)
    for x in (26, 226):
        for i in range(9):
            y = top + 70 + i * 117
            b += line("M%d,%d L%d,%d" % (x + 14, y, x + 156, y), "#4B5A78", 5, 0.8)
    b += rect(10, 0, 8, CART_H, "#FFFFFF", stroke=None, op=0.08)
    save("OpenHeart/cart/panel", 420, CART_H, b, defs)
    b = rect(5, 5, 140, 102, "#33405A", rx=22, sw=5) + rect(14, 12, 122, 30, "#FFFFFF", rx=14, stroke=None, op=0.10)
    save("OpenHeart/cart/slot", 150, 112, b)

def hand_tray():
    # The dish sits in the upper left of the picture, where the tray lays the
    # rib cage and the heart; the handle reaches down to the right.
    b = rect(300, 250, 40, 150, STEEL_DARK, rx=16, sw=6) + ell(320, 400, 50, 16, STEEL_DARK, 6)
    b += path("M20,40 L400,40 L372,250 L48,250 Z", STEEL, 8)
    b += path("M48,68 L372,68 L352,226 L68,226 Z", "#B3C0CD", 5)
    b += rect(14, 24, 392, 30, STEEL_LIGHT, rx=14, sw=6)
    b += shine(130, 110, 80, 18, 0.4, -8)
    save("OpenHeart/tray/hand_tray", 520, 420, b)

def trolley():
    # A side trolley at the patient's right: the retractor is laid there when
    # it is taken out of the chest.
    b = rect(30, 40, 20, 740, STEEL_DARK, rx=8, sw=5) + rect(250, 40, 20, 740, STEEL_DARK, rx=8, sw=5)
    for y in (60, 330, 600):
        b += rect(10, y, 280, 34, STEEL, rx=12, sw=6) + rect(22, y + 6, 256, 8, STEEL_LIGHT, rx=4, stroke=None)
    b += rect(40, 250, 90, 80, "#7FD3F2", rx=14, sw=5) + rect(150, 210, 44, 120, "#B8652A", rx=12, sw=5) + rect(156, 196, 32, 20, "#FFFFFF", rx=5, sw=4)
    b += path("M40,600 C60,560 120,540 160,560 C200,540 250,560 262,600 Z", "#7FE0C8", 5)
    for x in (40, 260):
        b += ell(x, 790, 18, 18, INK, 0, stroke=None) + ell(x, 790, 8, 8, STEEL, 0, stroke=None)
    save("OpenHeart/room/trolley", 300, 810, b)

def iv_stand():
    b = rect(126, 60, 14, 620, STEEL_DARK, rx=7, sw=5) + rect(40, 56, 186, 14, STEEL_DARK, rx=7, sw=5)
    b += path("M60,80 C40,90 36,200 60,230 L110,230 C134,200 130,90 110,80 Z", "#DDF3FF", 6, op=0.9)
    b += rect(62, 150, 46, 76, "#F29BA8", rx=12, stroke=None, op=0.9) + rect(78, 230, 14, 30, STEEL, rx=4, sw=4)
    b += line("M85,260 C90,380 160,420 170,520", "#DDF3FF", 6)
    b += path("M60,690 L206,690 L190,670 L76,670 Z", STEEL, 5)
    save("OpenHeart/room/iv_stand", 266, 700, b)

# --- the chest ------------------------------------------------------------------------

HEROES = {
    1: {"suit": "#2A2D3A", "trim": "#A6E22E", "web": True},
    2: {"suit": "#4B2C6B", "trim": "#2EC4B6", "web": False},
    3: {"suit": "#FF8A3D", "trim": "#1FA79A", "web": False},
}

CHEST_H = 1400  # the torso runs on below the frame of a 16:9 screen, for taller (4:3) ones

def below(x0, y0, x1, y1, y):
    """The x where the line from (x1, y1) through (x0, y0) reaches y further on."""
    return x0 + (x0 - x1) * (y - y0) / (y0 - y1)

def chest_frame(char, n):
    h = HEROES[char]
    k = (n - 1) * 4.0  # the chest swells a little with each frame of the breath
    cx, cy = 550, 530
    e = CHEST_H
    b = ""
    b += path("M%g,%g L%g,260 C%g,120 %g,60 %g,40 L%g,40 C%g,60 %g,120 %g,260 L%g,%g Z" % (
        below(90 - k, 1100, 70 - k, 260, e), e, 70 - k, 80 - k, 200, 330, 770, 900, 1020 + k, 1030 + k,
        below(1010 + k, 1100, 1030 + k, 260, e), e), h["suit"], 10)
    b += path("M330,40 C420,120 680,120 770,40", h["trim"], 8)
    b += path("M%g,1100 L%g,320 C%g,250 %g,210 %g,200" % (110 - k, 95 - k, 110 - k, 150, 190), "none", 0)
    b += line("M%g,%g L%g,330" % (below(150 - k, 1080, 135 - k, 330, e - 20), e - 20, 135 - k), h["trim"], 18, 0.9)
    b += line("M%g,%g L%g,330" % (below(950 + k, 1080, 965 + k, 330, e - 20), e - 20, 965 + k), h["trim"], 18, 0.9)
    if h["web"]:
        for i in range(6):
            a = -70 + i * 28
            x2 = cx + 560 * math.sin(math.radians(a))
            y2 = cy - 560 * math.cos(math.radians(a)) * 0.95
            b += line("M%g,%g L%g,%g" % (cx, cy, x2, y2), "#11131A", 4, 0.7)
        for r in (340, 420, 500):
            b += line("M%g,%g Q%g,%g %g,%g" % (cx - r * 0.9, cy - r * 0.2, cx, cy - r * 0.55, cx + r * 0.9, cy - r * 0.2), "#11131A", 4, 0.7)
    if char == 2:
        for sgn in (-1, 1):
            # the cape's scalloped edge lying over the shoulders
            x0 = cx + sgn * 250
            b += path("M%g,150 Q%g,195 %g,175 Q%g,220 %g,200 Q%g,245 %g,225 L%g,150 Z" % (x0, x0 + sgn * 30, x0 + sgn * 55, x0 + sgn * 75, x0 + sgn * 95, x0 + sgn * 110, x0 + sgn * 120, x0 + sgn * 120), h["trim"], 6)
    if char == 3:
        for sgn in (-1, 1):
            b += ell(cx + sgn * 430, 230, 26, 26, "#F5EEDC", 6) + ell(cx + sgn * 430, 230, 10, 10, "#1FA79A", 0, stroke=None)
    b += ell(cx, cy, 300 + k, 430 + k, SKIN_DARK, 10)
    b += ell(cx, cy, 284 + k, 414 + k, SKIN, 0)
    b += shine(cx - 150, cy - 230, 70, 34, 0.35)
    b += line("M%g,%g C%g,%g %g,%g %g,%g" % (cx - 130, cy + 300, cx - 60, cy + 340, cx + 60, cy + 340, cx + 130, cy + 300), SKIN_DARK, 6, 0.6)
    b += ell(cx, cy + 380, 14, 8, SKIN_DARK, 0)
    save("OpenHeart/chest/hero%d/breath_%d" % (char, n), 1100, CHEST_H, b)

def chest_inside():
    defs = radial("wound", [(0, "#F7B9B0", 1), (0.7, "#E98F8A", 1), (1, "#C9606A", 1)])
    b = rect(6, 6, 611, 628, "url(#wound)", rx=200, sw=10)
    b += rect(60, 40, 500, 560, "#FFFFFF", rx=180, stroke=None, op=0.08)
    save("OpenHeart/chest/open_wound", 623, 640, b, defs)
    defs = radial("cav", [(0, "#9E2E3E", 1), (0.8, "#7A1E2F", 1), (1, "#5E1626", 1)])
    b = rect(4, 4, 392, 572, "url(#cav)", rx=160, sw=0, stroke=None)
    save("OpenHeart/chest/cavity", 400, 580, b, defs)

# --- organs -------------------------------------------------------------------------

HEART_PATH = "M150,300 C110,270 40,230 32,160 C26,105 60,70 100,72 C125,73 142,88 150,110 C158,88 175,73 200,72 C240,70 274,105 268,160 C260,230 190,270 150,300 Z"

def heart_picture(fresh, s, still=False):
    body = ""
    # vessels on top of the heart
    body += path("M118,92 C112,40 130,18 160,16 C196,14 214,40 210,80", "#D9434F" if fresh else "#A8475E", 22, INK)
    body += line("M118,92 C112,40 130,18 160,16 C196,14 214,40 210,80", "#E8606A" if fresh else "#B8607A", 10)
    body += rect(80, 30, 30, 70, "#4C7BD9" if fresh else "#5A6DB0", rx=14, sw=5)
    body += rect(188, 26, 26, 56, "#4C7BD9" if fresh else "#5A6DB0", rx=12, sw=5)
    body += path(HEART_PATH, "#E8454F" if fresh else "#B4506E", 8)
    body += line("M150,110 C140,170 160,220 150,290", "#C23A46" if fresh else "#8E3A56", 5, 0.8)
    body += line("M110,120 C100,160 112,200 130,240", "#C23A46" if fresh else "#8E3A56", 4, 0.6)
    if not fresh:
        for (x, y, r) in ((95, 150, 16), (200, 135, 12), (180, 210, 18), (120, 215, 10), (225, 175, 9)):
            body += ell(x, y, r, r * 0.8, "#F2D16B", 4)
    body += shine(95, 130, 34, 16, 0.45, -35)
    return g(body, "translate(150 160) scale(%g) translate(-150 -160)" % s)

def hearts():
    for n in range(1, 8):
        s = 0.92 + 0.013 * (n - 1)
        save("OpenHeart/heart/bad_%d" % n, 300, 320, heart_picture(False, s))
        save("OpenHeart/heart/fresh_%d" % n, 300, 320, heart_picture(True, s))
    save("Zoom_Gameplay_2/heart insides/heart/1", 300, 320, heart_picture(True, 0.92))
    b = rect(8, 10, 44, 20, "#D9434F", rx=10, sw=5) + line("M14,20 L46,20", "#7A1E2F", 4, 0.8)
    save("OpenHeart/heart/vessel_cut", 60, 40, b)

def organs():
    for side in ("left", "right"):
        m = -1 if side == "left" else 1
        def X(x):
            return 115 + m * (x - 115) * -1 if side == "left" else x
        pts = [(150, 20), (210, 90), (222, 240), (200, 400), (120, 428), (40, 380), (30, 240), (70, 100)]
        if side == "left":
            pts = [(230 - x, y) for x, y in pts]
        d = "M%g,%g " % pts[0] + " ".join("Q%g,%g %g,%g" % (pts[i][0], pts[i][1], (pts[i][0] + pts[(i + 1) % 8][0]) / 2, (pts[i][1] + pts[(i + 1) % 8][1]) / 2) for i in range(1, 8)) + " Z"
        b = path(d, "#F29BA8", 8)
        for y in (130, 210, 290, 350):
            b += line("M%g,%g Q115,%g %g,%g" % (60, y, y + 20, 175, y - 6), "#D9707F", 5, 0.7)
        b += shine(90 if side == "right" else 140, 110, 30, 60, 0.35, 10)
        save("OpenHeart/organs/lung_%s" % side, 230, 440, b)
        # the membrane half over the heart: a thin glossy sheet
        xo = 0 if side == "right" else 250
        sgn = 1 if side == "right" else -1
        d = "M%g,20 C%g,10 %g,40 %g,120 C%g,260 %g,420 %g,560 C%g,575 %g,560 %g,540 Z" % (
            xo + sgn * 8, xo + sgn * 120, xo + sgn * 220, xo + sgn * 236, xo + sgn * 245, xo + sgn * 220, xo + sgn * 150, xo + sgn * 80, xo + sgn * 20, xo + sgn * 10)
        b = path(d, "#F4D77E", 7, op=0.62)
        for i in range(5):
            y = 90 + i * 95
            b += line("M%g,%g Q%g,%g %g,%g" % (xo + sgn * 30, y, xo + sgn * 120, y + 30, xo + sgn * 210, y - 5), "#D9B458", 4, 0.8)
        b += shine(xo + sgn * 90, 130, 26, 70, 0.35, 10)
        save("OpenHeart/organs/membrane_%s" % side, 250, 580, b)
    # the rib cage: a breastbone and rib pairs
    b = ""
    for i in range(6):
        y = 90 + i * 88
        w = 230 - i * 12
        for sgn in (-1, 1):
            d = "M270,%g C%g,%g %g,%g %g,%g" % (y, 270 + sgn * w * 0.6, y - 30, 270 + sgn * w, y + 10, 270 + sgn * (w + 10), y + 70)
            b += line(d, INK, 40)
            b += line(d, "#F5EEDC", 28)
            b += line(d, "#FFFFFF", 8, 0.5)
    b += rect(240, 40, 60, 540, "#F5EEDC", rx=28, sw=8)
    b += rect(252, 60, 16, 480, "#FFFFFF", rx=8, stroke=None, op=0.5)
    save("OpenHeart/organs/ribcage", 540, 620, b)
    b = rect(6, 10, 58, 16, "#7A1E2F", rx=8, sw=4) + line("M12,18 L58,18", "#E98F8A", 3)
    save("OpenHeart/organs/rib_cut", 70, 36, b)

def skin_marks():
    b = ""
    for i in range(25):
        b += rect(3, 4 + i * 20, 10, 12, "#7A4FD0", rx=5, stroke=None)
    save("OpenHeart/skin/marker_line", 16, 500, b)
    b = rect(8, 2, 14, 570, "#7A1E2F", rx=7, sw=3) + rect(12, 6, 4, 560, "#C9606A", rx=2, stroke=None)
    save("OpenHeart/skin/cut", 30, 574, b)
    d = "M30,0 " + " ".join("Q%d,%d %d,%d" % (30 + (18 if i % 2 else -18), 20 + i * 40, 30 + (10 if i % 2 else -10), 40 + i * 40) for i in range(14)) + " L30,574"
    b = line(d, "#C81E34", 26) + line(d, "#E8454F", 12, 0.9)
    for i in range(6):
        b += ell(30 + (14 if i % 2 else -14), 60 + i * 90, 9, 12, "#C81E34", 0)
    save("OpenHeart/skin/blood", 60, 574, b)

# --- tools --------------------------------------------------------------------------

def tool(path_, w, h, body, icon=True):
    save(path_, w, h, body)
    if icon:
        save(path_ + "_icon", 190, 190, g(body, "translate(95 95) scale(%g) translate(%g %g)" % (170.0 / max(w, h), -w / 2, -h / 2)))

def tools():
    # syringe: needle tip at the bottom left
    b = rect(35, 60, 40, 170, "#DDF3FF", rx=10, sw=6) + rect(40, 130, 30, 95, "#7FD3F2", rx=6, stroke=None)
    b += rect(20, 52, 70, 14, STEEL, rx=6, sw=5) + line("M55,230 L55,292", STEEL_DARK, 6) + line("M55,230 L55,292", STEEL_LIGHT, 2)
    for y in (90, 120, 150, 180, 210):
        b += line("M38,%d L52,%d" % (y, y), INK, 3)
    tool("OpenHeart/tools/syringe", 110, 300, b)
    b = rect(22, 0, 16, 90, STEEL, rx=6, sw=5) + rect(10, 0, 40, 16, STEEL_DARK, rx=6, sw=5)
    save("OpenHeart/tools/syringe_piston", 60, 120, g(b, "translate(0 10)"))
    # marker pen, tip down
    b = rect(22, 20, 46, 210, "#8A5CE6", rx=18, sw=6) + path("M28,230 L62,230 L50,280 L40,280 Z", "#F5EEDC", 5)
    b += path("M40,280 L50,280 L46,296 L44,296 Z", "#5B34B8", 3) + rect(28, 20, 12, 200, "#FFFFFF", rx=6, stroke=None, op=0.3)
    b += rect(18, 60, 54, 22, "#5B34B8", rx=8, sw=4)
    tool("OpenHeart/tools/marker", 90, 300, b)
    # scalpel, blade down
    b = rect(30, 10, 30, 180, STEEL, rx=12, sw=6) + rect(36, 20, 8, 160, STEEL_LIGHT, rx=4, stroke=None)
    b += path("M34,190 L58,190 L60,250 C58,275 48,292 40,296 C36,270 34,230 34,190 Z", "#E6ECF2", 5)
    tool("OpenHeart/tools/knife", 90, 300, b)
    # gauze pad
    b = rect(10, 10, 180, 150, "#FFFFFF", rx=22, sw=6)
    for i in range(1, 6):
        b += line("M%d,16 L%d,154" % (10 + i * 30, 10 + i * 30), "#D6DEE8", 3) + line("M16,%d L184,%d" % (10 + i * 25, 10 + i * 25), "#D6DEE8", 3)
    tool("OpenHeart/tools/gauze", 200, 170, b)
    b = ell(100, 85, 70, 55, "#C81E34", 0, stroke=None) + ell(70, 60, 30, 20, "#E8454F", 0, stroke=None)
    save("OpenHeart/tools/gauze_soak", 200, 170, b)
    # retractor halves: a toothed bar with a blade at the inner end
    for side in ("left", "right"):
        bar = rect(20, 40, 230, 44, STEEL, rx=18, sw=6)
        for i in range(9):
            bar += rect(40 + i * 22, 44, 10, 12, STEEL_DARK, rx=2, stroke=None)
        bar += rect(230, 30, 56, 210, STEEL, rx=20, sw=6) + rect(240, 40, 14, 180, STEEL_LIGHT, rx=7, stroke=None)
        bar += ell(40, 62, 26, 26, "#F2C14E", 6)
        body = bar if side == "left" else g(bar, "translate(300 0) scale(-1 1)")
        save("OpenHeart/tools/retractor_%s" % side, 300, 260, body)
    save("OpenHeart/tools/retractor_icon", 120, 110, g(
        rect(10, 30, 100, 20, STEEL, rx=8, sw=4) + rect(14, 38, 18, 60, STEEL, rx=6, sw=4) + rect(88, 38, 18, 60, STEEL, rx=6, sw=4) + ell(60, 40, 12, 12, "#F2C14E", 4), ""))
    # forceps (long tweezers, tips at the bottom)
    b = path("M50,10 C30,60 26,150 46,300 L54,300 C40,160 44,80 60,30 Z", STEEL, 6)
    b += path("M60,10 C80,60 84,150 64,300 L56,300 C70,160 66,80 50,30 Z", STEEL, 6)
    b += rect(40, 4, 30, 26, STEEL_DARK, rx=10, sw=5)
    for y in (110, 140, 170):
        b += line("M36,%d L46,%d" % (y, y), INK, 3) + line("M64,%d L74,%d" % (y, y), INK, 3)
    tool("OpenHeart/tools/forceps", 110, 320, b)
    # rib pliers: handles (the jaws are drawn apart and swing)
    b = path("M40,300 C30,240 50,200 70,150 L80,150 C70,210 62,250 70,300 Z", "#F2C14E", 6)
    b += path("M110,300 C120,240 100,200 80,150 L70,150 C80,210 88,250 80,300 Z", "#F2C14E", 6)
    b += ell(75, 145, 22, 22, STEEL, 6)
    tool("OpenHeart/tools/pliers", 150, 300, b)
    for side, sgn in (("left", -1), ("right", 1)):
        jaw = path("M25,110 C%g,70 %g,30 25,2 C%g,30 %g,70 25,110 Z" % (25 + sgn * 18, 25 + sgn * 12, 25 - sgn * 4, 25 - sgn * 2), STEEL, 5)
        save("OpenHeart/tools/plier_jaw_%s" % side, 50, 110, jaw)
    # scissors: finger rings and pivot; blades separate
    b = ell(45, 260, 28, 28, "none", 10) + ell(105, 260, 28, 28, "none", 10)
    b += ell(45, 260, 28, 28, "none", 5, stroke="#F2C14E") + ell(105, 260, 28, 28, "none", 5, stroke="#F2C14E")
    b += line("M55,236 L72,160", INK, 14) + line("M95,236 L78,160", INK, 14)
    b += line("M55,236 L72,160", STEEL, 8) + line("M95,236 L78,160", STEEL, 8) + ell(75, 150, 12, 12, STEEL_DARK, 5)
    tool("OpenHeart/tools/scissors", 150, 300, b)
    for side, sgn in (("left", -1), ("right", 1)):
        blade = path("M20,128 C%g,80 %g,30 20,2 C%g,40 %g,90 20,128 Z" % (20 + sgn * 14, 20 + sgn * 10, 20 - sgn * 6, 20 - sgn * 3), "#E6ECF2", 5)
        save("OpenHeart/tools/scissor_blade_%s" % side, 40, 130, blade)
    # tongs: open and closed
    def tongs(open_):
        spread = 26 if open_ else 6
        b = path("M60,10 C%g,100 %g,220 %g,310 L%g,310 C%g,220 %g,100 60,30 Z" % (60 - spread, 60 - spread, 60 - spread / 2, 60 - spread / 2 + 12, 60 - spread + 14, 60 - spread + 10), STEEL, 6)
        b += path("M60,10 C%g,100 %g,220 %g,310 L%g,310 C%g,220 %g,100 60,30 Z" % (60 + spread, 60 + spread, 60 + spread / 2, 60 + spread / 2 - 12, 60 + spread - 14, 60 + spread - 10), STEEL, 6)
        b += ell(60, 18, 18, 14, STEEL_DARK, 5)
        for y in (80, 110):
            b += line("M%g,%d L%g,%d" % (60 - spread, y, 60 - spread + 10, y), INK, 3)
        return b
    tool("OpenHeart/tools/tongs", 120, 320, tongs(True))
    save("OpenHeart/tools/tongs_closed", 120, 320, tongs(False))
    # curved needle with thread
    b = line("M40,120 C30,70 70,30 120,40 C150,46 160,80 150,110", INK, 14) + line("M40,120 C30,70 70,30 120,40 C150,46 160,80 150,110", STEEL, 7)
    b += ell(40, 122, 7, 7, STEEL_DARK, 3)
    save("OpenHeart/tools/needle", 170, 170, b)
    save("OpenHeart/tools/needle_icon", 120, 110, g(b, "translate(0 -10) scale(0.72)"))
    save("OpenHeart/tools/thread", 90, 90, line("M80,10 C60,40 30,30 20,60 C14,76 30,86 44,80", "#1FA79A", 6))
    # clip applier
    b = rect(45, 20, 20, 90, STEEL, rx=8, sw=5) + path("M30,100 L80,100 L70,140 L40,140 Z", STEEL_DARK, 5) + rect(38, 6, 34, 22, "#F2C14E", rx=8, sw=5)
    save("OpenHeart/tools/clip_applier", 110, 150, b)
    save("OpenHeart/tools/clip_applier_icon", 120, 110, g(b, "translate(22 0) scale(0.72)"))
    # medicine bottle and cap
    b = rect(25, 70, 100, 180, "#B8652A", rx=24, sw=7) + rect(45, 30, 60, 50, "#B8652A", rx=10, sw=6)
    b += rect(40, 130, 70, 80, "#FFF3D6", rx=10, sw=5) + path("M68,150 L82,150 L82,164 L96,164 L96,178 L82,178 L82,192 L68,192 L68,178 L54,178 L54,164 L68,164 Z", "#E8454F", 0, stroke=None)
    b += rect(36, 84, 14, 140, "#FFFFFF", rx=7, stroke=None, op=0.3)
    tool("OpenHeart/tools/bottle", 150, 260, b)
    save("OpenHeart/tools/bottle_cap", 90, 70, rect(10, 10, 70, 50, "#FFFFFF", rx=12, sw=6) + rect(18, 16, 54, 10, "#D6DEE8", rx=5, stroke=None))
    # bandage roll
    b = rect(10, 20, 180, 90, "#F7E7C8", rx=20, sw=6) + rect(60, 36, 80, 58, "#FFFFFF", rx=12, sw=4)
    for x in (30, 45, 160, 175):
        b += ell(x, 50, 3, 3, "#D6B98C", 0, stroke=None) + ell(x, 80, 3, 3, "#D6B98C", 0, stroke=None)
    tool("OpenHeart/tools/bandage", 200, 130, b)

def stitches():
    save("OpenHeart/stitches/stitch", 50, 50, line("M10,10 L40,40 M40,10 L10,40", "#1FA79A", 7))
    save("OpenHeart/stitches/skin_stitch", 80, 44, line("M8,22 L72,22", INK, 10) + line("M8,22 L72,22", "#1FA79A", 5) + ell(8, 22, 5, 5, "#1FA79A", 2) + ell(72, 22, 5, 5, "#1FA79A", 2))
    save("OpenHeart/stitches/clip", 56, 34, rect(6, 8, 44, 18, STEEL, rx=6, sw=4) + line("M14,17 L42,17", STEEL_DARK, 3))
    save("OpenHeart/stitches/antiseptic", 220, 600, rect(20, 10, 180, 580, "#C8782E", rx=90, stroke=None, op=0.55) + rect(60, 40, 100, 520, "#A85A1E", rx=50, stroke=None, op=0.4))
    b = rect(4, 6, 312, 62, "#F7E7C8", rx=18, sw=5) + rect(110, 16, 100, 42, "#FFFFFF", rx=10, sw=3)
    for x in (30, 60, 260, 290):
        b += ell(x, 37, 4, 4, "#D6B98C", 0, stroke=None)
    save("OpenHeart/stitches/bandage_strip", 320, 74, b)

# --- machine ---------------------------------------------------------------------------

def machines():
    for n in (1, 2):
        b = rect(20, 40, 360, 420, "#DDE6EF", rx=30, sw=8)
        b += rect(50, 70, 300, 150, "#1B2A3A", rx=18, sw=6)
        wave = "M60,150 L120,150 L140,%d L160,190 L180,150 L340,150" % (100 if n == 1 else 120)
        b += line(wave, "#4FE3A1", 6)
        for i, x in enumerate((110, 200, 290)):
            b += ell(x, 300, 40, 40, "#B3C0CD", 6) + line("M%g,300 L%g,%g" % (x, x + 28 * math.cos(math.radians(n * 90 + i * 40)), 300 + 28 * math.sin(math.radians(n * 90 + i * 40))), INK, 6)
        b += rect(70, 380, 260, 40, "#E8454F" if n == 1 else "#C23A46", rx=16, sw=5)
        b += shine(110, 90, 40, 12, 0.25, 0)
        save("Zoom_Gameplay_2/Moving Tools/pipe_machine/machine_%d" % n, 400, 470, b)
    d = "M55,370 C55,260 110,230 120,130 C125,80 110,40 122,16"
    b = line(d, INK, 34) + line(d, "#E8454F", 22) + line(d, "#FFFFFF", 6, 0.35) + rect(104, 0, 40, 30, STEEL, rx=8, sw=5)
    save("OpenHeart/machine/pipe", 150, 380, b)
    save("OpenHeart/machine/socket", 50, 50, ell(25, 25, 18, 18, "#7A1E2F", 5) + ell(25, 25, 8, 8, "#C9606A", 0, stroke=None))

# --- effects -----------------------------------------------------------------------------

def fx():
    pts = []
    for i in range(10):
        r = 30 if i % 2 == 0 else 12
        a = math.radians(-90 + i * 36)
        pts.append("%g,%g" % (32 + r * math.cos(a), 32 + r * math.sin(a)))
    save("OpenHeart/fx/sparkle", 64, 64, '<polygon points="%s" fill="#FFFFFF"/>' % " ".join(pts))
    save("OpenHeart/fx/confetti", 40, 24, rect(0, 0, 40, 24, "#FFFFFF", rx=5, stroke=None))
    defs = radial("mist", [(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)])
    save("OpenHeart/fx/mist", 64, 64, '<circle cx="32" cy="32" r="32" fill="url(#mist)"/>', defs)
    defs = radial("glow", [(0, "#FFF6B0", 0.0), (0.6, "#FFF6B0", 0.25), (1, "#FFF6B0", 0)])
    save("OpenHeart/fx/glow", 220, 220, '<circle cx="110" cy="110" r="110" fill="url(#glow)"/>', defs)

# --- the heart-repair popup ------------------------------------------------------------

def popup():
    save("OpenHeart/popup/dim", 64, 64, rect(0, 0, 64, 64, "#FFFFFF", stroke=None))
    defs = radial("board", [(0, "#FBD3CB", 1), (0.8, "#F2A9A2", 1), (1, "#D9817E", 1)])
    b = rect(8, 8, 1544, 984, "#3C4A63", rx=60, sw=10) + rect(40, 40, 1480, 920, "url(#board)", rx=44, sw=6)
    b += rect(60, 56, 1440, 40, "#FFFFFF", rx=20, stroke=None, op=0.15)
    save("OpenHeart/popup/board", 1560, 1000, b, defs)
    for n, s in ((1, 0.94), (2, 1.0), (3, 1.05)):
        body = path("M300,620 C220,560 60,470 46,320 C36,210 110,130 200,134 C250,136 284,166 300,210 C316,166 350,136 400,134 C490,130 564,210 554,320 C540,470 380,560 300,620 Z", "#E8454F", 10)
        body += line("M300,210 C280,330 320,450 300,600", "#C23A46", 7, 0.8) + line("M200,230 C180,320 200,400 240,470", "#C23A46", 6, 0.6)
        body += line("M400,230 C420,320 400,400 360,470", "#C23A46", 6, 0.6)
        body += shine(180, 250, 60, 28, 0.4, -35)
        save("OpenHeart/repair/heart_%d" % n, 600, 640, g(body, "translate(300 380) scale(%g) translate(-300 -380)" % s))
    d = "M60,238 C60,170 80,120 60,60 C50,30 60,10 60,4"
    save("OpenHeart/repair/pipe", 120, 250, line(d, INK, 34) + line(d, "#4C7BD9", 22) + line(d, "#FFFFFF", 6, 0.35) + rect(40, 210, 40, 36, STEEL, rx=8, sw=5))
    save("OpenHeart/repair/fat", 120, 96, path("M20,60 C10,30 40,10 60,22 C80,6 112,24 104,52 C118,76 80,92 60,80 C36,94 10,84 20,60 Z", "#F5D46A", 6) + ell(50, 40, 10, 7, "#FFF3B0", 0, stroke=None))
    save("OpenHeart/repair/injury", 96, 96, ell(48, 48, 40, 36, "#6B3FA0", 6, op=0.85) + ell(40, 40, 16, 12, "#9B6BD0", 0, stroke=None))
    save("OpenHeart/repair/wound", 120, 76, rect(10, 20, 100, 36, "#7A1E2F", rx=18, sw=6) + line("M22,38 L98,38", "#C9606A", 4))
    save("OpenHeart/repair/paste", 120, 76, rect(6, 14, 108, 48, "#7FE0C8", rx=24, sw=5) + rect(20, 22, 50, 12, "#FFFFFF", rx=6, stroke=None, op=0.5))
    save("OpenHeart/repair/dirt", 150, 120, path("M30,70 C10,40 40,10 70,24 C100,6 140,30 128,62 C146,90 100,112 76,98 C50,116 14,100 30,70 Z", "#7D6B4A", 6, op=0.9) + ell(60, 50, 12, 8, "#9C8964", 0, stroke=None))
    for side, sgn in (("left", 1), ("right", -1)):
        b = rect(25, 10, 100, 130, "#F2C14E", rx=24, sw=7) + rect(35, 130, 80, 70, STEEL, rx=14, sw=6) + rect(45, 190, 60, 20, STEEL_DARK, rx=8, sw=4)
        b += path("M75,40 L62,80 L78,80 L68,115 L92,70 L76,70 L86,40 Z", "#FFFFFF", 3)
        save("OpenHeart/repair/paddle_%s" % side, 150, 220, b)
    laser = rect(35, 20, 50, 220, "#3C4A63", rx=20, sw=7) + rect(45, 40, 30, 40, "#4FE3A1", rx=8, sw=4) + path("M40,240 L80,240 L70,290 L50,290 Z", STEEL, 5)
    save("OpenHeart/repair/laser", 120, 300, laser)
    save("OpenHeart/repair/laser_rest", 150, 150, g(laser, "translate(75 75) scale(0.5) translate(-60 -150)"))
    save("OpenHeart/repair/laser_beam", 60, 90, path("M30,4 L50,86 L10,86 Z", "#FF4D6D", 0, stroke=None, op=0.8) + ell(30, 80, 16, 10, "#FFE0E6", 0, stroke=None))
    inj = rect(30, 40, 50, 190, "#DDF3FF", rx=12, sw=6) + rect(20, 32, 70, 14, STEEL, rx=6, sw=5) + line("M55,230 L55,296", STEEL_DARK, 6)
    save("OpenHeart/repair/injection", 110, 300, inj)
    save("OpenHeart/repair/injection_rest", 150, 150, g(inj, "translate(75 75) scale(0.5) translate(-55 -150)"))
    save("OpenHeart/repair/injection_fill", 44, 150, rect(4, 4, 36, 142, "#4FE3A1", rx=8, stroke=None))
    save("OpenHeart/repair/injection_handle", 70, 130, rect(28, 10, 14, 110, STEEL, rx=6, sw=5) + rect(10, 4, 50, 16, STEEL_DARK, rx=6, sw=5))
    for name, squeeze in (("gel", 0), ("gel_pressed", 14)):
        b = path("M30,%g L90,%g L80,220 L40,220 Z" % (20 + squeeze, 20 + squeeze), "#7FE0C8", 7) + rect(45, 218, 30, 30, "#1FA79A", rx=6, sw=5)
        b += rect(40, 70, 40, 80, "#FFFFFF", rx=10, sw=4) + path("M60,248 L66,258 L54,258 Z", "#7FE0C8", 3)
        save("OpenHeart/repair/" + name, 120, 260, b)
    save("OpenHeart/repair/gel_rest", 150, 150, g(path("M30,20 L90,20 L80,220 L40,220 Z", "#7FE0C8", 7) + rect(45, 218, 30, 30, "#1FA79A", rx=6, sw=5), "translate(75 75) scale(0.5) translate(-60 -130)"))
    for name, press in (("spray", 0), ("spray_pressed", 12)):
        b = rect(25, 70, 80, 180, "#4C7BD9", rx=22, sw=7) + rect(45, 40 + press, 40, 36, "#FFFFFF", rx=8, sw=5) + rect(20, 50 + press, 30, 14, STEEL, rx=5, sw=4)
        b += rect(40, 120, 50, 70, "#DDF3FF", rx=10, sw=4)
        save("OpenHeart/repair/" + name, 130, 260, b)
    save("OpenHeart/repair/spray_rest", 150, 150, g(rect(25, 70, 80, 180, "#4C7BD9", rx=22, sw=7) + rect(45, 40, 40, 36, "#FFFFFF", rx=8, sw=5), "translate(75 75) scale(0.5) translate(-65 -150)"))
    save("OpenHeart/repair/shelf", 210, 800, rect(10, 10, 190, 780, "#3C4A63", rx=40, sw=8) + rect(24, 24, 162, 752, "#2A344A", rx=30, sw=0, stroke=None))
    for n in (1, 2):
        b = rect(20, 20, 210, 210, "#DDE6EF", rx=28, sw=7) + ell(90, 110, 44, 44, "#B3C0CD", 6) + ell(160, 110, 44, 44, "#B3C0CD", 6)
        for cx in (90, 160):
            a = math.radians(n * 120 + cx)
            b += line("M%g,110 L%g,%g" % (cx, cx + 30 * math.cos(a), 110 + 30 * math.sin(a)), INK, 6)
        b += rect(50, 180, 150, 24, "#4FE3A1" if n == 1 else "#2EC4B6", rx=10, sw=4)
        save("OpenHeart/repair/pipe_machine_%d" % n, 250, 250, b)
        b = rect(20, 40, 210, 180, "#DDE6EF", rx=28, sw=7) + rect(50, 70, 150, 70, "#1B2A3A", rx=12, sw=5)
        b += line("M60,110 L100,110 L115,%d L130,120 L190,110" % (80 if n == 1 else 95), "#FFD23F", 5)
        b += rect(70, 160, 110, 30, "#F2C14E", rx=10, sw=4)
        save("OpenHeart/repair/weight_machine_%d" % n, 250, 250, b)
    for n in range(1, 4):
        b = ""
        for i in range(8):
            a = math.radians(i * 45 + n * 15)
            r1, r2 = 120 + n * 30, 300 + n * 20
            b += line("M%g,%g L%g,%g L%g,%g" % (380 + r1 * math.cos(a), 380 + r1 * math.sin(a), 380 + (r1 + r2) / 2 * math.cos(a + 0.12), 380 + (r1 + r2) / 2 * math.sin(a + 0.12), 380 + r2 * math.cos(a), 380 + r2 * math.sin(a)), "#9FE8FF", 14, 0.9)
            b += line("M%g,%g L%g,%g" % (380 + r1 * math.cos(a), 380 + r1 * math.sin(a), 380 + r2 * math.cos(a), 380 + r2 * math.sin(a)), "#FFFFFF", 5, 0.9)
        defs = radial("flash%d" % n, [(0, "#FFFFFF", 0.55), (1, "#9FE8FF", 0)])
        save("OpenHeart/repair/shock_%d" % n, 760, 760, '<circle cx="380" cy="380" r="%d" fill="url(#flash%d)"/>' % (260 + n * 30, n) + b, defs)

def main():
    room(); cart(); hand_tray(); iv_stand(); trolley(); chest_inside()
    for c in (1, 2, 3):
        for n in range(1, 6):
            chest_frame(c, n)
    hearts(); organs(); skin_marks(); tools(); stitches(); machines(); fx(); popup()

if __name__ == "__main__":
    main()
