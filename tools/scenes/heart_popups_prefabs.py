#!/usr/bin/env python3
"""Writes the two open-heart sub-procedure popups as prefabs:

    python3 tools/scenes/heart_popups_prefabs.py

  content/prefabs/HeartAnginaPopup.json  the spider hero's heart blockage: the
      blocked artery tapped, its close-up cleaned with the vacuum, the laser and
      two drops; then a capsule with its clock and report; then the stent put in
      with the catheter rod and the pump, after which the popup closes.
  content/prefabs/HeartAortaPopup.json   the bat hero's valve replacement.

Positions are canvas units (pixels of the 1920x1080 screen, origin at the
centre, y up). The open-heart scenes place each prefab under the name its
popup manager expects ("HeartAngina", "HeartAorta"), inactive."""
import json
import math
import os

from scene_parts import box, full, image, obj, pulse, rect, sparkle

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "prefabs")
A = "HeartPopups/"
OH = "OpenHeart/"
GREY = "#7D8592"  # a waiting tool's tint

def ring(name="Mark", size=110, active=True):
    return obj(name, rect(0, 0, size, size), [image(A + "angina/mark"), pulse(1, 1.15, True, 0.5)], active=active)

def tap_hint(name, x, y, active=True):
    return obj(name, rect(x, y, 110, 110), [image("Procedure/hints/tap"), pulse(1, 1.15, True, 0.5)], active=active)

def popup_sparkle(name, burst=16, color="#9FF0FF", size=26):
    """The popups' sparkles: smaller and slower than the scenes' own."""
    return sparkle(name, burst, color, active=None, size=size, speed=(80, 240))

def frame(name, children, comps):
    return obj(name, full(), [{"type": "Canvas", "sortingOrder": 30, "minWidth": 1920}] + comps, [
        obj("Dim", full(), [image(OH + "popup/dim", raycast=True, color="#0B1224E0")]),
        obj("Board", rect(0, -10, 1560, 1000), [image(OH + "popup/board")]),
    ] + children)

def write(name, data, header):
    text = "// " + header.replace("\n", "\n// ") + "\n// Written by tools/scenes/heart_popups_prefabs.py; change that and run it again.\n"
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        f.write(text + json.dumps(data, indent=1) + "\n")

# --- heart blockage, capsule and angioplasty ----------------------------------------------

V = "HeartAngina/View/"
CU = "HeartAngina/CloseUps/CloseUp0/Pieces/"
SPOT = (-98, -10)          # the blocked place on the heart's left artery
FATS = [(-380, 0), (70, -6)]
PLAQUES = [(-160, 4), (290, -2)]
SORES = [(-270, -8), (180, -4)]
SLOTS_Y = [320, 160, 0, -160, -320]
WAIT = [18, 0, 0]           # a waiting tool lies greyed, a little out of its slot

def angina_tool(slot, name, icon_sprite, comps, children=None, collider=None):
    c = [image(icon_sprite, raycast=True, color=GREY), pulse(1, 1.12), collider or box(90, 90)] + comps
    return obj("Slot%d" % slot, rect(0, SLOTS_Y[slot], 170, 140), [image(A + "tray/slot")],
               [obj(name, rect(WAIT[0], 0, 140, 140), c, children, tag="Untagged")])

