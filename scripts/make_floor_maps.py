#!/usr/bin/env python3
"""Draws the level map's pictures from a level's own floor plan: one SVG per floor.

Reads the "floorPlan" object of content/scenes/LEVEL.json and writes content/ui/maps/LEVEL_floorN.svg
for every floor: the plan's grid seen from above like an ink drawing on old paper. Walls ("#") are
dark ink, rooms and halls (every other mark but a space) pale paper, stairs (">") hatched, the exit
("X") a red door mark; spaces are outside the house and left blank. Money bags are not drawn: the
map shows the house, not the loot. Run it again after changing the plan (the same bytes each time).
Usage: scripts/make_floor_maps.py [level] [content-dir]
"""
import json
import os
import sys

CELL = 40  # pixels per plan cell


def strip_comments(text):
    """The scene files allow // line comments outside strings."""
    out = []
    for line in text.splitlines():
        cut = None
        in_string = False
        i = 0
        while i < len(line):
            c = line[i]
            if c == '\\' and in_string:
                i += 2
                continue
            if c == '"':
                in_string = not in_string
            elif not in_string and line.startswith("//", i):
                cut = i
                break
            i += 1
        out.append(line if cut is None else line[:cut])
    return "\n".join(out)


def find_plan(node):
    if isinstance(node, dict):
        if "floorPlan" in node:
            return node["floorPlan"]
        for v in node.values():
            found = find_plan(v)
            if found:
                return found
    elif isinstance(node, list):
        for v in node:
            found = find_plan(v)
            if found:
                return found
    return None


def floor_svg(rows, title):
    height = len(rows)
    width = max(len(r) for r in rows)
    w, h = width * CELL, height * CELL
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w + 2 * CELL}" height="{h + 2 * CELL}" '
             f'viewBox="0 0 {w + 2 * CELL} {h + 2 * CELL}">',
             f'  <!-- {title}: drawn by scripts/make_floor_maps.py from the floor plan. -->',
             f'  <rect width="{w + 2 * CELL}" height="{h + 2 * CELL}" rx="12" fill="#cfc09a"/>',
             '  <g transform="translate(%d %d)" shape-rendering="crispEdges">' % (CELL, CELL)]
    for y, row in enumerate(rows):
        for x, mark in enumerate(row):
            px, py = x * CELL, y * CELL
            if mark == " ":
                continue
            if mark == "#":
                parts.append(f'    <rect x="{px}" y="{py}" width="{CELL}" height="{CELL}" fill="#2a2016"/>')
                continue
            parts.append(f'    <rect x="{px}" y="{py}" width="{CELL}" height="{CELL}" fill="#e6dcc0"/>')
            if mark == ">":
                for k in range(1, 4):
                    parts.append(f'    <path d="M{px + k * CELL // 4} {py + 4} V{py + CELL - 4}" stroke="#5a4a30" stroke-width="3"/>')
            elif mark == "X":
                parts.append(f'    <rect x="{px + 8}" y="{py + 4}" width="{CELL - 16}" height="{CELL - 8}" fill="#b01810"/>')
    parts.append('  </g>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def main():
    level = sys.argv[1] if len(sys.argv) > 1 else "Mansion"
    content = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "content")
    with open(os.path.join(content, "scenes", level + ".json"), encoding="utf-8") as f:
        scene = json.loads(strip_comments(f.read()))
    plan = find_plan(scene)
    if not plan:
        sys.exit(f"{level}.json has no floor plan")
    folder = os.path.join(content, "ui", "maps")
    os.makedirs(folder, exist_ok=True)
    for n, rows in enumerate(plan["floors"]):
        path = os.path.join(folder, f"{level}_floor{n}.svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(floor_svg(rows, f"{level}, floor {n}"))
        print(path)


if __name__ == "__main__":
    main()
