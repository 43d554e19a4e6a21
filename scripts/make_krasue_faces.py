#!/usr/bin/env python3
"""Draws the Krasue's face pictures and the custom Krasue's default mask into content/textures.

KrasueFaceDetails.png   the face the Krasue shows against the player: mottled grey skin, dark
                        sunken sockets round the eyes, veins crawling out of them and down the
                        cheeks, a wrinkled brow and blood running from the mouth over the chin.
KrasueFacePlain.png     the same skin with none of that, for the custom Krasue: the player's mask
                        sits over it, and a smooth face lets the mask fit.
KrasueMaskDefault.png   the mask the custom Krasue wears until the player places a picture of
                        their own: a paper face with painted eye holes and a stitched grin.

The two face pictures wrap the Krasue's head sphere: u runs round the head (the face's middle at
u = 0.25, the way the sphere is built), v from the chin pole (0) to the crown (1).

Same input, same bytes. Usage: scripts/make_krasue_faces.py [content-dir]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bake_lightmaps import png_bytes  # noqa: E402

FACE_W, FACE_H = 256, 128
MASK_W, MASK_H = 128, 160

# Where the features sit on the head sphere, in (u, v): the eyes 22 degrees either side of the
# middle and 10 degrees above the equator, the mouth 31 degrees below it.
FACE_U = 0.25
EYE_DU = 0.061
EYE_V = 0.556
MOUTH_V = 0.33


def clamp(v, lo=0.0, hi=1.0):
    return max(lo, min(hi, v))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def value_noise(seed, cells_u, cells_v):
    """A smooth noise over the picture, wrapping round u: returns f(u, v) in 0..1."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells_u)] for _ in range(cells_v + 1)]

    def f(u, v):
        x, y = u * cells_u, v * cells_v
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        tx, ty = x - x0, y - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[min(y0, cells_v)][x0 % cells_u]
        b = grid[min(y0, cells_v)][(x0 + 1) % cells_u]
        c = grid[min(y0 + 1, cells_v)][x0 % cells_u]
        d = grid[min(y0 + 1, cells_v)][(x0 + 1) % cells_u]
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty

    return f


def skin(u, v, coarse, fine):
    """The plain skin, darker towards the chin and the back of the head. The skin material tints it
    (its colour multiplies the picture), so the picture itself stays near white."""
    base = (0.98, 0.97, 0.95)
    shade = 0.88 + 0.12 * coarse(u, v) + 0.05 * (fine(u, v) - 0.5)
    front = 0.5 + 0.5 * math.cos((u - FACE_U) * 2 * math.pi)  # 1 at the face, 0 at the back
    shade *= 0.82 + 0.18 * front
    shade *= 0.85 + 0.15 * clamp(v / 0.35)
    return tuple(c * shade for c in base)


def dist_uv(u, v, cu, cv):
    """Distance in the picture's u units, with v stretched to the sphere's proportions."""
    du = (u - cu + 0.5) % 1.0 - 0.5
    return math.hypot(du, (v - cv) * 0.5)


def vein_paths(seed):
    """Branching lines from the eye sockets down the cheeks and up the temples: lists of points."""
    rng = random.Random(seed)
    paths = []
    for side in (-1, 1):
        eye = (FACE_U + side * EYE_DU, EYE_V)
        for k in range(7):
            angle = math.radians(rng.uniform(-160, 20) if k % 2 else rng.uniform(200, 340))
            u, v = eye[0] + math.cos(angle) * 0.035, eye[1] + math.sin(angle) * 0.07
            points = [(u, v)]
            for _ in range(rng.randint(5, 9)):
                angle += math.radians(rng.uniform(-35, 35))
                u += math.cos(angle) * 0.012 * side
                v += math.sin(angle) * 0.024
                points.append((u, v))
            paths.append(points)
    return paths


def near_path(u, v, points, width):
    best = 1e9
    for (au, av), (bu, bv) in zip(points, points[1:]):
        pu, pv = u - au, (v - av) * 0.5
        qu, qv = bu - au, (bv - av) * 0.5
        ll = qu * qu + qv * qv
        t = clamp((pu * qu + pv * qv) / ll) if ll > 0 else 0
        best = min(best, math.hypot(pu - qu * t, pv - qv * t))
    return clamp(1 - best / width)


