#!/usr/bin/env python3
"""Writes the three open-heart scenes (levels 2, 3 and 4).

The scenes are one layout on three patients, so they are generated from this
description rather than kept as three hand-edited copies:

    python3 tools/scenes/open_heart_scenes.py

Positions are canvas units (pixels of the 1920x1080 reference screen, the
origin at the centre, y up)."""
import json
import os

from scene_parts import box, full, image, obj, pulse, rect, sparkle

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes")
A = "OpenHeart/"

# --- building blocks ------------------------------------------------------------

def hint(name="Hint", x=0, y=0, sprite="Procedure/hints/ring", w=110, h=110, active=False, color=None):
    return obj(name, rect(x, y, w, h), [image(sprite, color=color), pulse(1, 1.15, enabled=True, duration=0.5)], active=active)

def spot_hint():
    """The faint ring on a spot of the heart that still needs treating."""
    return hint("Hint", 0, 0, "Procedure/hints/ring", 84, 84, active=True, color="#FFFFFFAA")

def mark(name, sprite, w, h, x=0, y=0, active=True, enabled=True):
    return obj(name, rect(x, y, w, h), [image(sprite, enabled=enabled)], active=active)

GREY = "#8E97A3"

# --- the patient ------------------------------------------------------------------

CHEST_Y = 20
LINE_TOP = 300

def chest(char):
    skin = [
        obj("Chest", rect(0, -150, 1100, 1400), [
            image(A + "chest/hero%d/breath_1" % char),
            {"type": "HeartBeat_Animation", "chest_img": ".", "chest_loc1": A + "chest/hero", "chest_loc2": "/breath_"}]),
        obj("MarkerLine", rect(0, LINE_TOP - 250, 16, 500), [image(A + "skin/marker_line", fill=("Vertical", 1))]),
        obj("Cut", rect(0, LINE_TOP - 287, 30, 574), [image(A + "skin/cut", fill=("Vertical", 1), enabled=False)]),
        obj("Blood", rect(0, LINE_TOP - 287, 60, 574), [image(A + "skin/blood", fill=("Vertical", 1), enabled=False)]),
        obj("OpenWound", rect(0, CHEST_Y, 0, 640), [image(A + "chest/open_wound")]),
        obj("Cavity", rect(0, CHEST_Y, 0, 580), [image(A + "chest/cavity")]),
    ]
    heart = obj("HeartParent", rect(0, -60, 300, 320), [box(220, 220, enabled=False)], children=[
        obj("Heart", rect(0, 0, 300, 320), [
            image(A + "heart/bad_1", raycast=True),
            box(150, 150),
            {"type": "Heart_Animation", "badheart_loc": A + "heart/bad_", "freshheart_loc": A + "heart/fresh_"}]),
    ])
    inside = obj("Inside", rect(0, 0, 10, 10), [
        {"type": "HS_ChestReveal", "wound": "../OpenWound", "closedWidth": 0, "openWidth": 603,
         "alsoInside": ["Game/Patient/Targets/SkeletonCut", "Game/Patient/Targets/PlierPoints", "Game/Patient/Targets/ClipPoints"]}], children=[
        heart,
        obj("LungLeft", rect(-180, 50, 230, 440), [image(A + "organs/lung_left")]),
        obj("LungRight", rect(180, 50, 230, 440), [image(A + "organs/lung_right")]),
        obj("RibCage", rect(0, 20, 540, 620), [
            image(A + "organs/ribcage", raycast=True), box(320, 360),
            {"type": "HS_Skeleton", "plier_colliders": "Game/Patient/Targets/PlierPoints"}]),
        obj("MembraneLeft", rect(-120, 50, 250, 580), [image(A + "organs/membrane_left")]),
        obj("MembraneRight", rect(120, 50, 250, 580), [image(A + "organs/membrane_right")]),
    ])
    return skin + [inside, targets()]

# Far enough apart that the pliers, which rest a little below a point while
# they cut, never touch the next one.
RIB_POINTS = [(-78, 280), (-78, 120), (-78, -40), (-78, -200), (-205, 200), (-205, 40),
              (78, 280), (78, 120), (78, -40), (78, -200), (205, 200)]
VESSELS = [(-95, 120), (-35, 150), (35, 150), (95, 120)]
SOCKETS = [(-170, 250), (-60, 285), (60, 285), (170, 250)]
SKIN_STITCHES = [(0, 260 - 80 * i) for i in range(7)]

def target(name, x, y, w, h, children=None, tag=None, enabled=None, comps=None):
    return obj(name, rect(x, y, w, h), [box(w, h, enabled=enabled)] + (comps or []), children, tag=tag)

def forceps_target(name, x, y):
    return target(name, x, y, 90, 90, [hint("Hint", 0, 0, "Procedure/hints/tap", 100, 100)])

