#!/usr/bin/env python3
"""Writes the prices and rewards of content/balance.json into the menu scenes
(content/scenes/Start.json and MainMenu.json): the starting coins, the skin and
hat prices with their price tags, the coin video's reward and its offer text,
and the collection packs. The game scene is generated (tools/gameplay/): its
generator reads dailyMissionRewards through balance.py and hands its scene to
apply_game_scene() for the revive's price.

    tools/balance/apply_balance.py            # rewrite the scenes
    tools/balance/apply_balance.py --check    # fail if a committed scene differs
"""

import argparse
import copy
import json
import pathlib
import sys

import balance

SCENES = balance.ROOT / "content" / "scenes"


class SceneError(ValueError):
    pass


def find(scene, path):
    """The object at a scene path ("Canvas/InApp/Price")."""
    names = path.split("/")
    level = scene["objects"]
    found = None
    for name in names:
        found = next((o for o in level if o.get("name") == name), None)
        if found is None:
            raise SceneError(f"no object at '{path}'")
        level = found.get("children", [])
    return found


def fields(scene, path, component):
    obj = find(scene, path)
    for c in obj.get("components", []):
        if c["type"] == component:
            return c.setdefault("fields", {})
    raise SceneError(f"'{path}' has no {component}")


def set_text(scene, path, text):
    fields(scene, path, "Text")["text"] = text


def price_tag(price):
    return "Free" if price == 0 else str(price)


def ordered_prices(table, animal, names, what):
    """Prices in the order of the selection screen's names; both sides must list the same items."""
    if animal not in table:
        raise SceneError(f"balance has no {what} of {animal}")
    items = table[animal]
    if set(items) != set(names):
        raise SceneError(f"{what} of {animal}: the scene has {names}, the balance {sorted(items)}")
    return [items[n] for n in names]


def apply_start(scene, b):
    fields(scene, "StartingCoins", "StartingCoins")["coins"] = b["startingCoins"]


def apply_main_menu(scene, b):
    fields(scene, "StartingCoins", "StartingCoins")["coins"] = b["startingCoins"]
    shop = fields(scene, "Selection", "inappurchase")
    shop["videoCoins"] = b["coinVideoReward"]
    animals = []
    for record in shop["playerData"]:
        animal = record["Player"].rsplit("/", 1)[-1]
        animals.append(animal)
        skins = record["P_BodyTexture"]
        hats = [h.rsplit("/", 1)[-1] for h in record["Hats"]]
        record["texturePrices"] = ordered_prices(b["skins"], animal, skins, "skins")
        record["HatsPrices"] = ordered_prices(b["hats"], animal, hats, "hats")
        buttons = record["PlayerBtns"]
        for i, price in enumerate(record["texturePrices"]):
            set_text(scene, f"{buttons}/Skin{i}/Price", price_tag(price))
        for i, price in enumerate(record["HatsPrices"]):
            set_text(scene, f"{buttons}/Hat{i}/Price", price_tag(price))
    for table in ("skins", "hats"):
        extra = set(b[table]) - set(animals)
        if extra:
            raise SceneError(f"balance {table} name animals the selection screen does not have: {sorted(extra)}")
    set_text(scene, "Canvas/InApp/WatchVideo/Text",
             f"Not enough coins yet. Watch a short video for {price_tag(b['coinVideoReward'])} coins?")

    packs = fields(scene, "Canvas/Collections", "collectionsController")["Collection"]
    if len(packs) != len(b["collections"]):
        raise SceneError(f"the collections panel has {len(packs)} packs, the balance {len(b['collections'])}")
    for i, (pack, wanted) in enumerate(zip(packs, b["collections"])):
        pack["PackID"] = wanted["item"]
        pack["AdsToWatch"] = wanted["videos"]
        set_text(scene, f"Canvas/Collections/Pack{i}/Name", wanted["name"])


def apply_game_scene(scene, b):
    """The game scene's share, for its generator (tools/gameplay/make_gameplay.py) to call on the
    scene it builds: the revive's price on the quest controller and on the revive button."""
    fields(scene, "QuestManager", "QuestManager")["reviveCost"] = b["reviveCoins"]
    try:
        set_text(scene, "Canvas/RevivePanel/Coins/Label", f"Revive: {price_tag(b['reviveCoins'])} coins")
    except SceneError:
        pass  # a scene without the interface's revive button


APPLY = {"Start": apply_start, "MainMenu": apply_main_menu}


def scene_texts(b):
    """Each scene's file and the text the balance makes of it."""
    out = {}
    for name, apply in APPLY.items():
        path = SCENES / f"{name}.json"
        scene = copy.deepcopy(json.loads(path.read_text()))
        try:
            apply(scene, b)
        except (SceneError, KeyError) as e:
            raise SceneError(f"{path.relative_to(balance.ROOT)}: {e}") from e
        out[path] = json.dumps(scene, indent=1, ensure_ascii=False) + "\n"
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed scenes instead of writing")
    args = parser.parse_args()
    try:
        texts = scene_texts(balance.load())
    except (balance.BalanceError, SceneError) as e:
        print(f"balance: {e}", file=sys.stderr)
        return 1
    stale = [p for p, t in texts.items() if p.read_text() != t]
    if args.check:
        for p in stale:
            print(f"balance: {p.relative_to(balance.ROOT)} does not hold what content/balance.json says; "
                  "run tools/balance/apply_balance.py and commit the result", file=sys.stderr)
        return 1 if stale else 0
    for p in stale:
        p.write_text(texts[p])
    return 0


if __name__ == "__main__":
    sys.exit(main())
