"""The designer's story tables (content/story/*.json), read and checked, and
the experience table that sets every quest's level gate.

Level gates. A kill counts only while the player's level equals the running
quest's SetAfterLevel, experience stops at that level until the quest is
completed, and a completion grants at most one level. So the player starts
quest i at the level the gate of quest i-1 held, or one above it; a gate at
or below that would leave a kill quest that can never count a kill. Every
gate is therefore exactly one above the one before it, the first at the
starting level. What the table below checks is that the quests pay for
their gates: the experience a quest's own targets give at least, and the
kills a player still needs in free roaming when they fall short."""

import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
STORY_DIR = ROOT / "content" / "story"
TEMPLATE_DIR = ROOT / "content" / "templates"
BALANCE = ROOT / "content" / "balance.json"

# The experience rules of the status component and the quest controller.
START_LEVEL = 1
START_MAX_EXP = 75             # "MaxExp" of a new animal
MAX_EXP_GROWTH = (25, 39)      # added to the maximum at each level-up
MEAL_EXP = (25, 49)            # experience of one meal
COMPLETION_EXP = (25, 89)      # experience of a completed quest
KIT_DEFAULT_MAX_HEALTH = 100   # a creature's experience when its template sets no maxHealth
ROAM_KILL_LIMIT = 32           # most free-roaming kills a quest may leave to reach the next gate (worst case)

# Coins of each daily mission when content/balance.json does not give them
# under BALANCE_REWARDS_KEY (one per mission, in mission order).
BALANCE_REWARDS_KEY = "dailyMissionRewards"
FALLBACK_DAILY_MISSION_REWARDS = [250, 300, 350, 400, 450, 500]

CARE_QUESTS = (5, 15)          # the quest indices that open the care screen
INSECT_QUESTS = (20, 21)       # the quest indices at which spawned insects have their bodies on
BIG_CATS = ("Cougar", "Jaguar", "Leopard")
QUEST_KEYS = {"objective", "target", "kills", "meals", "checkpoints", "site", "kind"}
KINDS = {None, "care", "race", "insects", "ending"}


class TableError(Exception):
    pass


def read(name):
    return json.loads((STORY_DIR / name).read_text())


def kill_rule(target, daily=False):
    """Which test of the kill target rule a target name selects, in the order
    the status component tries them (the name test first)."""
    big = "Big" if daily else "BigCat"
    if big in target:
        return "bigcat"
    if "Hunt" in target or "Kill" in target:
        return "every"
    return "name"


def max_health(template):
    """maxHealth of a creature template (the experience its kill gives)."""
    path = TEMPLATE_DIR / (template + ".json")
    if not path.is_file():
        return KIT_DEFAULT_MAX_HEALTH

    def walk(o):
        for c in o.get("components", []):
            if "maxHealth" in c.get("fields", {}):
                return c["fields"]["maxHealth"]
        for ch in o.get("children", []):
            found = walk(ch)
            if found is not None:
                return found
        return None

    found = walk(json.loads(path.read_text()))
    return KIT_DEFAULT_MAX_HEALTH if found is None else found


def template_tag(template):
    path = TEMPLATE_DIR / (template + ".json")
    return json.loads(path.read_text()).get("tag", "Untagged") if path.is_file() else "Untagged"


def creatures(world, rule, target):
    """The world's creatures a kill target matches. Only those tagged "Enemy"
    can be: an insect's death never counts (nor is it hit as an enemy)."""
    names = [n for n in sorted(world.ENEMY_TEMPLATES) if template_tag(world.ENEMY_TEMPLATES[n]) == "Enemy"]
    if rule == "bigcat":
        return [n for n in names if any(c in n for c in BIG_CATS)]
    if rule == "every":
        return names
    return [n for n in names if target in n]


def kill_exp(world, rule, target):
    """Least experience one counted kill gives (the weakest matching creature)."""
    matched = creatures(world, rule, target)
    if not matched:
        return KIT_DEFAULT_MAX_HEALTH
    return min(max_health(world.ENEMY_TEMPLATES[n]) for n in matched)


