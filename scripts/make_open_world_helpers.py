#!/usr/bin/env python3
"""Writes the open-world town's helpers: content/prefabs/OpenWorldHelpers.json and their materials.

What the town offers the walker besides its cars: three travel stones that take the player across
town, the saved place and the HOME button, four cheat pads in the yard east of the car park and the
weather they call up (snow, rain, dust, rain and dust), dust blowing over the crossings, two parked
wrecks (one with an alarm, one whose door opens), a security camera turning on its pole, a gate at
the car park, a kiosk whose door opens as the walker comes, a fire barrel with embers, a paper the
wind takes, a whisper by the north-west stone and a ghost in the yard south of the car park. The
car suspension rig is content/prefabs/CarSuspension.json, placed on a parked car by the town.
Run it again after changing it; the output is the same on every run.

    python3 scripts/make_open_world_helpers.py
"""
import json
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")
SPAWN = [0, 0, 0]  # where the walker starts: the town's own (scripts/make_open_world.py), set in main()
HOME = [0, 0, 0]   # where HOME takes the player: the start
rng = random.Random(102)

objects = []
ROOT_NAME = "Open World Helpers"


def js(v):
    return json.dumps(v, separators=(", ", ": "))


def transform(pos=None, rot=None, scale=None):
    """An object's transform entry: only the parts given, positions and scales rounded to mm."""
    t = {}
    if pos is not None:
        t["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = [round(v, 3) for v in scale]
    return t


def obj(name, parent=None, pos=None, rot=None, scale=None, components=None, tag=None, active=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["parent"] = ROOT_NAME + ("/" + parent if parent else "")
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    o["components"] = components or []
    objects.append(o)
    return (parent + "/" if parent else "") + name


def path(p):
    return ROOT_NAME + "/" + p


def mesh(m, material=None):
    f = {"mesh": m}
    if material:
        f["material"] = material
    return {"type": "MeshRenderer", "fields": f}


def box(size, center=None, trigger=False):
    f = {"size": size}
    if center:
        f["center"] = center
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def light(colour, rng_=6, intensity=1.0):
    return {"type": "Light", "fields": {"type": "Point", "range": rng_, "intensity": intensity, "color": colour}}


def sound(clip, loop=False, volume=1.0, play=False, min_d=2, max_d=25):
    return {"type": "AudioSource", "fields": {"clip": clip, "loop": loop, "playOnAwake": play, "volume": volume,
                                               "spatialBlend": 1, "minDistance": min_d, "maxDistance": max_d}}


MATERIALS = {
    "TravelGlow": {"shader": "Unlit", "color": [0.55, 0.35, 1, 1]},
    "CheatPadUp": {"shader": "Unlit", "color": [0.15, 0.5, 0.2, 1]},
    "CheatPadDown": {"shader": "Unlit", "color": [0.5, 0.15, 0.15, 1]},
    "CheatPadRight": {"shader": "Unlit", "color": [0.15, 0.25, 0.55, 1]},
    "CheatPadLeft": {"shader": "Unlit", "color": [0.5, 0.45, 0.12, 1]},
    "RainStreak": {"shader": "Unlit", "color": [0.45, 0.55, 0.7, 1]},
    "SnowFlake": {"shader": "Unlit", "color": [0.85, 0.88, 0.95, 1]},
    "DustMote": {"shader": "Unlit", "color": [0.32, 0.27, 0.2, 1]},
    "HazardLight": {"shader": "Unlit", "color": [1, 0.55, 0.05, 1]},
    "KioskScreen": {"shader": "Unlit", "color": [0.8, 0.8, 0.8, 1], "textures": {"_MainTex": "TvStatic"}},
    "KioskSign": {"shader": "Unlit", "color": [0.7, 0.05, 0.08, 1]},
}


def write_materials():
    for name, m in MATERIALS.items():
        with open(os.path.join(CONTENT, "materials", name + ".json"), "w") as f:
            f.write(json.dumps(m, indent=2) + "\n")


# ---------------------------------------------------------------- the saved place and HOME

def build_saved_place():
    obj("Home Point", pos=HOME)
    obj("Saved Place", components=[{"type": "SaveLocation", "fields": {"x": SPAWN[0], "y": SPAWN[1], "z": SPAWN[2],
                                                                       "placebox": path("Home Point")}}])
    # The town's own scene point for third-person switches; the saved place keeps it hidden.
    obj("DeadPoint", components=[{"type": "DeadPoint", "fields": {"city": True}}])
    obj("Input Helper", components=[{"type": "InputHelper"}])
    obj("Sky Turn", components=[{"type": "NEWTESTSOLUTION"}])
    # A small HUD of its own beside the town's MAP button.
    obj("Helper HUD", components=[{"type": "Canvas", "fields": {"sortingOrder": 3, "referenceResolution": [1280, 720],
                                                                "matchWidthOrHeight": 0.5}}])
    obj("Home", parent="Helper HUD", components=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [450, -50],
                                              "sizeDelta": [110, 56]}},
        {"type": "Image", "fields": {"color": [0.12, 0.12, 0.16, 0.85]}},
        {"type": "Button", "fields": {"onClick": [{"target": path("Saved Place"), "component": "SaveLocation",
                                                    "method": "SendMe"}]}}])
    obj("Caption", parent="Helper HUD/Home", components=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                              "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "", "fontSize": 22, "alignment": "MiddleCenter", "raycastTarget": False}}])
    obj("Labels", parent="Helper HUD", components=[{"type": "ButtonName", "fields": {
        "buttontexts": [path("Helper HUD/Home/Caption")], "buttonnames": ["HOME"]}}])


# ---------------------------------------------------------------- travel stones

STONES = [("Crossing Stone", [6.5, 0, 22]), ("North-West Stone", [-53.5, 0, 45]), ("North-East Stone", [53.5, 0, 30])]


def build_travel():
    obj("Travel")
    for i, (name, at) in enumerate(STONES):
        nxt_name, nxt = STONES[(i + 1) % len(STONES)]
        # The arrival point stands 3 m south of the next stone and a little to the east, on the same
        # pavement, so the stone is in view ahead and not behind the player.
        arrival = obj(name + " Arrival", parent="Travel", pos=[nxt[0] + 1.2, 0, nxt[2] - 3])
        p = obj(name, parent="Travel", pos=at, components=[
            box([0.8, 2.8, 0.8], [0, 1.4, 0]), {"type": "FastTravel", "fields": {"postion": path(arrival)}}])
        obj("Pillar", parent=p, pos=[0, 1.3, 0], scale=[0.6, 2.6, 0.6], components=[mesh("Cube", "TravelGlow")])
        obj("Glow", parent=p, pos=[0, 2.9, 0], components=[light([0.55, 0.35, 1, 1], 9, 1.4)])


# ---------------------------------------------------------------- cheat pads and weather

PADS_AT = [40, 0, -12]  # the middle of the four pads, in the yard east of the car park
PADS = [("Pad Up", "CheatUp", [0, 0, 3], "CheatPadUp"), ("Pad Down", "CheatDown", [0, 0, -3], "CheatPadDown"),
        ("Pad Right", "CheatR", [3, 0, 0], "CheatPadRight"), ("Pad Left", "CheatL", [-3, 0, 0], "CheatPadLeft")]
# Codes by pad: 1 up, 2 down, 3 right, 4 left. Each word flips on use (the reader is the walker).
CODES = [("1234", "snow", "Weather/Snow"), ("4321", "Rain", "Weather/Rain"), ("1212", "dust", "Weather/Dust"),
         ("3434", "RainDust", "Weather/Rain And Dust"), ("1313", "speed", None), ("2424", "jump", None),
         ("4242", "", "Gift")]
CHEAT_READER = {"ListOfCODE": [c for c, _, _ in CODES], "check": [w for _, w, _ in CODES],
                # The speed and jump codes show nothing; their entry names the pads.
                "ListOfOPEN": [path(o) if o else path("Cheat Pads") for _, _, o in CODES],
                "playerr": "Walker",
                "allweather": [path("Weather/" + n) for n in ("Snow", "Rain", "Dust", "Rain And Dust")],
                "Playerpos": path("Cheat Pads")}


def build_cheats():
    obj("Cheat Pads", pos=PADS_AT)
    for name, tag, off, material in PADS:
        p = obj(name, parent="Cheat Pads", tag=tag, pos=off, components=[box([1.6, 2, 1.6], [0, 1, 0], trigger=True)])
        obj("Plate", parent="Cheat Pads/" + name, pos=[0, 0.03, 0], scale=[1.5, 0.05, 1.5],
            components=[mesh("Cube", material)])
    # What the last code brings: a lantern, hidden once the town starts.
    obj("Gift", pos=[PADS_AT[0], 0, PADS_AT[2] + 12], components=[{"type": "setActiveAtStart", "fields": {"active": False}}])
    obj("Lantern", parent="Gift", pos=[0, 0.4, 0], scale=[0.35, 0.6, 0.35], components=[mesh("Cube", "HazardLight")])
    obj("Light", parent="Gift", pos=[0, 0.9, 0], components=[light([1, 0.6, 0.2, 1], 8, 1.5)])


def cloud(name, material, count, size, height, clip, speed, area=(-15, 25, -35, 15)):
    """A weather effect over the crossing by the start: `count` bits spread over `area`."""
    x0, x1, z0, z1 = area
    p = obj(name, parent="Weather", active=False, components=[
        {"type": "ParticleSystem", "fields": {"flicker": 0.25, "fullRate": 500, "rateOverTime": 500}},
        sound(clip, loop=True, play=True, volume=1, min_d=0, max_d=60), {"type": "SoundSlider"},
        {"type": "WeaterDis", "fields": {"speed": speed}}])
    for i in range(count):
        at = [rng.uniform(x0, x1), rng.uniform(*height), rng.uniform(z0, z1)]
        obj("Bit %d" % i, parent="Weather/" + name, pos=at, scale=size, components=[mesh("Cube", material)])


def build_weather():
    obj("Weather")
    cloud("Snow", "SnowFlake", 160, [0.09, 0.09, 0.09], (0.3, 9), "whoosh", 8)
    cloud("Rain", "RainStreak", 180, [0.03, 0.7, 0.03], (0.4, 10), "static", 8)
    cloud("Dust", "DustMote", 140, [0.14, 0.14, 0.14], (0.1, 2.5), "breath", 10)
    cloud("Rain And Dust", "RainStreak", 120, [0.04, 0.5, 0.04], (0.2, 8), "thunder", 10)
    # Dust blowing over the crossings round the start: one of them at a time, a new one now and then.
    boxes = []
    for i, at in enumerate([[2, 0, 10], [-10, 0, -2], [12, 0, 2], [2, 0, -55]]):
        d = obj("Dust Box %d" % i, parent="Weather", pos=at, active=False,
                components=[{"type": "ParticleSystem", "fields": {"flicker": 0.4}}])
        for k in range(14):
            obj("Mote %d" % k, parent="Weather/Dust Box %d" % i, pos=[rng.uniform(-2, 2), rng.uniform(0.1, 1.2), rng.uniform(-2, 2)],
                scale=[0.12, 0.12, 0.12], components=[mesh("Cube", "DustMote")])
        boxes.append(path("Weather/Dust Box %d" % i))
    obj("Dust Boxes", parent="Weather", components=[{"type": "BoxDust", "fields": {"allbox": boxes, "time": True, "Timee": 6}}])


# ---------------------------------------------------------------- the yard: wrecks and the camera

def wreck(name, at, yaw, colour, extra_children, components):
    p = obj(name, pos=at, rot=[0, yaw, 0], components=[box([1.8, 1.5, 4.2], [0, 0.75, 0]), {"type": "BlockCar", "fields": {"sizee": 0.3}}] + components)
    obj("Body", parent=name, components=[mesh("TownCar" + colour)])
    for c in extra_children:
        c()
    return p


def build_yard():
    # The alarm wreck: tapped within 5 m its hazard lights flash and the alarm sounds for 3 s.
    def hazards():
        # The alarm animation shows them (scale 1) and hides them (all but nothing) by turns.
        obj("Lights", parent="Alarm Wreck", scale=[0.001, 0.001, 0.001])
        for k, (x, z) in enumerate([(-0.8, 2.08), (0.8, 2.08), (-0.8, -2.08), (0.8, -2.08)]):
            obj("Hazard %d" % k, parent="Alarm Wreck/Lights", pos=[x, 0.8, z], scale=[0.28, 0.16, 0.08],
                components=[mesh("Cube", "HazardLight")])
    wreck("Alarm Wreck", [46, 0.05, -18], 90, "Grey", [hazards],
          [{"type": "Animator", "fields": {"controller": "car_alarm"}}, sound("ring", volume=1, min_d=3, max_d=40),
           {"type": "carAlaram", "fields": {"anim": path("Alarm Wreck"), "alaramsoound": "ring", "sourcea": path("Alarm Wreck")}}])

    # The door wreck: its driver's door swings open on the second tap within 2 m (or key F).
    def door():
        obj("Door", parent="Door Wreck", pos=[-0.92, 0, 0.75])
        obj("Panel", parent="Door Wreck/Door", pos=[0, 0.72, -0.6], scale=[0.06, 0.62, 1.15], components=[mesh("Cube", "TownCarBlue")])
    wreck("Door Wreck", [46, 0.05, -26], 90, "Blue", [door],
          [{"type": "Animator", "fields": {"controller": "car_door"}}, {"type": "CarOpen", "fields": {"anim": path("Door Wreck")}}])

    # A security camera on its pole at the yard's corner, turning slowly.
    obj("Security Camera", pos=[34, 0, -9], components=[{"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 4, "center": [0, 2, 0]}}])
    obj("Pole", parent="Security Camera", pos=[0, 2, 0], scale=[0.12, 2, 0.12], components=[mesh("Cylinder", "TownPavement")])
    obj("Head", parent="Security Camera", pos=[0, 4.1, 0], components=[{"type": "Cam", "fields": {"speed": 12}}])
    obj("Housing", parent="Security Camera/Head", pos=[0, 0, 0.25], scale=[0.25, 0.22, 0.6], components=[mesh("Cube", "TownCarBlack")])
    obj("Lens", parent="Security Camera/Head", pos=[0, 0, 0.56], scale=[0.08, 0.08, 0.04], components=[mesh("Cube", "KioskSign")])


# ---------------------------------------------------------------- props round the car park

def build_props():
    # The gate on the car park's north side: it lifts for the walker and for cars and drops behind.
    obj("Car Park Gate", pos=[22, 0, -11.5], components=[
        box([10, 3, 6], [0, 1.5, 0], trigger=True),
        {"type": "Animation", "fields": {"clip": "gate_lift", "playAutomatically": False}},
        {"type": "QAParking_Door", "fields": {"AnimSpeed": 1.5}}])
    obj("Post", parent="Car Park Gate", pos=[-4.5, 0.6, 0], scale=[0.3, 1.2, 0.3], components=[mesh("Cube", "TownPavement")])
    obj("Arm", parent="Car Park Gate", pos=[-4.5, 1.1, 0])
    obj("Bar", parent="Car Park Gate/Arm", pos=[4.2, 0, 0], scale=[8.4, 0.12, 0.12], components=[mesh("Cube", "KioskSign")])

    # The kiosk south of the car park: its door opens as the walker comes up; inside, a light.
    obj("Kiosk", pos=[12, 0, -44], components=[box([4, 3, 4], [0, 1.5, 0])])
    obj("Walls", parent="Kiosk", pos=[0, 1.5, 0], scale=[4, 3, 4], components=[mesh("Cube", "TownWallC")])
    obj("Screen", parent="Kiosk", pos=[1.2, 1.9, 2.03], scale=[1.1, 0.7, 0.04],
        components=[mesh("Cube", "KioskScreen"), {"type": "ScrollTexture", "fields": {"m_XValue": 0.0, "m_YValue": 3.0}}])
    obj("Sign", parent="Kiosk", pos=[0, 3.6, 0], components=[{"type": "Rotate", "fields": {"speed": 40}}])
    obj("Board", parent="Kiosk/Sign", scale=[1.6, 0.5, 0.08], components=[mesh("Cube", "KioskSign")])
    obj("Sign Light", parent="Kiosk", pos=[0, 3.2, 2.5], components=[light([0.9, 0.1, 0.1, 1], 7, 1.2)])
    obj("Inside Light", parent="Kiosk", pos=[0, 2.5, 0], active=False, components=[light([1, 0.85, 0.6, 1], 9, 1.6)])
    obj("Door", parent="Kiosk", pos=[-0.5, 0, 2.02], components=[
        {"type": "Animator", "fields": {"controller": "door"}}, sound("door", min_d=1, max_d=12),
        box([2.4, 3, 2.4], [0.5, 1.5, 1.2], trigger=True),
        {"type": "Animation_door", "fields": {"anim": path("Kiosk/Door"), "doorOpenClip": "door", "doorCloseClip": "slam"}}])
    obj("Panel", parent="Kiosk/Door", pos=[0.5, 1.1, 0], scale=[1, 2.2, 0.08], components=[mesh("Cube", "DoorWood")])
    obj("Doorstep", parent="Kiosk", pos=[0, 1, 3.2], components=[
        box([2, 2, 1], trigger=True),
        {"type": "toggleFloorLights", "fields": {"floorToActivate": path("Kiosk/Inside Light"),
                                                 "floorToDeactivate": path("Kiosk/Sign Light")}}])

    # A fire barrel; its embers drift up and die out.
    obj("Fire Barrel", pos=[15, 0, -37], components=[{"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1, "center": [0, 0.5, 0]}}])
    obj("Drum", parent="Fire Barrel", pos=[0, 0.5, 0], scale=[0.8, 0.5, 0.8], components=[mesh("Cylinder", "TownTyre")])
    obj("Flame", parent="Fire Barrel", pos=[0, 1.05, 0], scale=[1.6, 1.6, 1.6],
        components=[mesh("Flame", "Flame"), {"type": "ParticleSystem", "fields": {"flicker": 0.3}}])
    obj("Glow", parent="Fire Barrel", pos=[0, 1.6, 0], components=[light([1, 0.55, 0.2, 1], 10, 1.6)])
    obj("Ember", parent="Fire Barrel", active=False, scale=[0.06, 0.06, 0.06], components=[mesh("Sphere", "HazardLight")])
    obj("Embers", parent="Fire Barrel", pos=[0, 2.1, 0], components=[{"type": "PeriodicSpawner", "fields": {"template": path("Fire Barrel/Ember")}}])

    # A paper by the barrel; walk up to it and the wind takes it round and round.
    obj("Wind", pos=[14, 1.6, -33.5], components=[{"type": "Rotate", "fields": {"speed": 140}}])
    obj("Paper", pos=[12.5, 0.03, -33.5], scale=[0.3, 0.01, 0.4], components=[mesh("Cube", "SnowFlake")])
    obj("Paper Zone", pos=[12.5, 1, -33.5], components=[
        box([3, 2, 3], trigger=True),
        {"type": "setParentOnEntry", "fields": {"parentObject": path("Paper"), "parentTo": path("Wind")}}])

    # By the north-west stone: whispers and a red light the first time the walker comes.
    obj("Whisper", pos=[-53.5, 1.5, 48], active=False, components=[sound("whisper", loop=True, play=True, min_d=1, max_d=15),
                                                                     light([0.8, 0.05, 0.05, 1], 8, 1.2)])
    obj("Whisper Zone", pos=[-53.5, 1, 46], components=[
        box([6, 2, 6], trigger=True),
        {"type": "setActiveOnEntry", "fields": {"objectsToSet": [path("Whisper")], "active": True, "selfDestroy": True}}])

    # A ghost in the yard south of the car park, swaying and looking round.
    obj("Ghost", pos=[28.5, 0, -48], rot=[0, 180, 0], components=[
        {"type": "Animator", "fields": {"controller": "ghost"}},
        {"type": "Ghost", "fields": {"myanimator": [path("Ghost")]}}])
    obj("Shape", parent="Ghost", pos=[0, 0.2, 0], components=[mesh("Shadow", "Ghost")])


# ---------------------------------------------------------------- the suspension rig of a parked car

# Wheel centres in the car's own space (the town's cars), and the struts each wheel has: first end
# on the body, second end on the wheel's carrier; four stretch, two only turn to face each other.
WHEELS = {"FL": [-0.8, 0.45, 1.35], "FR": [0.8, 0.45, 1.35], "BL": [-0.8, 0.45, -1.35], "BR": [0.8, 0.45, -1.35]}
# Pair letters by wheel, in the rig's table: three arms and the shock absorber stretch, a tie rod
# and the rear lower arm are aimed only.
LETTERS = {"FL": ["A", "B", "C", "A_SP", "V", "E_SP"], "FR": ["D", "F", "G", "B_SP", "N", "F_SP"],
           "BL": ["E", "Q", "W", "C_SP", "M", "G_SP"], "BR": ["R", "T", "Y", "D_SP", "H", "Q_SP"]}
# (body mount relative to the wheel's centre, towards the middle; carrier point; rod material)
STRUTS = [([0.35, 0.35, 0.25], [0, 0.2, 0.1], "TownPavement"), ([0.35, 0.35, -0.25], [0, 0.2, -0.1], "TownPavement"),
          ([0.35, 0.0, 0.25], [0, -0.1, 0.1], "TownPavement"), ([0.3, 0.32, 0.0], [0, 0.05, 0], "HazardLight"),
          ([0.35, 0.1, 0.35], [0, 0.0, 0.25], "TownTyre"), ([0.35, 0.0, -0.25], [0, -0.1, -0.1], "TownPavement")]


def field_name(letter, end):
    """The rig's field for a pair end (1 the body end, 2 the carrier end)."""
    if letter.endswith("_SP"):
        return "sus_%d%s" % (end, letter)
    if letter == "A" and end == 1:
        return "susScal_1A"
    return "susScale_%d%s" % (end, letter)


def write_suspension():
    rig = []

    def add(name, parent, pos=None, rot=None, scale=None, components=None):
        o = {"name": name}
        if parent:
            o["parent"] = parent
        t = transform(pos, rot, scale)
        if t:
            o["transform"] = t
        o["components"] = components or []
        rig.append(o)
        return (parent + "/" if parent else "") + name

    root = "Suspension"
    traction = {}
    add(root, None)
    for w, centre in WHEELS.items():
        inward = -1 if centre[0] > 0 else 1
        carrier = add("Carrier " + w, root, pos=centre)
        add("Hub", carrier, scale=[0.16, 0.16, 0.16], components=[mesh("Sphere", "TownPavement")])
        if w in ("FL", "FR"):
            add("Knuckle", carrier, pos=[0.25 * inward, 0, 0], scale=[0.12, 0.12, 0.2], components=[mesh("Cube", "TownTyre")])
        for (mount, at, material), letter in zip(STRUTS, LETTERS[w]):
            body = [centre[0] + mount[0] * inward, centre[1] + mount[1], centre[2] + mount[2]]
            wheel_end = [centre[0] + at[0], centre[1] + at[1], centre[2] + at[2]]
            length = sum((a - b) ** 2 for a, b in zip(body, wheel_end)) ** 0.5
            first = add("Strut %s %s" % (w, letter), root, pos=body)
            # The rod lies along the first end's z, which the rig points at the second end and stretches.
            add("Rod", first, pos=[0, 0, length / 2], rot=[90, 0, 0], scale=[0.05, length / 2, 0.05],
                components=[mesh("Cylinder", material)])
            second = add("Joint %s %s" % (w, letter), carrier, pos=at, scale=[0.06, 0.06, 0.06],
                         components=[mesh("Sphere", "TownTyre")])
            traction[field_name(letter, 1)] = first
            traction[field_name(letter, 2)] = second
    rig[0]["components"] = [{"type": "SuspensionTraction", "fields": traction}]
    lines = ["// The visible suspension of a town car, written by scripts/make_open_world_helpers.py: four",
             "// wheel carriers and 24 struts. Placed under a car; the town gives it the car's wheels.",
             "{", "  \"objects\": ["]
    for i, o in enumerate(rig):
        lines.append("    " + js(o) + ("," if i < len(rig) - 1 else ""))
    lines += ["  ]", "}"]
    with open(os.path.join(CONTENT, "prefabs", "CarSuspension.json"), "w") as f:
        f.write("\n".join(lines) + "\n")


def town_links():
    """The entries the town's own file carries for these helpers (scripts/make_open_world.py writes
    them after the helpers): the walker reads the cheat pads, and the red car by the start wears the
    suspension rig, given its wheels."""
    car = "Parked Car 1"
    bolide = {"wheelFL": car + "/Wheel 0", "wheelFR": car + "/Wheel 1", "wheelBL": car + "/Wheel 2", "wheelBR": car + "/Wheel 3",
              "suspensionFL": car + "/Suspension/Carrier FL", "suspensionFR": car + "/Suspension/Carrier FR",
              "suspensionBL": car + "/Suspension/Carrier BL", "suspensionBR": car + "/Suspension/Carrier BR",
              "wheelLook_FL": car + "/Wheel 0", "wheelLook_FR": car + "/Wheel 1",
              "susLook_FL": car + "/Suspension/Carrier FL/Knuckle", "susLook_FR": car + "/Suspension/Carrier FR/Knuckle"}
    return [{"extend": "Walker", "components": [{"type": "cheatinput", "fields": CHEAT_READER}]},
            {"prefab": "CarSuspension", "parent": car},
            {"extend": car + "/Suspension", "components": [{"type": "SuspensionWheelBolide", "fields": bolide}]}]


def main():
    from make_open_world import SPAWN as start  # the town's start is the saved place's first value
    SPAWN[:] = start
    HOME[:] = start
    write_materials()
    build_saved_place()
    build_travel()
    build_cheats()
    build_weather()
    build_yard()
    build_props()
    lines = ["// The open-world town's helpers, written by scripts/make_open_world_helpers.py: travel stones,",
             "// the saved place and HOME, cheat pads and their weather, dust, wrecks with an alarm and a door,",
             "// a security camera, a gate, a kiosk, a fire barrel, a paper in the wind, a whisper and a ghost.",
             "{", "  \"objects\": [",
             "    " + js({"name": ROOT_NAME}) + ","]
    for i, o in enumerate(objects):
        lines.append("    " + js(o) + ("," if i < len(objects) - 1 else ""))
    lines += ["  ]", "}"]
    with open(os.path.join(CONTENT, "prefabs", "OpenWorldHelpers.json"), "w") as f:
        f.write("\n".join(lines) + "\n")
    write_suspension()


if __name__ == "__main__":
    main()