def forceps_targets():
    return [
        obj("JhilriTargets", rect(0, 0, 10, 10), children=[forceps_target("JhilriCollider_left", -120, 80), forceps_target("JhilriCollider_right", 120, 80)]),
        obj("LungTargets", rect(0, 0, 10, 10), active=False, children=[forceps_target("LungCollider_left", -180, 60), forceps_target("LungCollider_right", 180, 60)]),
        obj("LungBackTargets", rect(0, 0, 10, 10), active=False, children=[forceps_target("LungBack_left", -300, 60), forceps_target("LungBack_right", 300, 60)]),
        obj("JhilriBackTargets", rect(0, 0, 10, 10), active=False, children=[forceps_target("JhilriBack_left", -320, 10), forceps_target("JhilriBack_right", 320, 10)]),
    ]

def targets():
    t = []
    t.append(target("InjectionCollider", -80, 230, 110, 110, [hint("Hint", 0, 0, "Procedure/hints/ring")]))
    t.append(target("MarkerCollider", -60, LINE_TOP + 92, 100, 100, [hint("Hint", 60, -92, "Procedure/hints/ring")]))
    t.append(target("KnifeCollider", -44, LINE_TOP + 30, 100, 100, [hint("Hint", 44, -30, "Procedure/hints/ring")]))
    t.append(target("knife_blood", 0, LINE_TOP - 287, 150, 574, [hint("Hint", 0, 0, "Procedure/hints/drag", 120, 120)]))
    t.append(target("StrecherCollider_left", 0, 35, 160, 260, [hint("Marker", -150, -35, "Procedure/hints/ring", 120, 120)]))
    t.append(target("StrecherCollider_right", 0, 35, 160, 260, [hint("Marker", 150, -35, "Procedure/hints/ring", 120, 120)]))
    t.append(obj("PlierPoints", rect(0, 0, 10, 10), children=[
        target("Point%d" % i, x, y, 50, 50, [mark("CutMark", A + "organs/rib_cut", 70, 36, 0, 0, active=False), hint("Hint", 0, 0, "Procedure/hints/ring", 80, 80)], tag="PlierColliderTag")
        for i, (x, y) in enumerate(RIB_POINTS)]))
    t.append(target("SkeletonCut", 3, 25, 300, 360, enabled=False))
    # The forceps dock above the rib cage, which lies back in the chest for their last turn.
    t.extend(forceps_targets())
    t.append(obj("Vessels", rect(0, -60, 10, 10), children=[
        target("Vessel%d" % i, x, y, 60, 60, [mark("CutMark", A + "heart/vessel_cut", 60, 40, enabled=False), hint("Hint", 0, 0, "Procedure/hints/ring", 80, 80)], tag="ScissorColliderTag")
        for i, (x, y) in enumerate(VESSELS)]))
    t.append(target("TongCollider", 0, -60, 120, 120, [hint("Hint", 0, 0, "Procedure/hints/ring", 140, 140)]))
    t.append(obj("Sockets", rect(0, 0, 10, 10), children=[
        target("Socket%d" % i, x, y, 70, 70, [hint("Hint", 0, 0, "Procedure/hints/ring", 90, 90)], tag="PippeColliderTag")
        for i, (x, y) in enumerate(SOCKETS)]))
    t.append(target("TongMassageCollider", 0, -60, 140, 140, [hint("Hint", 0, 0, "Procedure/hints/ring", 150, 150)], enabled=False))
    t.append(obj("VeinStitches", rect(0, -60, 10, 10), children=[
        target("Vein%d" % i, x, y, 60, 60, [mark("Stitch", A + "stitches/stitch", 50, 50, active=False), hint("Hint", 0, 0, "Procedure/hints/ring", 80, 80)], tag="SewVeinColliderTag")
        for i, (x, y) in enumerate(VESSELS)]))
    t.append(obj("ClipPoints", rect(0, 0, 10, 10), children=[
        target("Clip%d" % i, x, y + 20, 60, 60, [mark("Clip", A + "stitches/clip", 56, 34, active=False), hint("Hint", 0, 0, "Procedure/hints/ring", 80, 80)], tag="ClipColliderTag")
        for i, (x, y) in enumerate(RIB_POINTS)]))
    t.append(obj("CutStitches", rect(0, 0, 10, 10), children=[
        target("Stitch%d" % i, x, y, 60, 60, [mark("Stitch", A + "stitches/skin_stitch", 80, 44, active=False), hint("Hint", 0, 0, "Procedure/hints/ring", 80, 80)], tag="SewCutColliderTag")
        for i, (x, y) in enumerate(SKIN_STITCHES)]))
    t.append(obj("Medicine", rect(0, 30, 220, 600), [image(A + "stitches/antiseptic", color="#FFFFFF00", enabled=False)]))
    t.append(target("MedicineCollider", 0, 40, 200, 420, [obj("Area", rect(0, 0, 10, 10)), hint("Hint", 0, 0, "Procedure/hints/drag", 130, 130)]))
    t.append(obj("Bandages", rect(0, 0, 10, 10), active=False, children=[
        obj("Place%d" % i, rect(0, y, 320, 74), [image(A + "stitches/bandage_strip", fill=("Horizontal", 0), enabled=False), box(120, 70)],
            [hint("Hint", 0, 0, "Procedure/hints/ring", 90, 90)], tag="BandageColliderTag")
        for i, (_, y) in enumerate(SKIN_STITCHES)]))
    return obj("Targets", rect(0, 0, 10, 10), children=t)

