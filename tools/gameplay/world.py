"""The open map of the game scene: terrain, props, the animals and their
companions, creatures and the camera.

The story (story.py) places its quests on this map and names these objects,
so the names below are shared by both and by the selection screen."""

# Index = the number the selection screen saves under "Player".
ANIMALS = [
    {"name": "Wolf", "isveg": False},
]


def height(x, z):
    """Ground height at a map position, in world units."""
    return 0.0


def objects():
    """Root objects of the map, in scene order."""
    return [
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
