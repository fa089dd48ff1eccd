#!/usr/bin/env python3
"""Makes the open map's ground from a seed: rolling hills, a lake fed by two
rivers, flat-ish places for quests and a ridge around the edge that keeps the
animals in.

Writes
    content/textures/WildTerrain.png   16-bit grey height map (TerrainHeightMap)
    tools/terrain/map.json             what the game scene's generator needs to
                                       know about it: size, water level, lake,
                                       rivers, the named places, the water tiles

    tools/terrain/make_terrain.py            # rewrite both
    tools/terrain/make_terrain.py --check    # fail if the committed files differ

The map is SIZE x SIZE world units centred on the origin. Pixel (i, j) of the
picture is the sample i along +x and j along +z from the corner (-SIZE/2,
-SIZE/2); the engine reads it the same way (platform/content/terrain_height_map.h).
"""

import argparse
import json
import math
import pathlib
import random
import sys

import heightmap_png

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
PICTURE = ROOT / "content" / "textures" / "WildTerrain.png"
MAP_JSON = HERE / "map.json"

SEED = 17
SIZE = 400.0          # world units along x and z
RES = 129             # samples per side
HEIGHT_SCALE = 40.0   # world height of the sample value 65535
WATER_LEVEL = 5.0     # the surface of the lake and the rivers
PLAIN = 7.0           # height of the open land around the start
RIDGE_WIDTH = 42.0    # the edge ridge rises over this many units
WALL_INSET = 14.0     # invisible walls this far inside the edge stop anyone who climbs the ridge
TILE = 4.0            # water volumes are laid on a grid of this size

HALF = SIZE / 2.0
CELL = SIZE / (RES - 1)