# --- the tray of tools --------------------------------------------------------------

SLOT_Y = [420, 303, 186, 69, -48, -165, -282, -399]

def slot_positions(char):
    """x, y of each slot at the start: every slot waits off the cart to the left.
    On patients 1 and 2 the heart never leaves the chest and the second tray
    group never comes, so the scissors are never used: their slot waits out of
    sight and the clip applier sits in its place from the start (it is due
    before the third tray group comes)."""
    pos = {i: (-200, SLOT_Y[i]) for i in range(8)}
    for i, y in zip((8, 9, 10), SLOT_Y[:3]):
        pos[i] = (-200, y)
    for i, y in zip((11, 12, 13), SLOT_Y[:3]):
        pos[i] = (-200, y)
    if char != 3:
        pos[7] = (-200, -2000)
        pos[10] = (0, SLOT_Y[7])
        # The first tools stay on the shelf there, so the third group comes in
        # where the retractor, forceps and pliers leave.
        for i, y in zip((11, 12, 13), SLOT_Y[4:7]):
            pos[i] = (-200, y)
    return pos

def tool(slot, name, kind, icon, hand, hand_size, rest=0.6, fields=None, carried_children=None, extra=None,
         icon_size=(190, 190), collider=(70, 70), carried_name=None, carried_comps=None, own_children=None):
    has_rest = rest is not None
    rest_v = rest if isinstance(rest, list) else [rest, rest, rest] if has_rest else [1, 1, 1]
    comp = {"type": kind, "restScale": rest_v, "hasRestScale": has_rest}
    comp.update(fields or {})
    carried = obj(carried_name or "Carried", rect(0, 0, hand_size[0], hand_size[1]),
                  [image(hand, raycast=True)] + (carried_comps or []), carried_children, active=False)
    children = [carried] + (own_children or [])
    return obj(name, rect(0, 0, icon_size[0], icon_size[1], scale=rest_v), [
        image(icon, raycast=True, color=GREY), box(*collider), pulse(rest_v), comp] + (extra or []), children)

