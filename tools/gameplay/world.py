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
    HUD                           QuestManager field -> its widget in hud.json
    site(name), ground_point(x, z), points_around(site, count, radius), creature(kind, number, x, z)
                                  helpers for placing quest objects on the ground
"""

import math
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


# The quest controller's interface fields and the widgets of hud.json they
# name (a story may take them all: fields.update(world.HUD)).
HUD = {
    "mapPnl": "Canvas/MapPanel", "GameBtns": "Canvas/Controls/GameBtns", "pauseBtn": "Canvas/Pause",
    "CurrentScore": "Canvas/CurrentScore", "PlayerIcon": "Canvas/PlayerIcon", "TargetPnl": "Canvas/TargetPanel",
    "TargetText": "Canvas/TargetPanel/Progress", "InstructionPanel": "Canvas/InstructionPanel",
    "InstructionalDiscription": "Canvas/InstructionPanel/Text", "InsMessage": "Canvas/InsMessage",
    "LevelMsg": "Canvas/LevelMsg", "SuccessPanel": "Canvas/SuccessPanel", "scoreOnSuccess": "Canvas/SuccessPanel/Score",
    "DblRwrd": "Canvas/SuccessPanel/Double", "QuestEndPanel": "Canvas/QuestEndPanel",
    "FailurePanel": "Canvas/FailurePanel", "scoreOnFail": "Canvas/FailurePanel/Score",
    "RevivePanel": "Canvas/RevivePanel", "pausePanel": "Canvas/PausePanel", "TutorialPnl": "Canvas/TutorialPanel",
    "ClanBtn": "Canvas/Controls/GameBtns/ClanBtn", "PetBtn": "Canvas/Controls/GameBtns/PetBtn",
    "FireBallAttackBtn": "Canvas/Controls/GameBtns/FireBall", "EnergyBallAttackBtn": "Canvas/Controls/GameBtns/EnergyBall",
    "AttacksLeft": ["Canvas/Controls/GameBtns/FireBall/Left", "Canvas/Controls/GameBtns/EnergyBall/Left"],
    "AtkWatchVideoPnl": "Canvas/AtkWatchVideoPnl", "dialogPnl": "Canvas/Dialog",
    "dialogueText": ["Canvas/Dialog/Line0", "Canvas/Dialog/Line1"], "mapScript": "Minimap",
    "EatablePlants": EATABLE_PLANTS, "Pet": PET,
}


def site(name):
    """The site of that name."""
    return next(s for s in SITES if s["name"] == name)


def ground_point(x, z, lift=0.0, origin=(0.0, 0.0, 0.0)):
    """[x, y, z] on the ground at (x, z), `lift` above it, relative to a parent at `origin`."""
    return [round(x - origin[0], 2), round(height(x, z) + lift - origin[1], 2), round(z - origin[2], 2)]


def points_around(place, count, radius, turn=0.0):
    """`count` dry points on a circle of `radius` round a site (or any {"x", "z"}),
    evenly spread from angle `turn` (degrees); a point that falls in water or
    outside the walls is pulled in towards the middle until it is dry."""
    out = []
    for k in range(count):
        a = math.radians(turn + 360.0 * k / count)
        for r in (radius, radius * 0.75, radius * 0.5, radius * 0.25, 0.0):
            x, z = place["x"] + math.cos(a) * r, place["z"] + math.sin(a) * r
            if not is_water(x, z) and world_ground.inside(x, z, 2.0):
                break
        out.append((round(x, 2), round(z, 2)))
    return out


def creature(kind, number, x, z, origin=(0.0, 0.0, 0.0), active=True):
    """A placed creature of ENEMY_TEMPLATES named "<kind> <number>" (kills match
    the name), standing on the ground at (x, z); position relative to `origin`."""
    return {"name": f"{kind} {number}", "template": ENEMY_TEMPLATES[kind], "active": active,
            "transform": {"position": ground_point(x, z, 0.1, origin)}}


def templates():
    """content/templates/NAME.json the map needs: file stem -> template."""
    out = world_creatures.templates()
    out[PET_TEMPLATE] = world_animals.pet_template()
    return out


def _paths(objs, prefix=""):
    for o in objs:
        path = prefix + o["name"]
        yield path
        yield from _paths(o.get("children", []), path + "/")


def _check(objs):
    """Every name this module hands the stories stands for an object of the map."""
    have = set(_paths(objs))
    named = [SPAWN_SYSTEM, EATABLE_PLANTS, PET, HUD["mapScript"]]
    for i in range(len(ANIMALS)):
        info = animal_info(i)
        named += [info["Player"], info["Mate"], info["Kid"], info["MainCam"], *info["Companions"], *info["PlayerSkin"],
                  *info["Hats"]]
    missing = [n for n in named if n not in have]
    if missing:
        raise SystemExit(f"world.py: the map has no object {', '.join(missing)}")
    if len(SITES) < 12 or any(is_water(s["x"], s["z"]) for s in SITES):
        raise SystemExit("world.py: the map needs twelve sites or more, none in the water")
    return objs


def objects():
    """Root objects of the map, in scene order."""
    rng = random.Random(world_props.SEED)
    trees, rocks, taken = world_props.trees_and_rocks(rng)
    sx, sz = START
    objs = ([{"name": "Minimap", "components": [{"type": "MinimapController"}]},
             world_props.terrain(), world_props.water(), world_props.walls(),
             {"name": "Trees", "children": trees}, {"name": "Rocks", "children": rocks},
             world_props.plants(rng, taken), world_props.carcasses(rng, taken),
             world_props.flowers(random.Random(world_props.SEED + 1), taken)] +
            world_animals.objects(START, height) +
            [world_props.spawn_system(START)] + world_props.creature_groups(rng) +
            [{"name": "TutorialCameraPath", "active": False,
              "transform": {"position": [sx, round(height(sx, sz) + 6, 2), sz - 12]}},
             # The first animal's intro spot: in front of its camera, which waits behind its start.
             {"name": "TutorialSpot", "transform": {"position": [sx - 3, round(height(sx - 3, sz + 1), 2), sz + 1]}},
             {"name": "Camera", "tag": "MainCamera",
              "transform": {"position": [sx, round(height(sx, sz) + 4, 2), sz - 8], "rotation": [15, 0, 0]},
              "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 400}}]},
             {"name": "AdReload", "components": [{"type": "LoadRewarded"}]}])
    return _check(objs)
