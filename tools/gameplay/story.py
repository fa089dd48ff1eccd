"""The three stories, daily missions, cut scene and hints: the quest
controller and the quest objects it activates, placed on the map of world.py.

The texts and targets are the designer's tables in content/story/*.json;
this module places them on the map and wires them to the interface:

    Quests/<Hero><index>   one per story entry; its pose is the start pose,
                           its children the checkpoints, creatures, nests
                           and race of the quest
    DailyMissions/Mission<index>
    StoryCanvas            care button and in-game hints
    CareSystem, CareCanvas the kid's care screen
    CutScene0              the cut scene's camera
    QuestManager           the quest controller with every record
    CutSceneStarter        plays the cut scene when its quest opens

    tools/gameplay/story.py --table    prints the quest and experience tables
"""

import json
import math
import pathlib
import sys

import story_places
import story_screens
import story_tables as tables

HERE = pathlib.Path(__file__).resolve().parent
QM = "QuestManager"
STORY_FILES = ["wolf.json", "deer.json", "bear.json"]
CHECKPOINT_RADIUS = 2.5
MARKER_MESH = "star"        # the glowing marker over a checkpoint
MARKER_LIFT = 1.2           # how high it hovers
RIVAL_MESH = "hawk"         # the race rival
RIVAL_SPEED = 5.0           # units per second along its path: a little slower than the animal runs
RIVAL_HEIGHT = 4.0          # the hawk flies this far above the ground
NEST_POINTS = 3
NEST_SPAWN_TIME = 5.0
NEST_LIMIT = 6              # insects a nest sends in one quest
AT_ONCE_EVENT = 19          # an event counter nothing raises: a condition of 0 on it holds at once

# Interface paths of hud.json the quest controller names.
HUD_FIELDS = {
    "dialogPnl": "Canvas/Dialog",
    "mapPnl": "Canvas/MapPanel",
    "GameBtns": "Canvas/Controls/GameBtns",
    "pauseBtn": "Canvas/Pause",
    "CurrentScore": "Canvas/CurrentScore",
    "PlayerIcon": "Canvas/PlayerIcon",
    "TargetPnl": "Canvas/TargetPanel",
    "TargetText": "Canvas/TargetPanel/Progress",
    "InstructionPanel": "Canvas/InstructionPanel",
    "InstructionalDiscription": "Canvas/InstructionPanel/Text",
    "InsMessage": "Canvas/InsMessage",
    "LevelMsg": "Canvas/LevelMsg",
    "SuccessPanel": "Canvas/SuccessPanel",
    "scoreOnSuccess": "Canvas/SuccessPanel/Score",
    "DblRwrd": "Canvas/SuccessPanel/Double",
    "QuestEndPanel": "Canvas/QuestEndPanel",
    "FailurePanel": "Canvas/FailurePanel",
    "scoreOnFail": "Canvas/FailurePanel/Score",
    "RevivePanel": "Canvas/RevivePanel",
    "pausePanel": "Canvas/PausePanel",
    "TutorialPnl": "Canvas/TutorialPanel",
    "ClanBtn": "Canvas/Controls/GameBtns/ClanBtn",
    "PetBtn": "Canvas/Controls/GameBtns/PetBtn",
}
HUD_LISTS = {"dialogueText": ["Canvas/Dialog/Line0", "Canvas/Dialog/Line1"]}


def hud_paths():
    paths = set()

    def walk(o, prefix):
        p = prefix + o["name"]
        paths.add(p)
        for c in o.get("children", []):
            walk(c, p + "/")

    for o in json.loads((HERE / "hud.json").read_text())["objects"]:
        walk(o, "")
    return paths


def find_with_component(objects, component, prefix=""):
    """Path of the first object carrying a component of this type."""
    for o in objects:
        path = prefix + o["name"]
        if any(c["type"] == component for c in o.get("components", [])):
            return path
        found = find_with_component(o.get("children", []), component, path + "/")
        if found:
            return found
    return None


