#!/usr/bin/env python3
"""Draws the menus' sound toggle pictures (content/textures/sound_on.png and
sound_off.png): a white speaker on a coloured button face, with sound waves
when the sound is on and a cross when it is off. Standard library only:
python3 scripts/make_menu_icons.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")
WIDTH, HEIGHT = 110, 72
ON = (0x3F, 0xB9, 0x50)
OFF = (0x5B, 0x67, 0x75)
WHITE = (0xFF, 0xFF, 0xFF)


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def speaker(x, y):
    cy = HEIGHT / 2
    if 30 <= x <= 42 and abs(y - cy) <= 8:
        return True
    if 42 <= x <= 58:
        half = 8 + (x - 42) * (14 / 16)
        return abs(y - cy) <= half
    return False


def waves(x, y):
    dx, dy = x - 58, y - HEIGHT / 2
    r = math.hypot(dx, dy)
    if dx <= 0 or abs(math.atan2(dy, dx)) > math.radians(50):
        return False
    return 11 <= r <= 15 or 21 <= r <= 25


def cross(x, y):
    def near(ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (ax + t * vx), y - (ay + t * vy)) <= 2.6
    return near(66, 24, 88, 48) or near(66, 48, 88, 24)


def icon(face, mark):
    def pixel(x, y):
        return (WHITE if speaker(x, y) or mark(x, y) else face) + (255,)
    return png(WIDTH, HEIGHT, pixel)


if __name__ == "__main__":
    for name, face, mark in (("sound_on.png", ON, waves), ("sound_off.png", OFF, cross)):
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(icon(face, mark))