def slots(char):
    T = "Game/Patient/Targets/"
    I = "Game/Patient/Inside/"
    tools = {}
    tools[0] = tool(0, "Syringe", "HS_Injection", A + "tools/syringe_icon", A + "tools/syringe", (110, 300),
                    fields={"hints": [T + "InjectionCollider/Hint"], "hintsStayShown": True, "piston": "./Carried/Piston"},
                    carried_children=[mark("Piston", A + "tools/syringe_piston", 60, 120, 0, 95)])
    tools[1] = tool(1, "Marker", "HS_Marker", A + "tools/marker_icon", A + "tools/marker", (90, 300),
                    fields={"hints": [T + "MarkerCollider/Hint"], "markerline_img": "Game/Patient/MarkerLine"})
    tools[2] = tool(2, "Knife", "HS_Knife", A + "tools/knife_icon", A + "tools/knife", (90, 300),
                    fields={"hints": [T + "KnifeCollider/Hint"], "blood_image": "Game/Patient/Blood", "cut_image": "Game/Patient/Cut"})
    tools[3] = tool(3, "Gauze", "HS_Tissue", A + "tools/gauze_icon", A + "tools/gauze", (200, 170), rest=0.5,
                    fields={"hints": [T + "knife_blood/Hint"], "blood_img": "Game/Patient/Blood", "bloodytissue_img": "./Carried/Soak"},
                    carried_children=[mark("Soak", A + "tools/gauze_soak", 200, 170)], collider=(90, 90))
    tools[4] = tool(4, "Retractor", "HS_Strecher", A + "tools/retractor_icon", A + "tools/retractor_icon", (10, 10), rest=None,
                    icon_size=(120, 110), collider=(10, 10),
                    fields={"needsCanBegin": False, "hidesSlotPicture": False,
                            "strecher_left": "./strecher_left", "strecher_right": "./strecher_right",
                            "hint_left": T + "StrecherCollider_left/Marker", "hint_right": T + "StrecherCollider_right/Marker"},
                    own_children=[half("strecher_left", char), half("strecher_right", char)])
    tools[5] = tool(5, "Forceps", "HS_Jhilri", A + "tools/forceps_icon", A + "tools/forceps", (110, 320), rest=0.7,
                    fields={"needsCanBegin": True,
                            "jhilriremove_hint_l": T + "JhilriTargets/JhilriCollider_left/Hint",
                            "jhilriremove_hint_r": T + "JhilriTargets/JhilriCollider_right/Hint",
                            "lungsremove_hint_l": T + "LungTargets/LungCollider_left/Hint",
                            "lungsremove_hint_r": T + "LungTargets/LungCollider_right/Hint",
                            "lungback_hint_l": T + "LungBackTargets/LungBack_left/Hint",
                            "lungback_hint_r": T + "LungBackTargets/LungBack_right/Hint",
                            "jhilriback_hint_l": T + "JhilriBackTargets/JhilriBack_left/Hint",
                            "jhilriback_hint_r": T + "JhilriBackTargets/JhilriBack_right/Hint"},
                    carried_children=[obj("Tip", rect(0, 0, 110, 320), [image(A + "tools/forceps", raycast=True), {
                        "type": "HS_JhilriAnimation", "tray_jhilri": "../..",
                        "jhilri_left": I + "MembraneLeft", "jhilri_right": I + "MembraneRight",
                        "lung_left": I + "LungLeft", "lung_right": I + "LungRight",
                        "jhilri_coll": T + "JhilriTargets", "lung_coll": T + "LungTargets",
                        "lungback_coll": T + "LungBackTargets", "jhilriback_coll": T + "JhilriBackTargets"}])])
    tools[6] = tool(6, "Pliers", "HS_Pliers", A + "tools/pliers_icon", A + "tools/pliers", (150, 300), collider=(50, 50),
                    fields={"needsCanBegin": False, "plier1": "./Carried/Jaw1", "plier2": "./Carried/Jaw2",
                            "skeleton": I + "RibCage", "hints": [T + "PlierPoints/Point%d/Hint" % i for i in range(11)]},
                    carried_children=[mark("Jaw1", A + "tools/plier_jaw_left", 50, 110, -14, 100),
                                      mark("Jaw2", A + "tools/plier_jaw_right", 50, 110, 14, 100)])
    tools[7] = tool(7, "Scissors", "HS_Scissor", A + "tools/scissors_icon", A + "tools/scissors", (150, 300),
                    fields={"needsCanBegin": False, "scissor1": "./Carried/Blade1", "scissor2": "./Carried/Blade2",
                            "heartParent": I + "HeartParent/Heart", "hints": [T + "Vessels/Vessel%d/Hint" % i for i in range(4)]},
                    carried_children=[mark("Blade1", A + "tools/scissor_blade_left", 40, 130, -10, 95),
                                      mark("Blade2", A + "tools/scissor_blade_right", 40, 130, 10, 95)])
    tools[8] = tool(8, "Tongs", "HS_Tongs", A + "tools/tongs_icon", A + "tools/tongs", (120, 320), rest=[-0.6, 0.6, 0.6],
                    fields={"needsCanBegin": False, "heldScale": [-1, 1, 1], "hints": [T + "TongCollider/Hint", T + "TongMassageCollider/Hint"],
                            "tong_inpos": "./Carried/Closed", "bad_heart": I + "HeartParent/Heart",
                            "TongMassgeHeartCollider": T + "TongMassageCollider"},
                    carried_children=[obj("Closed", rect(0, 0, 120, 320), [image(A + "tools/tongs_closed", enabled=False), pulse(1, 1.08, duration=0.3)])])
    tools[9] = tool(9, "VesselNeedle", "HS_Sew", A + "tools/needle_icon", A + "tools/needle", (10, 10), rest=None,
                    icon_size=(120, 110), collider=(10, 10),
                    fields={"needsCanBegin": False, "hidesSlotPicture": False,
                            "vein_hints": [T + "VeinStitches/Vein%d/Hint" % i for i in range(4)],
                            "cut_hints": [T + "CutStitches/Stitch%d/Hint" % i for i in range(7)]},
                    carried_name="moving_sew")
    tools[10] = tool(10, "ClipApplier", "HS_Clips", A + "tools/clip_applier_icon", A + "tools/clip_applier", (10, 10), rest=None,
                     icon_size=(120, 110), collider=(10, 10),
                     fields={"needsCanBegin": False, "hidesSlotPicture": False,
                             "hints": [T + "ClipPoints/Clip%d/Hint" % i for i in range(11)]},
                     carried_name="Clip")
    tools[11] = tool(11, "ChestNeedle", "HS_Sew", A + "tools/needle_icon", A + "tools/needle", (10, 10), rest=None,
                     icon_size=(120, 110), collider=(10, 10),
                     fields={"needsCanBegin": False, "hidesSlotPicture": False,
                             "vein_hints": [T + "VeinStitches/Vein%d/Hint" % i for i in range(4)],
                             "cut_hints": [T + "CutStitches/Stitch%d/Hint" % i for i in range(7)]},
                     carried_name="moving_stitchsew")
    tools[12] = tool(12, "MedicineBottle", "HS_Medicine", A + "tools/bottle_icon", A + "tools/bottle", (150, 260),
                     fields={"hints": [T + "MedicineCollider/Hint"], "cap": "./Cap", "medicine": T + "Medicine",
                             "bandage_collider": T + "Bandages"},
                     carried_children=[sparkle("Drip", 24, "#C8782E", size=22, speed=(60, 160), life=1.0)],
                     own_children=[obj("Cap", rect(0, 265, 90, 70), [image(A + "tools/bottle_cap", enabled=False)])])
    tools[13] = tool(13, "Bandage", "HS_Bandage", A + "tools/bandage_icon", A + "tools/bandage", (200, 130),
                     fields={"hintsStayShown": True, "hints": [T + "Bandages/Place%d/Hint" % i for i in range(7)]})
    # The carried pictures of the needles and the clip applier do the work themselves.
    for i, who in ((9, "moving_sew"), (11, "moving_stitchsew")):
        c = tools[i]["children"][0]
        c["rect"] = rect(0, 0, 170, 170)
        c["tag"] = "MovingToolsTag"
        c["components"] = [image(A + "tools/needle", raycast=True, enabled=False), box(60, 60),
                           {"type": "HS_SewCollision", "heart": I + "HeartParent/Heart"}]
        c["active"] = True
        c["children"] = [obj("Thread", rect(-40, -50, 90, 90), [image(A + "tools/thread")])]
    clip = tools[10]["children"][0]
    clip["rect"] = rect(0, 0, 110, 150)
    clip["active"] = True
    clip["components"] = [image(A + "tools/clip_applier", raycast=True, enabled=False), box(60, 60),
                          {"type": "HS_ClipCollision", "clipcoll": T + "ClipPoints", "pliercoll": T + "PlierPoints",
                           "skeletonParent": I + "RibCage"}]
    pos = slot_positions(char)
    out = []
    for i in range(14):
        x, y = pos[i]
        out.append(obj("Slot%d" % i, rect(x, y, 150, 112), [image(A + "cart/slot")], [tools[i]]))
    return out

