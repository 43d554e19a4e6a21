#!/usr/bin/env python3
"""Writes the game's small stand-in sound clips to content/audio/ as WAV files.

Every clip is synthesised (tones, sweeps, shaped noise) from a fixed seed, so running the script
again writes the same bytes. Clips are 8 kHz mono 8-bit to keep the folder small ("tone" is 16-bit; the low monster voices
4 kHz).
Usage: scripts/make_sounds.py [content-dir]
"""
import math
import os
import random
import struct
import sys

RATE = 8000
# The monsters' voices, the meat and the level music keep to half the rate: nothing in them is high.
HALF_RATE = {"bark", "snarl", "cackle", "giggle", "moan", "squelch", "whoosh", "dread"}


def wav_bytes(samples, rate=RATE, bits=8):
    """RIFF/WAVE bytes of mono samples in [-1, 1]."""
    if bits == 8:
        data = bytes(max(0, min(255, int(round(s * 127 + 128)))) for s in samples)
    else:
        data = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(s * 32767))))) for s in samples)
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def frames(seconds):
    return int(round(seconds * RATE))


def envelope(i, n, attack=0.01, release=0.05):
    t = i / RATE
    left = (n - i) / RATE
    return min(1.0, t / attack if attack > 0 else 1.0, left / release if release > 0 else 1.0)


def tone(seconds, hz, amp=0.5, decay=0.0):
    n = frames(seconds)
    return [amp * envelope(i, n) * math.exp(-decay * i / RATE) * math.sin(2 * math.pi * hz * i / RATE) for i in range(n)]


def sweep(seconds, hz0, hz1, amp=0.5):
    n = frames(seconds)
    out, phase = [], 0.0
    for i in range(n):
        hz = hz0 + (hz1 - hz0) * i / n
        phase += 2 * math.pi * hz / RATE
        out.append(amp * envelope(i, n) * math.sin(phase))
    return out


def noise(seconds, amp=0.4, smooth=0.0, decay=0.0, rng=None):
    n = frames(seconds)
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(amp * envelope(i, n) * math.exp(-decay * i / RATE) * last)
    return out


