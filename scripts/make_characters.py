#!/usr/bin/env python3
"""Writes the player characters' models and outfit materials into content/.

Each character is a simple standing figure of our own (feet at y = 0, facing +Z): legs, a body
in the character's outfit colour, arms, a head with hair, and a mark of its own (a hat, a helmet,
a cape, ears, a beard, a hood, ...). Proportions differ per character so they read apart on the
menu's stand and in the level's third-person view.

    scripts/make_characters.py [CONTENT_DIR]
"""
import json
import os
import sys

# name, height (m), build (width factor), outfit rgb, hair rgb, skin rgb, mark
CHARACTERS = [
    ("male", 1.80, 1.05, (0.22, 0.3, 0.45), (0.15, 0.1, 0.06), (0.85, 0.68, 0.55), "none"),
    ("female", 1.68, 0.9, (0.55, 0.15, 0.2), (0.35, 0.2, 0.1), (0.9, 0.74, 0.62), "long"),
    ("BusinessMan", 1.82, 1.0, (0.12, 0.12, 0.14), (0.1, 0.08, 0.06), (0.82, 0.66, 0.52), "tie"),
    ("Girl2", 1.6, 0.85, (0.6, 0.45, 0.7), (0.8, 0.65, 0.3), (0.92, 0.78, 0.66), "long"),
    ("Prisoner", 1.78, 1.1, (0.85, 0.45, 0.1), (0.05, 0.05, 0.05), (0.75, 0.58, 0.45), "none"),
    ("Rebel", 1.76, 1.0, (0.3, 0.35, 0.2), (0.1, 0.1, 0.1), (0.7, 0.52, 0.4), "bandana"),
    ("Soldier_Gas", 1.84, 1.15, (0.35, 0.38, 0.28), (0.1, 0.1, 0.1), (0.3, 0.3, 0.3), "helmet"),
    ("Knight", 1.86, 1.2, (0.6, 0.62, 0.66), (0.5, 0.52, 0.56), (0.8, 0.64, 0.5), "helmet"),
    ("Warrior", 1.9, 1.25, (0.45, 0.25, 0.12), (0.6, 0.3, 0.1), (0.8, 0.6, 0.45), "beard"),
    ("catgirl", 1.58, 0.85, (0.95, 0.6, 0.75), (0.95, 0.95, 0.95), (0.95, 0.82, 0.72), "ears"),
    ("Witchcraft", 1.7, 0.9, (0.25, 0.1, 0.35), (0.1, 0.1, 0.1), (0.8, 0.85, 0.75), "hat"),
    ("newgirl", 1.64, 0.88, (0.15, 0.5, 0.55), (0.2, 0.12, 0.08), (0.88, 0.7, 0.58), "long"),
    ("santa", 1.75, 1.3, (0.75, 0.08, 0.08), (0.95, 0.95, 0.95), (0.92, 0.72, 0.62), "beard"),
    ("korean", 1.72, 0.95, (0.9, 0.9, 0.92), (0.05, 0.05, 0.08), (0.9, 0.78, 0.64), "none"),
    ("kr", 1.66, 0.85, (0.6, 0.05, 0.08), (0.03, 0.03, 0.03), (0.75, 0.7, 0.62), "long"),
    ("ch", 1.95, 0.8, (0.1, 0.1, 0.1), (0.2, 0.2, 0.2), (0.55, 0.55, 0.58), "hood"),
    ("Character11", 1.8, 1.1, (0.85, 0.7, 0.15), (0.85, 0.7, 0.15), (0.85, 0.7, 0.55), "cape"),
    ("Character1", 1.74, 1.0, (0.2, 0.45, 0.2), (0.3, 0.2, 0.1), (0.8, 0.62, 0.5), "none"),
    ("Character2", 1.62, 0.9, (0.4, 0.2, 0.5), (0.6, 0.1, 0.1), (0.9, 0.75, 0.65), "long"),
    ("Character3", 1.88, 1.15, (0.25, 0.25, 0.3), (0.4, 0.4, 0.4), (0.6, 0.45, 0.35), "beard"),
    ("Character4", 1.7, 0.95, (0.1, 0.3, 0.6), (0.9, 0.8, 0.4), (0.92, 0.8, 0.7), "hat"),
    ("Character5", 1.66, 1.05, (0.5, 0.5, 0.15), (0.05, 0.05, 0.05), (0.5, 0.36, 0.26), "bandana"),
    ("Character6", 1.92, 1.0, (0.05, 0.2, 0.15), (0.1, 0.1, 0.1), (0.8, 0.7, 0.6), "hood"),
    ("Character7", 1.6, 0.95, (0.7, 0.3, 0.1), (0.8, 0.4, 0.1), (0.9, 0.75, 0.62), "ears"),
    ("Character8", 1.78, 1.2, (0.3, 0.1, 0.1), (0.2, 0.05, 0.05), (0.7, 0.55, 0.45), "helmet"),
    ("Character9", 1.72, 0.9, (0.8, 0.8, 0.85), (0.3, 0.3, 0.35), (0.85, 0.7, 0.6), "cape"),
    ("Character10", 1.84, 1.05, (0.35, 0.05, 0.3), (0.9, 0.9, 0.9), (0.6, 0.6, 0.7), "tie"),
]