def half(name, char):
    side = "left" if name.endswith("left") else "right"
    return obj(name, rect(0, 0, 300, 260), [
        image(A + "tools/retractor_%s" % side, enabled=False), box(90, 90),
        {"type": "HS_StrecherCollision", "tray_strecher": "./..",
         "s_left": "Game/Cart/Slot4/Retractor/strecher_left", "s_right": "Game/Cart/Slot4/Retractor/strecher_right",
         "openwound_img": "Game/Patient/OpenWound", "yellowheart_img": "Game/Patient/Cavity"}])

# --- hand tray, machine, effects ----------------------------------------------------

def handtray():
    # The dish lies in the upper left of the tray's picture, where the rib cage
    # and the heart are laid.
    return obj("Handtray", rect(1400, 60, 520, 420), [
        image(A + "tray/hand_tray"), box(380, 210, offset=[-50, 65]),
        {"type": "TweenPosition", "from": [1400, 60, 0], "to": [700, 60, 0], "duration": 0.6, "easing": "easeOutBack", "enabled": False},
        {"type": "HS_Handtray", "tween": ".", "heart": "Game/Patient/Inside/HeartParent/Heart",
         "skeleton": "Game/Patient/Inside/RibCage", "SkeletonBackCollider": "Game/Patient/Targets/SkeletonCut"}])

def machine():
    pipes = []
    for n in range(1, 5):
        pipes.append(obj(str(n), rect(250, -520, 150, 380), [
            image(A + "machine/pipe", raycast=True, enabled=False), box(90, 90), pulse(1, 1.08),
            machine_settings()], [hint("TapHint", 0, 40, "Procedure/hints/tap", 110, 110)], tag="MoveToolTag"))
    return obj("Machine", rect(720, -900, 400, 470), [
        image("Zoom_Gameplay_2/Moving Tools/pipe_machine/machine_1"),
        {"type": "TweenPosition", "from": [720, -900, 0], "to": [720, -280, 0], "duration": 0.7, "easing": "easeOutBack", "enabled": False},
        machine_settings()], [obj("PipeRack", rect(-470, 160, 10, 10), children=pipes)])

def machine_settings():
    return {"type": "HS_HeartMachine", "machine_img": "Game/Machine", "tween": "Game/Machine",
            "pipes": ["Game/Machine/PipeRack/%d" % n for n in range(1, 5)],
            "pipe_hints": ["Game/Patient/Targets/Sockets/Socket%d/Hint" % i for i in range(4)]}

def effects():
    return [
        sparkle("ToolEnableParticle", 14, "#9FF0FF", size=26, speed=(80, 200)),
        sparkle("FinishParticles", 26, "#FFE27A"),
        obj("GameplayEndParticles", rect(0, 0, 10, 10), active=False, children=[
            obj("Confetti%d" % i, rect(x, 560, 10, 10), [{
                "type": "ParticleSystem", "sprite": A + "fx/confetti", "playOnAwake": True, "looping": True,
                "duration": 1, "lifetime": 3, "rateOverTime": 28, "burstCount": 20, "speedMin": 120, "speedMax": 300,
                "direction": 270, "spread": 70, "startSize": 30, "endSize": 24, "startColor": c,
                "endColor": c[:7] + "00", "gravity": 220, "worldSpace": False}])
            for i, (x, c) in enumerate(((-600, "#FFD23FFF"), (-200, "#FF6B8BFF"), (200, "#4FD1C5FF"), (600, "#9B7BFFFF")))]),
    ]

# --- the popups -------------------------------------------------------------------

