#!/usr/bin/env python3
"""Draws the pictures of the two open-heart sub-procedure popups
(content/art/HeartPopups): the heart blockage with its angioplasty, and the
valve replacement.

    python3 tools/art/heart_popups_art.py

The drawing helpers and the palette are the open-heart levels' own, so the
popups look like the operation around them. Each picture is drawn at the size
it has on the 1920x1080 screen; where a tool acts (a nozzle, a tip, a drop)
is noted beside it, because the behaviours move things to those points."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from open_heart_art import (INK, STEEL, STEEL_DARK, STEEL_LIGHT, ell, g, line, linear, path, radial, rect,  # noqa: E402
                            save, shine)

P = "HeartPopups/"
RED = "#E8454F"
RED_DARK = "#B8323F"
VESSEL = "#D94A55"
LUMEN = "#7A1E2F"
FAT = "#F5D46A"
FAT_LIGHT = "#FFF3B0"
PLAQUE = "#C98A3E"
TEAL = "#2EC4B6"
BLUE = "#4C7BD9"
GREEN = "#4FE3A1"

def icon(name, w, h, body):
    """A tray picture: the drawing fitted into a 140 px square."""
    save(P + "tools/" + name, 140, 140, g(body, "translate(70 70) scale(%g) translate(%g %g)" % (124.0 / max(w, h), -w / 2, -h / 2)))

# --- shared pieces -------------------------------------------------------------------

def tray():
    b = rect(6, 6, 158, 128, "#33405A", rx=24, sw=5) + rect(16, 14, 138, 34, "#FFFFFF", rx=14, stroke=None, op=0.1)
    save(P + "tray/slot", 170, 140, b)
    defs = linear("trayg", [(0, "#3C4A63", 1), (1, "#2A344A", 1)])
    save(P + "tray/column", 220, 860, rect(8, 8, 204, 844, "url(#trayg)", rx=40, sw=8) + rect(24, 24, 20, 812, "#FFFFFF", rx=10, stroke=None, op=0.08), defs)

# --- heart blockage: the heart and the artery close-up -----------------------------------

HEART = "M320,600 C230,540 60,450 50,300 C40,180 120,100 215,106 C268,110 300,140 320,185 C340,140 372,110 425,106 C520,100 600,180 590,300 C580,450 410,540 320,600 Z"

def heart_view():
    b = path(HEART, RED, 10)
    # the coronary arteries over the heart's front
    left = "M300,170 C250,240 210,330 200,450"
    right = "M345,175 C400,250 440,330 452,430"
    down = "M322,200 C330,300 318,420 322,560"
    for d in (left, right, down):
        b += line(d, INK, 26) + line(d, VESSEL, 16) + line(d, "#FF8A8F", 4, 0.6)
    b += line("M232,300 C200,320 160,330 130,360", INK, 18) + line("M232,300 C200,320 160,330 130,360", VESSEL, 10)
    b += line("M420,290 C460,300 500,320 530,350", INK, 18) + line("M420,290 C460,300 500,320 530,350", VESSEL, 10)
    b += shine(180, 230, 64, 28, 0.4, -35)
    save(P + "angina/heart", 640, 640, b)
    # the blocked place on the left artery: a yellow lump in the vessel
    save(P + "angina/blockage", 90, 90, ell(45, 45, 34, 30, FAT, 6) + ell(36, 36, 12, 8, FAT_LIGHT, 0, stroke=None))
    # the narrowed place left after the clean-up
    save(P + "angina/narrowing", 90, 90, ell(45, 45, 34, 24, "#F4A35F", 6, op=0.95) + line("M20,45 L70,45", LUMEN, 6))

def close_up():
    defs = radial("cug", [(0, "#FBE1DA", 1), (1, "#F0B3A8", 1)])
    b = rect(6, 6, 1088, 748, "#3C4A63", rx=48, sw=8) + rect(30, 30, 1040, 700, "url(#cug)", rx=34, sw=5)
    # the artery across the close-up, cut open along its length
    b += path("M30,250 C300,220 800,220 1070,250 L1070,520 C800,550 300,550 30,520 Z", VESSEL, 8)
    b += path("M30,300 C300,280 800,280 1070,300 L1070,470 C800,490 300,490 30,470 Z", LUMEN, 5)
    b += line("M30,262 C300,234 800,234 1070,262", "#FF9AA0", 8, 0.55)
    b += line("M30,510 C300,538 800,538 1070,510", "#8E2534", 6, 0.5)
    for x in (180, 420, 660, 900):
        b += ell(x, 385, 22, 10, "#FF6B75", 0, stroke=None, op=0.35)
    save(P + "angina/closeup", 1100, 760, b, defs)
    # blockage pieces: soft fat (sucked out), hard plaque (burnt away), and the sore patch the drops heal
    save(P + "angina/fat", 130, 110, path("M24,70 C10,36 44,12 68,26 C92,8 126,30 116,60 C132,88 90,106 66,92 C40,108 10,96 24,70 Z", FAT, 6)
         + ell(54, 44, 14, 9, FAT_LIGHT, 0, stroke=None))
    b = path("M18,64 L30,28 L62,16 L100,24 L118,56 L104,92 L64,100 L28,92 Z", PLAQUE, 6)
    b += path("M40,40 L58,34 L70,50 L52,60 Z", "#E8B26A", 0, stroke=None) + path("M78,62 L96,58 L92,78 Z", "#8E5A22", 0, stroke=None)
    save(P + "angina/plaque", 130, 110, b)
    save(P + "angina/sore", 150, 110, ell(75, 55, 66, 42, "#A8324A", 0, stroke=None, op=0.75) + ell(75, 55, 40, 24, "#C94A62", 0, stroke=None, op=0.8))
    save(P + "angina/mark", 120, 120, '<circle cx="60" cy="60" r="50" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-opacity="0.9"/>'
         + '<circle cx="60" cy="60" r="50" fill="none" stroke="#2EC4B6" stroke-width="4"/>')

def vacuum():
    # held: the finger on the grip (the picture's middle); the nozzle's mouth is
    # 100 px left of and 250 px above the middle; the hose runs down from 100 px below it
    w, h, cx, cy = 320, 1900, 160, 950
    hose = "M%d,%d L%d,%d" % (cx - 8, cy + 60, cx - 8, h)
    b = line(hose, INK, 58) + line(hose, "#9FD8E8", 44) + line(hose, "#FFFFFF", 8, 0.35)
    for y in range(cy + 120, h, 70):
        b += line("M%d,%d L%d,%d" % (cx - 30, y, cx + 14, y), "#6FA9BC", 5)
    b += path("M%d,%d L%d,%d L%d,%d L%d,%d Z" % (cx - 112, cy - 262, cx - 84, cy - 274, cx + 10, cy - 40, cx - 22, cy - 24), STEEL, 7)
    b += rect(cx - 46, cy - 60, 92, 150, "#4C7BD9", rx=26, sw=7) + rect(cx - 30, cy - 36, 60, 40, "#DDF3FF", rx=10, sw=4)
    b += ell(cx - 100, cy - 262, 22, 14, "#3C4A63", 5)
    save(P + "tools/vacuum", w, h, b)
    save(P + "tools/bulge", 60, 60, ell(30, 30, 26, 22, FAT, 5))
    icon("vacuum_icon", 300, 420, g(b, "translate(0 -700)"))

def laser():
    # drawn pointing up; held, it turns a quarter left, so it points at the close-up
    b = rect(40, 120, 60, 250, "#3C4A63", rx=22, sw=7) + rect(52, 150, 36, 50, GREEN, rx=8, sw=4)
    b += path("M46,120 L94,120 L82,60 L58,60 Z", STEEL, 6) + rect(60, 40, 20, 24, STEEL_DARK, rx=6, sw=4)
    b += rect(48, 300, 44, 50, "#2A344A", rx=10, sw=4)
    save(P + "tools/laser", 140, 400, b)
    save(P + "tools/laser_beam", 50, 140, path("M25,136 L44,10 L6,10 Z", "#FF4D6D", 0, stroke=None, op=0.85) + ell(25, 14, 18, 12, "#FFE0E6", 0, stroke=None))
    icon("laser_icon", 140, 400, b)

def dropper(folder, tip_down_left=True):
    # the tip is 54 px left of and 74 px below the middle
    body = path("M150,40 C176,40 190,60 180,84 L118,196 L96,184 L136,72 C130,50 136,40 150,40 Z", "#DDF3FF", 6)
    body += path("M118,196 L96,184 L50,262 L58,266 Z", STEEL_LIGHT, 5) + path("M150,40 C176,40 190,60 180,84 L168,104 L136,86 L136,72 C130,50 136,40 150,40 Z", "#E25C8A", 6)
    body += line("M122,120 L106,160", GREEN, 10, 0.8)
    save(P + folder + "dropper", 220, 300, body)
    pressed = path("M150,52 C170,52 182,68 176,86 L118,196 L96,184 L140,84 C136,64 140,52 150,52 Z", "#DDF3FF", 6)
    pressed += path("M118,196 L96,184 L50,262 L58,266 Z", STEEL_LIGHT, 5) + path("M150,52 C170,52 182,68 176,86 L168,100 L140,86 C136,64 140,52 150,52 Z", "#C2436F", 6)
    save(P + folder + "dropper_pressed", 220, 300, pressed)
    save(P + folder + "drop", 40, 50, path("M20,4 C30,20 36,28 36,34 C36,44 28,48 20,48 C12,48 4,44 4,34 C4,28 10,20 20,4 Z", GREEN, 4) + ell(15, 32, 5, 7, "#FFFFFF", 0, stroke=None, op=0.6))
    icon("dropper_icon", 220, 300, body)
    # the valve's dropper lies the other way round: set on the valve it points in at it
    save(P + "valve/dropper", 220, 300, g(body, "translate(220 0) scale(-1 1)"))

def capsule():
    b = rect(10, 30, 120, 60, "#FFFFFF", rx=30, sw=6) + path("M70,30 L100,30 A30,30 0 0 1 100,90 L70,90 Z", "#E8454F", 0, stroke=None)
    b += rect(10, 30, 120, 60, "none", rx=30, sw=6) + line("M70,33 L70,87", INK, 5) + rect(26, 40, 34, 10, "#FFFFFF", rx=5, stroke=None, op=0.8)
    save(P + "tools/capsule", 140, 120, b)
    # the clock that counts the medicine's time, and its hand
    c = ell(130, 140, 110, 110, "#FFFFFF", 9) + ell(130, 140, 92, 92, "#F4F8FC", 0, stroke=None)
    c += rect(104, 8, 52, 30, "#E8454F", rx=10, sw=6) + rect(20, 32, 40, 26, STEEL, rx=10, sw=5) + rect(200, 32, 40, 26, STEEL, rx=10, sw=5)
    for i in range(12):
        a = math.radians(i * 30)
        r1 = 74 if i % 3 else 64
        c += line("M%g,%g L%g,%g" % (130 + r1 * math.sin(a), 140 - r1 * math.cos(a), 130 + 84 * math.sin(a), 140 - 84 * math.cos(a)), INK, 6 if i % 3 == 0 else 4)
    save(P + "angina/clock", 260, 260, c)
    save(P + "angina/clock_hand", 40, 160, rect(14, 14, 12, 76, INK, rx=6, stroke=None) + ell(20, 80, 14, 14, "#E8454F", 5))
    # the report: a clipboard with the heart trace and a tick
    r = rect(20, 40, 420, 520, "#C98A3E", rx=30, sw=8) + rect(46, 70, 368, 470, "#FFFFFF", rx=16, sw=5)
    r += rect(160, 20, 140, 50, STEEL, rx=14, sw=6)
    r += rect(76, 110, 308, 150, "#1B2A3A", rx=14, sw=5)
    r += line("M90,190 L150,190 L170,140 L190,230 L210,170 L225,190 L290,190 L305,150 L320,215 L335,190 L372,190", GREEN, 7)
    r += ell(340, 440, 56, 56, GREEN, 7) + line("M312,440 L334,464 L372,414", "#FFFFFF", 12)
    save(P + "angina/report", 460, 580, r)

def rod_tools():
    # the catheter in the tray, and in the hand: a coiled blue tube with a grip
    coil = ""
    for i in range(3):
        coil += ell(150, 150, 100 - i * 22, 100 - i * 22, "none", 16)
    b = ell(150, 150, 100, 100, "none", 24) + ell(150, 150, 100, 100, "none", 14, stroke=TEAL)
    b += ell(150, 150, 72, 72, "none", 24) + ell(150, 150, 72, 72, "none", 14, stroke=TEAL)
    b += line("M150,50 L240,10", INK, 22) + line("M150,50 L240,10", TEAL, 12) + rect(232, 0, 50, 26, STEEL, rx=8, sw=5)
    b += rect(120, 220, 60, 70, "#3C4A63", rx=14, sw=6)
    save(P + "tools/rod", 300, 300, b)
    icon("rod_icon", 300, 300, b)

def angioplasty():
    defs = radial("ang", [(0, "#FBE1DA", 1), (1, "#F0B3A8", 1)])
    b = rect(6, 6, 1188, 728, "#3C4A63", rx=48, sw=8) + rect(30, 30, 1140, 680, "url(#ang)", rx=34, sw=5)
    b += path("M30,170 C400,150 800,150 1170,170 L1170,450 C800,470 400,470 30,450 Z", VESSEL, 8)
    b += path("M30,210 C400,196 800,196 1170,210 L1170,410 C800,424 400,424 30,410 Z", LUMEN, 5)
    b += line("M30,182 C400,160 800,160 1170,182", "#FF9AA0", 8, 0.55)
    save(P + "angioplasty/closeup", 1200, 740, b, defs)
    # the fat deposits, pressed flat against the wall by the stent (their pivot is on the wall)
    save(P + "angioplasty/fat_top", 420, 90, path("M10,4 C60,4 110,86 210,86 C310,86 360,4 410,4 Z", FAT, 6) + ell(160, 30, 40, 10, FAT_LIGHT, 0, stroke=None))
    save(P + "angioplasty/fat_bottom", 420, 90, path("M10,86 C60,86 110,4 210,4 C310,4 360,86 410,86 Z", FAT, 6) + ell(240, 60, 40, 10, FAT_LIGHT, 0, stroke=None))
    # stent and balloon, drawn across the vessel: their x is the vessel's height
    s = rect(6, 6, 188, 348, "none", rx=30, sw=8, stroke=STEEL_DARK)
    for i in range(7):
        y = 20 + i * 48
        s += line("M10,%d L100,%d L190,%d" % (y, y + 30, y), STEEL, 7) + line("M10,%d L100,%d L190,%d" % (y + 30, y, y + 30), STEEL_DARK, 5)
    save(P + "angioplasty/stent", 200, 360, s)
    save(P + "angioplasty/balloon", 180, 340, rect(6, 6, 168, 328, "#9FD8E8", rx=80, sw=6, op=0.85) + rect(40, 30, 30, 200, "#FFFFFF", rx=15, stroke=None, op=0.5))
    # the catheter that carries the balloon in from the right
    d = "M0,30 L760,30"
    save(P + "angioplasty/rod", 780, 60, line(d, INK, 30) + line(d, TEAL, 18) + line("M0,24 L760,24", "#FFFFFF", 4, 0.4) + rect(740, 6, 40, 48, STEEL, rx=10, sw=5))
    # the pump: a gauge and a bulb (the bulb is the button)
    p = rect(40, 20, 200, 150, "#DDE6EF", rx=28, sw=7) + ell(140, 95, 56, 56, "#FFFFFF", 6)
    p += line("M140,95 L176,64", "#E8454F", 7) + ell(140, 95, 8, 8, INK, 0, stroke=None)
    p += line("M140,170 L140,220", INK, 22) + line("M140,170 L140,220", "#3C4A63", 12)
    save(P + "angioplasty/pump", 280, 230, p)
    save(P + "angioplasty/bulb", 200, 170, ell(100, 90, 88, 74, "#E8454F", 8) + shine(70, 60, 30, 16, 0.45, -30))

# --- valve replacement ------------------------------------------------------------------

def valve_site():
    defs = radial("root", [(0, "#8E2534", 1), (0.6, "#C94A62", 1), (1, "#F0A8A0", 1)])
    save(P + "valve/root", 680, 680, ell(340, 340, 330, 330, "url(#root)", 8) + ell(340, 340, 236, 236, "#F4B8B0", 6) + ell(340, 340, 206, 206, "#6E1A2A", 5), defs)

    def leaflets(fill, edge, spots):
        b = ell(210, 210, 200, 200, edge, 8)
        for a in (90, 210, 330):
            r = math.radians(a)
            x, y = 210 + 190 * math.cos(r), 210 - 190 * math.sin(r)
            b += line("M210,210 L%g,%g" % (x, y), INK, 7)
        for k, a in enumerate((30, 150, 270)):
            r = math.radians(a)
            b += ell(210 + 100 * math.cos(r), 210 - 100 * math.sin(r), 70, 60, fill, 0, stroke=None, op=0.9)
            if spots:
                b += ell(210 + 120 * math.cos(r) + 10, 210 - 120 * math.sin(r), 20, 14, "#F5E6B0", 4)
        return b

    save(P + "valve/damaged", 420, 420, leaflets("#C98A6A", "#B9775A", True))
    save(P + "valve/new", 420, 420, ell(210, 210, 204, 204, "#3C4A63", 8) + leaflets("#F4F8FC", "#DDE6EF", False) + shine(140, 120, 40, 18, 0.5))
    save(P + "valve/empty", 420, 420, ell(210, 210, 200, 200, "#6E1A2A", 8) + ell(210, 210, 160, 160, "#3A0E18", 0, stroke=None))
    save(P + "valve/clamp", 120, 60, rect(6, 14, 108, 32, STEEL, rx=14, sw=6) + rect(46, 4, 28, 52, STEEL_DARK, rx=8, sw=5))
    save(P + "valve/stitch", 60, 60, line("M12,48 L48,12", INK, 12) + line("M12,48 L48,12", "#2B6FD6", 7) + line("M12,12 L48,48", INK, 12) + line("M12,12 L48,48", "#2B6FD6", 7))
    save(P + "valve/side_tray", 300, 200, path("M20,60 C20,20 100,30 150,40 C200,30 280,20 280,60 C300,120 240,180 150,170 C60,180 0,120 20,60 Z", STEEL, 8)
         + path("M50,70 C60,50 110,60 150,66 C190,60 240,50 250,70 C260,110 220,150 150,144 C80,150 40,110 50,70 Z", STEEL_LIGHT, 0, stroke=None))

def valve_tools():
    # spray (in-hand frames 1 at rest and 2 puffing); the nozzle is at the top left
    for n, press in ((1, 0), (2, 14)):
        b = rect(50, 90, 100, 220, "#4C7BD9", rx=26, sw=7) + rect(70, 140, 60, 90, "#DDF3FF", rx=12, sw=4)
        b += rect(70, 50 + press, 60, 44, "#FFFFFF", rx=10, sw=5) + rect(30, 62 + press, 44, 18, STEEL, rx=6, sw=4)
        save(P + "valve/spray_%d" % n, 200, 320, b)
    icon("spray_icon", 200, 320, b)
    save(P + "tools/clip", 140, 140, g(rect(6, 14, 108, 32, STEEL, rx=14, sw=6) + rect(46, 4, 28, 52, STEEL_DARK, rx=8, sw=5), "translate(10 40)"))
    # scissors: the handles, and the two blades that snip (children of the hand picture)
    h = ell(70, 250, 36, 28, "none", 10, stroke=INK) + ell(70, 250, 36, 28, "none", 5, stroke="#E25C8A")
    h += ell(150, 250, 36, 28, "none", 10, stroke=INK) + ell(150, 250, 36, 28, "none", 5, stroke="#E25C8A") + ell(110, 160, 12, 12, STEEL_DARK, 5)
    save(P + "valve/scissor", 220, 300, h)
    save(P + "valve/blade_left", 60, 190, path("M30,186 L40,186 L34,8 Z", STEEL, 6))
    save(P + "valve/blade_right", 60, 190, path("M30,186 L20,186 L26,8 Z", STEEL_LIGHT, 6))
    closed = path("M100,170 L126,20 L136,24 L118,176 Z", STEEL, 6) + path("M120,170 L94,20 L84,24 L102,176 Z", STEEL_LIGHT, 6)
    closed += line("M100,178 L78,222", INK, 12) + line("M120,178 L142,222", INK, 12)
    closed += ell(70, 250, 36, 28, "#E25C8A", 8) + ell(70, 250, 18, 12, "#F6F0F4", 0, stroke=None)
    closed += ell(150, 250, 36, 28, "#E25C8A", 8) + ell(150, 250, 18, 12, "#F6F0F4", 0, stroke=None) + ell(110, 172, 12, 12, STEEL_DARK, 5)
    icon("scissor_icon", 220, 300, closed)
    # tweezers, open and holding the cut valve
    tw = path("M100,290 L60,30 L74,26 L112,280 Z", STEEL, 6) + path("M120,290 L160,30 L146,26 L108,280 Z", STEEL_LIGHT, 6) + rect(92, 270, 36, 26, STEEL_DARK, rx=8, sw=5)
    save(P + "valve/tweezer", 220, 300, tw)
    held = ell(110, 50, 60, 40, "#C98A6A", 6) + path("M100,290 L90,40 L104,36 L112,280 Z", STEEL, 6) + path("M120,290 L130,40 L116,36 L108,280 Z", STEEL_LIGHT, 6) + rect(92, 270, 36, 26, STEEL_DARK, rx=8, sw=5)
    save(P + "valve/tweezer_holding", 220, 300, held)
    icon("tweezer_icon", 220, 300, tw)
    # the new valve on its holder
    nv = ell(150, 150, 130, 130, "#3C4A63", 8) + ell(150, 150, 110, 110, "#F4F8FC", 5)
    for a in (90, 210, 330):
        r = math.radians(a)
        nv += line("M150,150 L%g,%g" % (150 + 110 * math.cos(r), 150 - 110 * math.sin(r)), "#8C9AAB", 6)
    save(P + "valve/new_hand", 300, 300, nv + shine(100, 90, 30, 14, 0.5))
    icon("new_valve_icon", 300, 300, nv)
    # the curved needle with its blue thread; its point is at the lower left
    nd = line("M150,30 C110,10 40,30 22,84", STEEL_DARK, 12) + line("M150,30 C110,10 40,30 22,84", STEEL_LIGHT, 5)
    nd += line("M150,30 C170,44 176,70 160,96", "#2B6FD6", 6)
    save(P + "valve/needle", 180, 110, nd)
    holder = rect(20, 30, 100, 80, "#DDE6EF", rx=20, sw=6) + line("M40,60 C60,40 90,40 104,60", "#2B6FD6", 6) + g(nd, "translate(6 40) scale(0.6)")
    save(P + "tools/needle_holder", 140, 140, holder)
    # the dropper's slot: empty, and with the dropper lying in it
    save(P + "tools/dropper_slot_empty", 140, 140, rect(10, 20, 120, 100, "#2A344A", rx=20, sw=5) + ell(70, 70, 40, 24, "#1B2232", 0, stroke=None))
    save(P + "tools/dropper_slot_full", 140, 140, rect(10, 20, 120, 100, "#2A344A", rx=20, sw=5)
         + g(path("M150,40 C176,40 190,60 180,84 L118,196 L96,184 L136,72 C130,50 136,40 150,40 Z", "#DDF3FF", 6)
             + path("M150,40 C176,40 190,60 180,84 L168,104 L136,86 L136,72 C130,50 136,40 150,40 Z", "#E25C8A", 6), "translate(4 14) scale(0.5)"))

def main():
    tray()
    heart_view()
    close_up()
    vacuum()
    laser()
    dropper("tools/")
    capsule()
    rod_tools()
    angioplasty()
    valve_site()
    valve_tools()

if __name__ == "__main__":
    main()
