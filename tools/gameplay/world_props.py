"""What stands on the open map: the terrain object itself, the water volumes,
the walls inside the edge ridge, trees, rocks, the herbivores' plants, the
carnivores' carcasses, and the creatures' spawners and activation areas.

Everything is placed from a fixed seed, so the scene is the same on every run
of the generator."""

import math

import world_creatures as creatures
import world_ground as ground

SEED = 1707
EATABLE_PLANTS = "EatablePlants"
SPAWN_SYSTEM = "SpawnSystem"
TERRAIN = "Terrain"   # the enemy patrol ignores hits against an object of this name


def _pos(x, z, lift=0.0):
    return [round(x, 2), round(ground.height(x, z) + lift, 2), round(z, 2)]


def terrain():
    m = ground.MAP
    return {"name": TERRAIN, "transform": {"position": [-ground.HALF, 0, -ground.HALF]},
            "components": [{"type": "Terrain"},
                           {"type": "TerrainHeightMap", "fields": {"heightMap": m["picture"], "sizeX": m["size"],
                                                                   "sizeZ": m["size"], "heightScale": m["heightScale"]}}]}


def water():
    """The lake and the rivers: swim volumes from just above the bed to the
    surface (the front end draws a volume's top as the water's surface when
    the volume stands on the ground at its middle), each with a drinking
    volume reaching a little onto the shore (tagged "Water"; drawn by its
    swim volume, not again)."""
    level = ground.WATER_LEVEL
    tiles = []
    for k, (x, z, w, d) in enumerate(ground.MAP["water"]):
        cx, cz = x + w / 2, z + d / 2
        bottom = ground.height(cx, cz) + 0.15
        depth = level - bottom
        tiles.append({"name": f"Water{k}", "tag": "Swim",
                      "transform": {"position": [round(cx, 2), round(bottom + depth / 2, 2), round(cz, 2)]},
                      "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w, round(depth, 2), d]}}],
                      "children": [{"name": "Drink", "tag": "Water", "components": [
                          {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w + 5.0, round(depth + 1.6, 2), d + 5.0],
                                                             "center": [0, 0.4, 0]}}]}]})
    return {"name": "Water", "children": tiles}


def walls():
    """Invisible walls a little inside the ridge: the cliffs already stop most
    climbs, these stop the rest."""
    inner = ground.HALF - ground.MAP["wallInset"]
    span = ground.SIZE
    out = []
    for name, pos, size in (("North", [0, 20, inner + 1], [span, 60, 2]), ("South", [0, 20, -inner - 1], [span, 60, 2]),
                            ("East", [inner + 1, 20, 0], [2, 60, span]), ("West", [-inner - 1, 20, 0], [2, 60, span])):
        out.append({"name": name, "tag": "Wall", "transform": {"position": pos},
                    "components": [{"type": "BoxCollider", "fields": {"size": size}}]})
    return {"name": "Walls", "children": out}


def _near_site(x, z, kinds, pad=0.0):
    for s in ground.MAP["sites"]:
        if s["kind"] in kinds and math.hypot(x - s["x"], z - s["z"]) < s["radius"] + pad:
            return s
    return None


def _free(x, z, taken, gap):
    return all((x - a) ** 2 + (z - b) ** 2 >= gap * gap for a, b in taken)


def _dry(x, z, margin=2.5):
    return all(not ground.is_water(x + dx, z + dz) for dx, dz in ((0, 0), (margin, 0), (-margin, 0), (0, margin), (0, -margin)))


# A first meal a few steps from the home meadow for each kind of eater, at
# fixed places (the first quests and the map's scenario count on them).
HOME_CARCASS = (-9.6, 0.4)
HOME_BUSH = (4.6, -2.9)


