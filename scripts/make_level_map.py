#!/usr/bin/env python3
"""Writes the menu's map of the levels into content/scenes/Menu.json.

The map is a night landscape in five regions (the map's pages), each seen from its own camera,
with a pin for each level of the region: a post with a lamp and the level's card on top. A tap on
a pin opens the level's detail panel in the selection window; the signpost of each region opens
the full lists. The block stands between the two marker lines in Menu.json and is replaced whole
each run, so the rest of the file is left as it is.

    python3 scripts/make_level_map.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
MENU = ROOT / "content" / "scenes" / "Menu.json"
BEGIN = "    // The level map (written by scripts/make_level_map.py; edit the script, not these lines)"
END = "    // End of the level map"

# The selection list's level entries in id order: picture k + 1 of the detail panel is entry k.
ENTRIES = ["MANSION", "HOSPITAL", "HOSPITALv2", "FOREST", "Factory", "Schoolv2", "garge", "MonsterHospital",
           "MonsterCastle", "DesertedForest", "OldVillage", "SkullsVillage", "TheNewHospital", "MilitaryDistrict",
           "oldcity"] + [f"Map{i}" for i in range(1, 11)]

# Regions: title, ground material, the levels with their place on the ground (x, z).
REGIONS = [
    ("The Old Town", "MapGroundTown", [("MANSION", -6, 2.5), ("HOSPITAL", -1.5, 4.5), ("HOSPITALv2", 3.5, 3),
                                       ("Schoolv2", -3.5, -1), ("garge", 2, -1.5)]),
    ("The Black Woods", "MapGroundWoods", [("FOREST", -5.5, 3), ("DesertedForest", -1, 5), ("OldVillage", 4, 3.5),
                                           ("SkullsVillage", -3, -1.5), ("MonsterCastle", 2.5, -1)]),
    ("The Dead City", "MapGroundCity", [("Factory", -5.5, 2.5), ("MonsterHospital", -1, 4.5), ("TheNewHospital", 4, 3),
                                        ("MilitaryDistrict", -3, -1.5), ("oldcity", 2.5, -1.5)]),
    ("The Far Roads", "MapGroundFar", [(f"Map{i}", x, z) for i, (x, z) in
                                       zip(range(1, 6), [(-6, 2.5), (-1.5, 4.5), (3.5, 3), (-3.5, -1), (2, -1.5)])]),
    ("The Edge of the World", "MapGroundEdge", [(f"Map{i}", x, z) for i, (x, z) in
                                                zip(range(6, 11), [(-6, 2.5), (-1.5, 4.5), (3.5, 3), (-3.5, -1), (2, -1.5)])]),
]

PAGE_SPACING = 60  # metres between the regions, so no camera sees another region
DETAIL = "Menu Canvas/Choose Level/Level Detail"


def obj(name, parent=None, components=None, transform=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    return o


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    f = {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]} if stretch else \
        {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def text(term=None, value=None, size=24, font=None, color=None):
    f = {}
    if font:
        f["font"] = font
    if term:
        f["term"] = term
    else:
        f["text"] = value or ""
    f.update({"fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False})
    if color:
        f["color"] = color
    return {"type": "Text", "fields": f}


def call(target, component, method, **arg):
    c = {"target": target, "component": component, "method": method}
    if "b" in arg:
        c.update({"argument": "Bool", "boolArgument": arg["b"]})
    if "i" in arg:
        c.update({"argument": "Int", "intArgument": arg["i"]})
    return c


def mesh(name, parent, shape, material, pos, scale, rot=(0, 0, 0)):
    return obj(name, parent, [{"type": "MeshRenderer", "fields": {"mesh": shape, "material": material}}],
               {"position": list(pos), "rotation": list(rot), "scale": list(scale)})


def pin(page, entry, x, z):
    """A level's pin: post, lamp and card; the collider covers them all, so the card takes the tap."""
    root = f"{page}/{entry}"
    noid = ENTRIES.index(entry) + 1
    out = [obj(entry, page, [
        {"type": "BoxCollider", "fields": {"center": [0, 2.05, 0], "size": [1.9, 1.0, 0.8]}},
        {"type": "MapClick", "fields": {"NEW": DETAIL, "Levelname": entry, "noid": noid, "menu": "Menu Canvas/Choose Level",
                                        "ALLmenu": "Menu Canvas/Choose Level/Levels", "ddd": DETAIL,
                                        "buttons": "Menu Canvas/Choose Level/Play", "menustore": "Managers"}}],
               {"position": [x, 0, z]})]
    out.append(mesh("Post", root, "Cylinder", "Iron", (0, 0.6, 0), (0.08, 0.6, 0.08)))
    out.append(mesh("Lamp", root, "Sphere", "MapLamp", (0, 1.25, 0), (0.18, 0.18, 0.18)))
    out.append(obj("Glow", root, [{"type": "Light", "fields": {"type": "Point", "range": 3.5, "intensity": 1.4,
                                                                  "color": [1, 0.45, 0.2, 1]}}], {"position": [0, 1.4, -0.3]}))
    out.append(obj("Card", root, [rect(size=(190, 110)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
                                  {"type": "Image", "fields": {"sprite": f"levels/{entry}", "raycastTarget": False}}],
                   {"position": [0, 2.05, 0], "rotation": [40, 0, 0], "scale": [0.01, 0.01, 0.01]}))
    return out


def scenery(page, k):
    """A few shapes that make each region its own place: houses, dead trees, graves."""
    out = []
    grey, wood = "Grey", "Wood"
    if k in (0, 2):
        for i, (x, z, h) in enumerate([(-8.5, 6, 1.4), (7.5, 6.5, 2.2), (8, 0.5, 1.2), (-8.5, -2.5, 1.8), (0.5, 7.5, 1.6)]):
            out.append(mesh(f"House {i + 1}", page, "Cube", "MapHouse", (x, h / 2, z), (1.6, h, 1.4)))
    if k in (1, 3, 4):
        for i, (x, z) in enumerate([(-8.5, 5.5), (7.5, 6), (8.5, -0.5), (-8.5, -2), (0.5, 7.5), (6, -3.5), (-6.5, -4)]):
            out.append(mesh(f"Tree {i + 1}", page, "Cylinder", wood, (x, 0.9, z), (0.15, 0.9, 0.15)))
            out.append(mesh(f"Crown {i + 1}", page, "Sphere", "MapTreeCrown", (x, 2, z), (1.1, 1.3, 1.1)))
    for i, (x, z) in enumerate([(-1, 1), (0, 1.2), (1, 1)]):
        out.append(mesh(f"Grave {i + 1}", page, "Cube", grey, (x, 0.25, z), (0.35, 0.5, 0.1)))
    out.append(mesh("Road", page, "Cube", "MapRoad", (0, 0.11, 1.5), (1.2, 0.02, 11), (0, 25 * (k % 2 * 2 - 1), 0)))
    return out


def region(k, title, ground, pins):
    page = f"Level Map/Region {k + 1}"
    out = [obj(f"Region {k + 1}", "Level Map", transform={"position": [k * PAGE_SPACING, 0, 0]}, active=False)]
    out.append(obj("Camera", page, [{"type": "Camera", "fields": {
        "fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 40, "clearMode": "SolidColor",
        "backgroundColor": [0.015, 0.015, 0.035, 1]}}], {"position": [0, 10.5, -9.5], "rotation": [48, 0, 0]},
        tag="MainCamera"))
    out.append(obj("Moon", page, [{"type": "Light", "fields": {"type": "Directional", "color": [0.55, 0.62, 0.85],
                                                                "intensity": 0.35}}], {"rotation": [55, -30, 0]}))
    out.append(mesh("Ground", page, "Cube", ground, (0, -0.1, 1.5), (22, 0.2, 15)))
    out += scenery(page, k)
    for entry, x, z in pins:
        out += pin(page, entry, x + 1.5, z)
    # The signpost to the full lists.
    sign = f"{page}/All Levels"
    out.append(obj("All Levels", page, [
        {"type": "BoxCollider", "fields": {"center": [0, 1.1, 0], "size": [1.8, 2.2, 0.6]}},
        {"type": "MapClick", "fields": {"Levelname": "", "only": True, "menu": "Menu Canvas/Choose Level",
                                        "ALLmenu": "Menu Canvas/Choose Level/Levels", "ddd": DETAIL, "NEW": DETAIL,
                                        "buttons": "Menu Canvas/Choose Level/Play", "menustore": "Managers"}}],
                   {"position": [7.5, 0, -3]}))
    out.append(mesh("Post", sign, "Cylinder", "Wood", (0, 0.7, 0), (0.08, 0.7, 0.08)))
    out.append(mesh("Board", sign, "Cube", "Wood", (0, 1.5, 0), (1.5, 0.6, 0.08)))
    out.append(obj("Words", sign, [rect(size=(150, 60)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
                                   text(term="MapAllLevels", size=22, font="Title", color=[1, 0.9, 0.72, 1])],
                   {"position": [0, 1.5, -0.06], "scale": [0.01, 0.01, 0.01]}))
    # The region's name and the tabs to the other regions, on the screen, under the menu's own
    # canvas: the selection window a pin opens covers them. The tabs keep right of the menu's
    # progress panel on the left.
    canvas = f"{page}/Screen"
    out.append(obj("Screen", page, [{"type": "Canvas", "fields": {"sortingOrder": 0, "referenceResolution": [1280, 720],
                                                                   "matchWidthOrHeight": 1}}]))
    out.append(obj("Title", canvas, [rect((0.5, 1), (0, -40), (700, 56), pivot=(0.5, 1)),
                                     text(value=title, size=40, font="Title", color=[0.95, 0.85, 0.7, 1])]))
    for t, (name, _, _) in enumerate(REGIONS):
        tab = f"{canvas}/Tab {t + 1}"
        chosen = t == k
        out.append(obj(f"Tab {t + 1}", canvas, [
            rect((0.5, 0), (110 + (t - 2) * 208, 40), (198, 54)),
            {"type": "Image", "fields": {"color": [0.55, 0.12, 0.1, 1] if chosen else [0.18, 0.14, 0.16, 0.92]}},
            {"type": "Button", "fields": {"onClick": [call("Level Map", "NewMenu", "back"),
                                                       call("Level Map", "NewMenu", "change", i=t)]}}]))
        out.append(obj("Caption", tab, [rect(stretch=True), text(value=name, size=17)]))
    return out


def block():
    out = []
    out.append(obj("Level Map", transform={"position": [0, -300, 0]}, components=[
        {"type": "NewMenu", "fields": {"Menu": [f"Level Map/Region {k + 1}" for k in range(len(REGIONS))],
                                       "Main": "Menu Canvas/Main Screen", "bac": "Map Canvas/Back"}}]))
    for k, (title, ground, pins) in enumerate(REGIONS):
        out += region(k, title, ground, pins)
    # The main page's way in: the map hides the menu's backdrop, which would cover the regions.
    out.append(obj("Map", "Menu Canvas/Main Screen", [
        rect(pos=(230, -250), size=(360, 64)), {"type": "Image", "fields": {"color": [1, 1, 1, 1], "sprite": "button_red"}},
        {"type": "Button", "fields": {"onClick": [call("Level Map", "NewMenu", "change", i=0),
                                                   call("Menu Canvas/Background", "RectTransform", "SetActive", b=False)]}}]))
    out.append(obj("Caption", "Menu Canvas/Main Screen/Map", [rect(stretch=True), text(term="MenuMap", size=24)]))
    # The way back to the main page, above the regions.
    out.append(obj("Map Canvas", components=[{"type": "Canvas", "fields": {"sortingOrder": 0, "referenceResolution": [1280, 720],
                                                                           "matchWidthOrHeight": 1}}]))
    out.append(obj("Back", "Map Canvas", [
        rect((1, 1), (-24, -72), (160, 56), pivot=(1, 1)), {"type": "Image", "fields": {"color": [0.32, 0.07, 0.07, 1]}},
        {"type": "Button", "fields": {"onClick": [call("Level Map", "NewMenu", "back"),
                                                   call("Menu Canvas/Background", "RectTransform", "SetActive", b=True)]}}],
                   active=False))
    out.append(obj("Caption", "Map Canvas/Back", [rect(stretch=True), text(term="MenuBack", size=24)]))
    # The detail panel, in the selection window where the level list stands.
    out.append(obj("Level Detail", "Menu Canvas/Choose Level", [
        rect(pos=(0, 180), size=(900, 120)), {"type": "Image", "fields": {"color": [0.1, 0.07, 0.09, 0.95]}},
        {"type": "newLevel", "fields": {
            "playButton": "Menu Canvas/Choose Level/Play", "playButtonBackground": "Menu Canvas/Choose Level/Play",
            "map": f"{DETAIL}/Picture", "mapss": [f"levels/{e}" for e in ENTRIES], "locked": f"{DETAIL}/Picture/Padlock",
            "Prizeeee": [f"{DETAIL}/Prizes/Prize {i}" for i in range(1, 4)], "pauseeee": 1, "store": "StoreManager",
            "notice": f"{DETAIL}/Notice"}}], active=False))
    out.append(obj("Picture", DETAIL, [rect(pos=(-250, 0), size=(190, 110)), {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]))
    out.append(obj("Padlock", f"{DETAIL}/Picture", [rect((1, 1), (-22, -22), (36, 36)),
                                                     {"type": "Image", "fields": {"sprite": "icon_padlock", "raycastTarget": False}}],
                   active=False))
    out.append(obj("Hint", DETAIL, [rect(pos=(90, 22), size=(420, 40)), text(term="MapPickMonster", size=20)]))
    out.append(obj("Notice", DETAIL, [rect(pos=(90, -22), size=(420, 36)),
                                      text(term="levelNotInThisBuild", size=20, color=[1, 0.45, 0.35, 1])], active=False))
    out.append(obj("Prizes", DETAIL, [rect(pos=(90, -22), size=(200, 36))]))
    for i in range(1, 4):
        out.append(obj(f"Prize {i}", f"{DETAIL}/Prizes", [
            rect(pos=((i - 2) * 44, 0), size=(34, 34)),
            {"type": "Image", "fields": {"sprite": "icon_coin", "color": [1, 0.82, 0.3, 1], "raycastTarget": False}}],
            active=False))
    out.append(obj("Close", DETAIL, [
        rect((1, 1), (-26, -26), (40, 40)), {"type": "Image", "fields": {"sprite": "icon_close"}},
        {"type": "Button", "fields": {"onClick": [call(DETAIL, "newLevel", "nullme"),
                                                   call(DETAIL, "RectTransform", "SetActive", b=False),
                                                   call("Menu Canvas/Choose Level/Levels", "RectTransform", "SetActive", b=True)]}}]))
    return out


def main():
    lines = MENU.read_text().split("\n")
    if BEGIN in lines:
        start, end = lines.index(BEGIN), lines.index(END)
        del lines[start:end + 1]
    else:
        # Before the file's last object, the closing lines stay last.
        start = max(i for i, l in enumerate(lines) if l.strip().startswith("{"))
    body = [BEGIN] + ["    " + json.dumps(o) + "," for o in block()] + [END]
    lines[start:start] = body
    MENU.write_text("\n".join(lines))


if __name__ == "__main__":
    main()