def angina():
    view = obj("View", rect(-110, -10, 10, 10), children=[
        obj("Heart", rect(0, 0, 640, 640), [image(A + "angina/heart")]),
        obj("CapsuleCollider", rect(40, -130, 200, 200), [box(200, 200)], [ring("Hint", 200, active=False)]),
        obj("Narrowing", rect(SPOT[0], SPOT[1], 90, 90), [image(A + "angina/narrowing")]),
        obj("RodCollider", rect(SPOT[0], SPOT[1], 130, 130), [box(130, 130)], [ring("Hint", 130, active=False)]),
        obj("Arteries", rect(0, 0, 10, 10), [{
            "type": "HB_Artery", "popups": ["HeartAngina/CloseUps/CloseUp0"], "hints": [V + "Arteries/Artery0/Look"],
            "closesPopup": False,
            "onPopupBack": [{"target": "HeartAngina", "method": "HB_Manager.EnableTool", "delay": 0.8}]}], [
            tap_hint("Hint", SPOT[0] + 30, SPOT[1] - 70),
            obj("Artery0", rect(SPOT[0], SPOT[1], 130, 130), [
                image(None, raycast=True, color="#FFFFFF00"),
                {"type": "Button", "onClick": [{"target": V + "Arteries", "method": "HB_Artery.TapArtery", "arg": 0}]}], [
                obj("Look", rect(0, 0, 130, 130), children=[
                    obj("Blockage", rect(0, 0, 90, 90), [image(A + "angina/blockage")]),
                    ring("Ring", 130)])]),
        ]),
    ])

    def target(name, x, y, sprite, tag, w, h, wobble=False, mark=110):
        comps = [image(sprite), box(w - 30, h - 30)]
        if wobble:
            comps.append({"type": "TweenRotation", "from": [0, 0, -8], "to": [0, 0, 8], "duration": 0.12, "style": "PingPong", "enabled": False})
        return obj(name, rect(x, y, w, h), comps, [ring("Mark", mark, active=False)], tag=tag)

    pieces = [target("Sore%d" % i, x, y, A + "angina/sore", "DropperColliderTag", 150, 110, mark=130) for i, (x, y) in enumerate(SORES)]
    pieces += [target("Fat%d" % i, x, y, A + "angina/fat", "VaccumColliderTag", 130, 110, wobble=True) for i, (x, y) in enumerate(FATS)]
    pieces += [target("Plaque%d" % i, x, y, A + "angina/plaque", "LaserColliderTag", 130, 110) for i, (x, y) in enumerate(PLAQUES)]
    close_ups = obj("CloseUps", rect(-110, -10, 10, 10), children=[
        obj("CloseUp0", rect(0, -1100, 1100, 760), [image(A + "angina/closeup"), {"type": "HB_PopupInfo", "sucker_coll": 2, "laser_coll": 2}],
            [obj("Pieces", rect(0, 0, 10, 10), children=pieces)])])

    T = "HeartAngina/Tray/"
    vac = angina_tool(0, "Vacuum", A + "tools/vacuum_icon", [{
        "type": "HB_Vacumm", "vacumm_hints": [CU + "Fat0/Mark", CU + "Fat1/Mark"], "returnPosition": [0, 0, 0]}],
        [obj("Hand", rect(0, 0, 320, 1900), [image(A + "tools/vacuum", raycast=True)], [
            obj("Mouth", rect(-100, 250, 10, 10)),
            obj("Bulge", rect(-8, -100, 60, 60, scale=0), [image(A + "tools/bulge")])], active=False)],
        collider=box(70, 70, offset=[-100, 250]))
    laser = angina_tool(1, "Laser", A + "tools/laser_icon", [{
        "type": "HB_Laser", "laser_hints": [CU + "Plaque0/Mark", CU + "Plaque1/Mark"], "returnPosition": [0, 0, 0]}],
        [obj("Hand", rect(0, 0, 140, 400), [image(A + "tools/laser", raycast=True)], [
            obj("Beam", rect(0, 270, 50, 140), [image(A + "tools/laser_beam")])], active=False)],
        collider=box(60, 60, offset=[0, 300]))
    dropper = angina_tool(2, "Dropper", A + "tools/dropper_icon", [{
        "type": "HB_Dropper", "dropper_hints": [CU + "Sore0/Mark", CU + "Sore1/Mark"], "returnPosition": [0, 0, 0]}],
        [obj("Hand", rect(0, 0, 220, 300), [image(A + "tools/dropper", raycast=True)], [
            obj("Pressed", rect(0, 0, 220, 300), [image(A + "tools/dropper_pressed", raycast=True)], active=False),
            obj("Drop", rect(-54, -74, 40, 50, scale=0), [image(A + "tools/drop")])], tag="Untagged", active=False)],
        collider=box(60, 60, offset=[-54, -74]))
    capsule = angina_tool(3, "Capsule", A + "tools/capsule", [{
        "type": "ANG_capsule", "TimerObj": "HeartAngina/Clock", "report": "HeartAngina/Report", "returnPosition": [0, 0, 0],
        "hints": [V + "CapsuleCollider/Hint"],
        "onReportDone": [{"target": "HeartAngina", "method": "HB_Manager.EnableTool"}]}])
    P = "HeartAngina/AngioCloseUp/"
    rod = angina_tool(4, "Rod", A + "tools/rod_icon", [{
        "type": "ANG_rod", "returnPosition": [0, 0, 0], "hints": [V + "RodCollider/Hint"],
        "rodPopup": "HeartAngina/AngioCloseUp", "rod": P + "Catheter", "pumpObj": P + "Pump", "pumpCover": P + "Pump/Bulb",
        "jaali": P + "Stent", "baloon": P + "Balloon", "charbi1": P + "FatTop", "charbi2": P + "FatBottom",
        "stentRestScale": [1, 1, 1]}],
        [obj("Hand", rect(0, 0, 300, 300), [image(A + "tools/rod", raycast=True)], active=False)])
    tray = obj("Tray", rect(650, -10, 10, 10), children=[
        obj("Column", rect(0, 0, 220, 860), [image(A + "tray/column")]), vac, laser, dropper, capsule, rod])

    clock = obj("Clock", rect(-560, 900, 260, 260), [
        image(A + "angina/clock"),
        {"type": "TweenPosition", "from": [-560, 900, 0], "to": [-560, 240, 0], "duration": 0.5, "easing": "easeOutBack", "enabled": False}], [
        obj("Hand", rect(0, 0, 40, 160, pivot=[0.5, 0.5]), [
            image(A + "angina/clock_hand"),
            {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, -360], "duration": 2.5, "style": "Loop", "enabled": False}])])
    report = obj("Report", rect(-110, -10, 460, 580, scale=0), [
        image(A + "angina/report"),
        {"type": "TweenScale", "from": [0, 0, 0], "to": [1, 1, 1], "duration": 0.4, "easing": "easeOutBack", "enabled": False}], [
        obj("Words", rect(-50, -60, 280, 120), [{"type": "Text", "text": "Medicine\nworking!", "fontSize": 40, "alignment": "MiddleCenter", "color": "#2B1B2E"}])])

    angio = obj("AngioCloseUp", rect(-110, -10, 1200, 740, scale=0), [
        image(A + "angioplasty/closeup"),
        {"type": "TweenScale", "from": [0, 0, 0], "to": [1, 1, 1], "duration": 0.5, "easing": "easeOutBack", "enabled": False}], [
        obj("Catheter", rect(1100, 60, 780, 60), [
            image(A + "angioplasty/rod"),
            {"type": "TweenPosition", "from": [1100, 60, 0], "to": [210, 60, 0], "duration": 1, "easing": "easeOutExpo", "enabled": False}]),
        obj("Balloon", rect(0, 60, 180, 340, scale=[0.3, 1, 1], rot=90), [image(A + "angioplasty/balloon")]),
        obj("Stent", rect(0, 60, 200, 360, scale=[0.3, 1, 1], rot=90), [image(A + "angioplasty/stent")]),
        obj("FatTop", rect(0, 172, 420, 90, scale=[1, 0.7, 1], pivot=[0.5, 1]), [image(A + "angioplasty/fat_top")]),
        obj("FatBottom", rect(0, -52, 420, 90, scale=[1, 0.7, 1], pivot=[0.5, 0]), [image(A + "angioplasty/fat_bottom")]),
        obj("Pump", rect(120, -800, 280, 230), [
            image(A + "angioplasty/pump"),
            {"type": "TweenPosition", "from": [120, -800, 0], "to": [120, -200, 0], "duration": 0.6, "easing": "easeOutBack", "enabled": False}], [
            obj("Bulb", rect(220, -40, 200, 170), [
                image(A + "angioplasty/bulb", raycast=True),
                {"type": "Button", "onClick": [{"target": T + "Slot4/Rod", "method": "ANG_rod.StrechGandagi"}]}], [
                tap_hint("Hint", 40, -60)])]),
    ], active=True)

    effects = [popup_sparkle("ToolEnableParticle")]
    data = frame("HeartAngina", [view, close_ups, tray, angio, clock, report] + effects, [
        {"type": "HB_Manager", "tools": [T + "Slot%d" % i for i in range(5)], "ToolEnableParticle": "HeartAngina/ToolEnableParticle"}])
    write("HeartAnginaPopup", data, "The spider hero's heart popup: the blocked artery is tapped and its close-up\n"
          "cleaned (vacuum, laser, two drops); a capsule works for ten seconds; then a\n"
          "stent is opened in the narrowed place with the catheter rod and its pump,\n"
          "after which the popup manager closes the popup.")