def trees_and_rocks(rng):
    """Woods thick around the forest sites and along the ridge's foot, single
    trees over the land, rock clusters at the rocks sites and boulders on slopes."""
    taken = [HOME_CARCASS, HOME_BUSH]
    trees, rocks = [], []
    open_kinds = ("meadow", "plain", "lakeshore", "riverbank", "den")

    def tree(x, z, kind):
        s = rng.uniform(0.8, 1.35)
        trees.append({"name": f"{kind.capitalize()} {len(trees)}", "tag": "Props",
                      "transform": {"position": _pos(x, z, -0.1), "rotation": [0, round(rng.uniform(0, 360)), 0],
                                    "scale": [round(s, 2)] * 3},
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": kind}},
                                     {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 4.0,
                                                                            "center": [0, 2.0, 0]}}]})
        taken.append((x, z))

    def rock(x, z, big):
        s = rng.uniform(1.4, 2.6) if big else rng.uniform(0.6, 1.2)
        rocks.append({"name": f"Rock {len(rocks)}", "tag": "Props",
                      "transform": {"position": _pos(x, z, -0.15 * s), "rotation": [0, round(rng.uniform(0, 360)), 0],
                                    "scale": [round(s, 2), round(s * rng.uniform(0.6, 0.9), 2), round(s, 2)]},
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": "rock"}},
                                     {"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 0.4, 0]}}]})
        taken.append((x, z))

    for s in ground.MAP["sites"]:
        if s["kind"] == "forest":
            for _ in range(28):
                a, r = rng.uniform(0, 2 * math.pi), s["radius"] * math.sqrt(rng.random()) * 1.5
                x, z = s["x"] + math.cos(a) * r, s["z"] + math.sin(a) * r
                if r > 4.0 and _dry(x, z) and _free(x, z, taken, 3.2):
                    tree(x, z, "pine" if rng.random() < 0.6 else "tree")
        elif s["kind"] == "rocks":
            for _ in range(18):
                a, r = rng.uniform(0, 2 * math.pi), s["radius"] * math.sqrt(rng.random())
                x, z = s["x"] + math.cos(a) * r, s["z"] + math.sin(a) * r
                if r > 3.0 and _free(x, z, taken, 2.8):
                    rock(x, z, big=rng.random() < 0.5)
    # Scattered over the open land, thicker towards the ridge.
    for _ in range(900):
        x, z = rng.uniform(-170, 170), rng.uniform(-170, 170)
        edge = ground.HALF - max(abs(x), abs(z))
        want = 0.10 + 0.55 * max(0.0, 1.0 - (edge - ground.MAP["wallInset"]) / 50.0)
        if rng.random() > want or not ground.inside(x, z, 2.0) or not _dry(x, z, 4.0):
            continue
        if math.hypot(x, z) < 14 or _near_site(x, z, open_kinds, 4.0):
            continue
        if ground.slope(x, z) > 0.55:
            if _free(x, z, taken, 5.0):
                rock(x, z, big=True)
        elif _free(x, z, taken, 6.0):
            tree(x, z, "pine" if edge < 70 or rng.random() < 0.3 else "tree")
    # Stones about the open land and along the water, small enough to walk round.
    for _ in range(400):
        if len(rocks) >= 70:
            break
        x, z = rng.uniform(-165, 165), rng.uniform(-165, 165)
        if ground.inside(x, z, 4.0) and _dry(x, z, 1.5) and math.hypot(x, z) > 12 and _free(x, z, taken, 8.0):
            rock(x, z, big=rng.random() < 0.25)
    return trees, rocks, taken


def flowers(rng, taken):
    """Flower patches about the meadows and plains: colour on the grass, no collider."""
    out = []
    for s in ground.MAP["sites"]:
        if s["kind"] not in ("meadow", "plain", "lakeshore", "riverbank"):
            continue
        for _ in range(14):
            a, r = rng.uniform(0, 2 * math.pi), rng.uniform(2.0, s["radius"] * 1.6)
            x, z = s["x"] + math.cos(a) * r, s["z"] + math.sin(a) * r
            if _dry(x, z, 1.0) and ground.inside(x, z, 4.0) and _free(x, z, taken, 1.5):
                sc = round(rng.uniform(1.5, 2.4), 2)
                out.append({"name": f"Flowers {len(out)}", "transform": {
                    "position": _pos(x, z), "rotation": [0, round(rng.uniform(0, 360)), 0], "scale": [sc] * 3},
                    "components": [{"type": "MeshRenderer", "fields": {"mesh": "flowers", "castShadows": False}}]})
    return {"name": "Flowers", "children": out}


def plants(rng, taken):
    """The herbivores' food: bushes in the meadows and along the water, in one
    group the quest controller shows for a herbivore (`EatablePlants`)."""
    out = [_plant(0, *HOME_BUSH, rng)]
    spots = [s for s in ground.MAP["sites"] if s["kind"] in ("meadow", "plain", "lakeshore", "riverbank", "forest")]
    for s in spots:
        for _ in range(5):
            a, r = rng.uniform(0, 2 * math.pi), rng.uniform(3.0, s["radius"] + 4.0)
            x, z = s["x"] + math.cos(a) * r, s["z"] + math.sin(a) * r
            if _dry(x, z, 1.5) and ground.inside(x, z, 4.0) and _free(x, z, taken, 3.0):
                out.append(_plant(len(out), x, z, rng))
                taken.append((x, z))
    while len(out) < 90:
        x, z = rng.uniform(-160, 160), rng.uniform(-160, 160)
        if _dry(x, z, 1.5) and ground.inside(x, z, 6.0) and ground.slope(x, z) < 0.35 and _free(x, z, taken, 3.0):
            out.append(_plant(len(out), x, z, rng))
            taken.append((x, z))
    return {"name": EATABLE_PLANTS, "active": False, "children": out}


def _plant(k, x, z, rng):
    return {"name": f"Berry Bush {k}", "tag": "Eatable",
            "transform": {"position": _pos(x, z), "rotation": [0, round(rng.uniform(0, 360)), 0]},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.8, 1.4, 1.8],
                                                               "center": [0, 0.6, 0]}},
                           {"type": "MeshRenderer", "fields": {"mesh": "bush"}}]}


