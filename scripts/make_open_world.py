#!/usr/bin/env python3
"""Writes the open-world town: the scene content/scenes/OpenW.json, its models and materials.

A small town at night on flat ground: a 3 x 3 grid of roads with street lamps, dark blocks of
buildings that block the way, a car park whose roof is a "building" zone, parked cars and bikes
the player can take, traffic on the roads, and the walker with the orbit camera. Run it again
after changing it; the output is the same on every run.

    python3 scripts/make_open_world.py
"""
import json
import os
import random

import make_open_world_helpers
from make_open_world_helpers import box, js, mesh, transform

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")

ROADS = [-60, 0, 60]        # x of the north-south roads, z of the east-west ones
ROAD_WIDTH = 10
HALF = 90                   # the town spans -HALF..HALF on both axes
SPAWN = [7.9, 0, -20]        # where the walker starts: behind the red car, beside the car park

rng = random.Random(28)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


# ---------------------------------------------------------------- materials

MATERIALS = {
    "TownAsphalt": {"shader": "Standard", "color": [0.11, 0.11, 0.12, 1]},
    "TownRoadLine": {"shader": "Standard", "color": [0.55, 0.52, 0.4, 1]},
    "TownPavement": {"shader": "Standard", "color": [0.22, 0.21, 0.2, 1]},
    "TownGrass": {"shader": "Standard", "color": [0.07, 0.1, 0.07, 1]},
    "TownWallA": {"shader": "Standard", "color": [0.25, 0.22, 0.2, 1]},
    "TownWallB": {"shader": "Standard", "color": [0.18, 0.19, 0.22, 1]},
    "TownWallC": {"shader": "Standard", "color": [0.3, 0.18, 0.15, 1]},
    "TownWallD": {"shader": "Standard", "color": [0.2, 0.2, 0.18, 1]},
    "TownRoof": {"shader": "Standard", "color": [0.12, 0.1, 0.1, 1]},
    "TownWindowLit": {"shader": "Unlit", "color": [0.75, 0.55, 0.25, 1]},
    "TownWindowRed": {"shader": "Unlit", "color": [0.6, 0.08, 0.05, 1]},
    "TownWindowDark": {"shader": "Standard", "color": [0.04, 0.05, 0.07, 1]},
    "TownLampGlow": {"shader": "Unlit", "color": [1, 0.72, 0.4, 1]},
    "TownHeadlight": {"shader": "Unlit", "color": [1, 0.95, 0.8, 1]},
    "TownTaillight": {"shader": "Unlit", "color": [0.8, 0.05, 0.05, 1]},
    "TownGlass": {"shader": "Standard", "color": [0.05, 0.07, 0.1, 1]},
    "TownTyre": {"shader": "Standard", "color": [0.05, 0.05, 0.05, 1]},
    "TownCarRed": {"shader": "Standard", "color": [0.45, 0.06, 0.05, 1]},
    "TownCarGrey": {"shader": "Standard", "color": [0.4, 0.4, 0.42, 1]},
    "TownCarBlue": {"shader": "Standard", "color": [0.08, 0.14, 0.35, 1]},
    "TownCarBlack": {"shader": "Standard", "color": [0.07, 0.07, 0.08, 1]},
    "TownCarWhite": {"shader": "Standard", "color": [0.7, 0.7, 0.68, 1]},
    "TownBikeFrame": {"shader": "Standard", "color": [0.35, 0.33, 0.3, 1]},
}

CAR_COLOURS = ["Red", "Grey", "Blue", "Black", "White"]


def write_materials():
    for name, m in MATERIALS.items():
        write(os.path.join(CONTENT, "materials", name + ".json"), json.dumps(m, indent=2) + "\n")


# ---------------------------------------------------------------- models

def cube(pos, scale):
    return {"shape": "cube", "position": pos, "scale": scale}


def car_model(colour):
    paint = "TownCar" + colour
    return ("// A town car, %s: 4.2 m long, 1.8 m wide; the origin on the ground at its middle, the\n"
            "// front along +z. The driver's door and the wheels are separate objects.\n" % colour.lower() +
            "{\"parts\": [\n" +
            "  {\"material\": \"%s\", \"shapes\": [\n" % paint +
            "    %s,\n" % js(cube([0, 0.62, 0], [1.8, 0.55, 4.2])) +
            "    %s]},\n" % js(cube([0, 1.05, -0.25], [1.64, 0.12, 2.3])) +
            "  {\"material\": \"TownGlass\", \"shapes\": [\n" +
            "    %s]},\n" % js(cube([0, 1.32, -0.3], [1.6, 0.5, 2.1])) +
            "  {\"material\": \"TownHeadlight\", \"shapes\": [\n" +
            "    %s,\n" % js(cube([-0.6, 0.7, 2.1], [0.36, 0.14, 0.04])) +
            "    %s]},\n" % js(cube([0.6, 0.7, 2.1], [0.36, 0.14, 0.04])) +
            "  {\"material\": \"TownTaillight\", \"shapes\": [\n" +
            "    %s,\n" % js(cube([-0.62, 0.75, -2.1], [0.32, 0.12, 0.04])) +
            "    %s]}\n" % js(cube([0.62, 0.75, -2.1], [0.32, 0.12, 0.04])) +
            "]}\n")