def smoothstep(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


class Noise:
    """Value noise on an integer lattice, smoothly interpolated; seeded."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.perm = list(range(256))
        rng.shuffle(self.perm)
        self.values = [rng.random() * 2.0 - 1.0 for _ in range(256)]

    def lattice(self, i, j):
        return self.values[self.perm[(self.perm[i & 255] + j) & 255]]

    def __call__(self, x, z):
        i, j = math.floor(x), math.floor(z)
        u, v = x - i, z - j
        u, v = u * u * (3 - 2 * u), v * v * (3 - 2 * v)
        a = self.lattice(i, j) + (self.lattice(i + 1, j) - self.lattice(i, j)) * u
        b = self.lattice(i, j + 1) + (self.lattice(i + 1, j + 1) - self.lattice(i, j + 1)) * u
        return a + (b - a) * v

    def fbm(self, x, z, octaves=3):
        total, amp, freq, norm = 0.0, 1.0, 1.0, 0.0
        for _ in range(octaves):
            total += self(x * freq, z * freq) * amp
            norm += amp
            amp *= 0.5
            freq *= 2.03
        return total / norm


def segment_distance(px, pz, ax, az, bx, bz):
    dx, dz = bx - ax, bz - az
    t = ((px - ax) * dx + (pz - az) * dz) / (dx * dx + dz * dz)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(px - (ax + dx * t), pz - (az + dz * t))


class Layout:
    """Where the big features go, drawn from the seed."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.noise = Noise(seed)
        angle = rng.uniform(0.0, 2.0 * math.pi)
        dist = rng.uniform(85.0, 100.0)
        self.lake = {"x": round(math.cos(angle) * dist, 2), "z": round(math.sin(angle) * dist, 2),
                     "radius": round(rng.uniform(36.0, 42.0), 2),
                     "wobble": [round(rng.uniform(0.0, 2 * math.pi), 3) for _ in range(2)]}
        # Two rivers run from the ridge to the lake, from directions away from it.
        self.rivers = []
        for k, turn in enumerate((2.3, -2.1)):
            a = angle + turn + rng.uniform(-0.25, 0.25)
            sx, sz = math.cos(a) * (HALF - 25.0), math.sin(a) * (HALF - 25.0)
            self.rivers.append(self._meander(rng, sx, sz, self.lake["x"], self.lake["z"]))
        # Hills away from the start, the lake and the rivers.
        self.hills = []
        while len(self.hills) < 6:
            x, z = rng.uniform(-140, 140), rng.uniform(-140, 140)
            if math.hypot(x, z) < 60 or self.lake_distance(x, z) < 30 or self.river_distance(x, z) < 45:
                continue
            if any(math.hypot(x - h["x"], z - h["z"]) < 60 for h in self.hills):
                continue
            self.hills.append({"x": round(x, 2), "z": round(z, 2), "height": round(rng.uniform(7.0, 13.0), 2),
                               "radius": round(rng.uniform(22.0, 32.0), 2)})

    @staticmethod
    def _meander(rng, sx, sz, ex, ez):
        length = math.hypot(ex - sx, ez - sz)
        nx, nz = -(ez - sz) / length, (ex - sx) / length  # across the river
        phase, amp = rng.uniform(0, 2 * math.pi), rng.uniform(10.0, 16.0)
        points = []
        steps = 24
        for s in range(steps + 1):
            t = s / steps
            side = math.sin(t * math.pi * 2.2 + phase) * amp * math.sin(t * math.pi)
            points.append([round(sx + (ex - sx) * t + nx * side, 2), round(sz + (ez - sz) * t + nz * side, 2)])
        return points

    def lake_radius(self, x, z):
        lk = self.lake
        a = math.atan2(z - lk["z"], x - lk["x"])
        w0, w1 = lk["wobble"]
        return lk["radius"] * (1.0 + 0.14 * math.sin(3 * a + w0) + 0.07 * math.sin(5 * a + w1))

    def lake_distance(self, x, z):
        """Distance outside the lake's edge (negative inside)."""
        return math.hypot(x - self.lake["x"], z - self.lake["z"]) - self.lake_radius(x, z)

    def river_distance(self, x, z):
        best = 1e9
        for river in self.rivers:
            for (ax, az), (bx, bz) in zip(river, river[1:]):
                best = min(best, segment_distance(x, z, ax, az, bx, bz))
        return best

    def land(self, x, z):
        """The ground before water and quest places are cut in."""
        h = PLAIN + 2.2 * self.noise.fbm(x / 55.0 + 7.3, z / 55.0 - 3.1)
        for hill in self.hills:
            d2 = (x - hill["x"]) ** 2 + (z - hill["z"]) ** 2
            h += hill["height"] * math.exp(-d2 / (2.0 * hill["radius"] ** 2))
        # The start: an open meadow around the origin.
        h += (PLAIN - h) * (1.0 - smoothstep(22.0, 45.0, math.hypot(x, z)))
        # The edge: a ridge that steepens into cliffs.
        edge = HALF - max(abs(x), abs(z))
        if edge < RIDGE_WIDTH:
            t = (RIDGE_WIDTH - edge) / RIDGE_WIDTH
            h += 24.0 * t ** 1.8 + 3.0 * t * (self.noise(x / 9.0, z / 9.0) + 1.0)
            # A band of cliffs too steep to climb, just before the walls.
            h += 10.0 * (1.0 - smoothstep(WALL_INSET, WALL_INSET + 12.0, edge))
        return h


def carve(h, lake_d, lake_r, river_d):
    # Lake: a bowl whose floor sinks to 3.5 below the surface; shore over 14 units.
    if lake_d < 14.0:
        depth = 0.6 + 2.9 * min(max(-lake_d / (0.45 * lake_r), 0.0), 1.0) ** 0.7
        bowl = WATER_LEVEL - depth
        h = min(h, bowl + (h - bowl) * smoothstep(0.0, 14.0, lake_d) if lake_d > 0 else bowl)
    # River: a bed 1.8 below the surface, 7 wide, with sloping banks.
    if river_d < 12.0:
        bed = WATER_LEVEL - 1.8
        h = min(h, bed + (h - bed) * smoothstep(3.5, 12.0, river_d))
    return h


def river_distances(layout, reach=13.0):
    """Distance to the nearest river at every sample, exact within `reach`
    (beyond it the carving does not care): each segment stamps the samples near it."""
    far = 1e9
    dist = [far] * (RES * RES)
    for river in layout.rivers:
        for (ax, az), (bx, bz) in zip(river, river[1:]):
            i0 = max(int((min(ax, bx) - reach + HALF) / CELL), 0)
            i1 = min(int((max(ax, bx) + reach + HALF) / CELL) + 1, RES - 1)
            j0 = max(int((min(az, bz) - reach + HALF) / CELL), 0)
            j1 = min(int((max(az, bz) + reach + HALF) / CELL) + 1, RES - 1)
            for j in range(j0, j1 + 1):
                z = -HALF + j * CELL
                for i in range(i0, i1 + 1):
                    d = segment_distance(-HALF + i * CELL, z, ax, az, bx, bz)
                    if d < dist[j * RES + i]:
                        dist[j * RES + i] = d
    return dist


def place_sites(layout, rng, ground):
    """At least twelve named places for quests, each kind where it belongs."""
    wanted = [
        ("Home Meadow", "meadow"), ("Clover Field", "meadow"), ("Sunny Meadow", "meadow"),
        ("Blue Lake Shore", "lakeshore"), ("Misty Shore", "lakeshore"),
        ("Reed Bank", "riverbank"), ("Willow Bend", "riverbank"),
        ("Old Pine Wood", "forest"), ("Fern Hollow", "forest"),
        ("Grey Stones", "rocks"), ("Eagle Rocks", "rocks"),
        ("Bear Den", "den"), ("Fox Hole", "den"),
        ("Windy Plain", "plain"), ("Long Grass Plain", "plain"),
    ]
    radius = {"meadow": 16.0, "lakeshore": 10.0, "riverbank": 9.0, "forest": 18.0, "rocks": 12.0, "den": 10.0,
              "plain": 20.0}
    sites = [{"name": "Home Meadow", "x": 0.0, "z": 0.0, "radius": 16.0, "kind": "meadow"}]

    def fits(name, kind, x, z):
        r = radius[kind]
        if max(abs(x), abs(z)) > HALF - RIDGE_WIDTH - r:
            return False
        if any(math.hypot(x - s["x"], z - s["z"]) < s["radius"] + r + 18.0 for s in sites):
            return False
        lake_d, river_d = layout.lake_distance(x, z), layout.river_distance(x, z)
        water = min(lake_d, river_d)
        if kind == "lakeshore":
            return 6.0 + r * 0.5 < lake_d < 14.0 + r and river_d > 20.0
        if kind == "riverbank":
            return 7.0 + r * 0.5 < river_d < 13.0 + r and lake_d > 25.0
        if water < r + 14.0:
            return False
        slope = max(abs(ground(x + 4, z) - ground(x - 4, z)), abs(ground(x, z + 4) - ground(x, z - 4))) / 8.0
        if kind == "den":  # at the foot of a hill or the ridge
            return 0.12 < slope < 0.5
        return slope < 0.12

    for name, kind in wanted[1:]:
        for _ in range(4000):
            x, z = round(rng.uniform(-150, 150), 1), round(rng.uniform(-150, 150), 1)
            if fits(name, kind, x, z):
                sites.append({"name": name, "x": x, "z": z, "radius": radius[kind], "kind": kind})
                break
        else:
            raise SystemExit(f"make_terrain: no place for {name} ({kind}) with seed {SEED}")
    return sites


def generate(seed=SEED):
    layout = Layout(seed)
    rng = random.Random(seed * 7919 + 1)

    def raw(x, z):
        return carve(layout.land(x, z), layout.lake_distance(x, z), layout.lake_radius(x, z),
                     layout.river_distance(x, z))

    sites = place_sites(layout, rng, raw)
    flat = [s for s in sites if s["kind"] in ("meadow", "plain", "forest", "lakeshore", "riverbank")]
    centre = {s["name"]: raw(s["x"], s["z"]) for s in flat}

    def final(x, z, river_d):
        h = layout.land(x, z)
        # Quest places are flat-ish: pulled most of the way to their centre's height.
        for s in flat:
            d = math.hypot(x - s["x"], z - s["z"])
            if d < s["radius"] * 1.8:
                h += (max(centre[s["name"]], WATER_LEVEL + 0.8) - h) * 0.8 * (1.0 - smoothstep(s["radius"], s["radius"] * 1.8, d))
        return carve(h, layout.lake_distance(x, z), layout.lake_radius(x, z), river_d)

    rivers = river_distances(layout)
    samples = []
    for j in range(RES):
        z = -HALF + j * CELL
        for i in range(RES):
            x = -HALF + i * CELL
            v = int(round(min(max(final(x, z, rivers[j * RES + i]), 0.0), HEIGHT_SCALE) / HEIGHT_SCALE * 65535.0))
            samples.append(v)
    heights = [v * HEIGHT_SCALE / 65535.0 for v in samples]
    for s in sites:
        s["y"] = round(sample(heights, s["x"], s["z"]), 2)
    info = {
        "seed": seed, "size": SIZE, "resolution": RES, "heightScale": HEIGHT_SCALE, "waterLevel": WATER_LEVEL,
        "ridgeWidth": RIDGE_WIDTH, "wallInset": WALL_INSET,
        "picture": PICTURE.stem,
        "lake": {"x": layout.lake["x"], "z": layout.lake["z"], "radius": layout.lake["radius"]},
        "rivers": layout.rivers,
        "hills": layout.hills,
        "sites": sites,
        "water": water_tiles(heights),
    }
    return samples, info


def sample(heights, x, z):
    """Bilinear height at world (x, z), as the engine's Terrain samples it."""
    gx = min(max(x + HALF, 0.0), SIZE) / SIZE * (RES - 1)
    gz = min(max(z + HALF, 0.0), SIZE) / SIZE * (RES - 1)
    i, j = min(int(gx), RES - 2), min(int(gz), RES - 2)
    u, v = gx - i, gz - j
    h00, h10 = heights[j * RES + i], heights[j * RES + i + 1]
    h01, h11 = heights[(j + 1) * RES + i], heights[(j + 1) * RES + i + 1]
    return (h00 * (1 - u) + h10 * u) * (1 - v) + (h01 * (1 - u) + h11 * u) * v


def water_tiles(heights):
    """Axis-aligned water volumes covering the lake and the rivers, merged
    along x into runs, never overlapping. The front end draws a volume's top
    as the surface only when the ground at the volume's middle lies under
    it, so every run, tile or half tile here has a wet middle; where a tile's
    middle is dry but its corners are wet (the shore), its wet quarters are
    laid instead."""
    n = int(SIZE / TILE)

    def wet_middle(x, z):
        return sample(heights, x, z) < WATER_LEVEL - 0.35

    def touches(a, b):  # any corner or the middle of tile (a, b) under the surface
        x0, z0 = -HALF + a * TILE, -HALF + b * TILE
        return any(sample(heights, x0 + dx * TILE, z0 + dz * TILE) < WATER_LEVEL
                   for dx, dz in ((0, 0), (1, 0), (0, 1), (1, 1), (0.5, 0.5)))

    runs = []
    for b in range(n):
        z0 = -HALF + b * TILE
        a = 0
        while a < n:
            if not touches(a, b):
                a += 1
                continue
            start = a
            while a < n and touches(a, b):
                a += 1
            if wet_middle(-HALF + (start + a) * 0.5 * TILE, z0 + TILE / 2):
                runs.append([round(-HALF + start * TILE, 2), round(z0, 2), round((a - start) * TILE, 2), TILE])
                continue
            for k in range(start, a):
                x0 = -HALF + k * TILE
                if wet_middle(x0 + TILE / 2, z0 + TILE / 2):
                    runs.append([round(x0, 2), round(z0, 2), TILE, TILE])
                    continue
                half = TILE / 2
                for qx, qz in ((0, 0), (1, 0), (0, 1), (1, 1)):
                    if wet_middle(x0 + (qx + 0.5) * half, z0 + (qz + 0.5) * half):
                        runs.append([round(x0 + qx * half, 2), round(z0 + qz * half, 2), half, half])
    return runs  # [x, z, width along x, depth along z] from the low corner


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = parser.parse_args()
    samples, info = generate()
    text = json.dumps(info, indent=1) + "\n"
    if args.check:
        problems = []
        if not MAP_JSON.is_file() or MAP_JSON.read_text() != text:
            problems.append(str(MAP_JSON))
        committed = heightmap_png.read(PICTURE) if PICTURE.is_file() else None
        if committed != (RES, RES, samples):
            problems.append(str(PICTURE))
        for p in problems:
            print(f"{p} is not what tools/terrain/make_terrain.py makes; run it and commit the result", file=sys.stderr)
        return 1 if problems else 0
    PICTURE.write_bytes(heightmap_png.write(RES, RES, samples))
    MAP_JSON.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