def material(rgb, glow=0.0):
    m = {"shader": "Standard", "color": [round(c, 3) for c in rgb] + [1]}
    if glow:
        m["colors"] = {"_EmissionColor": [round(c * glow, 3) for c in rgb] + [1]}
    return m


def shape(kind, pos, scale, rot=None):
    s = {"shape": kind, "position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale]}
    if rot:
        s["rotation"] = rot
    return s


def cap(name):
    return name[0].upper() + name[1:]


def figure(name, h, w, mark):
    k = h / 1.8  # everything scales with the height; w widens the body and limbs
    leg = 0.82 * k
    torso = 0.6 * k
    head = 0.24 * k
    body = [
        shape("capsule", (-0.1 * w, leg / 2, 0), (0.14 * w, leg / 2, 0.14 * w)),
        shape("capsule", (0.1 * w, leg / 2, 0), (0.14 * w, leg / 2, 0.14 * w)),
        shape("capsule", (0, leg + torso / 2, 0), (0.42 * w, torso * 0.62, 0.26 * w)),
        shape("capsule", (-0.27 * w, leg + torso * 0.55, 0), (0.1 * w, torso * 0.5, 0.1 * w), [0, 0, 8]),
        shape("capsule", (0.27 * w, leg + torso * 0.55, 0), (0.1 * w, torso * 0.5, 0.1 * w), [0, 0, -8]),
    ]
    top = leg + torso
    skin = [shape("sphere", (0, top + head * 0.55, 0), (head, head * 1.15, head))]
    hair = [shape("sphere", (0, top + head * 0.8, -0.02), (head * 1.04, head * 0.7, head * 1.04))]
    extra = []  # drawn in the outfit colour
    if mark == "long":
        hair.append(shape("cube", (0, top + head * 0.2, -0.09 * k), (head * 1.0, head * 1.4, head * 0.35)))
    elif mark == "hat":
        extra += [shape("cylinder", (0, top + head * 1.05, 0), (head * 2.0, 0.02, head * 2.0)),
                  shape("cylinder", (0, top + head * 1.4, 0), (head * 0.7, head * 0.7, head * 0.7))]
    elif mark == "helmet":
        extra.append(shape("sphere", (0, top + head * 0.75, 0), (head * 1.15, head * 0.95, head * 1.15)))
    elif mark == "beard":
        hair.append(shape("sphere", (0, top + head * 0.25, 0.08 * k), (head * 0.75, head * 0.6, head * 0.5)))
    elif mark == "ears":
        hair += [shape("cube", (-head * 0.35, top + head * 1.15, 0), (0.06, 0.1, 0.04), [0, 0, 20]),
                 shape("cube", (head * 0.35, top + head * 1.15, 0), (0.06, 0.1, 0.04), [0, 0, -20])]
    elif mark == "hood":
        extra.append(shape("sphere", (0, top + head * 0.65, -0.03), (head * 1.2, head * 1.25, head * 1.2)))
    elif mark == "cape":
        extra.append(shape("cube", (0, leg + torso * 0.3, -0.16 * w), (0.5 * w, torso * 1.5, 0.03)))
    elif mark == "bandana":
        extra.append(shape("cylinder", (0, top + head * 0.85, 0), (head * 1.06, 0.05, head * 1.06)))
    elif mark == "tie":
        hair.append(shape("cube", (0, leg + torso * 0.7, 0.14 * w), (0.05, torso * 0.45, 0.02)))
    return [
        {"material": "Outfit" + cap(name), "shapes": body + extra},
        {"material": "Skin" + cap(name), "shapes": skin},
        {"material": "Hair" + cap(name), "shapes": hair},
    ]


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    for name, h, w, outfit, hair, skin, mark in CHARACTERS:
        for prefix, rgb, glow in (("Outfit", outfit, 0.15), ("Skin", skin, 0.1), ("Hair", hair, 0.05)):
            with open(os.path.join(content, "materials", prefix + cap(name) + ".json"), "w") as f:
                json.dump(material(rgb, glow), f)
                f.write("\n")
        model = {"parts": figure(name, h, w, mark)}
        with open(os.path.join(content, "models", "Player" + cap(name) + ".json"), "w") as f:
            f.write("// A player character, made by scripts/make_characters.py.\n")
            json.dump(model, f)
            f.write("\n")
    print(f"wrote {len(CHARACTERS)} characters to {content}")


if __name__ == "__main__":
    main()