BIKE_MODEL = ("// A town motorbike: 1.9 m long; the origin on the ground at its middle, the front along +z.\n"
              "{\"parts\": [\n"
              "  {\"material\": \"TownBikeFrame\", \"shapes\": [\n"
              "    %s,\n" % js(cube([0, 0.62, 0], [0.14, 0.22, 1.3])) +
              "    %s,\n" % js(cube([0, 0.8, 0.25], [0.34, 0.22, 0.5])) +
              "    %s,\n" % js(cube([0, 0.85, 0.78], [0.06, 0.5, 0.06])) +
              "    %s]},\n" % js(cube([0, 1.1, 0.78], [0.75, 0.05, 0.05])) +
              "  {\"material\": \"TownTyre\", \"shapes\": [\n"
              "    %s,\n" % js(cube([0, 0.35, 0.72], [0.12, 0.7, 0.7])) +
              "    %s,\n" % js(cube([0, 0.35, -0.72], [0.12, 0.7, 0.7])) +
              "    %s]},\n" % js(cube([0, 0.86, -0.25], [0.3, 0.1, 0.6])) +
              "  {\"material\": \"TownHeadlight\", \"shapes\": [\n"
              "    %s]}\n" % js(cube([0, 0.95, 0.86], [0.16, 0.12, 0.04])) +
              "]}\n")

LAMP_MODEL = ("// A street lamp, 5 m tall, its arm reaching 1.2 m along +z; the origin at its foot.\n"
              "{\"parts\": [\n"
              "  {\"material\": \"Iron\", \"shapes\": [\n"
              "    {\"shape\": \"cylinder\", \"position\": [0, 2.5, 0], \"scale\": [0.14, 2.5, 0.14]},\n"
              "    %s]},\n" % js(cube([0, 4.95, 0.6], [0.1, 0.1, 1.3])) +
              "  {\"material\": \"TownLampGlow\", \"shapes\": [\n"
              "    %s]}\n" % js(cube([0, 4.82, 1.2], [0.4, 0.12, 0.3])) +
              "]}\n")


def write_models():
    for c in CAR_COLOURS:
        write(os.path.join(CONTENT, "models", "TownCar" + c + ".json"), car_model(c))
    write(os.path.join(CONTENT, "models", "TownBike.json"), BIKE_MODEL)
    write(os.path.join(CONTENT, "models", "TownLamp.json"), LAMP_MODEL)


# ---------------------------------------------------------------- the scene

objects = []


