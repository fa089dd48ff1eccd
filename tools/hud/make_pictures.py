#!/usr/bin/env python3
"""Draws the small pictures of the game scene's interface that are plain
shapes: the tutorial's pointer ("hand", an arrow bobbing over the control a
step introduces). Writes content/textures/NAME.png (RGBA, standard library only).

    tools/hud/make_pictures.py
"""

import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent.parent / "content" / "textures"


def png(width, height, pixels, channels=4):
    """PNG bytes of 8-bit RGBA (channels 4) or RGB (3) pixels, rows top first."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    stride = width * channels
    rows = b"".join(b"\x00" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))
    colour = 6 if channels == 4 else 2
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def arrow_distance(x, y):
    """Signed distance (negative inside) to a fat arrow pointing down, in a 0..1 square."""
    # Shaft: a rounded box; head: a triangle with its tip at the bottom.
    sx = abs(x - 0.5) - 0.13
    sy = abs(y - 0.3) - 0.2
    shaft = math.hypot(max(sx, 0), max(sy, 0)) + min(max(sx, sy), 0) - 0.04
    # Triangle (0.14, 0.5) (0.86, 0.5) (0.5, 0.92) by its three edges.
    edges = [((0.14, 0.5), (0.86, 0.5)), ((0.86, 0.5), (0.5, 0.92)), ((0.5, 0.92), (0.14, 0.5))]
    inside = max(((by - ay) * (x - ax) - (bx - ax) * (y - ay)) / math.hypot(bx - ax, by - ay)
                 for (ax, ay), (bx, by) in edges)
    return min(shaft, inside - 0.03)


def hand(size=128):
    px = []
    for j in range(size):
        for i in range(size):
            d = arrow_distance((i + 0.5) / size, (j + 0.5) / size) * size
            if d < -5:
                c, a = (255, 180, 0), 255          # gold inside
            elif d < 0:
                c, a = (255, 255, 255), 255        # white rim
            elif d < 4:
                c, a = (0, 0, 0), int(90 * (1 - d / 4))  # soft dark edge
            else:
                c, a = (0, 0, 0), 0
            px += [*c, a]
    return size, size, px


def main():
    w, h, px = hand()
    (OUT / "hand.png").write_bytes(png(w, h, px))


if __name__ == "__main__":
    main()
