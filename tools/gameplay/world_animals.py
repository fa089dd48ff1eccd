"""The three playable animals with their mates, kids, clans and cameras, and
the pet they can call. Every animal carries what a player animal needs: its
statistics, the interactions with the world (GamePlay), the survival meters
(PlayerStatus), the attack controller, the movement and its animation driver,
the status bars and a minimap marker."""

# Index = the number the selection screen saves under "Player"; skins and
# hats in the selection screen's order.
ANIMALS = [
    {"name": "Wolf", "isveg": False, "skins": ["WolfGrey", "WolfSnow", "WolfEmber"], "hats": ["Leaf", "Crown", "Flower"],
     "mesh": "wolf", "height": 1.3, "radius": 0.45, "speed": 7.0, "hp": 120, "atk": 12, "def": 4,
     "hat": [0, 1.15, 0.8], "combo": ["bite", "claw", "maul"], "mate_tint": "#B9BEC8", "icon": "WolfIcon"},
    {"name": "Deer", "isveg": True, "skins": ["DeerFawn", "DeerSpotted"], "hats": ["Garland", "Bell"],
     "mesh": "deer", "height": 1.6, "radius": 0.45, "speed": 7.5, "hp": 110, "atk": 10, "def": 5,
     "hat": [0, 1.75, 0.72], "combo": ["attack_1", "attack_2", "attack_3"], "mate_tint": "#C8A27A", "icon": "DeerIcon"},
    {"name": "Bear", "isveg": False, "skins": ["BearBrown", "BearHoney"], "hats": ["Cap", "Scarf"],
     "mesh": "bear", "height": 1.6, "radius": 0.6, "speed": 6.0, "hp": 160, "atk": 14, "def": 6,
     "hat": [0, 1.4, 0.92], "combo": ["claw", "bite", "maul"], "mate_tint": "#8B6A4A", "icon": "BearIcon"},
]

PET = "Pet"              # the pet the animals call (an inactive object of the pet template)
PET_TEMPLATE = "Pet"     # content/templates/Pet.json
PET_SCALE = 0.6
INTRO_CAMERA = "IntroCam"  # child of each animal: the view of the instruction panel and of a meal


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
        "PlayerSkin": [n],
        "P_Tex": list(a["skins"]),
        "Hats": [f"{n}/Hats/{h}" for h in a["hats"]],
        "Icon": a["icon"],
    }


def _clips(combo, extra=()):
    names = ["idle", "walk", "run", "jump", "swim", "eat", "drink", "hurt", "death", "skill", "magic", *combo, *extra]
    length = {"idle": 1.2, "walk": 1.0, "run": 0.6, "jump": 0.8, "hurt": 0.4, "death": 1.0, "skill": 0.8}
    return [{"name": c, "length": length.get(c, 0.5)} for c in names]


def _bars(name):
    return {"type": "HealthBarCanvasC", "fields": {
        "player": name, "playerIcon": "Canvas/PlayerIcon", "hpBar": "Canvas/Bars/Hp", "mpBar": "Canvas/Bars/Mp",
        "expBar": "Canvas/Bars/Exp", "hpText": "Canvas/Bars/HpText", "mpText": "Canvas/Bars/MpText",
        "expText": "Canvas/Bars/ExpText", "LevelNo": "Canvas/Bars/Level"}}


