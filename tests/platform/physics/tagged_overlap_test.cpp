// The tag-filtered overlap must answer exactly what the plain overlap followed
// by a tag filter answers, whichever way it finds its colliders (the tag
// index for a few tagged objects, the cell walk for many), and must see tag,
// registry and position changes between queries.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Place;

constexpr const char* kTags[] = {"Player", "Ally", "Enemy", "Untagged"};

std::vector<Collider*> FilteredOverlap(const CollisionShape& shape, std::initializer_list<std::string_view> tags,
                                       int mask, bool triggers) {
  std::vector<Collider*> all;
  PhysicsWorld::Get().Overlap(shape, mask, triggers, all);
  std::vector<Collider*> out;
  for (Collider* c : all)
    if (std::find(tags.begin(), tags.end(), c->gameObject().tag()) != tags.end()) out.push_back(c);
  return out;
}

// OverlapTagged given the tags' index entries (up to three), not their names.
void OverlapResolved(const CollisionShape& shape, std::initializer_list<std::string_view> tags, int mask,
                     bool triggers, std::vector<Collider*>& out) {
  std::vector<const TaggedList*> lists;
  for (std::string_view t : tags) lists.push_back(&Engine::Current().TagList(t));
  PhysicsWorld& world = PhysicsWorld::Get();
  switch (lists.size()) {
    case 0:
      return world.OverlapTagged(shape, std::initializer_list<const TaggedList*>{}, mask, triggers, out);
    case 1:
      return world.OverlapTagged(shape, {lists[0]}, mask, triggers, out);
    case 2:
      return world.OverlapTagged(shape, {lists[0], lists[1]}, mask, triggers, out);
    default:
      ASSERT_EQ(lists.size(), 3u);
      return world.OverlapTagged(shape, {lists[0], lists[1], lists[2]}, mask, triggers, out);
  }
}

class TaggedOverlapScene {
 public:
  explicit TaggedOverlapScene(unsigned seed) : rng_(seed) {
    // A few players and allies among many enemies: the first tags take the
    // tag index, "Enemy" the cell walk.
    for (int i = 0; i < 240; ++i) {
      const char* tag = i < 3 ? "Player" : i < 12 ? "Ally" : i % 5 == 0 ? "Untagged" : "Enemy";
      GameObject* go = Place("Thing" + std::to_string(i), RandomPoint());
      go->SetTag(tag);
      go->SetLayer(Pick(4));
      switch (Pick(3)) {
        case 0:
          AddSphere(go, Uniform(0.2f, 2.0f), Pick(4) == 0);
          break;
        case 1:
          AddBox(go, glm::vec3(Uniform(0.2f, 3.0f), Uniform(0.2f, 3.0f), Uniform(0.2f, 3.0f)), Pick(4) == 0);
          break;
        default:
          go->AddComponent<CharacterController>();
          break;
      }
      // A second collider on some objects: both must be found, in join order.
      if (Pick(6) == 0) AddSphere(go, 0.5f);
      objects_.push_back(go);
    }
  }

  // Moves, retags, switches off and brings back a few objects.
  void Shuffle() {
    for (int k = 0; k < 20; ++k) {
      GameObject* go = objects_[Pick(static_cast<int>(objects_.size()))];
      switch (Pick(4)) {
        case 0:
          go->transform().SetPosition(RandomPoint());
          break;
        case 1:
          go->SetTag(kTags[Pick(4)]);
          break;
        case 2:
          go->SetActive(!go->activeSelf());
          break;
        default:
          if (Collider* c = go->GetComponent<Collider>()) c->SetEnabled(!c->enabled());
          break;
      }
    }
  }

