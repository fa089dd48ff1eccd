"""The ground of the open map as the terrain tool made it (tools/terrain/):
the height map the engine loads, and the water, sites and features beside it.
Heights here are sampled exactly as the engine's Terrain samples them, so an
object placed at height(x, z) stands on the ground the game shows."""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
TERRAIN_TOOL = HERE.parent / "terrain"
sys.path.insert(0, str(TERRAIN_TOOL))

import heightmap_png  # noqa: E402  (the terrain tool's reader)

MAP = json.loads((TERRAIN_TOOL / "map.json").read_text())
_W, _H, _SAMPLES = heightmap_png.read(HERE.parent.parent / "content" / "textures" / (MAP["picture"] + ".png"))
SIZE = MAP["size"]
HALF = SIZE / 2.0
WATER_LEVEL = MAP["waterLevel"]
_SCALE = MAP["heightScale"] / 65535.0


def _at(i, j):
    return _SAMPLES[j * _W + i] * _SCALE


def height(x, z):
    """Ground height at world (x, z): bilinear between samples, the edge beyond the map."""
    gx = min(max(x + HALF, 0.0), SIZE) / SIZE * (_W - 1)
    gz = min(max(z + HALF, 0.0), SIZE) / SIZE * (_H - 1)
    i, j = min(int(gx), _W - 2), min(int(gz), _H - 2)
    u, v = gx - i, gz - j
    return ((_at(i, j) * (1 - u) + _at(i + 1, j) * u) * (1 - v) +
            (_at(i, j + 1) * (1 - u) + _at(i + 1, j + 1) * u) * v)


def slope(x, z, step=1.5):
    """Rise over run around (x, z): 0 flat, 1 is 45 degrees."""
    return max(abs(height(x + step, z) - height(x - step, z)), abs(height(x, z + step) - height(x, z - step))) / (2 * step)


def is_water(x, z):
    """True where the ground lies under the surface of the lake or a river."""
    return height(x, z) < WATER_LEVEL


def inside(x, z, margin=0.0):
    """Within the walkable part of the map (inside the walls), `margin` further in."""
    return max(abs(x), abs(z)) < HALF - MAP["wallInset"] - margin
