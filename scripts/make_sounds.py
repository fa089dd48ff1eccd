#!/usr/bin/env python3
"""Writes the game's sound clips into content/audio/ as small 16-bit mono WAV
files, synthesised from tones and noise (nothing is downloaded). Run it again
after changing a recipe; the output is the same every time (fixed seed).

Usage: scripts/make_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, length, attack=0.005, release=0.08):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq_from, freq_to, length, volume=0.5, shape="sine", attack=0.005, release=0.08):
    out, phase = [], 0.0
    n = int(RATE * length)
    for i in range(n):
        t = i / RATE
        f = freq_from + (freq_to - freq_from) * (i / n)
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(v * volume * envelope(t, length, attack, release))
    return out


def noise(length, volume=0.5, smooth=0.0, attack=0.002, release=0.05, rng=None):
    rng = rng or random.Random(7)
    out, last = [], 0.0
    n = int(RATE * length)
    for i in range(n):
        t = i / RATE
        v = rng.uniform(-1, 1)
        last = last * smooth + v * (1 - smooth)  # one-pole low-pass: softer noise
        out.append(last * volume * envelope(t, length, attack, release))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def silence(length):
    return [0.0] * int(RATE * length)


def ambient(length=4.0):
    # Wind (slow filtered noise swelling) and a few soft bird chirps; the
    # start and end match, so it loops without a click.
    rng = random.Random(3)
    wind = noise(length, 0.12, smooth=0.97, attack=0.5, release=0.5, rng=rng)
    n = len(wind)
    for i in range(n):
        wind[i] *= 0.6 + 0.4 * math.sin(2 * math.pi * i / n)
    out = list(wind)
    for start in (0.8, 2.3, 2.45, 4.1):
        chirp = tone(2600, 3400, 0.09, 0.08)
        at = int(start * RATE)
        for i, v in enumerate(chirp):
            if at + i < n:
                out[at + i] += v
    return out


CLIPS = {
    "click": lambda: tone(900, 600, 0.05, 0.4, release=0.03),
    "coin": lambda: concat(tone(988, 988, 0.07, 0.35, "square", release=0.02), tone(1319, 1319, 0.18, 0.35, "square")),
    "bite": lambda: mix(noise(0.12, 0.6, smooth=0.5), tone(220, 90, 0.12, 0.5)),
    "hit": lambda: mix(noise(0.15, 0.7, smooth=0.3), tone(160, 60, 0.15, 0.6)),
    "hurt": lambda: tone(520, 260, 0.25, 0.4, "triangle"),
    "eat": lambda: concat(noise(0.07, 0.4, smooth=0.6), silence(0.05), noise(0.07, 0.4, smooth=0.6), silence(0.05),
                          noise(0.07, 0.4, smooth=0.6)),
    "drink": lambda: concat(tone(400, 900, 0.09, 0.35), silence(0.06), tone(420, 950, 0.09, 0.35), silence(0.06),
                            tone(440, 1000, 0.09, 0.35)),
    "level_up": lambda: concat(*(tone(f, f, 0.12, 0.35, "triangle", release=0.04) for f in (523, 659, 784)),
                               tone(1047, 1047, 0.4, 0.35, "triangle")),
    "step": lambda: noise(0.06, 0.3, smooth=0.8),
    "jump": lambda: tone(300, 700, 0.15, 0.35, "triangle"),
    "death": lambda: tone(400, 80, 0.7, 0.4, "triangle", release=0.3),
    "ambient_meadow": ambient,
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "audio")
    os.makedirs(folder, exist_ok=True)
    for name, make in CLIPS.items():
        write(os.path.join(folder, name + ".wav"), make())
    print(f"make_sounds: wrote {len(CLIPS)} clips into {os.path.normpath(folder)}")


if __name__ == "__main__":
    main()