class QuestBuilder:
    """Builds one quest or mission object at a site of the map."""

    def __init__(self, world, placer):
        self.world = world
        self.placer = placer

    def checkpoint(self, name, pose, point):
        """A glowing marker hovering over the ground; its trigger reaches down
        to an animal standing under it."""
        p = [point[0], point[1] + MARKER_LIFT, point[2]]
        return {"name": name, "tag": "CheckPoint", "transform": {"position": story_places.to_local(pose, p)},
                "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": CHECKPOINT_RADIUS}},
                               {"type": "MeshRenderer", "fields": {"mesh": MARKER_MESH}}]}

    def creatures(self, names, count, site, pose, taken):
        """count creatures of the given names (in turn) standing on the site."""
        if not names or count <= 0:
            return []
        spots = self.placer.around(site, count, pose[0], taken)
        out = []
        for k, spot in enumerate(spots):
            creature = names[k % len(names)]
            out.append({"name": f"{creature} {k + 1}", "template": self.world.ENEMY_TEMPLATES[creature],
                        "transform": {"position": story_places.to_local(pose, [spot[0], spot[1] + 0.5, spot[2]])}})
        return out

    def nest(self, path, pose, site, insects, limit):
        """A spawner of insects, the nuisance of the insect levels: spawned at
        quest 20 and 21 their bodies are on, so they bump into the animal."""
        spots = self.placer.around(site, NEST_POINTS, pose[0])
        points = [{"name": f"Point{k}", "transform": {"position": story_places.to_local(pose, [s[0], s[1] + 1.5, s[2]])}}
                  for k, s in enumerate(spots)]
        return {"name": "Nest", "components": [{"type": "spawnEnemy", "fields": {
            "enemy": [self.world.ENEMY_TEMPLATES[n] for n in insects], "spawnTime": NEST_SPAWN_TIME,
            "spawnPoints": [f"{path}/Nest/Point{k}" for k in range(NEST_POINTS)], "SpawnLimit": limit}}],
            "children": points}

    def race(self, path, pose, site, flags):
        """The rival on its waypoint path and the race flags along the same route."""
        route = self.placer.trail(pose[0], site, flags)
        start = pose[0]
        a = math.radians(pose[1])
        # The hawk flies 3 units to the animal's right, over the same route.
        rival_at = [start[0] + 3 * math.cos(a), start[1] + RIVAL_HEIGHT, start[2] - 3 * math.sin(a)]
        waypoints = [{"name": f"P{k}", "transform": {"position": story_places.to_local(
            pose, [p[0] + 3 * math.cos(a), p[1] + RIVAL_HEIGHT, p[2] - 3 * math.sin(a)])}} for k, p in enumerate(route)]
        rival = {"name": "Rival", "transform": {"position": story_places.to_local(pose, rival_at)},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": RIVAL_MESH}},
                                {"type": "Animator", "fields": {"parameters": [
                                    {"name": "run", "type": "Bool"}, {"name": "fly", "type": "Bool"}]}},
                                {"type": "WaypointMover", "fields": {"path": f"{path}/RivalPath", "speed": RIVAL_SPEED}},
                                {"type": "RaceController", "fields": {"useAnimator": True, "UseFlying": True}}]}
        starter = {"name": "RaceStart", "components": [{"type": "GlobalConditionC", "fields": {
            "eventId": AT_ONCE_EVENT, "conditionValue": 0, "eventAction": "None", "sendMsgTo": "StartRacing",
            "targetObject": f"{path}/Rival"}}]}
        flags = [self.checkpoint(f"RaceFlag{k + 1}", pose, p) for k, p in enumerate(route)]
        return [rival, {"name": "RivalPath", "children": waypoints}, starter] + flags

    def build(self, path, entry, daily=False):
        """The quest object at path for a table entry; returns (object, start pose)."""
        w = self.world
        name = path.rsplit("/", 1)[1]
        site = self.placer.site(entry["site"])
        pose = self.placer.start_near(site)
        kind = entry.get("kind")
        children = []
        taken = []
        checkpoints = entry.get("checkpoints", 0)
        if kind == "race":
            children += self.race(path, pose, site, checkpoints)
        elif kind == "care":
            # The care steps are the checkpoints; the quest shows the care button.
            children.append({"name": "ShowCareButton", "components": [{"type": "GlobalConditionC", "fields": {
                "eventId": AT_ONCE_EVENT, "conditionValue": 0, "eventAction": "Enable",
                "targetObject": "StoryCanvas/CareBtn"}}]})
        elif checkpoints > 0:
            points = self.placer.around(site, checkpoints, pose[0])
            taken += points
            children += [self.checkpoint(f"CheckPoint{k + 1}", pose, p) for k, p in enumerate(points)]
        if kind == "insects":
            insects = [n for n in sorted(w.ENEMY_TEMPLATES) if tables.template_tag(w.ENEMY_TEMPLATES[n]) == "insect"]
            if insects:
                children.append(self.nest(path, pose, site, insects, NEST_LIMIT))
        kills = entry.get("kills", 0)
        if kills > 0:
            rule = tables.kill_rule(entry["target"], daily)
            children += self.creatures(tables.creatures(w, rule, entry["target"]), kills + 1, site, pose, taken)
        obj = {"name": name, "active": False,
               "transform": {"position": pose[0], "rotation": [0, pose[1], 0]}}
        if children:
            obj["children"] = children
        return obj, pose