def _player(i, pos):
    a = ANIMALS[i]
    n = a["name"]
    return {
        "name": n,
        "active": False,
        "transform": {"position": pos, "rotation": [0, 180, 0]},  # facing its camera until a quest places it
        "components": [
            {"type": "GameStatusC", "fields": {"characterId": i, "maxHealth": a["hp"], "health": a["hp"], "maxMana": 60,
                                               "mana": 60, "atk": a["atk"], "def": a["def"], "matk": 8, "mdef": 3}},
            {"type": "CharacterController", "fields": {"height": a["height"], "radius": a["radius"],
                                                       "center": [0, a["height"] * 0.5, 0]}},
            {"type": "CharacterSteering"},
            {"type": "CharacterMotor", "fields": {"movement": {
                "maxForwardSpeed": a["speed"], "maxSidewaysSpeed": a["speed"] * 0.7,
                "maxBackwardsSpeed": a["speed"] * 0.5}}},
            {"type": "SkinnedMeshRenderer", "fields": {"mesh": a["mesh"], "material": {"name": n + "Body",
                                                                                        "mainTexture": a["skins"][0]}}},
            {"type": "Animation", "fields": {"clip": "idle", "clips": _clips(a["combo"])}},
            {"type": "AudioSource"},
            {"type": "PlayerStatus", "fields": {"Player": i, "EatStatusBar": "Canvas/Bars/Eat",
                                                "DrinkStatusBar": "Canvas/Bars/Drink"}},
            {"type": "GamePlay", "fields": {
                "mainModel": n, "EatBtn": "Canvas/Controls/EatBtn", "DrinkBtn": "Canvas/Controls/DrinkBtn",
                "FindParticles": f"{n}/Effects/Found", "swimEffect": f"{n}/Effects/Ripples",
                "heartEffect": f"{n}/Effects/Hearts", "C_Effect": f"{n}/Effects/Glow",
                "ChangeAnim": "skill", "isVeg": a["isveg"], "PetMaster": n, "PopUpsPrefab": "Popup"}},
            {"type": "AttackTriggerC", "fields": {
                "mainModel": n, "attackPoint": f"{n}/AttackPoint", "attackPrefab": "Bite", "attackCombo": a["combo"],
                "hurt": "hurt", "Maincam": n + "Cam", "OtherCam": f"{n}/{INTRO_CAMERA}",
                # Slots 0 and 1 are the magic attacks of the fire and energy buttons; the
                # special button casts the equipped slot, the roar.
                "skill": [
                    {"skillName": "Fire Ball", "skillPrefab": "FireBall", "AttackPoint": f"{n}/AttackPoint",
                     "skillAnimation": "magic", "manaCost": 10, "castTime": 0.3, "skillDelay": 0.2,
                     "description": "A ball of fire that flies at your foes"},
                    {"skillName": "Energy Ball", "skillPrefab": "EnergyBall", "AttackPoint": f"{n}/AttackPoint",
                     "skillAnimation": "magic", "manaCost": 20, "castTime": 0.5, "skillDelay": 0.3,
                     "description": "A great ball of light that goes through everything"},
                    {"skillName": "Roar", "skillPrefab": "Roar", "skillAnimation": "skill", "manaCost": 15,
                     "castTime": 0.4, "skillDelay": 0.3, "description": "A roar that hurts all around you"}],
                "skillEquip": 2}},
            {"type": "PlayerAnimationC", "fields": {"idle": "idle", "run": "run", "right": "run", "left": "run",
                                                    "back": "walk", "jump": "jump", "hurt": "hurt"}},
            _bars(n),
            {"type": "MinimapMarker", "fields": {"color": "#FFB400"}},
        ],
        "children": [
            {"name": "AttackPoint", "transform": {"position": [0, a["height"] * 0.55, a["radius"] + 0.8]}},
            {"name": INTRO_CAMERA, "tag": "MainCamera", "active": False,
             "transform": {"position": [2.6, 1.9, 4.2], "rotation": [12, 212, 0]},
             "components": [{"type": "Camera", "fields": {"fieldOfView": 55}}]},
            {"name": "Hats", "children": [
                {"name": h, "active": False, "transform": {"position": a["hat"]},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "hat_" + h.lower(), "castShadows": False}}]}
                for h in a["hats"]]},
            {"name": "Effects", "children": [
                {"name": "Found", "active": False, "transform": {"position": [0, a["height"] + 0.6, 0]},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "star", "castShadows": False}}]},
                {"name": "Hearts", "active": False, "transform": {"position": [0, a["height"] + 0.7, 0]},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "heart", "castShadows": False}}]},
                {"name": "Glow", "active": False, "transform": {"position": [0, a["height"] + 0.6, 0]},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "star", "castShadows": False}}]},
                {"name": "Ripples", "active": False,
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "ripples", "castShadows": False}}]},
            ]},
        ],
    }


def _companion(path, i, pos, scale, tint, stats, master):
    """A fighter beside the player (clan member or mate) at scene path `path`."""
    a = ANIMALS[i]
    return {
        "name": path.split("/")[-1],
        "active": False,
        "transform": {"position": pos, "scale": [scale] * 3},
        "components": [
            {"type": "GameStatusC", "fields": {"maxHealth": stats[0], "health": stats[0], "atk": stats[1],
                                               "def": stats[2]}},
            {"type": "CharacterController", "fields": {"height": a["height"], "radius": a["radius"],
                                                       "center": [0, a["height"] * 0.5, 0]}},
            {"type": "MeshRenderer", "fields": {"mesh": a["mesh"], "material": {"color": tint}}},
            {"type": "Animation", "fields": {"clip": "idle", "clips": _clips(a["combo"])}},
            {"type": "AudioSource"},
            {"type": "AIfriendC", "fields": {
                "master": master, "movingAnimation": "run", "idleAnimation": "idle", "eatAnimation": "eat",
                "attackAnimation": a["combo"][:2], "hurtAnimation": "hurt", "attackPrefab": "Bite",
                "attackPoint": f"{path}/AttackPoint", "approachDistance": 2.2, "detectRange": 40.0,
                "lostSight": 60.0, "speed": a["speed"] * 0.9, "attackType": "MeleeDash"}},
            {"type": "MinimapMarker", "fields": {"color": "#3FB950"}},
        ],
        "children": [{"name": "AttackPoint", "transform": {"position": [0, a["height"] * 0.55, a["radius"] + 0.7]}}],
    }


