#!/usr/bin/env python3
"""Writes the low-poly models of the open map's creatures and plants
(content/models/NAME.json, format in docs/models.md) from a few numbers per
creature: the four-legged body plan is shared, each creature sets its size,
colours, ears, tail and markings.

    tools/models/make_models.py            # rewrite the models
    tools/models/make_models.py --check    # fail if a committed model differs
"""

import argparse
import json
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent.parent / "content" / "models"


def r(v):
    return [round(x, 3) for x in v]


class Model:
    def __init__(self, description, main):
        self.data = {"description": description, "materials": {"main": main}, "joints": [], "parts": []}

    def joint(self, name, pivot, parent=None):
        j = {"name": name, "pivot": r(pivot)}
        if parent:
            j["parent"] = parent
        self.data["joints"].append(j)

    def part(self, shape, size, offset, joint="body", colour=None, rotation=None):
        p = {"shape": shape, "size": r(size), "offset": r(offset)}
        if rotation:
            p["rotation"] = rotation
        if colour is None or colour == "main":
            p["material"] = "main"
        else:
            p["color"] = colour
        p["joint"] = joint
        self.data["parts"].append(p)


def quadruped(description, main, belly, dark, length, girth, leg, head, snout, ears="cone", ear_size=0.2,
              tail="long", spots=(), spot_colour=None, extras=()):
    """A four-legged animal standing on the origin, facing +z."""
    m = Model(description, main)
    body_y = leg + girth * 0.45
    half = length * 0.5
    head_z = half + head * 0.35
    head_y = body_y + girth * 0.35
    m.joint("body", [0, body_y, 0])
    m.joint("head", [0, head_y - head * 0.2, half])
    for side, x in (("l", 1), ("r", -1)):
        m.joint(f"ear_{side}", [x * head * 0.3, head_y + head * 0.45, head_z], "head")
    legs = {"fl": (1, 1), "fr": (-1, 1), "bl": (1, -1), "br": (-1, -1)}
    lx, lz = girth * 0.3, half * 0.7
    for name, (sx, sz) in legs.items():
        m.joint(f"leg_{name}", [sx * lx, leg, sz * lz])
    m.joint("tail", [0, body_y + girth * 0.1, -half])

    m.part("capsule", [girth, length + girth * 0.3, girth * 1.05], [0, body_y, 0], rotation=[90, 0, 0])
    m.part("sphere", [girth * 0.8, girth * 0.75, length * 0.6], [0, body_y - girth * 0.2, 0.05], colour=belly)
    for sx, sz, size in spots:  # markings over the back and flanks
        m.part("sphere", [size, size * 0.6, size], [sx * girth * 0.45, body_y + girth * 0.25, sz * half],
               colour=spot_colour)
    m.part("box", [head * 0.9, head * 0.85, head], [0, head_y, head_z])
    m.part("box", [head * 0.55, head * 0.45, snout], [0, head_y - head * 0.15, head_z + head * 0.5 + snout * 0.5],
           "head", belly)
    m.part("sphere", [head * 0.2] * 3, [0, head_y - head * 0.05, head_z + head * 0.5 + snout], "head", dark)
    for x in (1, -1):
        m.part("sphere", [head * 0.16] * 3, [x * head * 0.3, head_y + head * 0.18, head_z + head * 0.5], "head", "#1B1B1B")
    for side, x in (("l", 1), ("r", -1)):
        pos = [x * head * 0.3, head_y + head * 0.45 + ear_size * 0.4, head_z]
        if ears == "cone":
            m.part("cone", [ear_size * 0.6, ear_size, ear_size * 0.35], pos, f"ear_{side}")
        elif ears == "round":
            m.part("sphere", [ear_size, ear_size, ear_size * 0.4], pos, f"ear_{side}")
        elif ears == "long":
            m.part("capsule", [ear_size * 0.35, ear_size * 1.6, ear_size * 0.2],
                   [pos[0], pos[1] + ear_size * 0.4, pos[2]], f"ear_{side}")
    for name, (sx, sz) in legs.items():
        m.part("cylinder", [girth * 0.26, leg, girth * 0.26], [sx * lx, leg * 0.5, sz * lz], f"leg_{name}")
        m.part("box", [girth * 0.3, 0.07, girth * 0.36], [sx * lx, 0.035, sz * lz + 0.03], f"leg_{name}", dark)
    if tail == "long":
        m.part("capsule", [girth * 0.2, length * 0.6, girth * 0.2], [0, body_y - girth * 0.2, -half - length * 0.25],
               "tail", rotation=[-120, 0, 0])
        m.part("sphere", [girth * 0.24] * 3, [0, body_y - girth * 0.55, -half - length * 0.45], "tail", dark)
    elif tail == "short":
        m.part("sphere", [girth * 0.3] * 3, [0, body_y + girth * 0.1, -half - girth * 0.1], "tail", belly)
    elif tail == "thick":
        m.part("cone", [girth * 0.8, length * 0.9, girth * 0.5], [0, body_y - girth * 0.15, -half - length * 0.4],
               "tail", rotation=[-90, 0, 0])
    for extra in extras:
        extra(m, head_y, head_z, head, snout)
    return m


