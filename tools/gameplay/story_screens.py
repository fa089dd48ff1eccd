"""The story's own screens, as root objects of the game scene: the story
canvas (the care button and the in-game hints), the kid's care screen, and
the cut scene. Widget positions are pixels of the 1920 x 1080 interface."""

import math

SCREEN_W, SCREEN_H = 1920, 1080
PANEL = "#1d2b22e6"
BUTTON = "#3c6e47"

# Where the hint hands point: the centre of a control of the interface
# (hud.json) or of the story canvas, and whether the hand sits above it
# (the controls along the bottom) or below it (the target panel).
HAND_SPOTS = {"target": ((1650, 750), "below"), "eat": ((1350, 180), "above"), "care": ((1470, 360), "above"),
              "clan": ((1650, 180), "above"), "pet": ((1830, 180), "above")}
HAND_GAP = 130  # from a control's centre to its hand
CARE_BUTTON = (1470, 360)


def text(name, pos, value="", size=(600, 70), font=34, active=True, children=None, align="MiddleCenter"):
    o = {"name": name, "transform": {"position": [pos[0], pos[1], 0]},
         "components": [{"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": align,
                                                      "size": list(size), "raycastTarget": False}}]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def image(name, pos, size, color, active=True, children=None, extra=None, fields=None):
    f = {"color": color, "size": list(size), "raycastTarget": False}
    f.update(fields or {})
    o = {"name": name, "transform": {"position": [pos[0], pos[1], 0]},
         "components": [{"type": "Image", "fields": f}] + (extra or [])}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def button(name, pos, size, label, target, component, method, arg=None, active=True):
    click = {"target": target, "component": component, "method": method}
    if arg is not None:
        click["arg"] = arg
    o = {"name": name, "transform": {"position": [pos[0], pos[1], 0]},
         "components": [{"type": "Image", "fields": {"color": BUTTON, "size": list(size)}},
                        {"type": "Button", "onClick": [click]}],
         "children": [text("Label", (0, 0), label, size=size, font=33)]}
    if not active:
        o["active"] = False
    return o


def hand(name, pos, side="below"):
    """A pointing hand: a small marker beside what it points at, pointing at it."""
    below = side == "below"
    return image(name, (pos[0], pos[1] + (-HAND_GAP if below else HAND_GAP)), (60, 60), "#f2d16b", active=False,
                 children=[text("Arrow", (0, 0), "^" if below else "v", size=(60, 60), font=44)])


def story_canvas(hints, quest_manager):
    """The care button (shown by the care quests) and the hint panel."""
    hint_entries = [{"levelNo": h["quest"], "instruction": h["text"], "Hand": f"StoryCanvas/Hint/Hands/{i}"}
                    for i, h in enumerate(hints)]
    hint = {
        "name": "Hint",
        "components": [{"type": "extraInfoInsideGame", "fields": {
            "Info": hint_entries, "infoPnl": "StoryCanvas/Hint/Panel", "InfoField": "StoryCanvas/Hint/Panel/Text",
            "waitTime": 10.0}}],
        "children": [
            # Left of the bottom controls, so the hands over them stay clear.
            image("Panel", (700, 250), (900, 200), PANEL, active=False, children=[
                text("Text", (0, 30), size=(860, 90), font=32),
                button("Close", (0, -55), (240, 70), "Got it", "StoryCanvas/Hint", "extraInfoInsideGame",
                       "CloseInfo")]),
            {"name": "Hands", "children": [hand(str(i), *HAND_SPOTS[h["hand"]]) for i, h in enumerate(hints)]},
        ],
    }
    return {
        "name": "StoryCanvas",
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}],
        "children": [
            button("CareBtn", CARE_BUTTON, (150, 150), "Kid", quest_manager, "QuestManager", "OpenCloseCare", True,
                   active=False),
            hint,
        ],
    }


# Care screen: the care camera shows the flat care world one unit to a pixel,
# so the draggable items' 2D colliders and their pictures share coordinates.
KID = (960, 600)
BOWL = (1420, 420)
GUIDE = (960, 990)         # the guide panel
GUIDE_NEXT = (1380, 950)   # its Next button
ITEMS = [("Toy", "Toy", (600, 170), "#e8773a", "Ball"),
         ("Sponge", "Wash", (800, 170), "#f2d16b", "Sponge"),
         ("Bone", "Bones", (1120, 170), "#efe6d2", "Bone")]


