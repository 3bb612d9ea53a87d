"""The pieces the scene and prefab generators build from: a canvas object, its
rect transform, the rect that fills its parent, and the components they give
many objects (picture, trigger box, pulse, sparkle). Positions are canvas
units (pixels of the 1920x1080 reference screen, origin at the centre, y up)."""


def rect(x=0, y=0, w=100, h=100, scale=None, rot=None, anchor=(0.5, 0.5), pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if pivot:
        r["pivot"] = pivot
    if scale is not None:
        r["localScale"] = scale if isinstance(scale, list) else [scale, scale, scale]
    if rot is not None:
        r["localEulerAngles"] = [0, 0, rot]
    return r


def full():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def obj(name, r=None, comps=None, children=None, tag=None, active=None, comment=None):
    o = {"name": name}
    if comment:
        o["comment"] = comment
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if r is not None:
        o["rect"] = r
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def image(sprite=None, raycast=False, color=None, enabled=None, fill=None):
    c = {"component": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if enabled is not None:
        c["enabled"] = enabled
    if fill:
        method, origin = fill
        c.update({"type": "Filled", "fillMethod": method, "fillOrigin": origin, "fillAmount": 0})
    return c


def box(w, h, enabled=None, offset=None):
    c = {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True}
    if enabled is not None:
        c["enabled"] = enabled
    if offset:
        c["offset"] = offset
    return c


def pulse(rest=1, grow=1.12, enabled=False, duration=0.45):
    """Breathes between its rest scale (a number or [x, y, z]) and grow times it."""
    frm = rest if isinstance(rest, list) else [rest, rest, rest]
    to = [v * grow for v in frm]
    return {"type": "TweenScale", "from": frm, "to": to, "duration": duration, "style": "PingPong",
            "easing": "easeInOutSine", "enabled": enabled}


def sparkle(name, burst=18, color="#FFE27A", active=True, play=False, size=34, speed=(160, 360), life=0.7):
    """A burst of sparkles; active=None leaves the object's own default."""
    return obj(name, rect(0, 0, 10, 10), [{
        "type": "ParticleSystem", "sprite": "OpenHeart/fx/sparkle", "playOnAwake": play, "looping": False,
        "duration": 0.5, "lifetime": life, "burstCount": burst, "speedMin": speed[0], "speedMax": speed[1],
        "startSize": size, "endSize": 6, "startColor": color, "endColor": "#FFFFFF00", "gravity": 120,
        "worldSpace": False}], active=active)
