#!/usr/bin/env python3
"""Checks of content/balance.json and of the tool that writes it into the scenes."""

import copy
import json
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import apply_balance  # noqa: E402
import balance  # noqa: E402


class BalanceRules(unittest.TestCase):
    def setUp(self):
        self.good = balance.load()

    def broken(self, change):
        b = copy.deepcopy(self.good)
        change(b)
        with self.assertRaises(balance.BalanceError) as caught:
            balance.check(b)
        return str(caught.exception)

    def test_the_shipped_balance_holds(self):
        self.assertEqual(len(self.good["dailyMissionRewards"]), balance.DAILY_MISSIONS)

    def test_faults_name_the_key(self):
        cases = [
            (lambda b: b.pop("reviveCoins"), "missing key(s): reviveCoins"),
            (lambda b: b.update(gems=5), "unknown key(s): gems"),
            (lambda b: b.update(dailyMissionRewards=[100] * 5), "dailyMissionRewards"),
            (lambda b: b["skins"]["Wolf"].update(WolfSnow=-1), "skins.Wolf.WolfSnow"),
            (lambda b: b["collections"][2].update(videos=0), "collections[2].videos"),
            (lambda b: b.update(coinVideoReward=True), "coinVideoReward"),
        ]
        for change, words in cases:
            with self.subTest(words):
                self.assertIn(words, self.broken(change))

    def test_the_first_purchase_comes_after_two_quests_not_before_the_first(self):
        cheapest = min(p for t in ("skins", "hats") for items in self.good[t].values() for p in items.values() if p)
        # Rich enough to buy at once: the first purchase is not earned.
        self.assertIn("cheapest item", self.broken(lambda b: b.update(startingCoins=cheapest)))
        # Too poor to buy after two of the least paying quests.
        too_far = cheapest - 2 * balance.LEAST_QUEST_COINS - 1
        self.assertIn("cheapest item", self.broken(lambda b: b.update(startingCoins=too_far)))


class AppliedToScenes(unittest.TestCase):
    def test_every_shipped_value_reaches_its_field(self):
        b = balance.load()
        texts = apply_balance.scene_texts(b)
        menu = json.loads(texts[apply_balance.SCENES / "MainMenu.json"])
        shop = apply_balance.fields(menu, "Selection", "inappurchase")
        self.assertEqual(shop["videoCoins"], b["coinVideoReward"])
        wolf = shop["playerData"][0]
        self.assertEqual(wolf["texturePrices"], [b["skins"]["Wolf"][s] for s in wolf["P_BodyTexture"]])
        self.assertEqual(apply_balance.fields(menu, "StartingCoins", "StartingCoins")["coins"], b["startingCoins"])
        packs = apply_balance.fields(menu, "Canvas/Collections", "collectionsController")["Collection"]
        self.assertEqual([p["PackID"] for p in packs], [p["item"] for p in b["collections"]])

    def test_the_game_scene_takes_the_revive_price(self):
        b = copy.deepcopy(balance.load())
        b["reviveCoins"] = 750
        scene = json.loads((apply_balance.SCENES / "GamePlay.json").read_text())
        apply_balance.apply_game_scene(scene, b)
        self.assertEqual(apply_balance.fields(scene, "QuestManager", "QuestManager")["reviveCost"], 750)
        label = apply_balance.fields(scene, "Canvas/RevivePanel/Coins/Label", "Text")["text"]
        self.assertIn("750", label)

    def test_an_item_the_screen_does_not_have_is_refused(self):
        b = copy.deepcopy(balance.load())
        b["hats"]["Bear"]["Antlers"] = 300
        with self.assertRaises(apply_balance.SceneError) as caught:
            apply_balance.scene_texts(b)
        self.assertIn("hats of Bear", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
