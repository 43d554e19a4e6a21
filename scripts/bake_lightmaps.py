#!/usr/bin/env python3
"""Bakes a level's two lighting states, lamps lit and blackout, from its floor plan and its lamps.

For every floor of the scene's floor plan it writes one top-down lightmap per state to
content/textures/<Level>Lightmap<State>_<floor>.png (the floor plan's "lightmapped" mapping: u with
+X over the whole grid, the picture's top row at the grid's far side), and one light-probe set per
state to content/lightprobes/<Level>Lights<State>.json, probes every two cells at chest height.

The lamps are the objects made from the prefab "Lamp", in the scene or in the prefabs it uses
(positions only; the carrying objects stand unrotated). Lamp light falls off with distance and is
stopped by the plan's walls (a few rays per texel from points around the bulb give soft shadow
edges); every texel also gets a little ambient light, less where walls close in. Wall texels take
the light of the open floor beside them, so a wall face shows the light of the room it faces.
Blackout is the same ambient light, cold and faint, without the lamps.

It also draws the pictures the blackout and the static TV show: the X-ray viewer's film dark
(XrayDark) and lit from behind (XrayLight), and a frame of TV static (TvStatic).

Same input, same bytes. Usage: scripts/bake_lightmaps.py [scene-name] [content-dir]
"""
import json
import math
import os
import re
import struct
import sys
import zlib

TEXELS_PER_CELL = 8
LAMP_COLOR = (1.0, 0.72, 0.42)
LAMP_INTENSITY = 1.8
LAMP_RANGE = 10.0  # metres: the light is 0 beyond
LAMP_DROP = 2.2  # metres from the bulb down to the lit surfaces, on average
AMBIENT_ON = (0.11, 0.095, 0.08)
AMBIENT_OFF = (0.018, 0.024, 0.04)


def read_jsonc(path):
    """A JSON file that may carry // comments (outside strings)."""
    out, text = [], open(path, encoding="utf-8").read()
    i, in_string = 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return json.loads("".join(out))


def position_of(obj):
    return obj.get("transform", {}).get("position", [0, 0, 0])


def find_lamps(objects, content, offset=(0, 0, 0), parents=None):
    """World positions of "Lamp" prefab copies among `objects` (and inside the prefabs they use)."""
    lamps = []
    by_name = {}
    for obj in objects:
        local = position_of(obj)
        base = offset
        parent = obj.get("parent")
        if parent and parent in by_name:
            base = by_name[parent]
        world = tuple(base[i] + local[i] for i in range(3))
        by_name[obj.get("name", "Object")] = world
        prefab = obj.get("prefab")
        if prefab == "Lamp":
            lamps.append(world)
        elif prefab:
            inner = read_jsonc(os.path.join(content, "prefabs", prefab + ".json"))["objects"]
            # The copy's root stands where the using object says; its children follow it.
            root_local = position_of(inner[0])
            lamps += find_lamps(inner, content, tuple(world[i] - root_local[i] for i in range(3)))
    return lamps


