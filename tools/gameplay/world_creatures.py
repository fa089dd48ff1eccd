"""The wild creatures of the open map: one template per creature under
content/templates/ (written by make_gameplay.py beside the scene, checked
like it), and what the map's spawners need to know about them.

Aggressive creatures hunt the player and its allies; passive ones flee; insects
carry the "insect" tag until their enemy AI tags them "Enemy" at start, and a
capsule collider the insect quest levels switch on."""

# name: model, kind, statistics, body size; speeds in units per second.
CREATURES = {
    # The big cats: "BigCat" and the daily "Big" targets match these names.
    "Cougar": {"mesh": "cougar", "kind": "aggressive", "hp": 50, "atk": 9, "def": 2, "level": 3, "height": 1.2,
               "radius": 0.45, "speed": 5.5, "detect": 16},
    "Jaguar": {"mesh": "jaguar", "kind": "aggressive", "hp": 65, "atk": 10, "def": 3, "level": 5, "height": 1.2,
               "radius": 0.45, "speed": 5.5, "detect": 16},
    "Leopard": {"mesh": "leopard", "kind": "aggressive", "hp": 50, "atk": 9, "def": 2, "level": 4, "height": 1.1,
                "radius": 0.42, "speed": 6.0, "detect": 16},
    "Boar": {"mesh": "boar", "kind": "aggressive", "hp": 30, "atk": 7, "def": 2, "level": 1, "height": 1.0,
             "radius": 0.45, "speed": 4.5, "detect": 12},
    "Hyena": {"mesh": "hyena", "kind": "aggressive", "hp": 35, "atk": 8, "def": 1, "level": 2, "height": 1.1,
              "radius": 0.4, "speed": 5.0, "detect": 15},
    "Croc": {"mesh": "croc", "kind": "aggressive", "hp": 70, "atk": 10, "def": 3, "level": 5, "height": 0.7,
             "radius": 0.55, "speed": 3.0, "detect": 10},
    # Prey: flee from the player, easy to catch for a hungry carnivore.
    "Rabbit": {"mesh": "rabbit", "kind": "passive", "hp": 15, "atk": 1, "def": 0, "level": 1, "height": 0.6,
               "radius": 0.25, "speed": 3.0, "detect": 0},
    "Hare": {"mesh": "hare", "kind": "passive", "hp": 20, "atk": 1, "def": 0, "level": 1, "height": 0.7,
             "radius": 0.28, "speed": 3.5, "detect": 0},
    "Goat": {"mesh": "goat", "kind": "passive", "hp": 35, "atk": 2, "def": 1, "level": 1, "height": 1.1,
             "radius": 0.4, "speed": 3.0, "detect": 0},
    "Stag": {"mesh": "deer", "kind": "passive", "hp": 40, "atk": 2, "def": 1, "level": 2, "height": 1.5,
             "radius": 0.42, "speed": 3.5, "detect": 0},
    # Insects: small, quick, weak; on the insect levels their capsule makes them easy to hit.
    "Wasp": {"mesh": "wasp", "kind": "insect", "hp": 8, "atk": 2, "def": 0, "level": 1, "height": 0.5,
             "radius": 0.25, "speed": 4.0, "detect": 12, "fly": 1.2},
    "Beetle": {"mesh": "beetle", "kind": "insect", "hp": 12, "atk": 2, "def": 1, "level": 1, "height": 0.4,
               "radius": 0.3, "speed": 2.5, "detect": 10},
}

ENEMY_TEMPLATES = {name: name for name in CREATURES}
AGGRESSIVE = [n for n, c in CREATURES.items() if c["kind"] == "aggressive"]
PASSIVE = [n for n, c in CREATURES.items() if c["kind"] == "passive"]
INSECTS = [n for n, c in CREATURES.items() if c["kind"] == "insect"]
BIG_CATS = ["Cougar", "Jaguar", "Leopard"]

CLIPS = [{"name": "idle", "length": 1.2}, {"name": "walk", "length": 1.0}, {"name": "run", "length": 0.6},
         {"name": "bite", "length": 0.5}, {"name": "claw", "length": 0.5}, {"name": "hurt", "length": 0.4},
         {"name": "death", "length": 1.0}]


