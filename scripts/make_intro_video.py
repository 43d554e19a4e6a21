#!/usr/bin/env python3
"""Writes the game's intro clip, content/video/intro.mp4, from pictures and sound drawn here.

A dark corridor under a flickering light; far down it a pale floating head with glowing eyes and
what hangs beneath it drifts closer, the light dies and only the eyes are left. Under it a low
drone, a heartbeat that quickens and a shriek at the end. Everything comes from a fixed seed, and
the encoder runs in its bit-exact mode, so running the script again writes the same clip.

The pictures and the sound go to ffmpeg's command line (Debian's ffmpeg, installed by
scripts/setup), which encodes MPEG-4 video and AAC sound into an .mp4 file.
Usage: scripts/make_intro_video.py [content-dir]
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 320, 180
FPS = 24
SECONDS = 4
FRAMES = FPS * SECONDS
RATE = 22050


def corridor():
    """The still corridor in one-point perspective, as rows of (r, g, b) top down."""
    cx, cy = WIDTH / 2, HEIGHT * 0.46
    far_w, far_h = 34, 26  # the far wall's half size
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            dx, dy = x - cx, y - cy
            if abs(dx) <= far_w and abs(dy) <= far_h:
                # The far wall with a door in it.
                door = abs(dx) < 11 and dy > -16
                c = (18, 14, 12) if door else (40, 38, 34)
            else:
                # Which surface: compare the slopes towards the far wall's corners.
                t_side = abs(dx) / (abs(dy) + 1e-6) > far_w / far_h
                depth = (far_w / abs(dx)) if t_side else (far_h / abs(dy))
                shade = max(0.15, min(1.0, 1.3 - depth))
                if t_side:
                    stripe = 0.85 if int(depth * 40) % 2 else 1.0  # wallpaper bands
                    c = (int(46 * shade * stripe), int(52 * shade * stripe), int(40 * shade * stripe))
                elif dy > 0:
                    board = 0.8 if int(dx / (abs(dy) + 1) * 6) % 2 else 1.0  # floor boards
                    c = (int(62 * shade * board), int(40 * shade * board), int(26 * shade * board))
                else:
                    c = (int(30 * shade), int(30 * shade), int(32 * shade))
            row.append(c)
        rows.append(row)
    return rows


def light_table(level):
    """A byte translation that scales every channel by `level`."""
    return bytes(max(0, min(255, int(v * level))) for v in range(256))


def draw_head(frame, t, light):
    """The floating head for time t (0..1 of the clip), drawn into the bytearray `frame`."""
    cx = WIDTH / 2 + math.sin(t * 7.0) * 6
    cy = HEIGHT * 0.46 + math.sin(t * 11.0) * 3
    r = 6 + 38 * t * t  # grows as it comes closer
    x0, x1 = int(max(0, cx - r * 1.3)), int(min(WIDTH, cx + r * 1.3))
    y0, y1 = int(max(0, cy - r * 1.3)), int(min(HEIGHT, cy + r * 4.2))
    for y in range(y0, y1):
        for x in range(x0, x1):
            dx, dy = (x - cx) / r, (y - cy) / r
            col = None
            d = dx * dx + dy * dy * 0.8
            if d < 1.0:
                if dy < -0.1 or abs(dx) > 0.72:
                    col = (8, 6, 6)  # hair
                else:
                    pale = int(170 * light)
                    col = (pale, pale - 10 if pale > 10 else 0, pale - 25 if pale > 25 else 0)
                    for ex in (-0.32, 0.32):  # the eyes glow whatever the light
                        if (dx - ex) ** 2 + (dy - 0.05) ** 2 < 0.018:
                            col = (255, 30, 10)
                    if abs(dx) < 0.25 and 0.45 < dy < 0.55:
                        col = (60, 0, 0)  # mouth
            elif 1.0 <= dy < 4.0:
                # What hangs beneath: a few swaying strands.
                for k in (-0.35, -0.1, 0.15, 0.4):
                    sway = math.sin(dy * 2.0 + t * 20 + k * 5) * 0.08
                    if abs(dx - k - sway) < 0.06 * (4.0 - dy) / 3:
                        col = (int(120 * light) + 40, 10, 20)
            if col:
                i = (y * WIDTH + x) * 3
                frame[i:i + 3] = bytes(col)


def pictures():
    rng = random.Random(7)
    still = bytearray()
    for row in corridor():
        for c in row:
            still += bytes(c)
    still = bytes(still)
    for n in range(FRAMES):
        t = n / (FRAMES - 1)
        flicker = 0.4 if rng.random() < 0.18 else 1.0
        light = max(0.0, (1.0 if t < 0.8 else 1.0 - (t - 0.8) / 0.15)) * flicker
        frame = bytearray(still.translate(light_table(light)))
        draw_head(frame, t, light)
        yield bytes(frame)


def sound():
    """Mono 16-bit samples of the clip's length."""
    rng = random.Random(11)
    n = RATE * SECONDS
    out = []
    beats = []
    at, gap = 0.3, 0.85
    while at < SECONDS - 0.6:
        beats.append(at)
        at += gap
        gap *= 0.8
    for i in range(n):
        t = i / RATE
        s = 0.22 * math.sin(2 * math.pi * 55 * t) + 0.18 * math.sin(2 * math.pi * 58.3 * t)
        for b in beats:
            u = t - b
            if 0 <= u < 0.25:
                s += 0.6 * math.sin(2 * math.pi * 48 * u) * math.exp(-u * 18)
        if t > SECONDS - 0.75:
            u = t - (SECONDS - 0.75)
            shriek = math.sin(2 * math.pi * (600 + 900 * u) * u) * 0.35 + (rng.random() - 0.5) * 0.3
            s += shriek * min(1.0, u * 8) * max(0.0, 1 - u / 0.75)
        s *= min(1.0, t / 0.2, (SECONDS - t) / 0.05)
        out.append(max(-32768, min(32767, int(s * 20000))))
    return struct.pack("<%dh" % len(out), *out)


def wav_bytes(data):
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    out = os.path.join(content, "video", "intro.mp4")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "intro.wav")
        with open(wav, "wb") as f:
            f.write(wav_bytes(sound()))
        cmd = ["ffmpeg", "-loglevel", "error", "-y",
               "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{WIDTH}x{HEIGHT}", "-r", str(FPS), "-i", "-",
               "-i", wav,
               "-map", "0:v", "-map", "1:a",
               "-c:v", "mpeg4", "-q:v", "4", "-pix_fmt", "yuv420p", "-flags:v", "+bitexact",
               "-c:a", "aac", "-b:a", "48k", "-flags:a", "+bitexact",
               "-fflags", "+bitexact", "-map_metadata", "-1", "-movflags", "+faststart", out]
        enc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for frame in pictures():
            enc.stdin.write(frame)
        enc.stdin.close()
        if enc.wait() != 0:
            sys.exit("make_intro_video: ffmpeg failed")
    print(f"wrote {out}: {FRAMES} pictures at {FPS}/s, {SECONDS} s")


if __name__ == "__main__":
    main()