def png_bytes(width, height, rows):
    """An 8-bit RGB PNG; `rows` top row first, each a list of (r, g, b) in 0..1."""
    raw = b"".join(b"\0" + bytes(max(0, min(255, int(round(v * 255)))) for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Floor:
    def __init__(self, rows, cell):
        self.rows = rows
        self.cols = max(len(r) for r in rows)
        self.nrows = len(rows)
        self.cell = cell

    def char(self, c, r):
        if r < 0 or r >= self.nrows or c < 0:
            return "#"
        row = self.rows[r]
        return row[c] if c < len(row) else " "

    def wall_at(self, x, z):
        """Whether the world point (x, z) lies inside a wall cell."""
        return self.char(int(math.floor(x / self.cell)), int(math.floor(-z / self.cell))) == "#"

    def visible(self, ax, az, bx, bz):
        steps = max(2, int(math.hypot(bx - ax, bz - az) / (self.cell / 8)))
        for s in range(1, steps):
            t = s / steps
            if self.wall_at(ax + (bx - ax) * t, az + (bz - az) * t):
                return False
        return True


def bake_floor(floor, lamps):
    """(on, off) texel grids, top row (row 0 of the plan) first, each texel (r, g, b)."""
    n = TEXELS_PER_CELL
    w, h = floor.cols * n, floor.nrows * n
    step = floor.cell / n
    on = [[None] * w for _ in range(h)]
    off = [[None] * w for _ in range(h)]
    for ty in range(h):
        for tx in range(w):
            x, z = (tx + 0.5) * step, -(ty + 0.5) * step
            if floor.wall_at(x, z):
                continue
            # Ambient: the share of open ground around, so corners and narrow halls are darker.
            free, total = 0, 0
            for dx in (-1, 0, 1):
                for dz in (-1, 0, 1):
                    total += 1
                    free += 0 if floor.wall_at(x + dx * floor.cell * 0.6, z + dz * floor.cell * 0.6) else 1
            occlusion = 0.45 + 0.55 * free / total
            light = [a * occlusion for a in AMBIENT_ON]
            for lx, lz in lamps:
                d2 = (lx - x) ** 2 + (lz - z) ** 2
                d = math.sqrt(d2 + LAMP_DROP**2)
                if d >= LAMP_RANGE:
                    continue
                seen = 0
                for ox, oz in ((0, 0), (0.3, 0), (-0.3, 0), (0, 0.3), (0, -0.3)):
                    seen += 1 if floor.visible(lx + ox, lz + oz, x, z) else 0
                if not seen:
                    continue
                q = d / LAMP_RANGE
                fall = (1 - q * q) ** 2 / (1 + 6 * q * q) * (LAMP_DROP / d)
                k = LAMP_INTENSITY * fall * seen / 5
                light = [light[i] + LAMP_COLOR[i] * k for i in range(3)]
            on[ty][tx] = tuple(light)
            off[ty][tx] = tuple(a * occlusion for a in AMBIENT_OFF)
    for grid in (on, off):
        dilate(grid, w, h, n)
    return on, off


def dilate(grid, w, h, passes):
    """Fills wall texels with the mean of their lit neighbours, a texel further each pass."""
    for _ in range(passes):
        filled = []
        for ty in range(h):
            for tx in range(w):
                if grid[ty][tx] is not None:
                    continue
                near = [grid[y][x] for x, y in ((tx - 1, ty), (tx + 1, ty), (tx, ty - 1), (tx, ty + 1))
                        if 0 <= x < w and 0 <= y < h and grid[y][x] is not None]
                if near:
                    filled.append((tx, ty, tuple(sum(p[i] for p in near) / len(near) for i in range(3))))
        for tx, ty, v in filled:
            grid[ty][tx] = v
    for ty in range(h):
        for tx in range(w):
            if grid[ty][tx] is None:
                grid[ty][tx] = (0.0, 0.0, 0.0)


def probes(grid, floor, k, floor_height, origin):
    """Probes every two cells over open ground, at chest height; light from the lightmap below."""
    out = []
    n = TEXELS_PER_CELL
    for r in range(0, floor.nrows, 2):
        for c in range(0, floor.cols, 2):
            cc, rr = min(c + 1, floor.cols - 1), min(r + 1, floor.nrows - 1)
            if floor.char(cc, rr) == "#" or floor.char(cc, rr) == " ":
                continue
            texel = grid[rr * n + n // 2][cc * n + n // 2]
            # Irradiance E in the first coefficient alone: E = sh0 * 0.282095.
            sh = [[round(v / 0.282095, 4) for v in texel]] + [[0, 0, 0]] * 8
            out.append({"position": [(cc + 0.5) * floor.cell + origin[0], k * floor_height + 1.2 + origin[1],
                                     -(rr + 0.5) * floor.cell + origin[2]], "sh": sh})
    return out


def xray(lit):
    """A chest X-ray: ribs and spine over a dark film; lit from behind the bones glow."""
    w, h = 48, 64
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            u, v = (x - w / 2) / (w / 2), (y - h * 0.45) / (h / 2)
            bone = 0.0
            if abs(u) < 0.08 and -0.9 < v < 0.9:
                bone = 1.0
            for k in range(6):
                rib_v = -0.6 + k * 0.24 + 0.18 * u * u
                if abs(v - rib_v) < 0.045 and 0.12 < abs(u) < 0.8 - 0.05 * k:
                    bone = 0.85
            if lit:
                base = 0.55 + 0.1 * (1 - abs(u))
                px = tuple(min(1.0, base + 0.4 * bone) * c for c in (0.8, 0.92, 1.0))
            else:
                px = tuple((0.05 + 0.06 * bone) * c for c in (0.8, 0.9, 1.0))
            row.append(px)
        rows.append(row)
    return w, h, rows


def static_frame():
    """Grey snow with a few rolling bands."""
    import random
    rng = random.Random(77)
    w, h = 64, 48
    rows = []
    for y in range(h):
        band = 0.25 if (y // 5) % 4 == 0 else 0.0
        rows.append([(v, v, v) for v in (min(1.0, rng.random() * 0.9 + band) for _ in range(w))])
    return w, h, rows


def main():
    scene = sys.argv[1] if len(sys.argv) > 1 else "Mansion"
    content = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "content")
    objects = read_jsonc(os.path.join(content, "scenes", scene + ".json"))["objects"]
    plan_object = next(o for o in objects if "floorPlan" in o)
    plan = plan_object["floorPlan"]
    cell = plan.get("cellSize", 1)
    floor_height = plan.get("floorHeight", 3)
    origin = position_of(plan_object)
    lamps = [(x - origin[0], y - origin[1], z - origin[2]) for x, y, z in find_lamps(objects, content)]
    textures = os.path.join(content, "textures")
    os.makedirs(textures, exist_ok=True)
    sets = {"On": [], "Off": []}
    for k, rows in enumerate(plan["floors"]):
        floor = Floor(rows, cell)
        here = [(x, z) for x, y, z in lamps if k * floor_height <= y < (k + 1) * floor_height]
        on, off = bake_floor(floor, here)
        for state, grid in (("On", on), ("Off", off)):
            name = f"{scene}Lightmap{state}_{k}.png"
            with open(os.path.join(textures, name), "wb") as f:
                f.write(png_bytes(len(grid[0]), len(grid), grid))
            sets[state] += probes(grid, floor, k, floor_height, origin)
        print(f"floor {k}: {len(here)} lamps")
    for name, (w, h, rows) in (("XrayDark", xray(False)), ("XrayLight", xray(True)), ("TvStatic", static_frame())):
        with open(os.path.join(textures, name + ".png"), "wb") as f:
            f.write(png_bytes(w, h, rows))
    folder = os.path.join(content, "lightprobes")
    os.makedirs(folder, exist_ok=True)
    for state, probe_list in sets.items():
        with open(os.path.join(folder, f"{scene}Lights{state}.json"), "w") as f:
            json.dump({"probes": probe_list}, f, separators=(",", ":"))
            f.write("\n")
    print(f"wrote {2 * len(plan['floors'])} lightmaps and 2 probe sets for {scene}")


if __name__ == "__main__":
    main()