# --- valve replacement -----------------------------------------------------------------------

S = "HeartAorta/Site/"
STITCH_ANGLES = [90, 162, 234, 306, 18]

def valve_slot(name_slot, y, tool):
    return obj(name_slot, rect(0, y, 170, 140), [image(A + "tray/slot")], [tool])

def valve_tool(name, sprite, comps, children=None, collider=None, extra=None):
    c = [image(sprite, raycast=True, color=GREY), collider or box(100, 100)] + comps
    return obj(name, rect(0, 0, 140, 140), c + (extra or []), children, tag="Untagged")

def aorta():
    stitches = []
    for n, a in enumerate(STITCH_ANGLES, 1):
        r = math.radians(a)
        x, y = round(215 * math.cos(r)), round(215 * math.sin(r))
        stitches.append(obj("stitch%d" % n, rect(x, y, 60, 60), [image(A + "valve/stitch", enabled=False), box(60, 60)],
                            [ring("Hint", 90, active=False)]))
    site = obj("Site", rect(0, -10, 10, 10), children=[
        obj("Root", rect(0, 0, 680, 680), [image(A + "valve/root")]),
        obj("emptyValve", rect(0, 0, 420, 420), [image(A + "valve/empty", enabled=False)]),
        obj("damagedValve", rect(0, 0, 420, 420), [image(A + "valve/damaged"), box(300, 300)], [
            obj("tweezerCollider", rect(0, 0, 160, 160), [box(160, 160)])]),
        obj("Clamp0", rect(-150, 110, 120, 60, rot=40), [image(A + "valve/clamp", enabled=False)]),
        obj("Clamp1", rect(150, -110, 120, 60, rot=40), [image(A + "valve/clamp", enabled=False)]),
    ] + stitches + [ring("Hint0", 460, active=False)])

    hand = lambda sprite, w, h, children=None: obj("Hand", rect(0, 0, w, h), [image(sprite, raycast=True)], children, active=False)
    mist = obj("Mist", rect(-120, 90, 10, 10), [{
        "type": "ParticleSystem", "sprite": OH + "fx/mist", "playOnAwake": False, "duration": 0.2, "lifetime": 0.8,
        "burstCount": 14, "speedMin": 90, "speedMax": 220, "direction": 200, "spread": 40, "startSize": 40,
        "endSize": 90, "startColor": "#D9F4FFD0", "endColor": "#D9F4FF00", "worldSpace": False}])
    spray = valve_tool("bottomSpray", A + "tools/spray_icon", [{"type": "VALVE_Spray", "movingSprayLoc": A + "valve/spray_", "returnPosition": [0, 0, 0]}],
                       [hand(A + "valve/spray_1", 200, 320, [mist])])
    clip = valve_tool("bottomClip", A + "tools/clip", [{"type": "VALVE_Clip", "attachedClips": [S + "Clamp0", S + "Clamp1"], "returnPosition": [0, 0, 0]}])
    blade = lambda n, sprite, sgn: obj(n, rect(0, -10, 60, 190, pivot=[0.5, 0]), [
        image(sprite), {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, 18 * sgn], "duration": 0.15, "style": "PingPong", "enabled": False}])
    scissor = valve_tool("bottomScissor", A + "tools/scissor_icon", [{"type": "VALVE_Scissor", "returnPosition": [0, 0, 0]}],
                         [obj("Hand", rect(0, 0, 220, 300), [image(A + "valve/scissor", raycast=True)], [
                             blade("BladeLeft", A + "valve/blade_left", 1), blade("BladeRight", A + "valve/blade_right", -1)], active=False)])
    tweezer = valve_tool("bottomTweezer", A + "tools/tweezer_icon", [{
        "type": "VALVE_Tweezer", "tweezerLoc": A + "valve/tweezer_holding", "sideTray": "HeartAorta/sideTray",
        "emptyValve": S + "emptyValve", "returnPosition": [0, 0, 0]}], [hand(A + "valve/tweezer", 220, 300)])
    new_valve = valve_tool("bottomNewPipe", A + "tools/new_valve_icon", [{
        "type": "VALVE_Patti", "emptyValve": S + "emptyValve", "attachedClips": [S + "Clamp0", S + "Clamp1"], "returnPosition": [0, 0, 0]}],
        [hand(A + "valve/new_hand", 400, 400)])
    needle = obj("needle", rect(0, 0, 180, 110), [
        image(A + "valve/needle", raycast=True, enabled=False), box(80, 80),
        {"type": "TweenRotation", "from": [0, 0, -20], "to": [0, 0, 20], "duration": 0.15, "style": "PingPong", "enabled": False},
        {"type": "VALVE_Stitch", "returnPosition": [0, 0, 0], "stitchHints": [S + "stitch%d/Hint" % n for n in range(1, 6)]}], tag="Untagged")
    holder = valve_tool("NeedleHolder", A + "tools/needle_holder", [{"type": "VALVE_MovingTool", "returnPostion": [0, 0, 0]}], [needle])
    drop = obj("Tip", rect(34, -46, 10, 10), children=[obj("Drop", rect(0, 0, 40, 50), [
        image(A + "tools/drop", enabled=False),
        {"type": "TweenPosition", "from": [0, 0, 0], "to": [0, -130, 0], "duration": 0.5, "easing": "easeInQuad", "enabled": False}])])
    dropper = obj("dropper", rect(0, 0, 130, 180), [
        image(A + "valve/dropper", raycast=True, color=GREY), box(90, 90),
        {"type": "VALVE_Dropper", "dropperTrayImgLoc1": A + "tools/dropper_slot_empty", "dropperTrayImgLoc2": A + "tools/dropper_slot_empty",
         "dropImage": "./Tip", "returnPosition": [0, 0, 0], "heldScale": [1.5, 1.5, 1.5], "hasRestScale": True, "restScale": [1, 1, 1]}],
        [drop], tag="Untagged")
    left = obj("LeftTools", rect(-1250, 0, 10, 10), children=[
        obj("Shelf", rect(0, 0, 220, 860), [image(A + "tray/column")]),
        valve_slot("Slot0", 300, spray), valve_slot("Slot1", 100, clip), valve_slot("Slot2", -100, scissor), valve_slot("Slot3", -300, tweezer)])
    right = obj("RightTools", rect(1250, 0, 10, 10), children=[
        obj("Shelf", rect(0, 0, 220, 860), [image(A + "tray/column")]),
        valve_slot("Slot0", 220, new_valve), valve_slot("Slot1", 0, holder),
        obj("Slot2", rect(0, -220, 170, 140), [image(A + "tools/dropper_slot_empty")], [dropper])])
    side = obj("sideTray", rect(250, -760, 300, 200), [
        image(A + "valve/side_tray"), box(200, 140),
        {"type": "TweenPosition", "from": [250, -760, 0], "to": [250, -380, 0], "duration": 0.4, "easing": "easeOutBack", "enabled": False}],
        [ring("Mark", 150)])
    effects = [popup_sparkle("ToolEnableParticle"), popup_sparkle("FinishParticles", 26, "#FFE27A", 34)]
    tools = ["HeartAorta/LeftTools/Slot%d/%s" % (i, n) for i, n in enumerate(("bottomSpray", "bottomClip", "bottomScissor", "bottomTweezer"))]
    tools += ["HeartAorta/RightTools/Slot0/bottomNewPipe", "HeartAorta/RightTools/Slot1/NeedleHolder", "HeartAorta/RightTools/Slot2/dropper"]
    data = frame("HeartAorta", [site, side, left, right] + effects, [{
        "type": "VALVE_Tools", "tools": tools, "FinishParticles": "HeartAorta/FinishParticles",
        "ToolEnableParticle": "HeartAorta/ToolEnableParticle", "hints": [S + "Hint0"],
        "leftTools": "HeartAorta/LeftTools", "rightTools": "HeartAorta/RightTools"}])
    write("HeartAortaPopup", data, "The bat hero's valve popup: the damaged valve is sprayed, clamped, cut out\n"
          "and carried to the side tray; the new valve is set in and sewn with five\n"
          "stitches, and a drop of medicine ends the popup.")

if __name__ == "__main__":
    angina()
    aorta()