def popup_frame(name, children, extra_comps=None, comment=None):
    return obj(name, full(), [{"type": "Canvas", "sortingOrder": 30, "minWidth": 1920}] + (extra_comps or []), [
        obj("Dim", full(), [image(A + "popup/dim", raycast=True, color="#0B1224E0")]),
        obj("Board", rect(0, -10, 1560, 1000), [image(A + "popup/board")]),
    ] + children, active=False, comment=comment)

def popup_heart_close_up():
    return obj("HeartWall", rect(0, -20, 600, 640), [image(A + "repair/heart_1")])

def heart_repair():
    P = "HeartRepair/"
    wall = []
    for i, (x, y) in enumerate(((-170, 220), (-60, 262), (60, 262), (170, 220))):
        wall.append(obj("Wall%d" % i, rect(x, y, 70, 70), [box(70, 70), {"type": "HER_PipeWall", "hint": "./Hint"}],
                        [hint("Hint", 0, 0, "Procedure/hints/ring", 90, 90, active=True)], tag="_HeartWall"))
    pipes = []
    for n in range(1, 5):
        nxt = P + "Pipes/Pipe%d" % (n + 1) if n < 4 else "HeartRepair"
        start = [620, -60, 0] if n == 1 else [620, -760, 0]
        pipes.append(obj("Pipe%d" % n, rect(start[0], start[1], 120, 250), [
            image(A + "repair/pipe", raycast=True), box(70, 70), pulse(1, 1.08, enabled=(n == 1)),
            {"type": "TweenPosition", "from": [620, -760, 0], "to": [620, -60, 0], "duration": 0.5, "easing": "easeOutBack", "enabled": False},
            {"type": "HER_WallPipe", "canMove": n == 1, "stationartyPos": [620, -60, 0], "hintParent": "./Hint",
             "manager": "HeartRepair", "nextTool": nxt, "finishParticle": "./Sparkle",
             "hintForRemovePipe": P + "RemoveHints/Tap%d" % (n - 1)}],
            [hint("Hint", 0, 0, A + "fx/glow", 220, 220), sparkle("Sparkle", 16, active=False, play=True)], active=(n != 1)))
    fats = [obj("Fat%d" % i, rect(x, y, 120, 96), [image(A + "repair/fat", raycast=False), box(90, 80),
            {"type": "HER_Fat", "hint": "./Hint", "particle": "./Sparkle", "imgOfFat": "."}],
            [spot_hint(), sparkle("Sparkle", 18, active=False, play=True)], tag="_HeartFat")
            for i, (x, y) in enumerate(((-150, 90), (130, 40), (-40, -150)))]
    injuries = [obj("Injury%d" % i, rect(x, y, 96, 96), [image(A + "repair/injury"), box(80, 80),
                {"type": "HER_InjectionInjury", "hint": "./Hint", "particle": "./Sparkle"}],
                [spot_hint(), sparkle("Sparkle", 18, active=False, play=True)], tag="_InjectionInjury")
                for i, (x, y) in enumerate(((-60, 140), (150, -100), (-170, -60)))]
    wounds = [obj("Wound%d" % i, rect(x, y, 120, 76), [image(A + "repair/wound"), box(90, 70),
              {"type": "HER_TubeInjury", "hint": "./Hint", "particle": "./Sparkle", "imgOfThis": ".", "imgOfPaste": "./Paste"}],
              [obj("Paste", rect(0, 0, 120, 76), [image(A + "repair/paste")], active=False),
               spot_hint(), sparkle("Sparkle", 18, active=False, play=True)], tag="_TubeDirt")
              for i, (x, y) in enumerate(((40, 180), (-120, 10), (90, -210)))]
    dirt = [obj(name, rect(x, y, 150, 120), [image(A + "repair/dirt"), box(110, 90),
            {"type": "HER_SprayDirt", "hint": "./Hint", "particle": "./Sparkle", "imgOfThis": "."}],
            [spot_hint(), sparkle("Sparkle", 18, active=False, play=True)], tag="_SprayDirt")
            for name, x, y in (("spray1", -10, 30), ("spray2", 215, 125))]

    def two_picture(name, kind, y, rest_sprite, hand_sprite, hand_size, fields, hand_children=None, active=True, can_move=False, collider=True):
        f = {"type": kind, "canMove": can_move, "stationartyPos": [0, y, 0], "manager": "HeartRepair",
             "stationaryGO": "./Stationary", "moveableGO": "./Moveable", "hintParent": "./Hint"}
        f.update(fields)
        return obj(name, rect(0, y, 170, 170), [image(None, raycast=True, color="#FFFFFF00"), box(70, 70, enabled=collider),
                                              pulse(1, 1.1), f], [
            obj("Stationary", rect(0, 0, 150, 150), [image(rest_sprite)]),
            obj("Moveable", rect(0, 0, hand_size[0], hand_size[1]), [image(hand_sprite)], hand_children, active=False),
            hint("Hint", 0, 0, A + "fx/glow", 220, 220)], active=active)

    left = obj("LeftTools", rect(-640, 0, 10, 10), children=[
        obj("Shelf", rect(0, 0, 210, 800), [image(A + "repair/shelf")]),
        two_picture("LaserFatBurner", "HER_Laser", 270, A + "repair/laser_rest", A + "repair/laser", (120, 300),
                    {"imgLaserOn": "./Moveable/Beam"}, [mark("Beam", A + "repair/laser_beam", 60, 90, 0, -170, enabled=False)], active=False),
        two_picture("InjectionTool", "HER_InjectionToolDrag", 90, A + "repair/injection_rest", A + "repair/injection", (110, 300),
                    {"hint": "./Hint", "injectionHandle": "./Moveable/Handle", "syrumGO": "./Moveable/Syrum"},
                    [obj("Syrum", rect(0, 10, 44, 150), [image(A + "repair/injection_fill", fill=("Vertical", 0))]),
                     mark("Handle", A + "repair/injection_handle", 70, 130, 0, 150)], collider=False),
        two_picture("GelTube", "HER_GelTube", -90, A + "repair/gel_rest", A + "repair/gel", (120, 260),
                    {"simpleMoveable": "./Moveable/Simple", "pressedMoveable": "./Moveable/Pressed"},
                    [mark("Simple", A + "repair/gel", 120, 260), mark("Pressed", A + "repair/gel_pressed", 120, 260, active=False)]),
        two_picture("Spray", "HER_SprayTool", -270, A + "repair/spray_rest", A + "repair/spray", (130, 260),
                    {"simpleMoveable": "./Moveable/Simple", "pressedMoveable": "./Moveable/Pressed", "particle": "./Moveable/Cloud"},
                    [mark("Simple", A + "repair/spray", 130, 260), mark("Pressed", A + "repair/spray_pressed", 130, 260, active=False),
                     obj("Cloud", rect(-60, 110, 10, 10), [{
                         "type": "ParticleSystem", "sprite": A + "fx/mist", "playOnAwake": False, "duration": 0.2, "lifetime": 0.8,
                         "burstCount": 16, "speedMin": 90, "speedMax": 220, "direction": 150, "spread": 50, "startSize": 40,
                         "endSize": 90, "startColor": "#D9F4FFD0", "endColor": "#D9F4FF00", "worldSpace": False}])]),
    ])
    paddles = []
    for side, x in (("Left", -560), ("Right", 560)):
        paddles.append(obj("Paddle" + side, rect(x, -260, 150, 220), [
            image(A + "repair/paddle_%s" % side.lower(), raycast=True), box(80, 80), pulse(1, 1.08, enabled=True),
            {"type": "HER_ElectricShock", "canMove": True, "colliderName": "Shock" + side, "stationartyPos": [x, -260, 0],
             "manager": "HeartRepair", "hintParent": "./Hint"}], [hint("Hint", 0, 0, A + "fx/glow", 220, 220)]))
    shock_targets = [obj("Shock" + side, rect(x, -40, 110, 110), [box(110, 110),
                     {"type": "HER_ShockCollider", "hint": "./Hint", "particle": "./Sparkle", "_boxCollider2D": "."}],
                     [hint("Hint", 0, 0, "Procedure/hints/ring", 120, 120, active=True), sparkle("Sparkle", 24, "#9FE8FF", active=False, play=True)])
                     for side, x in (("Left", -230), ("Right", 230))]
    shock = obj("ElectricShock", rect(0, 0, 10, 10), active=False, children=shock_targets + paddles)
    remove = obj("RemoveHints", rect(0, 0, 10, 10), active=False, children=[
        hint("Tap%d" % i, x - 17, y + 160, "Procedure/hints/tap", 100, 100, active=True)
        for i, (x, y) in enumerate(((-170, 220), (-60, 262), (60, 262), (170, 220)))])
    sub = {"type": "HER_SubManager", "imgOfPipeMachine": P + "PipeMachine",
           "spritePipeMachine1": A + "repair/pipe_machine_1", "spritePipeMachine2": A + "repair/pipe_machine_2",
           "pipe1": P + "Pipes/Pipe1", "imgOfWeightMachine": P + "WeightMachine",
           "spriteWeightMachine1": A + "repair/weight_machine_1", "spriteWeightMachine2": A + "repair/weight_machine_2",
           "imgHeart": P + "HeartWall", "hearts": [A + "repair/heart_1", A + "repair/heart_2", A + "repair/heart_3"],
           "laserTool": P + "LeftTools/LaserFatBurner", "injectionTool": P + "LeftTools/InjectionTool",
           "gelTubeTool": P + "LeftTools/GelTube", "sprayTool": P + "LeftTools/Spray",
           "electricShock": P + "ElectricShock", "imgOfElectricShock": P + "ShockFlash",
           "shockSprites": [A + "repair/shock_1", A + "repair/shock_2", A + "repair/shock_3"],
           "electricTool": [P + "ElectricShock/PaddleLeft", P + "ElectricShock/PaddleRight"],
           "pipeRemoveHintParent": P + "RemoveHints", "leftTools": P + "LeftTools", "pumpDelay": 0.2}
    return popup_frame("HeartRepair", [
        obj("PipeMachine", rect(-380, 330, 250, 250), [image(A + "repair/pipe_machine_1")]),
        obj("WeightMachine", rect(400, 330, 250, 250), [image(A + "repair/weight_machine_1", enabled=False)]),
        popup_heart_close_up(),
        # The pipes hang under the tools that work on the heart after them.
        obj("Wall", rect(0, -20, 10, 10), children=wall),
        obj("Fats", rect(0, -20, 10, 10), children=fats),
        obj("Injuries", rect(0, -20, 10, 10), children=injuries),
        obj("Wounds", rect(0, -20, 10, 10), children=wounds),
        obj("Dirt", rect(0, -20, 10, 10), children=dirt),
    ] + [obj("Pipes", rect(0, 0, 10, 10), children=pipes), left, shock,
         obj("ShockFlash", rect(0, -20, 760, 760), [image(A + "repair/shock_1", enabled=False)]), remove],
        extra_comps=[sub], comment="Heart repair: four pipes onto the heart wall, laser, injection, gel, spray, the shock, the pipes off.")