  CollisionShape RandomQuery() {
    const glm::vec3 at = RandomPoint();
    // Small, scene-sized and larger than the scene.
    const float radius = Pick(5) == 0 ? Uniform(20.0f, 120.0f) : Uniform(0.5f, 12.0f);
    if (Pick(3) == 0) return CollisionShape::Box(at, glm::quat(1, 0, 0, 0), glm::vec3(radius * 0.5f));
    return CollisionShape::Sphere(at, radius);
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  glm::vec3 RandomPoint() { return {Uniform(-40.0f, 40.0f), Uniform(-2.0f, 4.0f), Uniform(-40.0f, 40.0f)}; }

  std::mt19937 rng_;
  std::vector<GameObject*> objects_;
};

TEST(TaggedOverlap, MatchesTheFilteredOverlapOnRandomScenes) {
  // Named lists keep their arrays alive for the whole test (a list written
  // inside the vector's braces would end with that statement).
  const std::initializer_list<std::string_view> player = {"Player"}, playerAlly = {"Player", "Ally"},
                                                enemy = {"Enemy"}, repeated = {"Ally", "Enemy", "Ally"},
                                                untagged = {"Untagged"}, nobody = {"Nobody"}, none = {};
  const std::vector<std::initializer_list<std::string_view>> tagSets = {player,   playerAlly, enemy, repeated,
                                                                        untagged, nobody,     none};
  int nonEmpty = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    Engine engine;
    TaggedOverlapScene scene(seed);
    std::vector<Collider*> got;
    for (int round = 0; round < 8; ++round) {
      for (int q = 0; q < 25; ++q) {
        const CollisionShape shape = scene.RandomQuery();
        const int mask = scene.Pick(4) == 0 ? 0b0101 : Physics::AllLayers;
        const bool triggers = scene.Pick(2) == 0;
        for (const auto& tags : tagSets) {
          PhysicsWorld::Get().OverlapTagged(shape, tags, mask, triggers, got);
          const std::vector<Collider*> want = FilteredOverlap(shape, tags, mask, triggers);
          ASSERT_EQ(got, want) << "round " << round << ", query " << q << ", " << tags.size() << " tags";
          // The same tags resolved to the index's entries, as a caller holding them asks.
          OverlapResolved(shape, tags, mask, triggers, got);
          ASSERT_EQ(got, want) << "resolved tags, round " << round << ", query " << q;
          if (!want.empty()) ++nonEmpty;
        }
      }
      scene.Shuffle();
      // Half the rounds query mid-frame, after the moves; half after a step.
      if (round % 2 == 0) engine.Step(1.0f / 60.0f);
    }
  }
  // The scenes are dense enough that most tag sets find something.
  EXPECT_GT(nonEmpty, 1000);
}

TEST(TaggedOverlap, SphereFaceFindsOnlyTheTaggedAndClearsItsResults) {
  Engine engine;
  GameObject* player = Place("Hero", {1, 0, 0});
  player->SetTag("Player");
  AddSphere(player, 0.5f);
  GameObject* wolf = Place("Wolf", {-1, 0, 0});
  wolf->SetTag("Enemy");
  AddSphere(wolf, 0.5f);
  GameObject* ally = Place("Friend", {0, 0, 30});
  ally->SetTag("Ally");
  AddSphere(ally, 0.5f);

  std::vector<Collider*> out = {nullptr};
  EXPECT_EQ(Physics::OverlapSphereTagged({0, 0, 0}, 3.0f, {"Player", "Ally"}, out), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(&out[0]->gameObject(), player);

  // Retagged after the first query: the next one sees it.
  wolf->SetTag("Ally");
  EXPECT_EQ(Physics::OverlapSphereTagged({0, 0, 0}, 3.0f, {"Player", "Ally"}, out), 2);
  // A sphere reaching to infinity spans more cells than an integer counts.
  Physics::OverlapSphereTagged({0, 0, 0}, Physics::Infinity, {"Player", "Ally"}, out);
  EXPECT_EQ(out, Physics::OverlapSphere({0, 0, 0}, Physics::Infinity));
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(Physics::OverlapSphereTagged({0, 0, 0}, -1.0f, {"Player"}, out), 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace wildkin