def carcasses(rng, taken):
    """Carcasses left about the map for the carnivores; each rots away a while
    after it was eaten (its timer starts with the meal's end)."""
    out = []
    spots = [s for s in ground.MAP["sites"] if s["kind"] in ("plain", "den", "rocks", "meadow", "riverbank")]

    def lay(x, z):
        carcass = creatures.carcass(f"Carcass {len(out)}", rots_from_start=False)
        carcass["transform"] = {"position": _pos(x, z), "rotation": [0, round(rng.uniform(0, 360)), 0]}
        out.append(carcass)

    lay(*HOME_CARCASS)
    for s in [site for site in spots if site["name"] != "Home Meadow"]:  # it has its meal already
        for _ in range(20):
            a = rng.uniform(0, 2 * math.pi)
            x, z = s["x"] + math.cos(a) * s["radius"] * 0.6, s["z"] + math.sin(a) * s["radius"] * 0.6
            if _dry(x, z) and _free(x, z, taken, 6.0):
                break
        else:
            continue
        taken.append((x, z))
        lay(x, z)
    return {"name": "Carcasses", "children": out}


def spawn_system(start):
    """The enemy population that follows the player: a few hunters and prey in
    a ring around it, carried along with whichever animal plays."""
    return {"name": SPAWN_SYSTEM, "transform": {"position": _pos(*start)}, "components": [
        {"type": "StayNearPlayer"},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 70.0}},
        {"type": "SpawnSystem", "fields": {
            "enemyPrefab": ["Boar", "Hyena", "Rabbit", "Hare", "Goat", "Cougar"], "SpawnerTag": "Enemy",
            "spawnRadiusMin": 28.0, "spawnRadiusMax": 45.0, "spawnDelay": 2.0, "maxEnemies": 6,
            "useTerrain": True, "spawnHeightOffset": 0.2}}]}