def closed_popup(name, comment):
    return popup_frame(name, [popup_heart_close_up()], comment=comment)

# --- the scene ------------------------------------------------------------------------

def scene(char, title):
    popups = {
        1: {"prefab": "HeartAnginaPopup", "name": "HeartAngina", "active": False},
        2: {"prefab": "HeartAortaPopup", "name": "HeartAorta", "active": False},
        3: heart_repair(),
    }
    popup_field = {1: "heartAngina_popup", 2: "heartAorta_popup", 3: "heartrepair"}[char]
    game = obj("Game", full(), [{"type": "Canvas", "sortingOrder": 0, "minWidth": 1920}], [
        obj("Room", rect(0, 0, 2340, 1080), [image(A + "room/background"), {"type": "CoverScreen"}]),
        obj("Stand", rect(800, 40, 266, 700), [image(A + "room/iv_stand")]),
        obj("Patient", rect(-40, -30, 10, 10), children=chest(char)),
        obj("Trolley", rect(840, -160, 300, 810), [image(A + "room/trolley")]),
        handtray(),
        machine(),
        {"prefab": "CharacterHud", "name": "CharacterHud", "set": {
            "TimeBar:TopBar.totalTime": 600,
            "ProgressBar:active": False,
            "XP:RectTransform.anchorMin": [1, 1], "XP:RectTransform.anchorMax": [1, 1],
            "XP:RectTransform.anchoredPosition": [-190, -70]}},
        obj("CartPanel", rect(200, 0, 420, 1440, anchor=(0, 0.5)), [image(A + "cart/panel")]),
        obj("Cart", rect(100, -30, 10, 10, anchor=(0, 0.5)), children=slots(char)),
    ] + effects())
    director = {"name": "Director", "components": components_director(popup_field)}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0.0, 0.0, -10.0]},
         "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#0E1626"}]},
        game,
        popups[char],
        director,
        {"prefab": "SuperheroPopup", "name": "SuperheroPopup"},
        {"prefab": "SoundController", "name": "SoundController"},
        {"prefab": "Fade", "name": "Fade"},
    ]
    return {"objects": objects}, title

