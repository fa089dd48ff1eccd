"""The open map of the game scene: terrain, water, props, the animals and
their companions, creatures, spawners and the camera.

The story (story.py) places its quests on this map and names these objects,
so the names below are shared by both and by the selection screen:

    ANIMALS, animal_info(i)       the playable animals and their scene paths
    MAP_SIZE, height(x, z), is_water(x, z), slope(x, z), WATER_LEVEL
    SITES                         named places for quests
    ENEMY_TEMPLATES               creature name -> template name
    AGGRESSIVE, PASSIVE, INSECTS, BIG_CATS   creature names by kind
    EATABLE_PLANTS, SPAWN_SYSTEM, PET, PET_TEMPLATE, START
"""

import random

import world_animals
import world_creatures
import world_ground
import world_props

ANIMALS = world_animals.ANIMALS
animal_info = world_animals.animal_info
PET = world_animals.PET
PET_TEMPLATE = world_animals.PET_TEMPLATE

MAP_SIZE = world_ground.SIZE  # the map is MAP_SIZE x MAP_SIZE world units centred on the origin
WATER_LEVEL = world_ground.WATER_LEVEL
height = world_ground.height
is_water = world_ground.is_water
slope = world_ground.slope

# Named places for quests: {"name", "x", "z", "y" (ground height), "radius", "kind"}.
SITES = world_ground.MAP["sites"]
START = (SITES[0]["x"], SITES[0]["z"])  # Home Meadow: where the animals wait before a quest places them

ENEMY_TEMPLATES = world_creatures.ENEMY_TEMPLATES
AGGRESSIVE = world_creatures.AGGRESSIVE
PASSIVE = world_creatures.PASSIVE
INSECTS = world_creatures.INSECTS
BIG_CATS = world_creatures.BIG_CATS
EATABLE_PLANTS = world_props.EATABLE_PLANTS
SPAWN_SYSTEM = world_props.SPAWN_SYSTEM


def templates():
    """content/templates/NAME.json the map needs: file stem -> template."""
    out = world_creatures.templates()
    out[PET_TEMPLATE] = world_animals.pet_template()
    out["Roar"] = world_animals.roar_template()
    return out


def objects():
    """Root objects of the map, in scene order."""
    rng = random.Random(world_props.SEED)
    trees, rocks, taken = world_props.trees_and_rocks(rng)
    sx, sz = START
    return ([{"name": "Minimap", "components": [{"type": "MinimapController"}]},
             world_props.terrain(), world_props.water(), world_props.walls(),
             {"name": "Trees", "children": trees}, {"name": "Rocks", "children": rocks},
             world_props.plants(rng, taken), world_props.carcasses(rng, taken)] +
            world_animals.objects(START, height) +
            [world_props.spawn_system(START)] + world_props.creature_groups(rng) +
            [{"name": "TutorialCameraPath", "active": False,
              "transform": {"position": [sx, round(height(sx, sz) + 6, 2), sz - 12]}},
             {"name": "TutorialSpot", "transform": {"position": [sx, round(height(sx, sz), 2), sz + 5]}},
             {"name": "Camera", "tag": "MainCamera",
              "transform": {"position": [sx, round(height(sx, sz) + 4, 2), sz - 8], "rotation": [15, 0, 0]},
              "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 400}}]},
             {"name": "AdReload", "components": [{"type": "LoadRewarded"}]}])