def story_record(world, i, table, quest_paths):
    info = world.animal_info(i)
    player = {k: info[k] for k in ("Player", "Mate", "Kid", "Companions", "MainCam", "PlayerSkin", "P_Tex", "Hats")}
    story = []
    for q, level, path in zip(table["quests"], tables.gates(table["quests"]), quest_paths):
        story.append({"SetAfterLevel": level, "Quest": path, "QuestObjective": q["objective"],
                      "TargetName": q["target"], "EnemyKillInLevel": q.get("kills", 0),
                      "EatsInLevel": q.get("meals", 0), "CheckPointsInLevel": q.get("checkpoints", 0)})
    return {"HeroName": table["heroName"], "Player": player, "isveg": bool(world.ANIMALS[i]["isveg"]),
            "Icon": info["Icon"], "UnlockClan_Level": table["unlockClan"], "UnlockPet_Level": table["unlockPet"],
            "ActiveMateAfter": table["mateAfter"], "Story": story}


def check_tables(world, stories, daily):
    if len(stories) != len(world.ANIMALS):
        raise tables.TableError(f"{len(stories)} stories for {len(world.ANIMALS)} animals")
    for i, (name, t) in enumerate(zip(STORY_FILES, stories)):
        if t["animal"] != i or t["heroName"] != world.ANIMALS[i]["name"]:
            raise tables.TableError(f"content/story/{name}: is not the story of animal {i}")
        for k, q in enumerate(t["quests"]):
            if q.get("kills", 0) > 0:
                tables.check_targets(world, f"content/story/{name}: quest {k}", q["target"], tables.kill_rule(q["target"]))
        tables.check_experience(world, name, t["quests"])
    if len(daily) < 6:
        raise tables.TableError(f"content/story/daily.json: {len(daily)} missions; the daily cycle plays six")
    for k, m in enumerate(daily):
        if m.get("meals"):
            raise tables.TableError(f"content/story/daily.json: mission {k}: a daily mission has no meal target")
        if m.get("kills", 0) > 0:
            tables.check_targets(world, f"content/story/daily.json: mission {k}", m["target"],
                                 tables.kill_rule(m["target"], daily=True))


