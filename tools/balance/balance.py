"""The game's economy, read from content/balance.json and checked.

Other content tools import this module (``import balance; b = balance.load()``)
instead of reading the file themselves, so every reader sees the same checks.

Keys:
  startingCoins        coins of a fresh save (StartingCoins.coins in Start and MainMenu)
  coinVideoReward      coins for the selection screen's video (inappurchase.videoCoins)
  reviveCoins          price of a revive with coins (QuestManager.reviveCost in GamePlay)
  skins, hats          animal name -> {item name: price}; the names are those of the
                       selection screen (inappurchase.playerData[i].texturePrices, HatsPrices)
  dailyMissionRewards  six ints, MissionReward of daily missions 0..5 (GamePlay)
  collections          four packs {name, item, videos}: collectionsController.Collection[i]
                       (PackID = the item's ownership key, AdsToWatch = videos)

The first-purchase rule. A quest pays its final score in coins. The least a
completed quest can score is one target (a checkpoint or a meal, at least 20)
plus the completion bonus (at least 100): 120. So after the first two quests a
new player holds at least startingCoins + 240. The cheapest item that costs
anything must be within that, and out of reach before the first quest, so the
first purchase is earned:

    startingCoins < cheapest price <= startingCoins + 2 * 120
    300           < 500 (Wolf's flower hat) <= 540
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
BALANCE = ROOT / "content" / "balance.json"

# The least coins a completed quest pays: one target of 20 and a bonus of 100.
LEAST_QUEST_COINS = 20 + 100
DAILY_MISSIONS = 6
PACKS = 4

KEYS = {"startingCoins", "coinVideoReward", "reviveCoins", "skins", "hats", "dailyMissionRewards", "collections"}


class BalanceError(ValueError):
    pass


def _whole(value, where, least=0):
    if not isinstance(value, int) or isinstance(value, bool) or value < least:
        raise BalanceError(f"{where}: expected a whole number >= {least}, found {value!r}")
    return value


def _prices(table, where):
    if not isinstance(table, dict) or not table:
        raise BalanceError(f"{where}: expected an object of animal name -> {{item: price}}")
    for animal, items in table.items():
        if not isinstance(items, dict) or not items:
            raise BalanceError(f"{where}.{animal}: expected an object of item name -> price")
        for item, price in items.items():
            _whole(price, f"{where}.{animal}.{item}")


def check(b):
    """Raises BalanceError naming the first key that is wrong."""
    if not isinstance(b, dict):
        raise BalanceError("expected a JSON object")
    missing = KEYS - b.keys()
    unknown = b.keys() - KEYS
    if missing:
        raise BalanceError(f"missing key(s): {', '.join(sorted(missing))}")
    if unknown:
        raise BalanceError(f"unknown key(s): {', '.join(sorted(unknown))}")
    _whole(b["startingCoins"], "startingCoins")
    _whole(b["coinVideoReward"], "coinVideoReward", 1)
    _whole(b["reviveCoins"], "reviveCoins", 1)
    _prices(b["skins"], "skins")
    _prices(b["hats"], "hats")
    rewards = b["dailyMissionRewards"]
    if not isinstance(rewards, list) or len(rewards) != DAILY_MISSIONS:
        raise BalanceError(f"dailyMissionRewards: expected a list of {DAILY_MISSIONS} numbers, found {rewards!r}")
    for i, r in enumerate(rewards):
        _whole(r, f"dailyMissionRewards[{i}]")
    packs = b["collections"]
    if not isinstance(packs, list) or len(packs) != PACKS:
        raise BalanceError(f"collections: expected a list of {PACKS} packs")
    for i, pack in enumerate(packs):
        if not isinstance(pack, dict) or set(pack) != {"name", "item", "videos"}:
            raise BalanceError(f"collections[{i}]: expected the keys name, item, videos")
        if not isinstance(pack["name"], str) or not pack["name"] or not isinstance(pack["item"], str) or not pack["item"]:
            raise BalanceError(f"collections[{i}]: name and item must be non-empty texts")
        _whole(pack["videos"], f"collections[{i}].videos", 1)

    paid = [p for table in ("skins", "hats") for items in b[table].values() for p in items.values() if p > 0]
    if not paid:
        raise BalanceError("skins, hats: nothing has a price")
    cheapest = min(paid)
    start = b["startingCoins"]
    reach = start + 2 * LEAST_QUEST_COINS
    if not start < cheapest <= reach:
        raise BalanceError(
            f"startingCoins {start} and the cheapest item {cheapest}: a new player must afford it after two quests "
            f"(at most {reach}) but not before the first (above {start})")
    return b


def load(path=BALANCE):
    try:
        data = json.loads(pathlib.Path(path).read_text())
    except (OSError, json.JSONDecodeError) as e:
        raise BalanceError(f"{path}: {e}") from e
    try:
        return check(data)
    except BalanceError as e:
        raise BalanceError(f"{path}: {e}") from e
