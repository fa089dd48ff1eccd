#!/usr/bin/env python3
"""Renders the portraits of the three animals for the game screen's corner
(content/textures/WolfIcon.png, DeerIcon.png, BearIcon.png): each model is
drawn by the game's own front end off screen, looking at its face, and the
middle of the picture is cut out and scaled down.

    tools/hud/make_portraits.py [--wildkin build/dev/wildkin]
"""

import argparse
import json
import os
import pathlib
import struct
import subprocess
import tempfile
import zlib

import make_pictures

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "content" / "textures"
ANIMALS = {"Wolf": ("wolf", 1.05, 0.8), "Deer": ("deer", 1.5, 0.75), "Bear": ("bear", 1.15, 1.5)}  # model, head height, head z
SIZE = 128


def read_png(path):
    """(width, height, channels, rows) of an 8-bit RGB or RGBA PNG."""
    data = path.read_bytes()
    at, idat = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert depth == 8 and colour in (2, 6), "an 8-bit RGB or RGBA picture"
    n = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * n, [], bytearray(width * n)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for k in range(stride):
            a = line[k - n] if k >= n else 0
            b, c = prev[k], prev[k - n] if k >= n else 0
            if f == 1:
                line[k] = (line[k] + a) & 255
            elif f == 2:
                line[k] = (line[k] + b) & 255
            elif f == 3:
                line[k] = (line[k] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[k] = (line[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, n, rows


def crop(shot, out):
    """The middle square of the shot, averaged down to SIZE x SIZE."""
    w, h, n, rows = read_png(shot)
    side = h * 3 // 4
    x0, y0 = (w - side) // 2, (h - side) // 2
    step = side / SIZE
    px = []
    for j in range(SIZE):
        for i in range(SIZE):
            acc = [0, 0, 0]
            for dy in (0.25, 0.75):
                for dx in (0.25, 0.75):
                    row = rows[y0 + int((j + dy) * step)]
                    k = (x0 + int((i + dx) * step)) * n
                    for c in range(3):
                        acc[c] += row[k + c]
            px += [v // 4 for v in acc]
    out.write_bytes(make_pictures.png(SIZE, SIZE, px, channels=3))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wildkin", default=str(ROOT / "build" / "dev" / "wildkin"))
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", WILDKIN_CONTENT_DIR=str(ROOT / "content"))
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        for name, (mesh, head_y, head_z) in ANIMALS.items():
            scene = {"objects": [
                {"name": name, "transform": {"rotation": [0, 0, 0]},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh}}]},
                {"name": "Eye", "tag": "MainCamera",
                 "transform": {"position": [0.45, head_y + 0.2, head_z + 2.1], "rotation": [5, 192, 0]},
                 "components": [{"type": "Camera", "fields": {"fieldOfView": 30}}]}]}
            (tmp / "Portrait.json").write_text(json.dumps(scene))
            (tmp / "portrait.json").write_text(json.dumps({"name": "portrait", "steps": [
                {"do": "loadScene", "file": str(tmp / "Portrait.json")}, {"do": "wait", "frames": 3}]}))
            shot = tmp / f"{name}.png"
            subprocess.run([args.wildkin, "play", "--scenario", str(tmp / "portrait.json"), "--screenshot", str(shot),
                            "--data-dir", str(tmp / "data")], check=True, env=env, capture_output=True)
            crop(shot, OUT / f"{name}Icon.png")


if __name__ == "__main__":
    main()