def care_screen(guide, quest_manager):
    """The care system (its controller and the kid) and the care canvas."""
    n = len(guide)
    system = {
        "name": "CareSystem",
        "active": False,
        "components": [{"type": "KidCareSystem", "fields": {
            "MainCanvas": "CareCanvas/Tip",
            "Kid": "CareCanvas/Kid",
            "eatEffect": "CareCanvas/Effects/Eat",
            "washEffect": "CareCanvas/Effects/Wash",
            "joyEffect": "CareCanvas/Effects/Joy",
            "FoodDropEffect": "CareCanvas/Effects/FoodDrop",
            "ToyBeingPlayedWith": "CareCanvas/Effects/Playing",
            "ToyDropEffect": "CareCanvas/Effects/ToyDrop",
            "GuidePnl": "CareCanvas/Guide/Panel",
            "instructions": list(guide),
            "HandIcons": [f"CareCanvas/Guide/Hand{i}" for i in range(n)],
            "BonesLeft": "CareCanvas/Counters/BonesLeft",
            "ToysLeft": "CareCanvas/Counters/ToysLeft",
            "WashLeft": "CareCanvas/Counters/WashLeft",
            "Hunger": "CareCanvas/Counters/Hunger",
            "Mood": "CareCanvas/Counters/Mood"}}],
    }
    items = []
    for name, kind, pos, color, label in ITEMS:
        items.append(image(name, pos, (140, 140), color, extra=[
            {"type": "BoxCollider2D", "fields": {"size": [140, 140]}},
            {"type": "DragDropScript", "fields": {"item": kind, "Draggable": True}}],
            children=[text("Label", (0, -100), label, size=(200, 50), font=28)]))
    # The guide's hands: the Next button, then the ball, then the sponge.
    hand_spots = [(GUIDE_NEXT, "below"), (ITEMS[0][2], "above"), (ITEMS[1][2], "above")]
    hand_spots += [(ITEMS[2][2], "above")] * max(0, n - len(hand_spots))
    counters = [
        text("MealsLabel", (170, 880), "Meals", size=(220, 60), align="MiddleLeft"),
        text("BonesLeft", (360, 880), "0 : 0", size=(160, 60), children=[
            text("Hint", (500, 0), "Your kid eats the meals you find in the world.", size=(700, 60), font=28,
                 active=False)]),
        text("ToysLabel", (170, 800), "Play", size=(220, 60), align="MiddleLeft"),
        text("ToysLeft", (360, 800), "0 : 0", size=(160, 60), children=[
            text("Hint", (500, 0), "No more play time today.", size=(700, 60), font=28, active=False)]),
        text("WashLabel", (170, 720), "Wash", size=(220, 60), align="MiddleLeft"),
        text("WashLeft", (360, 720), "0 : 0", size=(160, 60), children=[
            text("Hint", (500, 0), "Your kid is clean already.", size=(700, 60), font=28, active=False)]),
        text("FedLabel", (1440, 740), "Fed", size=(160, 60), align="MiddleLeft"),
        image("Hunger", (1680, 740), (360, 36), "#e8773a", fields={"type": "Filled", "fillMethod": "Horizontal",
                                                                   "fillAmount": 0.0}),
        text("HappyLabel", (1440, 670), "Happy", size=(160, 60), align="MiddleLeft"),
        image("Mood", (1680, 670), (360, 36), "#f2d16b", fields={"type": "Filled", "fillMethod": "Horizontal",
                                                                 "fillAmount": 0.0}),
    ]
    effects = [
        image("ToyDrop", KID, (380, 380), "#ffffff40", active=False),
        image("FoodDrop", BOWL, (260, 200), "#ffffff40", active=False),
        image("Wash", KID, (360, 360), "#9fd3f266", active=False),
        image("Playing", (KID[0] + 190, KID[1] - 110), (90, 90), "#e8773a", active=False),
        text("Joy", (KID[0], KID[1] + 230), "So happy!", size=(400, 70), font=40, active=False),
        text("Eat", (KID[0], KID[1] + 290), "Yum!", size=(400, 70), font=40, active=False),
    ]
    guide_objects = [
        image("Panel", (960, 990), (1100, 150), PANEL, children=[
            text("Text", (0, 20), guide[0], size=(1040, 70), font=32),
            button("Next", (GUIDE_NEXT[0] - GUIDE[0], GUIDE_NEXT[1] - GUIDE[1]), (180, 60), "Next", "CareSystem",
                   "KidCareSystem", "initiateTutorial")]),
    ] + [dict(hand(f"Hand{i}", p, side), active=(i == 0)) for i, (p, side) in enumerate(hand_spots[:n])]
    canvas = {
        "name": "CareCanvas",
        "active": False,
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}],
        "children": [
            {"name": "CareCamera", "tag": "MainCamera", "transform": {"position": [SCREEN_W / 2, SCREEN_H / 2, -10]},
             "components": [{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": SCREEN_H / 2}},
                            {"type": "CareCamera"}]},
            image("Background", (960, 540), (SCREEN_W, SCREEN_H), "#2e4a33"),
            image("Kid", KID, (300, 300), "#b08a5a", extra=[{"type": "Animator", "fields": {"parameters": [
                {"name": "Happy", "type": "Bool"}, {"name": "Drink", "type": "Bool"}]}}],
                  children=[text("Face", (0, 0), "^ ^", size=(300, 120), font=60)]),
            {"name": "KidZone", "tag": "ForToys", "transform": {"position": [KID[0], KID[1], 0]},
             "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [300, 300]}}]},
            image("Bowl", BOWL, (220, 120), "#7a5a1e", children=[text("Label", (0, -95), "Bowl", size=(200, 50),
                                                                      font=28)]),
            {"name": "BowlZone", "tag": "ForFood", "transform": {"position": [BOWL[0], BOWL[1], 0]},
             "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [220, 120]}}]},
            {"name": "Effects", "children": effects},
            {"name": "Counters", "children": counters},
        ] + items + [
            {"name": "Guide", "children": guide_objects},
            text("Tip", (960, 990), "Drag the ball or the sponge onto your kid.", size=(1100, 70), active=False),
            button("Close", (1800, 90), (200, 80), "Back", quest_manager, "QuestManager", "OpenCloseCare", False),
        ],
    }
    return [system, canvas]


def look_at(eye, target):
    """Euler angles [x, y, 0] that point an object's forward from eye to target."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 1), round(yaw, 1), 0]


def cut_scene(name, start_pose):
    """A cut scene's content: a camera looking at the quest's start from the front."""
    (x, y, z), yaw = start_pose
    a = math.radians(yaw)
    eye = [x + 7 * math.sin(a) + 3 * math.cos(a), y + 3.0, z + 7 * math.cos(a) - 3 * math.sin(a)]
    eye = [round(c, 2) for c in eye]
    return {"name": name, "active": False, "children": [
        {"name": "Camera", "transform": {"position": eye, "rotation": look_at(eye, [x, y + 1.0, z])},
         "components": [{"type": "Camera", "fields": {"depth": 1}}]}]}