def _creature(name, c):
    aggressive = c["kind"] != "passive"
    fly = c.get("fly", 0.0)
    status = {"maxHealth": c["hp"], "health": c["hp"], "atk": c["atk"], "def": c["def"], "level": c["level"]}
    if c["kind"] != "insect":
        status["deathBody"] = "Carcass"  # a kill leaves a meal for a carnivore
    ai = {"Agressive": aggressive, "attackPoint": "Jaws", "idleAnimation": "idle", "walkAnimation": "walk",
          "movingAnimation": "run", "attackAnimation": ["bite", "claw"] if aggressive else [], "hurtAnimation": "hurt",
          "detectRange": float(c["detect"] if aggressive else 15), "speed": c["speed"],
          "approachDistance": max(1.8, c["radius"] * 4), "lostSight": 40.0, "FleeAwayDistance": 14.0,
          # A wind-up the player can see and a rest after each bite: a fair fight at level one.
          "attackCast": 0.6, "attackDelay": 1.6}
    if aggressive:
        ai["bulletPrefab"] = "Claw"
    components = [
        {"type": "GameStatusC", "fields": status},
        {"type": "CharacterController", "fields": {"height": c["height"], "radius": c["radius"],
                                                   "center": [0, c["height"] * 0.5, 0]}},
        {"type": "CharacterMotor", "fields": {"readInput": False, "movement": {"maxForwardSpeed": c["speed"]}}},
        {"type": "Animation", "fields": {"clip": "idle", "clips": CLIPS}},
        {"type": "AudioSource"},
        {"type": "AIsetC", "fields": ai},
        {"type": "PatrollingAiC", "fields": {"walkSpeed": round(c["speed"] * 0.3, 2), "runSpeed": c["speed"],
                                             "idleDuration": 3.0, "moveDuration": 4.0}},
        {"type": "MeshRenderer", "fields": {"mesh": c["mesh"]}},
        {"type": "MinimapMarker", "fields": {"color": "#E5484D" if aggressive else "#F6F1E7"}},
    ]
    if c["kind"] == "insect":
        components.append({"type": "CapsuleCollider", "enabled": False,
                           "fields": {"isTrigger": True, "radius": 0.8, "height": 2.4, "center": [0, 1.0 + fly, 0]}})
    return {"name": name, "tag": "insect" if c["kind"] == "insect" else "Enemy", "components": components,
            "children": [{"name": "Jaws", "transform": {"position": [0, c["height"] * 0.6 + fly, c["radius"] + 0.6]}}]}


def _attack(name, radius, low, high, **carrier):
    """An attack object: a short-lived trigger carrying the damage, which adds
    `low` .. `high` - 1 to the attacker's attack (then the variance)."""
    return {"name": name, "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius}},
        {"type": "BulletStatusC", "fields": {"damage": low, "damageMax": high, "variance": 10, "popup": "Popup",
                                             **carrier}},
        {"type": "SelfDestruct", "fields": {"selfdestruct_in": 0.3}},
    ]}


def _missile(name, mesh, radius, low, high, speed, seconds, penetrate):
    """A magic attack that flies from the attack point along the aim (raised
    a little: the aim follows the camera, which looks down on the animal)."""
    return {"name": name, "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius}},
        {"type": "BulletStatusC", "fields": {"damage": low, "damageMax": high, "variance": 10, "AttackType": "Magic",
                                             "penetrate": penetrate, "popup": "Popup"}},
        {"type": "BulletShotC", "fields": {"Speed": speed, "relativeDirection": [0, 0.28, 1], "duration": seconds}},
        {"type": "MeshRenderer", "fields": {"mesh": mesh, "castShadows": False}},
    ]}


def templates():
    """content/templates/NAME.json of the map: file stem -> template object."""
    out = {name: _creature(name, c) for name, c in CREATURES.items()}
    out["Claw"] = _attack("Claw", 1.0, 0, 3, flinch=True)
    out["Bite"] = _attack("Bite", 1.6, 2, 6)  # forgiving: a bite also catches what stands at the side
    out["Roar"] = _attack("Roar", 4.0, 4, 9, penetrate=True)
    out["FireBall"] = _missile("FireBall", "fireball", 0.7, 10, 20, 16.0, 1.6, False)
    out["EnergyBall"] = _missile("EnergyBall", "energyball", 1.0, 25, 40, 12.0, 2.2, True)
    out["Popup"] = {"name": "Popup", "components": [{"type": "DamagePopup", "fields": {"lifetime": 1.0, "rise": 1.5}}]}
    out["Carcass"] = carcass("Carcass", rots_from_start=True)
    return out


def carcass(name, rots_from_start):
    """A carnivore's meal. Its body stays off gravity until eaten (then the
    remains fall); its timer removes it - from the start for a kill's carcass,
    from the meal's end for one laid out on the map (the meal switches it on)."""
    return {"name": name, "tag": "DeathBody", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.8, 1.2, 1.8], "center": [0, 0.5, 0]}},
        {"type": "Rigidbody", "fields": {"useGravity": False, "isKinematic": True}},
        {"type": "MeshRenderer", "fields": {"mesh": "carcass"}},
        {"type": "DestroyObjectC", "enabled": rots_from_start, "fields": {"duration": 90.0 if rots_from_start else 20.0}},
    ]}