def tusks(m, head_y, head_z, head, snout):
    for x in (1, -1):
        m.part("cone", [0.06, 0.2, 0.06], [x * head * 0.25, head_y - head * 0.05, head_z + head * 0.5 + snout * 0.6],
               "head", "#F1E9D2", rotation=[-30, 0, 0])


def horns(m, head_y, head_z, head, snout):
    for x in (1, -1):
        m.part("cone", [0.08, 0.35, 0.08], [x * head * 0.2, head_y + head * 0.6, head_z - head * 0.1], "head",
               "#5E5246", rotation=[-25, 0, 0])


def mane(m, head_y, head_z, head, snout):
    m.part("box", [0.12, 0.22, 0.7], [0, head_y + 0.05, head_z - head * 0.9], "body", "#4A3A28")


def teeth(m, head_y, head_z, head, snout):
    for k in range(4):
        for x in (1, -1):
            m.part("cone", [0.04, 0.08, 0.04], [x * head * 0.26, head_y - head * 0.4, head_z + head * 0.3 + k * snout * 0.22],
                   "head", "#F1E9D2", rotation=[180, 0, 0])


def insect(description, main, stripe, wings, hover, length):
    m = Model(description, main)
    m.joint("body", [0, hover, 0])
    m.joint("head", [0, hover, length * 0.5])
    m.part("sphere", [length * 0.55, length * 0.5, length * 0.7], [0, hover, -length * 0.2])
    if stripe:
        m.part("cylinder", [length * 0.57, length * 0.12, length * 0.57], [0, hover, -length * 0.2], colour=stripe,
               rotation=[90, 0, 0])
    m.part("sphere", [length * 0.35] * 3, [0, hover + 0.02, length * 0.25])
    m.part("sphere", [length * 0.3] * 3, [0, hover + 0.04, length * 0.5], "head", "#2B2B2B")
    for x in (1, -1):
        m.part("sphere", [length * 0.12] * 3, [x * length * 0.1, hover + length * 0.1, length * 0.62], "head", "#C0392B")
    if wings:
        for side, x in (("l", 1), ("r", -1)):
            m.joint(f"wing_{side}", [x * length * 0.15, hover + length * 0.2, length * 0.1])
            m.part("sphere", [length * 0.7, 0.03, length * 0.35], [x * length * 0.5, hover + length * 0.25, 0],
                   f"wing_{side}", "#DCEFFB")
    else:
        legs = {"fl": (1, 0.3), "fr": (-1, 0.3), "bl": (1, -0.4), "br": (-1, -0.4)}
        for name, (sx, sz) in legs.items():
            m.joint(f"leg_{name}", [sx * length * 0.2, hover, sz * length])
            m.part("cylinder", [0.05, hover * 1.4, 0.05], [sx * length * 0.35, hover * 0.5, sz * length], f"leg_{name}",
                   "#2B2B2B", rotation=[0, 0, sx * 35])
    return m


def pine():
    m = Model("pine - a dark conifer of the hills and the woods by the ridge", "#2F6B34")
    m.joint("body", [0, 0, 0])
    m.part("cylinder", [0.35, 2.0, 0.35], [0, 1.0, 0], colour="#6B4A2B")
    for k, (w, y) in enumerate(((2.6, 2.4), (2.1, 3.5), (1.5, 4.5), (0.9, 5.4))):
        m.part("cone", [w, 1.6, w], [0, y, 0], colour=("#2F6B34" if k % 2 == 0 else "#377A3C"))
    return m


def bush():
    m = Model("bush - a berry bush, a herbivore's meal", "#4C9A3F")
    m.joint("body", [0, 0, 0])
    for x, y, z, s in ((0, 0.45, 0, 1.1), (0.35, 0.4, 0.2, 0.8), (-0.35, 0.38, -0.15, 0.85), (0.1, 0.75, -0.2, 0.7)):
        m.part("sphere", [s, s * 0.8, s], [x, y, z])
    for x, y, z in ((0.4, 0.7, 0.35), (-0.3, 0.8, 0.3), (0.05, 1.05, 0.1), (-0.5, 0.5, -0.35), (0.5, 0.45, -0.3)):
        m.part("sphere", [0.16] * 3, [x, y, z], colour="#C8324B")
    return m