def melody(notes, step, amp=0.35):
    out = []
    for hz in notes:
        out += tone(step, hz, amp, decay=3.0) if hz else [0.0] * frames(step)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def clips():
    rng = random.Random(1234)
    out = {
        "click": tone(0.04, 1800, 0.6, decay=60),
        "knock": mix(tone(0.18, 110, 0.7, decay=25), noise(0.05, 0.3, rng=rng)),
        "creak": sweep(0.5, 300, 520, 0.35),
        "door": mix(sweep(0.35, 420, 260, 0.3), noise(0.35, 0.15, smooth=0.8, rng=rng)),
        "slam": noise(0.3, 0.8, smooth=0.6, decay=12, rng=rng),
        "paper": noise(0.22, 0.35, smooth=0.2, decay=6, rng=rng),
        "gulp": sweep(0.25, 220, 120, 0.5),
        "static": noise(0.4, 0.3, rng=rng),
        "ring": melody([880, 660, 880, 660], 0.15, 0.4),
        "breath": noise(0.7, 0.3, smooth=0.9, rng=rng),
        "growl": [0.4 * envelope(i, frames(0.7)) * (((i * 70 / RATE) % 1.0) * 2 - 1) for i in range(frames(0.7))],
        "shout": sweep(0.5, 900, 300, 0.6),
        "laugh": [0.4 * envelope(i, frames(0.5)) * math.sin(2 * math.pi * 400 * i / RATE) * (0.5 + 0.5 * math.sin(2 * math.pi * 9 * i / RATE)) for i in range(frames(0.5))],
        "piano": tone(0.5, 523.25, 0.45, decay=5),
        "squeak": melody([2400, 0, 2600], 0.06, 0.3),
        "thunder": noise(0.9, 0.7, smooth=0.95, decay=2.5, rng=rng),
        "typing": sum((tone(0.03, 1500 + 200 * (k % 3), 0.4, decay=80) + [0.0] * frames(0.07) for k in range(4)), []),
        "music": melody([262, 330, 392, 330, 294, 349, 440, 0], 0.18),
        "song": melody([392, 440, 494, 523, 494, 440, 392, 0], 0.18),
        "tone": tone(0.5, 440, 0.5),
    }
    # The atmosphere's sounds, from their own seed so the clips above keep their bytes.
    rng = random.Random(1818)
    out.update({
        # A long hiss with a slow wobble: the TV loops it while its screen shows static.
        "static": [s * (0.75 + 0.25 * math.sin(2 * math.pi * 3 * i / RATE)) for i, s in enumerate(noise(2.0, 0.3, rng=rng))],
        "shakeRattle": mix(*[[0.0] * frames(k * 0.09) + noise(0.07, 0.45, smooth=0.3, decay=30, rng=rng) for k in range(8)]),
        "shakeCreak": mix(sweep(0.9, 180, 240, 0.3), noise(0.9, 0.08, smooth=0.85, rng=rng)),
        "floorCreak": mix(sweep(1.2, 95, 140, 0.35), sweep(1.2, 190, 260, 0.12)),
        "whisper": [s * (0.5 + 0.5 * math.sin(2 * math.pi * 4.5 * i / RATE)) for i, s in enumerate(noise(1.6, 0.25, smooth=0.55, rng=rng))],
        "lightning": mix(noise(0.12, 0.9, smooth=0.1, decay=25, rng=rng), noise(2.5, 0.6, smooth=0.97, decay=1.2, rng=rng)),
        "teleport": sweep(0.6, 200, 1400, 0.45),
        "rats": mix(*[[0.0] * frames(k * 0.13) + melody([3100 + 300 * (k % 3)], 0.05, 0.2) for k in range(10)],
                    noise(1.4, 0.12, smooth=0.4, rng=rng)),
    })
    # The monsters' voices and the dog's meat, from their own seed.
    rng = random.Random(2222)

    def buzz(seconds, hz0, hz1, amp, rough=0.0):
        # A sawtooth sliding from hz0 to hz1, roughened with noise: throats rather than tones.
        n, phase, last, out = frames(seconds), 0.0, 0.0, []
        for i in range(n):
            phase = (phase + (hz0 + (hz1 - hz0) * i / n) / RATE) % 1.0
            last = 0.7 * last + 0.3 * rng.uniform(-1, 1)
            out.append(amp * envelope(i, n, 0.02, 0.1) * ((phase * 2 - 1) * (1 - rough) + last * rough))
        return out

    def cackle(seconds, hz, rate, amp):
        n = frames(seconds)
        return [amp * envelope(i, n) * math.sin(2 * math.pi * (hz + 60 * math.sin(2 * math.pi * 3 * i / RATE)) * i / RATE)
                * max(0.0, math.sin(2 * math.pi * rate * i / RATE)) for i in range(n)]

    out.update({
        "bark": mix(*[[0.0] * frames(k * 0.32) + buzz(0.16, 260, 140, 0.6, rough=0.5) for k in range(2)]),
        "snarl": buzz(0.8, 55, 70, 0.45, rough=0.6),
        "cackle": cackle(0.7, 700, 7, 0.4),
        "giggle": cackle(0.5, 1100, 9, 0.35),
        "moan": [s * (0.6 + 0.4 * math.sin(2 * math.pi * 1.2 * i / RATE)) for i, s in enumerate(buzz(1.0, 130, 95, 0.35, rough=0.3))],
        "squelch": mix(sweep(0.2, 320, 90, 0.4), noise(0.2, 0.3, smooth=0.7, decay=12, rng=rng)),
        "whoosh": [s * math.sin(math.pi * i / frames(0.3)) for i, s in enumerate(noise(0.3, 0.45, smooth=0.85, rng=rng))],
    })
    # The levels' background music, from its own seed: a low minor drone that swells and sinks
    # under a breath of wind, with a slow bell; whole cycles only, so it loops without a click.
    rng = random.Random(2626)
    drone = [0.2 * math.sin(2 * math.pi * 55 * i / RATE) * (0.65 + 0.35 * math.sin(math.pi * i / RATE))
             + 0.1 * math.sin(2 * math.pi * 65 * i / RATE) + 0.05 * math.sin(2 * math.pi * 110 * i / RATE)
             for i in range(frames(2.0))]
    out["dread"] = mix(drone, noise(2.0, 0.04, smooth=0.97, rng=rng), [0.0] * frames(0.4) + tone(1.5, 207.65, 0.14, decay=2.5))
    return out


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    folder = os.path.join(content, "audio")
    os.makedirs(folder, exist_ok=True)
    total = 0
    made = clips()
    for name, samples in made.items():
        if name in HALF_RATE:
            data = wav_bytes(samples[::2], rate=RATE // 2)
        else:
            data = wav_bytes(samples, bits=16 if name == "tone" else 8)
        with open(os.path.join(folder, name + ".wav"), "wb") as f:
            f.write(data)
        total += len(data)
    print(f"wrote {len(made)} clips, {total} bytes, to {folder}")


if __name__ == "__main__":
    main()