def objects(world):
    """Root objects of the story, in scene order."""
    stories = [tables.story_table(n) for n in STORY_FILES]
    daily = tables.read("daily.json")["missions"]
    texts = tables.read("texts.json")
    check_tables(world, stories, daily)
    hud = hud_paths()
    for field, path in list(HUD_FIELDS.items()) + [(f, p) for f, ps in HUD_LISTS.items() for p in ps]:
        if path not in hud:
            raise tables.TableError(f"tools/gameplay/hud.json has no {path} for QuestManager.{field}")

    placer = story_places.Placer(world, seed=17)
    builder = QuestBuilder(world, placer)
    quest_objects, records, poses = [], [], {}
    for i, t in enumerate(stories):
        paths = []
        for k, q in enumerate(t["quests"]):
            path = f"Quests/{t['heroName']}{k:02d}"
            obj, pose = builder.build(path, q)
            quest_objects.append(obj)
            paths.append(path)
            poses[(i, k)] = pose
        records.append(story_record(world, i, t, paths))

    rewards = tables.mission_rewards(len(daily))
    mission_objects, missions = [], []
    for k, m in enumerate(daily):
        path = f"DailyMissions/Mission{k}"
        obj, _ = builder.build(path, m, daily=True)
        mission_objects.append(obj)
        missions.append({"Mission": path, "withPlayer": m["animal"], "Objective": m["objective"],
                         "TargetName": m["target"], "MissionReward": rewards[k],
                         "EnemyKillInLevel": m.get("kills", 0), "CheckPointsInLevel": m.get("checkpoints", 0)})

    cut = texts["cutScene"]
    cut_name = "CutScene0"
    fields = {
        "MainStory": records,
        "DailyMission": missions,
        "BasicInstructions": texts["basicInstructions"],
        "CutScenes": [{"UseForPlayer": cut["animal"], "UseInLevel": cut["quest"], "Dialogues": cut["lines"],
                       "CutScene": cut_name}],
        "CareSystem": "CareSystem",
        "careCanvas": "CareCanvas",
        "CareBtn": "StoryCanvas/CareBtn",
        "EatablePlants": world.EATABLE_PLANTS,
        "Clans": world.animal_info(0)["Companions"][0].rsplit("/", 1)[0],
    }
    if getattr(world, "PET", None):
        fields["Pet"] = world.PET
    minimap = find_with_component(world.objects(), "MinimapController")
    if minimap:
        fields["mapScript"] = minimap
    fields.update(HUD_FIELDS)
    fields.update(HUD_LISTS)
    return ([story_screens.cut_scene(cut_name, poses[(cut["animal"], cut["quest"])]),
             {"name": "Quests", "children": quest_objects},
             {"name": "DailyMissions", "children": mission_objects},
             story_screens.story_canvas(texts["hints"], QM)] +
            story_screens.care_screen(texts["careGuide"], QM) +
            [{"name": QM, "components": [{"type": "QuestManager", "fields": fields}]},
             {"name": "CutSceneStarter", "components": [{"type": "CutSceneStarter"}]}])


def print_table(world):
    for name in STORY_FILES:
        t = tables.story_table(name)
        print(f"{t['heroName']} (animal {t['animal']}): clan from quest {t['unlockClan']}, pet from "
              f"{t['unlockPet']}, mate after {t['mateAfter']}")
        print(" idx lvl kind     target          K M C  rule   need gives roam  objective")
        for q, row in zip(t["quests"], tables.experience_table(world, t["quests"])):
            print(f" {row['index']:3} {row['level']:3} {q.get('kind') or '':8} {q['target'][:15]:15} "
                  f"{q.get('kills', 0)} {q.get('meals', 0)} {q.get('checkpoints', 0)}  {row['rule']:6} "
                  f"{row['need']:4} {row['gives']:5} {row['roamKills']:4}  {q['objective']}")


if __name__ == "__main__":
    import world as world_module
    if "--table" in sys.argv:
        print_table(world_module)