def _kid(i, pos):
    a = ANIMALS[i]
    n = a["name"]
    return {
        "name": n + "Kid",
        "active": False,
        "transform": {"position": pos, "scale": [0.55] * 3},
        "components": [
            {"type": "CharacterController", "fields": {"height": a["height"], "radius": a["radius"],
                                                       "center": [0, a["height"] * 0.5, 0]}},
            {"type": "MeshRenderer", "fields": {"mesh": a["mesh"], "material": {"color": a["mate_tint"]}}},
            {"type": "Animation", "fields": {"clip": "idle", "clips": _clips([])}},
            {"type": "FollowPlayer", "fields": {"master": n, "idleAnimation": "idle", "movingAnimation": "run",
                                                "detectRange": 30.0, "startFollowDistance": 3.0, "masterDistance": 2.0,
                                                "RunSpeed": a["speed"], "WalkSpeed": 3.0}},
            {"type": "MinimapMarker", "fields": {"color": "#3FB950"}},
        ],
    }


def _camera(i, pos):
    a = ANIMALS[i]
    return {
        "name": a["name"] + "Cam",
        "tag": "MainCamera",
        "active": False,
        "transform": {"position": [pos[0], pos[1] + 3.0, pos[2] - 7.0], "rotation": [16, 0, 0]},
        "components": [
            {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 400}},
            {"type": "FollowCamera", "fields": {"target": a["name"], "targetHeight": a["height"] * 1.1,
                                                "distance": 7.0, "minDistance": 3.0, "maxDistance": 11.0,
                                                "yMinLimit": -5.0, "yMaxLimit": 60.0, "swingBehind": 70.0}},
        ],
    }


def objects(start, ground):
    """The animals and theirs, standing around `start` (x, z) on the ground."""
    out = []
    for i, a in enumerate(ANIMALS):
        n = a["name"]
        x, z = start[0] + (i - 1) * 3.0, start[1]

        def at(dx, dz):
            return [round(x + dx, 2), round(ground(x + dx, z + dz), 2), round(z + dz, 2)]

        out.append(_player(i, at(0, 0)))
        out.append(_camera(i, at(0, 0)))
        out.append(_companion(n + "Mate", i, at(1.5, -2.0), 0.95, a["mate_tint"], (a["hp"], a["atk"] - 2, a["def"]), n))
        out.append(_kid(i, at(-1.5, -2.0)))
        out.append({"name": n + "Clan", "children": [
            _companion(f"{n}Clan/Clan{k}", i, at(-3.0 + 3.0 * k, -4.0), 0.9, "#9A9A9A", (80, a["atk"] - 4, a["def"] - 1), n)
            for k in range(3)]})
    px, pz = start[0], start[1] - 3.0
    out.append({"name": PET, "template": PET_TEMPLATE, "active": False,
                "transform": {"position": [px, round(ground(px, pz), 2), pz], "scale": [PET_SCALE] * 3}})
    return out


def pet_template():
    """content/templates/Pet.json: a fox cub that fights beside whoever called it."""
    return {
        "name": "Pet",
        "transform": {"scale": [PET_SCALE] * 3},
        "components": [
            {"type": "GameStatusC", "fields": {"maxHealth": 60, "health": 60, "atk": 6, "def": 2}},
            {"type": "CharacterController", "fields": {"height": 1.3, "radius": 0.45, "center": [0, 0.65, 0]}},
            {"type": "MeshRenderer", "fields": {"mesh": "wolf", "material": {"color": "#E0873A"}}},
            {"type": "Animation", "fields": {"clip": "idle", "clips": _clips(["bite", "claw"])}},
            {"type": "AudioSource"},
            {"type": "AIfriendC", "fields": {
                "isPet": True, "movingAnimation": "run", "idleAnimation": "idle", "attackAnimation": ["bite", "claw"],
                "hurtAnimation": "hurt", "attackPrefab": "Bite", "attackPoint": "AttackPoint",
                "approachDistance": 2.0, "detectRange": 40.0, "lostSight": 60.0, "speed": 7.0}},
            {"type": "MinimapMarker", "fields": {"color": "#3FB950"}},
        ],
        "children": [{"name": "AttackPoint", "transform": {"position": [0, 0.7, 1.2]}}],
    }
