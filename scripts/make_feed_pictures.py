#!/usr/bin/env python3
"""Draws the pictures of the bundled promotion feed (content/feed/) as small
PNG files: three pop-up promotions and three icons, each a sky-to-grass
landscape with a coloured sun and a rounded frame. Standard library only, so
the pictures can be redrawn anywhere: python3 scripts/make_feed_pictures.py
"""

import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "feed")

SKY = (0x6E, 0xC6, 0xFF)
HORIZON = (0xCD, 0xEB, 0xFF)
GRASS = (0x7F, 0xB2, 0x41)
DARK_GRASS = (0x5A, 0x8F, 0x2E)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def png(width, height, pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)
    )

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def landscape(width, height, sun, radius_frac):
    horizon = int(height * 0.62)
    cx, cy, r = int(width * 0.7), int(height * 0.3), max(2, int(height * radius_frac))
    corner = max(2, height // 8)

    def pixel(x, y):
        # Rounded corners are transparent.
        dx = max(corner - x, x - (width - 1 - corner), 0)
        dy = max(corner - y, y - (height - 1 - corner), 0)
        if dx * dx + dy * dy > corner * corner:
            return (0, 0, 0, 0)
        if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
            return sun + (255,)
        if y < horizon:
            return mix(SKY, HORIZON, y / horizon) + (255,)
        hill = (x // max(1, width // 6)) % 2
        return (DARK_GRASS if hill and y > horizon + (height - horizon) // 3 else GRASS) + (255,)

    return png(width, height, pixel)


PICTURES = {
    "promo/lake_run.png": (96, 54, (0xFF, 0xD2, 0x4A), 0.14),
    "promo/hawk_sky.png": (96, 54, (0xFF, 0x8A, 0x3D), 0.12),
    "promo/deer_valley.png": (96, 54, (0xFF, 0xF1, 0xA8), 0.16),
    "icons/fox_den.png": (32, 32, (0xE8, 0x6A, 0x2C), 0.2),
    "icons/owl_night.png": (32, 32, (0xF4, 0xF1, 0xDE), 0.2),
    "icons/bear_cave.png": (32, 32, (0xA6, 0x7C, 0x52), 0.22),
}


def main():
    for name, (w, h, sun, radius) in PICTURES.items():
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(landscape(w, h, sun, radius))
        print(path)


if __name__ == "__main__":
    main()