def flowers():
    m = Model("flowers - a patch of meadow flowers and grass", "#5FA83A")
    m.joint("body", [0, 0, 0])
    for x, z, h in ((0, 0, 0.35), (0.25, 0.15, 0.28), (-0.2, 0.2, 0.3), (0.1, -0.25, 0.32), (-0.28, -0.12, 0.26)):
        m.part("cone", [0.12, h, 0.12], [x, h / 2, z])
    for (x, z), c in zip(((0.05, 0.05), (0.3, -0.1), (-0.25, 0.05), (0.0, 0.3), (-0.1, -0.3)),
                         ("#F6E05E", "#F28CB1", "#FFFFFF", "#B794F4", "#F6E05E")):
        m.part("sphere", [0.14, 0.08, 0.14], [x, 0.38, z], colour=c)
    return m


def ripples():
    m = Model("ripples - rings on the water around a swimming animal", "#DCEFFB")
    m.joint("body", [0, 0, 0])
    for k, w in enumerate((1.6, 2.4)):
        m.part("cylinder", [w, 0.02, w], [0, 0.05 + k * 0.01, 0], colour="#DCEFFB")
    return m


def heart():
    m = Model("heart - shown over the animal when it finds its mate", "#E5484D")
    m.joint("body", [0, 0, 0])
    for x in (0.13, -0.13):
        m.part("sphere", [0.3, 0.3, 0.15], [x, 0.12, 0])
    m.part("cone", [0.5, 0.35, 0.15], [0, -0.1, 0], rotation=[180, 0, 0])
    return m


def glow_ball(description, core, rim, size):
    m = Model(description, core)
    m.joint("body", [0, 0, 0])
    m.part("sphere", [size * 1.4] * 3, [0, 0, 0], colour=rim)
    m.part("sphere", [size] * 3, [0, 0, 0])
    return m


def models():
    cat_spots = [(sx, sz, 0.16) for sx in (1, -1, 0) for sz in (-0.6, -0.2, 0.2, 0.5)]
    return {
        "cougar": quadruped("cougar - a tawny big cat of the rocks", "#B98B57", "#E8D3B0", "#3B2A1E", 1.4, 0.5, 0.5,
                            0.36, 0.14, ears="round", ear_size=0.14),
        "jaguar": quadruped("jaguar - a heavy spotted big cat of the dens", "#D49A3A", "#F0DDB5", "#2A1E14", 1.45, 0.56,
                            0.46, 0.4, 0.14, ears="round", ear_size=0.14, spots=cat_spots, spot_colour="#3A2A18"),
        "leopard": quadruped("leopard - a slender spotted big cat", "#E0B860", "#F4E6C4", "#2A1E14", 1.35, 0.46, 0.52,
                             0.34, 0.13, ears="round", ear_size=0.13, spots=cat_spots[::2], spot_colour="#4A3420"),
        "boar": quadruped("boar - a bristly wild boar with tusks", "#5E4636", "#7A604C", "#2B201A", 1.1, 0.62, 0.34,
                          0.42, 0.26, ears="cone", ear_size=0.16, tail="short", extras=(tusks,)),
        "hyena": quadruped("hyena - a spotted scavenger with a dark mane", "#A58E68", "#CDBB98", "#2E261C", 1.15, 0.5,
                           0.55, 0.38, 0.2, ears="round", ear_size=0.18, spots=cat_spots[1::3], spot_colour="#5A4630",
                           extras=(mane,)),
        "croc": quadruped("croc - a crocodile of the lake and the rivers", "#4E6B3A", "#A8A57A", "#22301A", 2.2, 0.5,
                          0.18, 0.34, 0.6, ears="none", tail="thick", extras=(teeth,)),
        "hare": quadruped("hare - a long-eared brown hare", "#9C7A55", "#E2D2B8", "#3A2E22", 0.55, 0.32, 0.22, 0.24,
                          0.08, ears="long", ear_size=0.26, tail="short"),
        "goat": quadruped("goat - a wild goat with curved horns", "#CFC6B4", "#ECE6DA", "#4A4238", 0.95, 0.46, 0.5,
                          0.32, 0.16, ears="cone", ear_size=0.15, tail="short", extras=(horns,)),
        "wasp": insect("wasp - a striped wasp that stings", "#F2C14E", "#2B2B2B", True, 1.2, 0.5),
        "beetle": insect("beetle - a shiny beetle of the river banks", "#3E6E8E", None, False, 0.25, 0.6),
        "pine": pine(),
        "bush": bush(),
        "ripples": ripples(),
        "flowers": flowers(),
        "heart": heart(),
        "fireball": glow_ball("fireball - the animals' first magic attack", "#FFD34D", "#F2682A", 0.6),
        "energyball": glow_ball("energyball - the animals' great magic attack", "#E8F7FF", "#4FA8F7", 0.9),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed models instead of writing")
    args = parser.parse_args()
    stale = []
    for name, model in models().items():
        path = OUT / f"{name}.json"
        text = json.dumps(model.data, indent=1) + "\n"
        if args.check:
            if not path.is_file() or path.read_text() != text:
                stale.append(path)
        else:
            path.write_text(text)
    for path in stale:
        print(f"{path} is not what tools/models/make_models.py makes; run it and commit the result", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