def components_director(popup_field):
    seq = ["Game/Cart/Slot%d" % i for i in range(14)]
    popup_path = {"heartAngina_popup": "HeartAngina", "heartAorta_popup": "HeartAorta", "heartrepair": "HeartRepair"}[popup_field]
    return [
        {"type": "HS_Tools", "tools": seq, "toolSeq": seq, "ToolEnableParticle": "Game/ToolEnableParticle",
         "FinishParticles": "Game/FinishParticles", "GameplayEndParticles": "Game/GameplayEndParticles"},
        {"type": "HS_PopupManager", popup_field: popup_path},
        {"type": "HS_Pipes"},
    ]

HEADERS = {
    "HeartSurgery_Spider": "Level 2, open-heart surgery on the spider hero: the chest is opened to the heart,\n// the heart-blockage popup treats it, and the chest is closed and bandaged.",
    "HeartSurgery_Bat": "Level 3, open-heart surgery on the bat hero: the chest is opened to the heart,\n// the valve popup treats it, and the chest is closed and bandaged.",
    "HeartSurgery_Super": "Level 4, open-heart surgery on the super hero: the chest is opened, the heart is\n// taken out onto the hand tray on the heart-lung machine, repaired in the popup,\n// put back and massaged until it beats, and the chest is closed and bandaged.",
}

def main():
    for char, name in ((1, "HeartSurgery_Spider"), (2, "HeartSurgery_Bat"), (3, "HeartSurgery_Super")):
        data, _ = scene(char, name)
        text = "// " + HEADERS[name] + "\n// Written by tools/scenes/open_heart_scenes.py; change that and run it again.\n"
        text += json.dumps(data, indent=1) + "\n"
        with open(os.path.join(ROOT, name + ".json"), "w") as f:
            f.write(text)

if __name__ == "__main__":
    main()