def check_quest(where, q, index, length):
    unknown = set(q) - QUEST_KEYS
    if unknown:
        raise TableError(f"{where}: unknown keys {sorted(unknown)}")
    for key in ("objective", "target", "site"):
        if not isinstance(q.get(key), str) or not q[key]:
            raise TableError(f"{where}: '{key}' must be a text")
    kind = q.get("kind")
    if kind not in KINDS:
        raise TableError(f"{where}: kind '{kind}' is none of {sorted(k for k in KINDS if k)}")
    if sum(q.get(k, 0) for k in ("kills", "meals", "checkpoints")) <= 0:
        raise TableError(f"{where}: a quest needs a target (kills, meals or checkpoints)")
    if (index in CARE_QUESTS) != (kind == "care"):
        raise TableError(f"{where}: quests {CARE_QUESTS} and only they are care quests")
    if (index in INSECT_QUESTS) != (kind == "insects"):
        raise TableError(f"{where}: quests {INSECT_QUESTS} and only they are insect quests")
    if (index == length - 1) != (kind == "ending"):
        raise TableError(f"{where}: the last entry and only it is the ending")
    if kind == "care" and (q.get("checkpoints", 0) < 2 or q.get("checkpoints", 0) % 2):
        raise TableError(f"{where}: a care quest shares an even number of checkpoints out to toys and washes")
    if kind == "race" and q.get("checkpoints", 0) < 1:
        raise TableError(f"{where}: race points are checkpoints")


def story_table(name):
    """One animal's table, checked."""
    t = read(name)
    quests = t["quests"]
    if len(quests) < 25:
        raise TableError(f"content/story/{name}: {len(quests)} entries; 24 quests and an ending needed")
    for i, q in enumerate(quests):
        check_quest(f"content/story/{name}: quest {i}", q, i, len(quests))
    return t


def gates(quests):
    """SetAfterLevel of each entry: one level per quest (see the module text)."""
    return [START_LEVEL + i for i in range(len(quests))]


def spawned_templates(world):
    """Templates of the spawn system that keeps creatures around the player
    (the map's object world.SPAWN_SYSTEM)."""
    for o in world.objects():
        if o["name"] == world.SPAWN_SYSTEM:
            for c in o.get("components", []):
                if c["type"] == "SpawnSystem":
                    return c.get("fields", {}).get("enemyPrefab", [])
    return []


def roam_exp(world):
    """Experience a roaming kill gives on average: the spawn system draws its
    templates uniformly."""
    spawned = spawned_templates(world)
    if not spawned:
        return KIT_DEFAULT_MAX_HEALTH
    return sum(max_health(t) for t in spawned) / len(spawned)


def experience_table(world, quests):
    """Per quest: its gate, the experience it needs to open the next gate at
    worst (largest maximum, least completion bonus), the least experience its
    targets give, and the roaming kills (of the spawn system's average
    creature) still needed."""
    rows = []
    per_roam_kill = roam_exp(world)
    for i, (q, level) in enumerate(zip(quests, gates(quests))):
        worst_max = START_MAX_EXP + MAX_EXP_GROWTH[1] * (level - START_LEVEL)
        need = worst_max - COMPLETION_EXP[0]
        kills = max(q.get("kills", 0), 0)
        rule = kill_rule(q["target"])
        gives = kills * (kill_exp(world, rule, q["target"]) if kills else 0) + max(q.get("meals", 0), 0) * MEAL_EXP[0]
        roam = max(0, math.ceil((need - gives) / per_roam_kill))
        rows.append({"index": i, "level": level, "need": need, "gives": gives, "roamKills": roam, "rule": rule if kills else "-"})
    return rows


def check_experience(world, name, quests):
    for row in experience_table(world, quests)[:-1]:  # the ending is never played
        if row["roamKills"] > ROAM_KILL_LIMIT:
            raise TableError(f"content/story/{name}: quest {row['index']} leaves {row['roamKills']} kills of roaming "
                             f"to reach level {row['level'] + 1} (at most {ROAM_KILL_LIMIT})")


def check_targets(world, where, target, rule):
    """A kill target must match a creature of the world once the world has creatures."""
    if world.ENEMY_TEMPLATES and not creatures(world, rule, target):
        raise TableError(f"{where}: no enemy of the map (insects are none) matches the kill target '{target}'")


def mission_rewards(count):
    """Coins of each daily mission: content/balance.json's list when it has one."""
    rewards = FALLBACK_DAILY_MISSION_REWARDS
    if BALANCE.is_file():
        given = json.loads(BALANCE.read_text()).get(BALANCE_REWARDS_KEY)
        if isinstance(given, list) and given and all(isinstance(r, int) for r in given):
            rewards = given
        elif isinstance(given, int):
            rewards = [given]
    return [rewards[min(i, len(rewards) - 1)] for i in range(count)]
