#!/usr/bin/env python3
"""The story tool (tools/gameplay/story*.py): the kill rule it expects of a
target name, the level gates, the table checks, and where it places things
on a map with water and an edge."""

import math
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent / "tools" / "gameplay"))

import story  # noqa: E402
import story_places  # noqa: E402
import story_tables as tables  # noqa: E402


class WetWorld:
    """A 400 x 400 map whose western half is a lake and whose far north is a
    cliff, with a few sites."""
    MAP_SIZE = 400.0
    ANIMALS = [{"name": "Wolf", "isveg": False}]
    ENEMY_TEMPLATES = {}
    SITES = [{"name": "Shore", "x": 8.0, "z": 0.0, "radius": 12.0, "kind": "lakeshore"},
             {"name": "Corner", "x": 130.0, "z": 130.0, "radius": 10.0, "kind": "rocks"},
             {"name": "Field", "x": 50.0, "z": -40.0, "radius": 16.0, "kind": "meadow"}]

    @staticmethod
    def is_water(x, z):
        return x < 0.0

    @staticmethod
    def height(x, z):
        return 0.05 * x + 2.0

    @staticmethod
    def slope(x, z):
        return 1.0 if z > 136.0 else 0.05

    @staticmethod
    def objects():
        return []


class KillRuleTest(unittest.TestCase):
    def test_rule_words_in_the_order_the_kill_count_tries_them(self):
        cases = [("Boar", False, "name"), ("BigCat Hunt", False, "bigcat"), ("Great Hunt", False, "every"),
                 ("Kill Streak", False, "every"), ("Boar Hunt", False, "every"), ("Big Cats", False, "name"),
                 ("Big Cats", True, "bigcat"), ("BigCat", True, "bigcat"), ("Daily Hunt", True, "every")]
        for target, daily, rule in cases:
            with self.subTest(target=target, daily=daily):
                self.assertEqual(tables.kill_rule(target, daily), rule)


class TablesTest(unittest.TestCase):
    def test_a_kill_target_needs_an_enemy_insects_are_none(self):
        class Creatures:
            ENEMY_TEMPLATES = {"Wasp": "Wasp", "Boar": "Boar"}  # the shipped templates: an insect and an enemy
        tables.check_targets(Creatures, "t", "Boar", "name")
        tables.check_targets(Creatures, "t", "Great Hunt", "every")
        with self.assertRaisesRegex(tables.TableError, "insects are none"):
            tables.check_targets(Creatures, "t", "Wasp", "name")

    def test_every_gate_is_one_level_above_the_one_before(self):
        for t in (tables.story_table(n) for n in story.STORY_FILES):
            g = tables.gates(t["quests"])
            self.assertEqual(g[0], tables.START_LEVEL)
            self.assertTrue(all(b == a + 1 for a, b in zip(g, g[1:])))

    def test_misplaced_kinds_and_missing_targets_are_refused(self):
        good = {"objective": "Go", "target": "Flags", "checkpoints": 2, "site": "meadow"}
        cases = [(dict(good, kind="care"), 4, 25, "care"),
                 (dict(good), 5, 25, "care"),
                 (dict(good, kind="insects"), 3, 25, "insect"),
                 (dict(good), 24, 25, "ending"),
                 ({"objective": "Go", "target": "Flags", "site": "meadow"}, 3, 25, "target"),
                 (dict(good, kind="care", checkpoints=3), 5, 25, "even"),
                 (dict(good, colour="red"), 3, 25, "unknown")]
        for q, index, length, word in cases:
            with self.subTest(q=q, index=index):
                with self.assertRaisesRegex(tables.TableError, word):
                    tables.check_quest("t", q, index, length)
        tables.check_quest("t", good, 3, 25)


class PlacesTest(unittest.TestCase):
    def test_starts_and_checkpoints_stand_on_land_inside_the_edge_a_walk_apart(self):
        world = WetWorld()
        placer = story_places.Placer(world, seed=3)
        half = world.MAP_SIZE / 2 - story_places.EDGE_MARGIN
        for kind, n in [("lakeshore", 5), ("rocks", 3), ("meadow", 4), ("lakeshore", 1)]:
            site = placer.site(kind)
            (start, yaw) = placer.start_near(site)
            points = placer.around(site, n, start)
            self.assertEqual(len(points), n)
            for p in [start] + points:
                self.assertFalse(world.is_water(p[0], p[2]), p)
                self.assertLessEqual(p[2], 136.0, "not on the cliff")
                self.assertLessEqual(max(abs(p[0]), abs(p[2])), half, p)
                self.assertAlmostEqual(p[1], world.height(p[0], p[2]), places=1)
            for p in points:
                self.assertGreaterEqual(math.dist((p[0], p[2]), (start[0], start[2])), story_places.MIN_WALK)
            # The start faces its site.
            self.assertLess(abs(yaw - story_places.yaw_towards(start[0], start[2], site["x"], site["z"])), 0.1)

    def test_race_route_stays_on_land_and_ends_at_the_site(self):
        world = WetWorld()
        placer = story_places.Placer(world, seed=5)
        site = placer.site("lakeshore")
        start, _ = placer.start_near(site)
        route = placer.trail(start, site, 4)
        self.assertTrue(all(not world.is_water(p[0], p[2]) for p in route))
        self.assertLess(math.dist((route[-1][0], route[-1][2]), (site["x"], site["z"])), 12.1)

    def test_child_positions_undo_the_quest_objects_turn(self):
        pose = ([10.0, 1.0, 20.0], 90.0)  # facing +x
        self.assertEqual(story_places.to_local(pose, [15.0, 1.0, 20.0]), [0.0, 0.0, 5.0])


if __name__ == "__main__":
    unittest.main()
