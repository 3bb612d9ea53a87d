"""The pieces the scene and prefab generators build from: a canvas object, its
rect transform, and the rect that fills its parent. Positions are canvas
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
