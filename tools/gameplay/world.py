"""The open map of the game scene: terrain, props, the animals and their
companions, creatures and the camera.

The story (story.py) places its quests on this map and names these objects,
so the names below are shared by both and by the selection screen."""

import json

# Index = the number the selection screen saves under "Player"; skins and
# hats in the selection screen's order.
ANIMALS = [
    {"name": "Wolf", "isveg": False, "skins": ["WolfGrey", "WolfSnow", "WolfEmber"], "hats": ["Leaf", "Crown", "Flower"]},
    {"name": "Deer", "isveg": True, "skins": ["DeerFawn", "DeerSpotted"], "hats": ["Garland", "Bell"]},
    {"name": "Bear", "isveg": False, "skins": ["BearBrown", "BearHoney"], "hats": ["Cap", "Scarf"]},
]

MAP_SIZE = 400.0  # the map is MAP_SIZE x MAP_SIZE world units centred on the origin

# Named places for quests (placeholder ring until the terrain tool places them).
SITES = [{"name": f"Site{i}", "x": 60.0 * ((i % 4) - 1.5), "z": 60.0 * ((i // 4) - 1), "radius": 12.0,
          "kind": "meadow"} for i in range(12)]

ENEMY_TEMPLATES = {}  # creature name -> template name
EATABLE_PLANTS = "EatablePlants"
SPAWN_SYSTEM = "SpawnSystem"


def height(x, z):
    """Ground height at a map position, in world units."""
    return 0.0


def is_water(x, z):
    return False


def animal_info(i):
    """Scene paths of one animal's objects, for the story's PlayerInfo record."""
    a = ANIMALS[i]
    n = a["name"]
    return {
        "Player": n,
        "Mate": n + "Mate",
        "Kid": n + "Kid",
        "Companions": [f"{n}Clan/Clan{k}" for k in range(3)],
        "MainCam": n + "Cam",
        "PlayerSkin": [n + "/Body"],
        "P_Tex": list(a["skins"]),
        "Hats": [f"{n}/Hats/{h}" for h in a["hats"]],
        "Icon": n + "Icon",
    }


def _animal(i, base):
    """The playable animal i: the interface-wired object of the first animal
    with this animal's index, body and hats."""
    a = ANIMALS[i]
    o = json.loads(json.dumps(base))
    o["name"] = a["name"]
    for c in o["components"]:
        if c["type"] == "PlayerStatus":
            c["fields"]["Player"] = i
        if c["type"] == "HealthBarCanvasC":
            c["fields"]["player"] = a["name"]
    o["children"] = [
        {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {
            "mesh": a["name"].lower(), "material": {"name": a["name"] + "Body", "mainTexture": a["skins"][0]}}}]},
        {"name": "Hats", "children": [{"name": h, "active": False, "transform": {"position": [0, 1.15, 0.8]},
                                       "components": [{"type": "MeshRenderer", "fields": {"mesh": "hat_" + h.lower()}}]}
                                      for h in a["hats"]]},
    ]
    return o


def _companions(i):
    n = ANIMALS[i]["name"]
    return [
        {"name": n + "Mate", "active": False},
        {"name": n + "Kid", "active": False},
        {"name": n + "Clan", "children": [{"name": f"Clan{k}", "active": False} for k in range(3)]},
        {"name": n + "Cam"},
    ]


def objects():
    """Root objects of the map, in scene order."""
    stub = [
 {
  "name": "Minimap",
  "components": [
   {
    "type": "MinimapController"
   }
  ]
 },
 {
  "name": "WolfCam"
 },
 {
  "name": "Wolf",
  "active": False,
  "components": [
   {
    "type": "StatusC"
   },
   {
    "type": "PlayerStatus",
    "fields": {
     "Player": 0,
     "EatStatusBar": "Canvas/Bars/Eat",
     "DrinkStatusBar": "Canvas/Bars/Drink"
    }
   },
   {
    "type": "GamePlay",
    "fields": {
     "EatBtn": "Canvas/Controls/EatBtn",
     "DrinkBtn": "Canvas/Controls/DrinkBtn"
    }
   },
   {
    "type": "SphereCollider",
    "fields": {
     "isTrigger": True,
     "radius": 1.0
    }
   },
   {
    "type": "HealthBarCanvasC",
    "fields": {
     "player": "Wolf",
     "hpBar": "Canvas/Bars/Hp",
     "mpBar": "Canvas/Bars/Mp",
     "expBar": "Canvas/Bars/Exp",
     "hpText": "Canvas/Bars/HpText",
     "mpText": "Canvas/Bars/MpText",
     "expText": "Canvas/Bars/ExpText",
     "LevelNo": "Canvas/Bars/Level"
    }
   }
  ]
 },
 {
  "name": "TutorialCameraPath",
  "active": False,
  "transform": {
   "position": [
    0,
    6,
    -12
   ]
  }
 },
 {
  "name": "TutorialSpot",
  "transform": {
   "position": [
    0,
    0,
    5
   ]
  }
 },
 {
  "name": "Camera",
  "tag": "MainCamera",
  "transform": {
   "position": [
    0,
    4,
    -8
   ]
  },
  "components": [
   {
    "type": "Camera"
   }
  ]
 },
 {
  "name": "AdReload",
  "components": [
   {
    "type": "LoadRewarded"
   }
  ]
 }
]
    by_name = {o["name"]: o for o in stub}
    animals = []
    for i in range(len(ANIMALS)):
        animals += [_animal(i, by_name["Wolf"])] + _companions(i)
    return ([by_name["Minimap"]] + animals +
            [{"name": EATABLE_PLANTS, "active": False}, {"name": SPAWN_SYSTEM}] +
            [by_name[n] for n in ("TutorialCameraPath", "TutorialSpot", "Camera", "AdReload")])
