// The tag index's entries: caches built from a tag's list (the physics
// world's tagged slots) trust its change count, so every change to the list
// must raise it, and an entry handed out must stay the same entry.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/engine/tag_handle.h"

namespace wildkin {
namespace {

GameObject* Tagged(const std::string& name, const std::string& tag) {
  GameObject* go = GameObject::Create(name);
  go->SetTag(tag);
  return go;
}

TEST(TagList, EveryChangeToAListRaisesItsCountAndNoOtherChangeDoes) {
  Engine engine;
  // Both references are taken before any object carries the tag and are held across every later
  // change, so they only stay usable if the entries do not move.
  const TaggedList& enemies = engine.TagList("Enemy");
  const TaggedList& players = engine.TagList("Player");
  GameObject* a = Tagged("a", "Enemy");
  GameObject* b = Tagged("b", "Enemy");
  GameObject* c = Tagged("c", "Enemy");
  GameObject* hero = Tagged("hero", "Player");
  engine.Step(0.001f);

  struct Case {
    const char* what;
    std::function<void()> change;
    bool changesEnemies;  // the "Enemy" list gains, loses or reorders objects
  };
  // The cases run in order on the same objects, so each starts from what the last one left.
  // "Enemy" begins as a, b, c and d joins; a leaves and d takes its place, giving d, b, c;
  // destroying c leaves d, b; the hero then makes it three.
  const std::vector<Case> cases = {
      {"a new object joins", [] { Tagged("d", "Enemy"); }, true},
      {"one is retagged away (the last moves into its place)", [&] { a->SetTag("DeathBody"); }, true},
      {"one is retagged to the same tag", [&] { b->SetTag("Enemy"); }, false},
      {"one is switched off (the index keeps inactive objects)", [&] { b->SetActive(false); }, false},
      {"one is switched back on", [&] { b->SetActive(true); }, false},
      {"an object of another tag moves", [&] { hero->transform().SetPosition({1, 2, 3}); }, false},
      {"one is destroyed, once the destroy takes effect",
       [&] {
         Destroy(c);
         engine.Step(0.001f);
       },
       true},
      {"an object of another tag is retagged to it", [&] { hero->SetTag("Enemy"); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A copy, not a reference: comparing it with the live list afterwards proves the case's own
    // flag, independently of the count.
    const std::vector<GameObject*> before = enemies.objects;
    const uint64_t count = enemies.changes;
    k.change();
    // Only a different count is asked for, not one higher by exactly one, so a single change may
    // raise it more than once.
    EXPECT_EQ(enemies.changes != count, k.changesEnemies);
    EXPECT_EQ(enemies.objects != before, k.changesEnemies) << "the case itself is mislabelled";
  }
  // The last case took the hero out of "Player".
  EXPECT_TRUE(players.objects.empty());
  EXPECT_EQ(&engine.TagList("Enemy"), &enemies) << "an entry keeps its address";
}

TEST(TagList, AnEntryMadeBeforeAnyObjectCarriesTheTagIsTheOneTheyJoin) {
  Engine engine;
  const TaggedList& early = engine.TagList("Mount");
  EXPECT_TRUE(early.objects.empty());
  EXPECT_EQ(early.FirstActive(), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Mount"), nullptr);
  EXPECT_EQ(*early.spelling, "Mount");

  GameObject* off = Tagged("off", "Mount");
  // The inactive object joins before the active one, so FirstActive has to pass over it instead of
  // returning the front entry.
  off->SetActive(false);
  GameObject* on = Tagged("on", "Mount");
  ASSERT_EQ(early.objects.size(), 2u);
  EXPECT_EQ(early.FirstActive(), on) << "the first active one, as FindWithTag";
  EXPECT_EQ(GameObject::FindWithTag("Mount"), on);
  EXPECT_EQ(&engine.TaggedObjects("Mount"), &early.objects);
  // Addresses are compared here, not characters: tag() must return a reference to the very string
  // the entry points at.
  EXPECT_EQ(early.spelling, &on->tag()) << "objects share the entry's spelling";
}

TEST(TagHandle, ResolvesAgainInEachNewEngine) {
  // Static, so one handle outlives the engine of each round. What it resolved to in one round must
  // not be used in the next, where the list starts empty and then holds a new hero.
  static const TagHandle player{"Player"};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Engine engine;
    EXPECT_TRUE(player.list().objects.empty()) << "nothing of the last engine's";
    GameObject* hero = Tagged("hero" + std::to_string(round), "Player");
    EXPECT_EQ(player.list().FirstActive(), hero);
    EXPECT_EQ(player.get(), &engine.TagList("Player"));
  }
}

TEST(TagHandle, MatchesExactlyTheObjectsCompareTagAccepts) {
  static const TagHandle enemy{"Enemy"};
  Engine engine;
  GameObject* go = GameObject::Create("x");
  // The near misses differ by a longer ending, a missing letter and letter case. "Enemy" comes
  // last as well as first, so the handle has to match again after a run of misses, and the check
  // after the loop relies on the object ending with that tag.
  for (const char* tag : {"Enemy", "Enemies", "Enem", "enemy", "Untagged", "", "Enemy"}) {
    SCOPED_TRACE(tag);
    go->SetTag(tag);
    // This proves only that the two answers agree; the check after the loop pins down that a real
    // match gives true.
    EXPECT_EQ(enemy.Matches(*go), go->CompareTag("Enemy"));
  }
  EXPECT_TRUE(enemy.Matches(*go));
}

}  // namespace
}  // namespace wildkin