def _ambush(rng):
    """A pack that joins one by one: hidden hyenas by Long Grass Plain, woken
    every few seconds once the player comes near enough for the group to show."""
    s = next(site for site in ground.MAP["sites"] if site["name"] == "Long Grass Plain")
    centre = _pos(s["x"] + 10, s["z"] - 10)
    pack = []
    for k in range(3):
        a = rng.uniform(0, 2 * math.pi)
        x, z = centre[0] + math.cos(a) * 6, centre[2] + math.sin(a) * 6
        here = _pos(x, z, 0.1)
        pack.append({"name": f"Hyena Pack {k + 1}", "template": "Hyena", "active": False,
                     "transform": {"position": [round(a - b, 2) for a, b in zip(here, centre)]}})
    names = [f"HyenaAmbush/Pack/{m['name']}" for m in pack]
    return {"name": "HyenaAmbush", "transform": {"position": centre},
            "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 40.0}},
                           {"type": "ActivateOnCollision", "fields": {"Objects": ["HyenaAmbush/Pack", "HyenaAmbush/Pack"],
                                                                      "activeDistance": 40.0}}],
            "children": [{"name": "Pack", "active": False,
                          "components": [{"type": "ActiveEnemyAfterTime", "fields": {"Activetime": 4.0, "Enemy": names}}],
                          "children": pack}]}


def creature_groups(rng):
    """Creatures placed at their places, each group shown while the player is
    near (ActivateOnCollision), and a timed spawner of insects by the lake."""
    out = []
    homes = {"den": ["Jaguar", "Leopard", "Hyena"], "rocks": ["Cougar", "Goat", "Boar"],
             "lakeshore": ["Croc", "Wasp", "Stag"], "riverbank": ["Croc", "Beetle", "Hare"],
             "forest": ["Boar", "Wasp", "Stag"], "plain": ["Hyena", "Rabbit", "Goat"]}
    count = {}
    for s in ground.MAP["sites"]:
        kinds = homes.get(s["kind"])
        if not kinds:
            continue
        members = []
        for name in kinds:
            count[name] = count.get(name, 0) + 1
            a = rng.uniform(0, 2 * math.pi)
            x, z = s["x"] + math.cos(a) * s["radius"] * 0.7, s["z"] + math.sin(a) * s["radius"] * 0.7
            if not _dry(x, z, 1.0) and name != "Croc":
                x, z = s["x"], s["z"]
            here = _pos(x, z, 0.1)
            centre = _pos(s["x"], s["z"])
            members.append({"name": f"{name} {count[name]}", "template": creatures.ENEMY_TEMPLATES[name],
                            "active": False,  # placed relative to the group, which stands at the site
                            "transform": {"position": [round(a - b, 2) for a, b in zip(here, centre)]}})
        group = s["name"].replace(" ", "")
        out.append({"name": group + "Creatures", "transform": {"position": _pos(s["x"], s["z"])},
                    "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 45.0}},
                                   {"type": "ActivateOnCollision", "fields": {
                                       "Objects": [f"{group}Creatures/{m['name']}" for m in members] +
                                                  [f"{group}Creatures/{members[0]['name']}"],
                                       "activeDistance": 45.0}}],
                    "children": members})
    out.append(_ambush(rng))
    lake = ground.MAP["lake"]
    shore = next(s for s in ground.MAP["sites"] if s["kind"] == "lakeshore")
    points = []
    for k in range(3):
        a = math.atan2(shore["z"] - lake["z"], shore["x"] - lake["x"]) + (k - 1) * 0.25
        r = lake["radius"] + 12.0
        points.append({"name": f"Point{k}", "tag": "SpawnPoint",
                       "transform": {"position": _pos(lake["x"] + math.cos(a) * r, lake["z"] + math.sin(a) * r, 0.5)}})
    out.append({"name": "InsectSpawner", "components": [
        {"type": "spawnEnemy", "fields": {"enemy": ["Wasp", "Beetle"], "spawnTime": 12.0, "SpawnLimit": 6,
                                          "spawnPoints": [f"InsectSpawner/{p['name']}" for p in points]}}],
        "children": points})
    return out