def face(details):
    coarse, fine = value_noise(11, 16, 8), value_noise(12, 64, 32)
    blotch = value_noise(13, 24, 12)
    veins = vein_paths(14)
    rng = random.Random(15)
    drips = [(FACE_U + rng.uniform(-0.02, 0.02), rng.uniform(0.06, 0.18), rng.uniform(0.003, 0.006)) for _ in range(5)]
    rows = []
    for y in range(FACE_H):
        v = 1 - (y + 0.5) / FACE_H  # the top row is the crown
        row = []
        for x in range(FACE_W):
            u = (x + 0.5) / FACE_W
            c = skin(u, v, coarse, fine)
            if details:
                # Bruised, mottled patches over the whole head.
                b = clamp((blotch(u, v) - 0.62) * 4)
                c = mix(c, (0.50, 0.44, 0.46), b * 0.4)
                # Sunken sockets round the eyes.
                for side in (-1, 1):
                    d = dist_uv(u, v, FACE_U + side * EYE_DU, EYE_V)
                    c = mix(c, (0.12, 0.07, 0.08), clamp(1.4 * (1 - d / 0.055)))
                # Veins, dark purple-red.
                vein = max(near_path(u, v, p, 0.0035) for p in veins) if abs((u - FACE_U + 0.5) % 1 - 0.5) < 0.2 else 0
                c = mix(c, (0.32, 0.08, 0.12), vein * 0.85)
                # Wrinkles across the brow.
                if 0.64 < v < 0.78 and abs(u - FACE_U) < 0.09:
                    wave = math.sin((v + 0.004 * math.sin(u * 90)) * 170)
                    c = mix(c, (0.35, 0.30, 0.27), clamp((wave - 0.75) * 3) * 0.6)
                # Blood from the mouth: a smear at the lips and drips down the chin.
                d = dist_uv(u, v, FACE_U, MOUTH_V)
                c = mix(c, (0.35, 0.02, 0.03), clamp(1 - d / 0.035) * 0.8)
                for du, end, w in drips:
                    if end < v < MOUTH_V and abs(u - du) < w * (0.6 + 0.4 * (v - end) / (MOUTH_V - end)):
                        c = mix(c, (0.42, 0.02, 0.03), 0.85)
            row.append(c)
        rows.append(row)
    return rows


def mask():
    """A paper face on black: an oval, eye holes, brows painted in a frown, a stitched red grin."""
    grain = value_noise(21, 16, 20)
    rows = []
    for y in range(MASK_H):
        v = 1 - (y + 0.5) / MASK_H
        row = []
        for x in range(MASK_W):
            u = (x + 0.5) / MASK_W
            ox, oy = (u - 0.5) / 0.42, (v - 0.5) / 0.47
            r = math.hypot(ox, oy)
            if r > 1:
                row.append((0.02, 0.02, 0.02))
                continue
            c = mix((0.93, 0.90, 0.84), (0.70, 0.66, 0.58), clamp(r ** 3) * 0.7 + 0.15 * grain(u, v))
            for side in (-1, 1):
                ex, ey = (u - 0.5 - side * 0.15) / 0.085, (v - 0.6) / 0.06
                e = math.hypot(ex, ey)
                if e < 1:
                    c = (0.0, 0.0, 0.0)
                elif e < 1.5:
                    c = mix(c, (0.15, 0.12, 0.12), 1.5 - e)
                # A brow slanting down to the nose.
                bu = (u - 0.5) * side
                if 0.07 < bu < 0.26 and abs(v - (0.72 - (0.26 - bu) * 0.35)) < 0.012:
                    c = (0.08, 0.06, 0.06)
            # The grin: a red curve with black stitches across it.
            mu = u - 0.5
            curve = 0.33 + 2.2 * mu * mu
            if abs(mu) < 0.24 and abs(v - curve) < 0.013:
                c = (0.6, 0.04, 0.05)
            if abs(mu) < 0.22 and abs(v - curve) < 0.04 and (mu * 100) % 6 < 1.0:
                c = (0.05, 0.04, 0.04)
            row.append(c)
        rows.append(row)
    return rows


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    textures = os.path.join(content, "textures")
    os.makedirs(textures, exist_ok=True)
    for name, (w, h, rows) in (("KrasueFaceDetails", (FACE_W, FACE_H, face(True))),
                               ("KrasueFacePlain", (FACE_W, FACE_H, face(False))),
                               ("KrasueMaskDefault", (MASK_W, MASK_H, mask()))):
        with open(os.path.join(textures, name + ".png"), "wb") as f:
            f.write(png_bytes(w, h, rows))
        print(f"wrote {name}.png ({w}x{h})")


if __name__ == "__main__":
    main()