def obj(name, parent=None, pos=None, rot=None, scale=None, components=None, tag=None, active=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if parent:
        o["parent"] = parent
    if active is not None:
        o["active"] = active
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    o["components"] = components or []
    objects.append(o)
    return o


def comment(text):
    objects.append("// " + text)


def road_nodes():
    nodes = []
    for z in ROADS:
        for x in ROADS:
            nodes.append([x, 0, z])
    # The grid's ends: the roads run on to the town's edge, where they turn back.
    ends = []
    for r in ROADS:
        ends += [[r, 0, -HALF + 5], [r, 0, HALF - 5], [-HALF + 5, 0, r], [HALF - 5, 0, r]]
    return nodes, ends


def build_world():
    comment("---- Sky, fog and the managers")
    obj("Bus Cleaner", components=[{"type": "BusCleaner"}])
    obj("SoundGroups", components=[{"type": "SoundGroupManager", "fields": {"groups": "default"}}])
    # The town's own light: whatever darkness or baked light a level before it left behind is
    # replaced (no falloff, no lightmaps or probes), so it looks the same however it is reached.
    obj("Night", components=[{"type": "RenderSettings", "fields": {
        "fog": True, "fogColor": [0.02, 0.02, 0.035, 1], "fogDensity": 0.02, "ambientLight": [0.09, 0.09, 0.13, 1]}},
        {"type": "FalloffSettings", "fields": {"falloffFactor": 0, "falloffColor": [0.02, 0.02, 0.035, 1], "desaturationLevel": 0}},
        {"type": "LightmapSettings"}])
    obj("Moon", rot=[35, -40, 0], components=[{"type": "Light", "fields": {
        "type": "Directional", "color": [0.5, 0.55, 0.8], "intensity": 0.12}}])
    obj("Night Air", components=[{"type": "AudioSource", "fields": {
        "clip": "dread", "loop": True, "playOnAwake": True, "volume": 0.35}}])

    comment("---- The ground: grass tiles, roads and their lines (tiled so each tile takes its near lamps)")
    obj("Town")
    obj("Ground", parent="Town", pos=[0, -0.5, 0], components=[box([2 * HALF + 40, 1, 2 * HALF + 40])])
    tile = 30
    n = 0
    for x in range(-HALF - 15, HALF + 15, tile):
        for z in range(-HALF - 15, HALF + 15, tile):
            obj("Grass %d" % n, parent="Town", pos=[x + tile / 2, -0.05, z + tile / 2], scale=[tile, 0.1, tile],
                components=[mesh("Cube", "TownGrass")])
            n += 1
    seg = 20
    n = 0
    for r in ROADS:
        for s in range(-HALF, HALF, seg):
            c = s + seg / 2
            # north-south road at x = r, east-west road at z = r
            obj("Road %d" % n, parent="Town", pos=[r, 0.0, c], scale=[ROAD_WIDTH, 0.04, seg],
                components=[mesh("Cube", "TownAsphalt")])
            obj("Road %d" % (n + 1), parent="Town", pos=[c, 0.005, r], scale=[seg, 0.04, ROAD_WIDTH],
                components=[mesh("Cube", "TownAsphalt")])
            obj("Line %d" % n, parent="Town", pos=[r, 0.03, c], scale=[0.15, 0.02, seg * 0.45],
                components=[mesh("Cube", "TownRoadLine")])
            obj("Line %d" % (n + 1), parent="Town", pos=[c, 0.03, r], scale=[seg * 0.45, 0.02, 0.15],
                components=[mesh("Cube", "TownRoadLine")])
            n += 2


def blocks():
    """The blocks between the roads, as (x0, x1, z0, z1)."""
    edges = [-HALF] + ROADS + [HALF]
    out = []
    for i in range(len(edges) - 1):
        for j in range(len(edges) - 1):
            x0, x1 = edges[i] + ROAD_WIDTH / 2 + 3, edges[i + 1] - ROAD_WIDTH / 2 - 3
            z0, z1 = edges[j] + ROAD_WIDTH / 2 + 3, edges[j + 1] - ROAD_WIDTH / 2 - 3
            if edges[i] == -HALF:
                x0 = -HALF + 2
            if edges[i + 1] == HALF:
                x1 = HALF - 2
            if edges[j] == -HALF:
                z0 = -HALF + 2
            if edges[j + 1] == HALF:
                z1 = HALF - 2
            out.append((x0, x1, z0, z1))
    return out


def build_buildings():
    comment("---- Buildings: dark blocks that stop the walker and the cars, a few windows still lit")
    walls = ["TownWallA", "TownWallB", "TownWallC", "TownWallD"]
    n = 0
    for bi, (x0, x1, z0, z1) in enumerate(blocks()):
        # The car park's block (south-east of the centre) keeps its space for the car park.
        carpark = x0 > 0 and x0 < 30 and z1 < 0 and z1 > -30
        # Two rows of houses along the block's edges facing the roads.
        w = x1 - x0
        d = z1 - z0
        cols = max(1, int(w // 18))
        rows = max(1, int(d // 18))
        for i in range(cols):
            for j in range(rows):
                if carpark and (i, j) != (cols - 1, 0):
                    continue
                cx0 = x0 + i * w / cols
                cz0 = z0 + j * d / rows
                bw = w / cols - rng.uniform(2, 5)
                bd = d / rows - rng.uniform(2, 5)
                h = rng.choice([6, 8, 9, 12, 15, 18])
                cx = cx0 + (w / cols) / 2
                cz = cz0 + (d / rows) / 2
                name = "Building %d" % n
                wall = rng.choice(walls)
                obj(name, parent="Town", pos=[cx, 0, cz], components=[box([bw, h, bd], [0, h / 2, 0])])
                obj("Walls", parent="Town/" + name, pos=[0, h / 2, 0], scale=[bw, h, bd], components=[mesh("Cube", wall)])
                obj("Roof", parent="Town/" + name, pos=[0, h + 0.15, 0], scale=[bw + 0.4, 0.3, bd + 0.4],
                    components=[mesh("Cube", "TownRoof")])
                # Windows on the four faces, most dark, some lit, one in a while red.
                k = 0
                for floor in range(int(h // 3)):
                    y = 1.8 + floor * 3
                    for face in range(4):
                        if rng.random() < 0.55:
                            continue
                        lit = rng.random()
                        mat = "TownWindowRed" if lit < 0.04 else ("TownWindowLit" if lit < 0.25 else "TownWindowDark")
                        along = rng.uniform(-0.35, 0.35)
                        if face == 0:
                            p, s = [along * bw, y, bd / 2 + 0.03], [1.2, 1.4, 0.05]
                        elif face == 1:
                            p, s = [along * bw, y, -bd / 2 - 0.03], [1.2, 1.4, 0.05]
                        elif face == 2:
                            p, s = [bw / 2 + 0.03, y, along * bd], [0.05, 1.4, 1.2]
                        else:
                            p, s = [-bw / 2 - 0.03, y, along * bd], [0.05, 1.4, 1.2]
                        obj("Window %d" % k, parent="Town/" + name, pos=p, scale=s, components=[mesh("Cube", mat)])
                        k += 1
                n += 1


def build_carpark():
    comment("---- The car park: a roof on pillars; under it the ground is a \"building\" zone, where nobody may")
    comment("     get out of a car")
    cx, cz = 22, -22
    obj("Car Park", parent="Town", pos=[cx, 0, cz])
    obj("Roof", parent="Town/Car Park", pos=[0, 4.2, 0], scale=[22, 0.4, 18], components=[mesh("Cube", "TownRoof"),
                                                                                            box([1, 1, 1])])
    k = 0
    for px in (-10, 10):
        for pz in (-8, 8):
            obj("Pillar %d" % k, parent="Town/Car Park", pos=[px, 2, pz], scale=[0.6, 4, 0.6],
                components=[mesh("Cube", "TownPavement"), box([1, 1, 1])])
            k += 1
    obj("Zone", tag="building", parent="Town/Car Park", pos=[0, 1.5, 0],
        components=[box([20, 3, 16], trigger=True)])
    obj("Light", parent="Town/Car Park", pos=[0, 3.6, 0], components=[{"type": "Light", "fields": {
        "type": "Point", "range": 14, "intensity": 0.9, "color": [0.75, 0.8, 1, 1]}}])


def build_lamps():
    comment("---- Street lamps at the crossings and along the roads")
    n = 0
    for r in ROADS:
        for s in range(-HALF + 15, HALF - 5, 30):
            for (x, z, yaw) in ((r - ROAD_WIDTH / 2 - 0.8, s, 90), (s + 15, r + ROAD_WIDTH / 2 + 0.8, 180)):
                name = "Lamp %d" % n
                lit = rng.random() > 0.12  # a few are dead
                obj(name, parent="Town", pos=[x, 0, z], rot=[0, yaw, 0],
                    components=[mesh("TownLamp"), {"type": "CapsuleCollider", "fields": {"radius": 0.15, "height": 5, "center": [0, 2.5, 0]}}])
                if lit:
                    obj("Light", parent="Town/" + name, pos=[0, 4.6, 1.2], components=[{"type": "Light", "fields": {
                        "type": "Point", "range": 18, "intensity": 2.2, "color": [1, 0.62, 0.3, 1]}}])
                n += 1


def build_start_lamps():
    comment("---- Two lamps over the pavement where the walker starts, by the red car and the bike")
    for i, z in enumerate((-22, -9)):
        name = "Start Lamp %d" % i
        obj(name, parent="Town", pos=[6.2, 0, z], rot=[0, 90, 0],
            components=[mesh("TownLamp"), {"type": "CapsuleCollider", "fields": {"radius": 0.15, "height": 5, "center": [0, 2.5, 0]}}])
        obj("Light", parent="Town/" + name, pos=[0, 4.6, 1.2], components=[{"type": "Light", "fields": {
            "type": "Point", "range": 18, "intensity": 2.2, "color": [1, 0.62, 0.3, 1]}}])


def engine_sound():
    return {"type": "AudioSource", "fields": {"clip": "tone", "loop": True, "playOnAwake": False, "spatialBlend": 1,
                                              "minDistance": 5, "volume": 0.25}}


def car(name, colour, pos, yaw, player=True):
    """A parked car the player can take."""
    paint = "TownCar" + colour
    path = name
    wheels = [[-0.8, 0.45, 1.35], [0.8, 0.45, 1.35], [-0.8, 0.45, -1.35], [0.8, 0.45, -1.35]]
    comps = [
        {"type": "Rigidbody", "fields": {"mass": 1200, "drag": 0.05, "angularDrag": 0.8}},
        box([1.8, 0.8, 4.2], [0, 0.75, 0]),
        box([2.0, 1.6, 4.4], [0, 0.9, 0], trigger=True),
        {"type": "RaycastVehicle", "fields": {"wheelPositions": wheels, "steeredWheels": [0, 1], "drivenWheels": [2, 3],
                                              "wheelRadius": 0.38, "suspensionRestLength": 0.3, "suspensionStiffness": 22,
                                              "frictionSlip": 4, "rollInfluence": 0.05}},
        {"type": "VehicleAI"},
        {"type": "CarRecord", "fields": {"handleTrigger": path + "/Handle", "door": path + "/Door", "sitPoint": path + "/Seat",
                                         "switchViews": [[-0.4, 1.45, 0.2], [0, 6, -10]],
                                         "viewDistance": 6.5, "viewHeight": 2.4, "viewAngle": 12}},
        {"type": "TownCarController", "fields": {"engineForce": 1800, "brakeForce": 60, "maxSteer": 32, "topSpeed": 80,
                                                 "openDoor": path + "/Door Sound", "closeDoor": path + "/Door Shut",
                                                 "engineSound": path + "/Engine",
                                                 "wheels": [path + "/Wheel %d" % i for i in range(4)]}},
        {"type": "DespawnWhenFar", "fields": {"myRoot": path, "myBody": path + "/Body"}},
    ]
    obj(name, tag="Vehicle", pos=pos, rot=[0, yaw, 0], components=comps)
    obj("Body", parent=path, components=[mesh("TownCar" + colour)])
    obj("Door", parent=path, pos=[-0.92, 0, 0.75])
    obj("Panel", parent=path + "/Door", pos=[0, 0.72, -0.6], scale=[0.06, 0.62, 1.15], components=[mesh("Cube", paint)])
    obj("Handle", tag="HandleTrigger", parent=path, pos=[-1.6, 0, 0.2], rot=[0, 90, 0],
        components=[box([1.4, 1.8, 1.4], [0, 0.9, 0], trigger=True)])
    # Low in the seat: the driver's head stays under the roof.
    obj("Seat", parent=path, pos=[-0.4, -0.3, 0.1])
    obj("Door Sound", parent=path, components=[{"type": "AudioSource", "fields": {"clip": "creak", "spatialBlend": 1, "minDistance": 4}}])
    obj("Door Shut", parent=path, components=[{"type": "AudioSource", "fields": {"clip": "slam", "spatialBlend": 1, "minDistance": 4, "volume": 0.7}}])
    obj("Engine", parent=path, components=[engine_sound()])
    for i, w in enumerate(wheels):
        obj("Wheel %d" % i, parent=path, pos=w)
        obj("Tyre", parent=path + "/Wheel %d" % i, rot=[0, 0, 90], scale=[0.76, 0.12, 0.76], components=[mesh("Cylinder", "TownTyre")])


def bike(name, pos, yaw):
    path = name
    comps = [
        {"type": "Rigidbody", "fields": {"mass": 220, "drag": 0.05, "angularDrag": 2}},
        box([0.5, 0.7, 1.9], [0, 0.65, 0]),
        box([0.9, 1.4, 2.1], [0, 0.8, 0], trigger=True),
        {"type": "RaycastVehicle", "fields": {"wheelPositions": [[-0.22, 0.4, 0.7], [0.22, 0.4, 0.7], [-0.22, 0.4, -0.7], [0.22, 0.4, -0.7]],
                                              "steeredWheels": [0, 1], "drivenWheels": [2, 3], "wheelRadius": 0.35,
                                              "suspensionRestLength": 0.25, "suspensionStiffness": 24, "frictionSlip": 3,
                                              "rollInfluence": 0.02}},
        {"type": "VehicleAI"},
        {"type": "BikeRecord", "fields": {"handleTrigger": path + "/Handle", "sitPoint": path + "/Seat",
                                          "switchViews": [[0, 1.7, -0.3]], "viewDistance": 4.5, "viewHeight": 2, "viewAngle": 12}},
        {"type": "TownBikeController", "fields": {"engineForce": 500, "brakeForce": 20, "maxSteer": 36, "topSpeed": 70,
                                                  "engineSound": path + "/Engine", "idlePitch": 0.45, "topPitch": 1.1}},
        {"type": "DespawnWhenFar", "fields": {"myRoot": path, "myBody": path + "/Body"}},
    ]
    obj(name, tag="Vehicle", pos=pos, rot=[0, yaw, 0], components=comps)
    obj("Body", parent=path, components=[mesh("TownBike")])
    obj("Handle", tag="HandleTrigger", parent=path, pos=[-0.9, 0, 0], rot=[0, 90, 0],
        components=[box([1.2, 1.8, 1.2], [0, 0.9, 0], trigger=True)])
    obj("Seat", parent=path, pos=[0, 0.45, -0.25])
    obj("Engine", parent=path, components=[engine_sound()])


def build_vehicles():
    comment("---- Parked cars and bikes: near the start, in the car park and along the roads")
    # Each is written under a name of its own so the file's references tell them apart; its
    # controller names it "SimpleCar" (or the player's name) from the first frame on.
    car("Parked Car 1", "Red", [9.5, 0.05, -14], 0)
    car("Parked Car 2", "Grey", [18, 0.05, -22], 180)
    car("Parked Car 3", "Blue", [-8.5, 0.05, 30], 180)
    car("Parked Car 4", "Black", [55.5, 0.05, -35], 0)
    bike("Parked Bike 1", [9.5, 0.05, -4], 0)
    bike("Parked Bike 2", [-54.5, 0.05, 20], 180)


def traffic_template(colour, index):
    path = "Templates/Traffic %d" % index
    comps = [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        box([1.8, 1.3, 4.2], [0, 0.9, 0]),
        {"type": "VehicleAI", "fields": {"status": 2}},
        {"type": "TrafficCar", "fields": {"cruise": rng.choice([28, 32, 36]), "lane": 2.5}},
        {"type": "DespawnWhenFar", "fields": {"myRoot": path, "myBody": path + "/Body", "vehicle": True}},
    ]
    obj("Traffic %d" % index, tag="Vehicle", parent="Templates", components=comps)
    obj("Body", parent=path, components=[mesh("TownCar" + colour)])
    for i, w in enumerate([[-0.8, 0.38, 1.35], [0.8, 0.38, 1.35], [-0.8, 0.38, -1.35], [0.8, 0.38, -1.35]]):
        obj("Tyre %d" % i, parent=path, pos=w, rot=[0, 0, 90], scale=[0.76, 0.12, 0.76], components=[mesh("Cylinder", "TownTyre")])
    obj("Headlight", parent=path, pos=[0, 0.8, 3.2], rot=[12, 0, 0], components=[{"type": "Light", "fields": {
        "type": "Spot", "range": 18, "spotAngle": 60, "intensity": 1.2, "color": [1, 0.95, 0.8, 1]}}])


def walker_template(index):
    """A dark figure that walks the pavements and stands still, watching, when the player comes near."""
    path = "Templates/Stranger %d" % index
    obj("Stranger %d" % index, parent="Templates", components=[
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}},
        {"type": "TrafficCar", "fields": {"cruise": rng.choice([3.5, 4.5, 5]), "lane": rng.choice([6.4, -6.4])}},
        {"type": "DespawnWhenFar", "fields": {"myRoot": path, "myBody": path + "/Body", "human": True}},
    ])
    obj("Body", parent=path, scale=[1, 1, 1], components=[mesh("Shadow")])


def build_traffic(nodes, links):
    comment("---- Traffic: the road graph, the cars that drive it and the strangers on the pavements")
    obj("Templates", active=False)
    for i, c in enumerate(CAR_COLOURS):
        traffic_template(c, i)
    for i in range(3):
        walker_template(i)
    obj("Traffic", components=[{"type": "TrafficManager", "fields": {
        "player": "Walker", "chaseCamera": "Main Camera", "orbitCamera": "Main Camera",
        "maxVehicles": 10, "spawnMin": 45, "spawnMax": 130, "spawnInterval": 0.4,
        "nodes": nodes, "links": links,
        "templates": ["Templates/Traffic %d" % i for i in range(len(CAR_COLOURS))],
        "walkerTemplates": ["Templates/Stranger %d" % i for i in range(3)], "maxPedestrians": 6}}])


MODELS = ["Boy", "Girl", "BusinessMan", "Girl2", "Prisoner", "Rebel", "Soldier_Gas", "Knight", "Warrior", "Witchcraft",
          "catgirl", "newgirl", "santa", "korean", "kr", "ch"] + ["Character%d" % i for i in range(1, 12)]
MESHES = {"Boy": "PlayerMale", "Girl": "PlayerFemale", "catgirl": "PlayerCatgirl", "newgirl": "PlayerNewgirl",
          "santa": "PlayerSanta", "korean": "PlayerKorean", "kr": "PlayerKr", "ch": "PlayerCh", "Girl2": "PlayerGirl2"}


def build_walker():
    comment("---- The walker: the third-person rig with its models (the chosen one shown), the cameras")
    obj("Walker", tag="Player", pos=SPAWN, rot=[0, 0, 0], components=[
        {"type": "CharacterController", "fields": {"height": 1.8, "radius": 0.35, "center": [0, 0.9, 0]}},
        {"type": "Animator", "fields": {"controller": "town_rig"}},
        {"type": "ThirdPersonMovement", "fields": {"walkSpeed": 3.5, "jumpPower": 7}},
        {"type": "TownWalkerInput", "fields": {"joystick": "HUD/Player Controls/Stick"}},
        {"type": "DriveVehicle", "fields": {"characterComponents": {
            "myCollider": "Walker", "myThirdPersonCharacter": "Walker", "myThirdPersonUserControl": "Walker"}}},
        {"type": "ChOpenW", "fields": {"boy": "Walker/Models/Boy", "girl": "Walker/Models/Girl",
                                       "players": ["Walker/Models/" + m for m in MODELS[2:]]}},
    ])
    obj("Models", parent="Walker")
    for m in MODELS:
        obj(m, parent="Walker/Models", active=False, components=[
            mesh(MESHES.get(m, "Player" + m)),
            {"type": "Animator", "fields": {"controller": "town_rig"}},
            {"type": "CopyAnim", "fields": {"mainanim": "Walker", "main": "Walker"}}])
    obj("Mini Map Camera", parent="Walker", pos=[0, 60, 0], rot=[90, 0, 0], components=[{"type": "Camera", "fields": {
        "depth": 2, "rect": [0.015, 0.62, 0.2, 0.355], "fieldOfView": 60, "nearClipPlane": 1, "farClipPlane": 80,
        "clearMode": "SolidColor", "backgroundColor": [0.02, 0.02, 0.03, 1]}}])
    obj("Main Camera", tag="MainCamera", pos=[SPAWN[0], 2, SPAWN[2] - 4], components=[
        {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 160, "clearMode": "SolidColor",
                                      "backgroundColor": [0.02, 0.02, 0.035, 1]}},
        {"type": "AudioListener"},
        {"type": "TownOrbitCamera", "fields": {"target": "Walker", "lookPad": "HUD/Player Controls/Look",
                                               "third": [0.5, 1.9, -3.6], "fps": [0, 2.2, 0], "newcam": 6, "pitch": 8,
                                               "speedxslider": "HUD/Player Controls/Look Speed",
                                               "alllplayer": ["Walker/Models/" + m for m in MODELS]}},
        {"type": "ChaseCamera", "enabled": False},
    ])
    obj("Big Map Camera", pos=[0, 140, 0], rot=[90, 0, 0], active=False, components=[{"type": "Camera", "fields": {
        "depth": 3, "fieldOfView": 60, "nearClipPlane": 1, "farClipPlane": 200, "clearMode": "SolidColor",
        "backgroundColor": [0.02, 0.02, 0.03, 1]}}])


def ui(name, parent, anchor, pos, size, components=None, active=None, pivot=None):
    rt = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        rt["pivot"] = pivot
    return obj(name, parent=parent, active=active, components=[{"type": "RectTransform", "fields": rt}] + (components or []))


def fill(name, parent, components=None, active=None):
    return obj(name, parent=parent, active=active, components=[{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}] + (components or []))


def caption(parent, text, size=22):
    fill("Caption", parent, [{"type": "Text", "fields": {"text": text, "fontSize": size, "alignment": "MiddleCenter",
                                                         "raycastTarget": False}}])


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if isinstance(arg, bool):
        c["argument"], c["boolArgument"] = "Bool", arg
    elif isinstance(arg, (int, float)):
        c["argument"], c["floatArgument"] = "Float", float(arg)
    return c


def hold(name, parent, anchor, pos, size, text, press, release, colour):
    ui(name, parent, anchor, pos, size, [
        {"type": "Image", "fields": {"sprite": "round_button", "color": colour}},
        {"type": "HoldButton", "fields": {"onPress": [press], "onRelease": [release]}}])
    caption(parent + "/" + name, text)


def button(name, parent, anchor, pos, size, text, calls, active=None, colour=(0.12, 0.12, 0.16, 0.85)):
    ui(name, parent, anchor, pos, size, [
        {"type": "Image", "fields": {"color": list(colour)}},
        {"type": "Button", "fields": {"onClick": calls}}], active=active)
    caption(parent + "/" + name, text)


def build_hud():
    comment("---- The HUD: walking controls, driving controls, the mini-map, the tachometer and the big map")
    G = "Controls"
    obj(G, components=[{"type": "GameControl", "fields": {
        "controlMode": "touch", "getInVehicle": "HUD/Player Controls/Get In", "ppcam": "Main Camera",
        "enterbutton": "HUD/Vehicle Controls/Get Out", "boxes": ["Town/Barrier"]}}])
    obj("HUD", components=[{"type": "Canvas", "fields": {"sortingOrder": 2, "referenceResolution": [1280, 720],
                                                         "matchWidthOrHeight": 0.5}},
                           {"type": "DrivingHud", "fields": {
                               "bigMapCamera": "Big Map Camera", "bigMapPosition": [0, 140, 0], "bigMapPanel": "HUD/Big Map",
                               "miniMap": "Walker/Mini Map Camera", "tachometer": "HUD/Tachometer",
                               "vehicleControls": "HUD/Vehicle Controls", "playerControls": "HUD/Player Controls",
                               "mapDrag": "HUD/Big Map/Drag", "needle": "HUD/Tachometer/Needle"}}])
    P = "HUD/Player Controls"
    fill("Player Controls", "HUD")
    ui("Look", P, [0.5, 0], [0, 360], [640, 720], [{"type": "DragField"}], pivot=[0, 0.5])
    ui("Stick", P, [0, 0], [170, 170], [220, 220], [
        {"type": "Image", "fields": {"sprite": "joystick_base", "raycastTarget": False}},
        {"type": "OnScreenJoystick", "fields": {"radius": 90, "handle": P + "/Stick/Knob"}}])
    ui("Knob", P + "/Stick", [0.5, 0.5], [0, 0], [90, 90], [{"type": "Image", "fields": {"sprite": "joystick_knob", "raycastTarget": False}}])
    button("Jump", P, [1, 0], [-120, 120], [130, 130], "JUMP", [call("Controls", "GameControl", "Jumping")])
    button("Get In", P, [1, 0], [-290, 150], [170, 70], "GET IN", [call("Controls", "GameControl", "GetInVehicle")],
           active=False, colour=(0.45, 0.08, 0.06, 0.9))
    button("View", P, [1, 1], [-80, -50], [120, 56], "VIEW", [call("Main Camera", "TownOrbitCamera", "changefps")])
    ui("Look Speed", P, [1, 1], [-80, -110], [120, 24], [
        {"type": "Image", "fields": {"color": [0.1, 0.1, 0.12, 0.6]}},
        {"type": "Slider", "fields": {"minValue": 0.1, "maxValue": 0.8, "value": 0.3}}])
    V = "HUD/Vehicle Controls"
    fill("Vehicle Controls", "HUD")
    hold("Left", V, [0, 0], [90, 300], [110, 110], "<", call("Controls", "GameControl", "VehicleSteer", -1),
         call("Controls", "GameControl", "VehicleSteer", 0), [1, 1, 1, 0.5])
    hold("Right", V, [0, 0], [215, 300], [110, 110], ">", call("Controls", "GameControl", "VehicleSteer", 1),
         call("Controls", "GameControl", "VehicleSteer", 0), [1, 1, 1, 0.5])
    hold("Gas", V, [1, 0], [-110, 300], [120, 120], "GAS", call("Controls", "GameControl", "VehicleAccelForward", 1),
         call("Controls", "GameControl", "VehicleAccelForward", 0), [0.5, 1, 0.5, 0.5])
    hold("Reverse", V, [1, 0], [-240, 300], [110, 110], "REV", call("Controls", "GameControl", "VehicleAccelBack", 1),
         call("Controls", "GameControl", "VehicleAccelBack", 0), [1, 0.6, 0.5, 0.5])
    hold("Hand Brake", V, [1, 0], [-370, 300], [100, 100], "BRAKE", call("Controls", "GameControl", "VehicleHandBrake", True),
         call("Controls", "GameControl", "VehicleHandBrake", False), [1, 1, 1, 0.4])
    hold("Boost", V, [1, 0], [-110, 440], [100, 100], "BOOST", call("Controls", "GameControl", "VehicleShift", True),
         call("Controls", "GameControl", "VehicleShift", False), [1, 0.8, 0.3, 0.45])
    button("Get Out", V, [1, 1], [-230, -50], [150, 56], "GET OUT", [call("Controls", "GameControl", "GetOutVehicle")],
           colour=(0.45, 0.08, 0.06, 0.9))
    button("Camera", V, [1, 1], [-380, -50], [130, 56], "CAMERA", [call("Controls", "GameControl", "CameraSwitch")])
    button("Map", "HUD", [0, 1], [330, -50], [110, 56], "MAP", [call("HUD", "DrivingHud", "SetBigMap", True)])
    T = "HUD/Tachometer"
    ui("Tachometer", "HUD", [0.5, 0], [0, 80], [150, 150], [{"type": "Image", "fields": {"sprite": "round_button", "color": [0.1, 0.1, 0.12, 0.7], "raycastTarget": False}}])
    ui("Needle", T, [0.5, 0.5], [0, 0], [6, 60], [{"type": "Image", "fields": {"color": [0.9, 0.2, 0.1, 1], "raycastTarget": False}}], pivot=[0.5, 0])
    ui("Label", T, [0.5, 0], [0, 28], [140, 24], [{"type": "Text", "fields": {"text": "km/h", "fontSize": 18, "alignment": "MiddleCenter", "raycastTarget": False}}])
    B = "HUD/Big Map"
    fill("Big Map", "HUD", active=False)
    fill("Drag", B, [{"type": "DragField"}])
    ui("Title", B, [0.5, 1], [0, -40], [600, 50], [{"type": "Text", "fields": {"text": "THE TOWN", "fontSize": 34, "alignment": "MiddleCenter", "raycastTarget": False, "font": "Title"}}])
    button("Close", B, [1, 1], [-90, -50], [140, 56], "CLOSE", [call("HUD", "DrivingHud", "SetBigMap", False)])


def build_extras():
    comment("---- Where the menu's level card is pictured from")
    obj("Card Camera", pos=[7, 8, -31], rot=[45, 5, 0])
    comment("---- The low wall across the car park's exit, up only while the player's vehicle is slow")
    obj("Barrier", parent="Town", pos=[22, 0.4, -31.5], scale=[6, 0.8, 0.3], components=[mesh("Cube", "TownPavement"), box([1, 1, 1])])
    comment("---- Helpers of the town (fast travel, saved position, weather, cheats ...)")
    objects.append({"prefab": "OpenWorldHelpers"})
    objects.extend(make_open_world_helpers.town_links())  # the cheat reader, the car's suspension


def main():
    write_materials()
    write_models()
    nodes, ends = road_nodes()
    all_nodes = nodes + ends
    links = []
    # grid links
    for j in range(3):
        for i in range(2):
            links += [j * 3 + i, j * 3 + i + 1]
    for j in range(2):
        for i in range(3):
            links += [j * 3 + i, (j + 1) * 3 + i]
    # ends: road r index k: [r,-H], [r,H], [-H,r], [H,r] -> linked to the grid node on that road
    for k, r in enumerate(ROADS):
        base = 9 + 4 * k
        links += [base, 0 * 3 + k]      # x = r, south end -> node (row 0, col k)
        links += [base + 1, 2 * 3 + k]  # x = r, north end
        links += [base + 2, k * 3 + 0]  # z = r, west end -> node (row k, col 0)
        links += [base + 3, k * 3 + 2]  # z = r, east end
    build_world()
    build_buildings()
    build_carpark()
    build_lamps()
    build_start_lamps()
    build_vehicles()
    build_traffic(all_nodes, links)
    build_walker()
    build_hud()
    build_extras()
    header = ("// The open world: a small town at night on flat ground. A 3 x 3 grid of roads under street lamps\n"
              "// runs between dark blocks of houses; traffic drives the roads around the player. The walker starts\n"
              "// beside the car park (whose roof is a \"building\" zone), next to a parked car and a bike; more\n"
              "// cars and a bike stand along the roads. Written by scripts/make_open_world.py.\n")
    lines = []
    for o in objects:
        if isinstance(o, str):
            lines.append("    " + o)
        else:
            lines.append("    " + js(o) + ",")
    # the last object has no comma
    for i in range(len(lines) - 1, -1, -1):
        if not lines[i].lstrip().startswith("//"):
            lines[i] = lines[i].rstrip(",")
            break
    write(os.path.join(CONTENT, "scenes", "OpenW.json"), header + "{\n  \"objects\": [\n" + "\n".join(lines) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
